#pragma once

#include <string_view>

class QWidget;

namespace parvolo::ui {

class Platform;

// Asks for a text file's name and writes `bytes` to it exactly as they are:
// no byte-order mark, line ends left alone. The file is written aside and
// then put in place, so a failed save leaves an existing file as it was.
// False when the user cancels or the file can't be written (the user has
// been told why).
bool WriteTextFile(Platform& platform, QWidget* parent, std::string_view bytes);

}  // namespace parvolo::ui
