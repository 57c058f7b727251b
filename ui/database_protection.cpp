/*
 * Opens the session's database for the database window, asking for the master password again and
 * again until it unlocks, cannot be read or the user gives up. It also derives new keys and asks
 * for new passwords. The slow unlock and key derivation run inside RunWhileBusy, and their lambdas
 * write the result into locals that the code reads after the call. WaitCursor sets the
 * application's override cursor when built and restores it when destroyed, so each one stands for
 * exactly one scope.
 */
#include "ui/database_protection.h"

#include <QApplication>
#include <QDir>

#include "store/files.h"
#include "ui/busy_work.h"
#include "ui/new_password_dialog.h"
#include "ui/platform.h"

namespace parvolo::ui {

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// restoreOverrideCursor undoes one setOverrideCursor, so nested WaitCursors unwind one by one.
WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

bool OpenDatabaseSession(Platform& platform, QWidget* parent, DatabaseSession& session,
                         const DataFiles& files, ReadErrorReporter& reporter) {
    // A session that is already loaded returns at once, so the password is asked only at the first
    // opening of a run.
    if (session.loaded) {
        return true;
    }
    // An unprotected database is loaded without a question and always counts as opened; its read
    // errors go to `reporter`.
    if (!files.DatabaseProtected()) {
        files.LoadDatabase(session, reporter);
        return true;
    }
    // Each pass asks once, and the loop repeats only through the kRefused case when the user
    // answers Yes.
    for (;;) {
        const std::optional<GuardedBytes> password =
            platform.AskSecret(parent, kDatabaseCaption,
                               QStringLiteral("The database is protected. Master password:"));
        // Cancelling the password box ends with false and nothing loaded.
        if (!password) {
            return false;
        }
        // kRefused is only what the switch sees if the lambda leaves `status` unset.
        DataFiles::UnlockStatus status = DataFiles::UnlockStatus::kRefused;
        // The lambda captures `status` and `password` by reference, so both stay in scope for the
        // whole call.
        RunWhileBusy(parent, QStringLiteral("Opening the database..."),
                     [&] { status = files.UnlockDatabase(session, password->View()); });
        switch (status) {
            case DataFiles::UnlockStatus::kUnlocked:
                return true;
            case DataFiles::UnlockStatus::kUnreadable:
                // The native separators show the path the way the platform writes it, for example
                // with backslashes on Windows.
                platform.ShowMessage(parent,
                                     QStringLiteral("Cannot read %1.")
                                         .arg(QDir::toNativeSeparators(QString::fromStdString(
                                             files.File(kProtectedDatabaseFile).string()))),
                                     kProgramName, MessageIcon::kError, MessageButtons::kOk);
                return false;
            case DataFiles::UnlockStatus::kBusy:
                platform.ShowMessage(parent, kDatabaseBusy, kDatabaseCaption, MessageIcon::kWarning,
                                     MessageButtons::kOk);
                return false;
            case DataFiles::UnlockStatus::kOutOfMemory:
                platform.ShowMessage(
                    parent,
                    QStringLiteral("There is not enough memory to open the protected database."),
                    kProgramName, MessageIcon::kError, MessageButtons::kOk);
                return false;
            // A damaged file and a wrong password are not told apart; Yes goes round the loop
            // again, and any other answer gives up.
            case DataFiles::UnlockStatus::kRefused:
                if (platform.ShowMessage(parent,
                                         kDamagedOrWrongPassword + QStringLiteral("\nTry again?"),
                                         kDatabaseCaption, MessageIcon::kWarning,
                                         MessageButtons::kYesNo) != MessageAnswer::kYes) {
                    return false;
                }
                // This break leaves only the switch, not the for loop.
                break;
        }
    }
}

std::shared_ptr<const MasterKey> DeriveNewKey(Platform& platform, QWidget* parent,
                                              const DataFiles& files, const GuardedBytes& password,
                                              const QString& caption) {
    std::shared_ptr<const MasterKey> key;
    RunWhileBusy(parent, QStringLiteral("Deriving the key of the master password..."),
                 [&] { key = files.NewKey(password.View()); });
    // A null key means there was not enough memory; it is still returned after the user is told,
    // so callers must check it before use.
    if (!key) {
        platform.ShowMessage(parent,
                             QStringLiteral("There is not enough memory to derive the key of the "
                                            "master password: nothing was changed."),
                             caption, MessageIcon::kError, MessageButtons::kOk);
    }
    return key;
}

std::optional<GuardedBytes> AskNewPassword(Platform& platform, QWidget* parent,
                                           const QString& caption) {
    CNewPassword dialog(platform, caption, parent);
    // Any result other than Accepted, closing the window included, counts as cancelled.
    if (platform.RunModal(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.TakePassword();
}

}  // namespace parvolo::ui
