#include "ui/dialog_parts.h"

#include <QPushButton>

namespace parvolo::ui {

QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace parvolo::ui
