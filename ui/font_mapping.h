#pragma once

#include <QFont>

#include "store/font_store.h"

namespace parvolo::ui {

// The output font between its stored description and the toolkit: the height
// is a character height in pixels (stored negative), the weight is on the same
// 0...1000 scale, the face name at most 31 characters.
[[nodiscard]] QFont ToQFont(const FontDescription& description);
[[nodiscard]] FontDescription FromQFont(const QFont& font);

}  // namespace parvolo::ui
