#pragma once

#include <QString>
#include <string_view>

#include "ui/platform.h"

class QWidget;

namespace parvolo::ui {

// Prints `text` (lines ended by CR LF) on one page, as a job called
// `documentName`, once the user confirmed the print dialog. The text is drawn
// in the printer's default font from one unprintable margin inside the
// printable area's top-left corner, breaking lines only at line breaks; what
// does not fit on the page is cut.
// False when the user cancelled.
bool PrintTextPage(Platform& platform, QWidget* parent, std::string_view text,
                   const QString& documentName);

}  // namespace parvolo::ui
