/*
 * Exports the database to a KeePass file: it asks for the target path and a new password, derives
 * the key and builds the file bytes while the busy indicator runs, then writes them in one piece.
 * Each cancel or failure returns false, and every failure is shown to the user first, so the
 * caller needs only the result.
 */
#include "ui/kdbx_export.h"

#include <QFile>
#include <QString>
#include <new>
#include <string>

#include "store/atomic_write.h"
#include "store/export_entries.h"
#include "store/kdbx_writer.h"
#include "ui/busy_work.h"
#include "ui/database_protection.h"
#include "ui/platform.h"
#include "ui/save_failure.h"

namespace parvolo::ui {

bool ExportKdbx(Platform& platform, QWidget* parent, const Database& records,
                const std::optional<KdbxKeyParameters>& key) {
    const QString caption = QStringLiteral("Export");
    const std::optional<QString> path = platform.SaveFileName(
        parent, QStringLiteral("kdbx"), QStringLiteral("KeePass database (*.kdbx);;All files (*)"));
    // An empty optional means the dialog was cancelled, and nothing is shown.
    if (!path) {
        return false;
    }
    const std::optional<GuardedBytes> password = AskNewPassword(platform, parent, caption);
    if (!password) {
        return false;
    }
    ExportedFile file;
    bool outOfMemory = false;
    // The lambda captures by reference, so `file` and `outOfMemory` carry its results back, and
    // std::bad_alloc is caught inside it so it never leaves through RunWhileBusy.
    RunWhileBusy(parent, QStringLiteral("Deriving the key of the KeePass database..."), [&] {
        try {
            file =
                WriteKdbx(EntriesOfDatabase(records), password->View(), key ? *key : TuneKdbxKey());
        } catch (const std::bad_alloc&) {
            outOfMemory = true;
        }
    });
    if (outOfMemory || file.error) {
        platform.ShowMessage(
            parent,
            outOfMemory
                ? QStringLiteral("There is not enough memory to derive the key of the "
                                 "KeePass database: nothing was written.")
                : QStringLiteral("Cannot export: %1.").arg(QString::fromStdString(*file.error)),
            caption, MessageIcon::kError, MessageButtons::kOk);
        return false;
    }
    // encodeName gives the path in the file system's 8-bit encoding.
    const std::filesystem::path target(QFile::encodeName(*path).toStdString());
    // The file dialog has asked before an existing file is replaced.
    const WriteResult written =
        WriteFileAtomicallyOrError(target, file.bytes, ExistingFile::kReplace);
    if (!written.Ok()) {
        platform.ShowMessage(parent, CannotSaveMessage(target, written.Reason()), kProgramName,
                             MessageIcon::kError, MessageButtons::kOk);
        return false;
    }
    return true;
}

}  // namespace parvolo::ui
