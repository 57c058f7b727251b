#pragma once

#include <QIcon>

namespace parvolo::ui {

// The Top button's pictures: a push-pin stuck in upright while the window
// stays on top, lying on its side while it does not.
[[nodiscard]] QIcon PinIcon(bool upright);

// The program's icon: a toy block showing a red letter A and a blue letter B
// (res/parvolo.svg for the desktop).
[[nodiscard]] QIcon AppIcon();

}  // namespace parvolo::ui
