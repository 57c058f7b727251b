#pragma once

#include <QDialog>
#include <QTimer>
#include <functional>
#include <vector>

namespace parvolo::test {

// Runs the window's own loop (for the main window, the program's loop)
// through `steps`, one after another with a short pause between them, so
// that what each step set off (layouts, timers, the desktop's answers) has
// happened before the next; then `end` leaves the loop (by default the title
// bar's close button). True when the loop ran until `end`, false when it
// ended before.
inline bool RunLoopThrough(
    QDialog& window, std::vector<std::function<void()>> steps,
    const std::function<void(QDialog&)>& end = [](QDialog& w) { w.close(); }) {
    bool endedByUs = false;
    std::function<void(std::size_t)> next = [&](std::size_t step) {
        if (step < steps.size()) {
            steps[step]();
            QTimer::singleShot(30, &window, [&next, step] { next(step + 1); });
            return;
        }
        endedByUs = true;
        end(window);
        // A close the window refused leaves it running: nothing more to do.
        if (window.isVisible()) {
            window.hide();
        }
    };
    // Timers belong to the window: they die with it if the loop ends early.
    QTimer::singleShot(30, &window, [&next] { next(0); });
    window.exec();
    return endedByUs;
}

}  // namespace parvolo::test
