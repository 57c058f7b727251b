#pragma once

#include <QString>

class QPlainTextEdit;
class QPoint;

namespace parvolo::ui {

// The item on the line of `box` at `position` (in its viewport), without the
// line break; empty where no line is, above the first or below the last.
[[nodiscard]] QString ItemAt(const QPlainTextEdit& box, const QPoint& position);

}  // namespace parvolo::ui
