#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace parvolo::ui {

// A push button named `name` that Enter does not press unless it has the
// focus: in these dialogs only OK (or the window's own default) is the
// default button.
QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent);

}  // namespace parvolo::ui
