#pragma once

#include <QString>

class QFontMetrics;

namespace parvolo::ui {

// `text` broken into lines at blanks so that no line is wider than `width`
// pixels; a single word wider than that keeps a line of its own.
[[nodiscard]] QString WrapToolTip(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace parvolo::ui
