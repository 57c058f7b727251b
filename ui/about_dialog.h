#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace parvolo::ui {

class CLink;
class Platform;

// The maker's home page, and the mail address of its support.
inline const QString kHomePage = QStringLiteral("https://www.parvolo.example/");
inline const QString kSupportAddress = QStringLiteral("mailto:support@parvolo.example");
// Tells the home page which program sent the visitor.
inline const QString kVisitorId = QStringLiteral("parvolo140");

// The About box: the program's name and version, the legal notice, the
// credit of the built-in word list, and links to the home page and to the
// support address.
class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CAboutDlg(Platform& platform, QWidget* parent = nullptr);

    QLabel* versionLabel;
    QLabel* noticeLabel;
    // The credit the built-in word list's licence asks for.
    QLabel* wordListCredit;
    CLink* homeLink;
    CLink* emailLink;
    QPushButton* okButton;
};

}  // namespace parvolo::ui
