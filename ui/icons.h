#pragma once

#include <QIcon>
#include <functional>

class QAbstractButton;
class QPalette;

namespace parvolo::ui {

// The Top button's pictures: a push-pin stuck in upright while the window
// stays on top, lying on its side while it does not. The pin is drawn in the
// button text colour of `palette`, so that it shows on light and dark buttons.
[[nodiscard]] QIcon PinIcon(bool upright, const QPalette& palette);

// Gives `button` the icon `draw` makes from the button's palette, now and
// again whenever the palette changes (the user picks another colour scheme).
void KeepIconInPalette(QAbstractButton& button, std::function<QIcon(const QPalette&)> draw);

// The program's icon: a toy block showing a red letter A and a blue letter B
// (res/parvolo.svg for the desktop).
[[nodiscard]] QIcon AppIcon();

}  // namespace parvolo::ui
