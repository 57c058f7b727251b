#include "ui/busy_work.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <thread>

namespace parvolo::ui {
namespace {

// The work (a key derivation) runs beside the interface thread, whose event
// loop goes on meanwhile: a timer of the window fires while the work waits
// for it. Run on the interface thread, the work would wait in vain.
TEST(BusyWork, TheWindowKeepsRunningWhileTheWorkRuns) {
    QWidget window;
    window.show();
    std::atomic<bool> timerFired{false};
    QTimer::singleShot(50, &window, [&] { timerFired = true; });
    bool sawTimer = false;
    std::thread::id workThread;
    RunWhileBusy(&window, QStringLiteral("Working..."), [&] {
        workThread = std::this_thread::get_id();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!timerFired && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sawTimer = timerFired;
    });
    EXPECT_TRUE(sawTimer);
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy pointer is gone";
}

}  // namespace
}  // namespace parvolo::ui
