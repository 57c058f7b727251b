#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace parvolo::ui {

class CLink;
class Platform;

// The About box: the program's name and version, the legal notice, the
// credit of the built-in word list, and a link to the manual. (There is no
// home page or support address to link to.)
class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    // The link calls `openManual`.
    CAboutDlg(Platform& platform, std::function<void()> openManual, QWidget* parent = nullptr);

    QLabel* versionLabel;
    QLabel* noticeLabel;
    // The credit the built-in word list's licence asks for.
    QLabel* wordListCredit;
    CLink* manualLink;
    QPushButton* okButton;
};

}  // namespace parvolo::ui
