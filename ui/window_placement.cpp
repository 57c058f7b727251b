#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace parvolo::ui {

bool ClientPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SetStaysOnTop(QWidget& window, bool on) {
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (window.windowHandle() == nullptr) {
        // No native window yet: nothing is shown, so nothing can be hidden.
        window.setWindowFlags(flags);
        return;
    }
    // The widget records the flags and the native window changes its state
    // while it stays mapped.
    window.overrideWindowFlags(flags);
    window.windowHandle()->setFlags(flags);
}

QPoint KeepInside(const QRect& area, const QRect& frame) {
    if (!area.isValid()) {
        return frame.topLeft();
    }
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

}  // namespace parvolo::ui
