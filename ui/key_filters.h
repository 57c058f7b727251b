#pragma once

class QWidget;

namespace parvolo::ui {

// A multi-line box that leaves Enter to its window (the default button, or
// nothing in a page) instead of taking it as a line break.
void PassEnterOn(QWidget& box);

// Enter and Escape that reach `page` unhandled stop there, so that the
// keyboard never closes the window the page is in.
void KeepEnterAndEscape(QWidget& page);

}  // namespace parvolo::ui
