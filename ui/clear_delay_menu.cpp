/*
 * Builds the "Clear clipboard after" sub-menu and reads the user's choice back from it. Each entry
 * carries its delay in seconds as its data, and every entry belongs to one action group with a
 * known object name. `ChosenClearDelay` uses that name to tell the sub-menu's entries from any
 * other action the menu fires.
 */
#include "ui/clear_delay_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "store/program_settings.h"

namespace parvolo::ui {
namespace {

// Tells the sub-menu's entries from the other entries of the menu it is in.
const QString kGroupName = QStringLiteral("clearClipboardAfter");

}  // namespace

// Zero means never clearing. Below 60 the count is shown in seconds, and above that in whole
// minutes rounded down: 90 gives "1 minute" and 150 gives "2 minutes".
QString ClearDelayLabel(std::chrono::seconds delay) {
    const auto count = delay.count();
    if (count == 0) {
        return QStringLiteral("Never");
    }
    if (count < 60) {
        return QStringLiteral("%1 seconds").arg(count);
    }
    const auto minutes = count / 60;
    return minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
}

void AddClearDelayMenu(QMenu& menu, std::chrono::seconds current) {
    QMenu* delays = menu.addMenu(QStringLiteral("&Clear clipboard after"));
    // A QActionGroup is exclusive by default, so checking one entry unchecks the others. The group
    // is parented to the sub-menu, so it is destroyed along with it.
    auto* group = new QActionGroup(delays);
    group->setObjectName(kGroupName);
    for (const std::chrono::seconds delay : kClipboardClearDelays) {
        QAction* entry = delays->addAction(ClearDelayLabel(delay));
        entry->setCheckable(true);
        // When `current` matches none of `kClipboardClearDelays`, no entry starts out checked.
        entry->setChecked(delay == current);
        entry->setData(static_cast<qlonglong>(delay.count()));
        group->addAction(entry);
    }
}

std::optional<std::chrono::seconds> ChosenClearDelay(const QAction* chosen) {
    if (chosen == nullptr || chosen->actionGroup() == nullptr ||
        chosen->actionGroup()->objectName() != kGroupName) {
        return std::nullopt;
    }
    // The seconds stored by AddClearDelayMenu come back unchanged, so 300 stored gives 300
    // seconds.
    return std::chrono::seconds(chosen->data().toLongLong());
}

}  // namespace parvolo::ui
