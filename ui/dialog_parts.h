#pragma once

#include <QString>

class QComboBox;
class QPushButton;
class QWidget;

namespace parvolo::ui {

// A push button named `name` that Enter does not press unless it has the
// focus: in these dialogs only OK (or the window's own default) is the
// default button.
QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent);

// Makes an editable box keep what is typed into it exactly: no completion
// from its entries, and neither Enter nor leaving the box turns a typed text
// that matches an entry into a choice of that entry (Enter goes on to the
// window's default button instead). Entries are chosen from the list only.
void KeepTypedText(QComboBox& box);

}  // namespace parvolo::ui
