#pragma once

#include <QDialog>

#include "store/guarded_bytes.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace parvolo::ui {

class Platform;

// Asks for a new master password and its repeat in one window, both hidden
// unless "Show password" is ticked. OK refuses an empty password and a
// repeat that differs, and asks again in place, so that a slip of the
// finger does not end the flow.
class CNewPassword : public QDialog {
    Q_OBJECT

  public:
    CNewPassword(Platform& platform, const QString& caption, QWidget* parent = nullptr);
    ~CNewPassword() override;
    CNewPassword(const CNewPassword&) = delete;
    CNewPassword& operator=(const CNewPassword&) = delete;

    // The password typed, as UTF-8 in guarded memory; the boxes are emptied
    // and the toolkit's copies wiped as far as it lets.
    [[nodiscard]] GuardedBytes TakePassword();

    void accept() override;

    QLineEdit* passwordEdit;
    QLineEdit* repeatEdit;
    QCheckBox* showBox;
    QPushButton* okButton;
    QPushButton* cancelButton;

  private:
    void Forget();

    Platform& platform_;
};

}  // namespace parvolo::ui
