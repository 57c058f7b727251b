#pragma once

#include <QDialog>
#include <string>
#include <utility>
#include <vector>

#include "ui/new_password_dialog.h"

namespace parvolo::test {

// Plays the user in the new password window: types each pair into the
// password box and its repeat and presses OK, then cancels if the window is
// still asking.
inline int TypeNewPassword(QDialog& shown,
                           const std::vector<std::pair<std::string, std::string>>& attempts) {
    auto& dialog = dynamic_cast<ui::CNewPassword&>(shown);
    for (const auto& [password, repeat] : attempts) {
        dialog.passwordEdit->setText(QString::fromStdString(password));
        dialog.repeatEdit->setText(QString::fromStdString(repeat));
        dialog.okButton->click();
        if (dialog.result() == QDialog::Accepted) {
            return QDialog::Accepted;
        }
    }
    dialog.cancelButton->click();
    return dialog.result();
}

}  // namespace parvolo::test
