#include "ui/dialog_parts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace parvolo::ui {

QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void KeepTypedText(QComboBox& box) {
    box.setCompleter(nullptr);
    // The box turns a finished text (Enter, or the focus leaving) that
    // matches an entry into a choice of it; a typed text is kept as typed.
    QObject::disconnect(box.lineEdit(), &QLineEdit::returnPressed, &box, nullptr);
    QObject::disconnect(box.lineEdit(), &QLineEdit::editingFinished, &box, nullptr);
}

}  // namespace parvolo::ui
