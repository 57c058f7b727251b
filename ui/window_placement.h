#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace parvolo::ui {

// Whether the program may place its windows and keep one above the others.
// A Wayland compositor leaves neither to its clients: it places every window
// itself (a window learns no position of its own, and a move is ignored),
// and no window may ask to stay on top.
[[nodiscard]] bool ClientPlacesWindows();

// Puts a window into the stay-on-top band or takes it out, in place: the
// window keeps its rectangle and stays shown. Changing the widget's flags
// the usual way hides and re-creates the native window, which ends a modal
// loop the window runs (and with it the program, for the main window).
void SetStaysOnTop(QWidget& window, bool on);

// Where a window whose frame is `frame` goes so that it lies inside `area`
// as far as it can: moved the least distance, its top left corner kept
// visible when it is larger than the area.
[[nodiscard]] QPoint KeepInside(const QRect& area, const QRect& frame);

}  // namespace parvolo::ui
