#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace parvolo::ui {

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
