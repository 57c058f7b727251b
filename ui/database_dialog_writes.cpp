// How the window's records reach the file: OK, Protect..., Change
// password... and Remove protection..., each a change made under the
// database's lock that asks before it replaces what another program wrote
// since the window read the file.

#include <QDir>
#include <QPushButton>
#include <QString>
#include <string_view>

#include "store/files.h"
#include "ui/database_dialog.h"
#include "ui/database_protection.h"
#include "ui/kept_text.h"
#include "ui/platform.h"
#include "ui/save_failure.h"

namespace parvolo::ui {

bool CData::MayReplaceChangedFile() {
    // Another window (another run of the program, say) saved the database
    // since this one read it: writing now would undo its changes unasked.
    return platform_.ShowMessage(
               this,
               QStringLiteral("%1 has changed since this window read it: another window may "
                              "have saved its own changes.\n"
                              "Replace the file with the records shown here? Changes made "
                              "elsewhere are then lost.")
                   .arg(QDir::toNativeSeparators(QString::fromStdString(
                       files_.File(session_.Protected() ? kProtectedDatabaseFile : kDatabaseFile)
                           .string()))),
               kProgramName, MessageIcon::kWarning, MessageButtons::kYesNo) == MessageAnswer::kYes;
}

bool CData::Commit(const std::function<DatabaseChange()>& change, std::string_view file) {
    for (;;) {
        DatabaseChange made;
        {
            // The lock is held only inside the change, never while a
            // question below waits for the user.
            const WaitCursor busy;
            made = change();
        }
        switch (made.status) {
            case DatabaseChange::Status::kDone:
                return true;
            case DatabaseChange::Status::kChangedElsewhere:
                if (!MayReplaceChangedFile()) {
                    return false;
                }
                // What the file holds now is what the next try replaces; if
                // it changes again meanwhile, the user is asked again.
                files_.BaseOnCurrentFile(session_);
                continue;
            case DatabaseChange::Status::kProtectedElsewhere:
                // Writing dbs.dat now would put the records back where
                // anyone can read them.
                platform_.ShowMessage(
                    this,
                    QStringLiteral("Another window has protected the database with a master "
                                   "password since this window read it, so these records are "
                                   "not written to %1. Save them as text, or cancel.")
                        .arg(QDir::toNativeSeparators(
                            QString::fromStdString(files_.File(kDatabaseFile).string()))),
                    kDatabaseCaption, MessageIcon::kWarning, MessageButtons::kOk);
                return false;
            case DatabaseChange::Status::kBusy:
                platform_.ShowMessage(this, kDatabaseBusy, kDatabaseCaption, MessageIcon::kWarning,
                                      MessageButtons::kOk);
                return false;
            case DatabaseChange::Status::kFailed:
                ReportWriteFailure(file, made.failure);
                return false;
            case DatabaseChange::Status::kBeyondCodePage:
                ReportBeyondCodePage(made.character);
                return false;
        }
    }
}

void CData::Accept() {
    // The rows mirror the records; with none left the file keeps what it had.
    // A database never opened (its password not given) is not written.
    // Either refusal leaves the window open with the records, so that they
    // can be saved as text or the window cancelled: closing would lose them
    // silently.
    if (session_.loaded && !database_.empty() &&
        !Commit([this] { return files_.SaveDatabase(session_); },
                session_.Protected() ? kProtectedDatabaseFile : kDatabaseFile)) {
        return;
    }
    accept();
}

void CData::ReportWriteFailure(std::string_view file, const WriteResult& written) {
    platform_.ShowMessage(this, CannotSaveMessage(files_.File(file), written.Reason()),
                          kProgramName, MessageIcon::kError, MessageButtons::kOk);
}

void CData::ShowProtection() {
    const bool protectedNow = session_.Protected();
    protectButton->setVisible(!protectedNow);
    changePasswordButton->setVisible(protectedNow);
    removeProtectionButton->setVisible(protectedNow);
}

void CData::Protect() {
    const QString caption = QStringLiteral("Protect");
    const std::optional<GuardedBytes> password = AskNewPassword(platform_, this, caption);
    if (!password) {
        return;
    }
    const std::shared_ptr<const MasterKey> key =
        DeriveNewKey(platform_, this, files_, *password, caption);
    // The file as this window last saw it, which the change checks is still
    // there: only a database that had been written leaves a file behind, and
    // backups that may hold it.
    const bool hadScrambledFile = !session_.lastSeen || session_.lastSeen->bytes.has_value();
    if (!key ||
        !Commit([&] { return files_.ProtectDatabase(session_, key); }, kProtectedDatabaseFile)) {
        return;
    }
    ShowProtection();
    platform_.ShowMessage(
        this,
        hadScrambledFile
            ? QStringLiteral("The database is protected with the master password, and %1 is "
                             "removed. Copies of it in earlier backups still hold the records.")
                  .arg(QDir::toNativeSeparators(
                      QString::fromStdString(files_.File(kDatabaseFile).string())))
            : QStringLiteral("The database is protected with the master password."),
        caption, MessageIcon::kInformation, MessageButtons::kOk);
}

void CData::ChangePassword() {
    const QString caption = QStringLiteral("Change password");
    const std::optional<GuardedBytes> password = AskNewPassword(platform_, this, caption);
    if (!password) {
        return;
    }
    const std::shared_ptr<const MasterKey> key =
        DeriveNewKey(platform_, this, files_, *password, caption);
    if (!key || !Commit([&] { return files_.ChangeDatabasePassword(session_, key); },
                        kProtectedDatabaseFile)) {
        return;
    }
    platform_.ShowMessage(this, QStringLiteral("The master password is changed."), caption,
                          MessageIcon::kInformation, MessageButtons::kOk);
}

void CData::ReportBeyondCodePage(char32_t character) {
    platform_.ShowMessage(
        this,
        QStringLiteral("The database holds %1, which only a database protected with a master "
                       "password keeps: without one it keeps Western European text only "
                       "(Windows-1252). Change or delete the records that hold such "
                       "characters first.\nNothing was changed.")
            .arg(NamedCharacters(QString::fromUcs4(&character, 1))),
        kDatabaseCaption, MessageIcon::kWarning, MessageButtons::kOk);
}

RecordText CData::KeptText() const {
    return session_.Protected() ? RecordText::kAnyText : RecordText::kCodePage;
}

void CData::RemoveProtection() {
    const QString caption = QStringLiteral("Remove protection");
    // Told before the question: the answer could not change it.
    if (const std::optional<char32_t> beyond = FirstCharacterBeyondCodePage(database_)) {
        ReportBeyondCodePage(*beyond);
        return;
    }
    if (platform_.ShowMessage(
            this,
            QStringLiteral("Without the master password the records are stored in %1 "
                           "scrambled only: anyone who can read that file can recover every "
                           "password.\nRemove the protection?")
                .arg(QDir::toNativeSeparators(
                    QString::fromStdString(files_.File(kDatabaseFile).string()))),
            caption, MessageIcon::kWarning, MessageButtons::kYesNo) != MessageAnswer::kYes) {
        return;
    }
    if (Commit([this] { return files_.RemoveDatabaseProtection(session_); }, kDatabaseFile)) {
        ShowProtection();
    }
}

}  // namespace parvolo::ui
