/*
 * Formats the save-failure message, with the path in native separators and the reason decoded as
 * local 8-bit text.
 */
#include "ui/save_failure.h"

#include <QDir>

namespace parvolo::ui {

QString CannotSaveMessage(const std::filesystem::path& file, const std::string& reason) {
    return QStringLiteral("Cannot save %1: %2.")
        .arg(QDir::toNativeSeparators(QString::fromStdString(file.string())),
             QString::fromLocal8Bit(reason));
}

}  // namespace parvolo::ui
