/*
 * Saves bytes to a file the user names in the platform's save dialog. The write goes through
 * QSaveFile, which keeps the data in a temporary file and puts it in place only at commit. After a
 * name is chosen, each failing step cancels the write where needed and goes through ReportFailure,
 * which shows the path in native separators with Qt's error text. The function then returns false.
 */
#include "ui/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

#include "ui/platform.h"

namespace parvolo::ui {

namespace {

void ReportFailure(Platform& platform, QWidget* parent, const QString& path,
                   const QString& reason) {
    platform.ShowMessage(
        parent, QStringLiteral("Cannot save %1: %2").arg(QDir::toNativeSeparators(path), reason),
        kProgramName, MessageIcon::kError, MessageButtons::kOk);
}

}  // namespace

bool WriteTextFile(Platform& platform, QWidget* parent, std::string_view bytes,
                   const QString& suffix, const QString& filter) {
    const std::optional<QString> path = platform.SaveFileName(parent, suffix, filter);
    if (!path) {
        return false;
    }
    // The list is passwords: a new file is the user's alone. An existing
    // file keeps the mode it has, which the user chose.
    const bool existed = QFileInfo::exists(*path);
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportFailure(platform, parent, *path, file.errorString());
        return false;
    }
    // The mode is set on the open file before any byte is written, so a new file never holds the
    // data under a wider mode. On failure cancelWriting keeps commit from creating the target.
    if (!existed && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // The reason is read before cancelWriting, so the message names the failure that happened.
        const QString reason = file.errorString();
        file.cancelWriting();
        ReportFailure(platform, parent, *path, reason);
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    // A short write counts as a failure, the same as an error.
    if (file.write(bytes.data(), size) != size) {
        const QString reason = file.errorString();
        file.cancelWriting();
        ReportFailure(platform, parent, *path, reason);
        return false;
    }
    if (!file.commit()) {
        ReportFailure(platform, parent, *path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace parvolo::ui
