#pragma once

#include <QString>
#include <string_view>

class QWidget;

namespace parvolo::ui {

class Platform;

// Asks for a text file's name and writes `bytes` to it exactly as they are:
// no byte-order mark, line ends left alone. The file is written aside and
// then put in place, so a failed save leaves an existing file as it was.
// A new file is made readable by its owner alone (0600); an existing one
// keeps its mode.
// False when the user cancels or the file can't be written (the user has
// been told why).
// `suffix` and `filter` are the file dialog's default suffix and file types.
bool WriteTextFile(Platform& platform, QWidget* parent, std::string_view bytes,
                   const QString& suffix = QStringLiteral("txt"),
                   const QString& filter = QStringLiteral("Text files (*.txt);;All files (*)"));

}  // namespace parvolo::ui
