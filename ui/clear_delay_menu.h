#pragma once

#include <QString>
#include <chrono>
#include <optional>

class QAction;
class QMenu;

namespace parvolo::ui {

// "Never", "10 seconds", "1 minute", "5 minutes".
[[nodiscard]] QString ClearDelayLabel(std::chrono::seconds delay);

// Adds the "Clear clipboard after" sub-menu to `menu`: one checkable entry
// for each delay the user may choose, `current` checked.
void AddClearDelayMenu(QMenu& menu, std::chrono::seconds current);

// The delay of a chosen entry of that sub-menu; nothing for any other action.
[[nodiscard]] std::optional<std::chrono::seconds> ChosenClearDelay(const QAction* chosen);

}  // namespace parvolo::ui
