// What goes through the window system: the main window's own loop while its
// stay-on-top band changes, and where windows land on the screen. These tests
// also run on a real X server (see tests/CMakeLists.txt).

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "store/files.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/event_loop.h"
#include "tests/ui/scripted_platform.h"
#include "ui/main_window.h"
#include "ui/properties_window.h"
#include "ui/qt_platform.h"
#include "ui/window_placement.h"

namespace parvolo::ui {
namespace {

using test::ScriptedPlatform;

using test::RunLoopThrough;

TEST(WindowSystem, TopKeepsTheProgramRunningAndTheCloseSavesEverything) {
    struct Case {
        const char* name;
        // Changes the window's stay-on-top band once.
        std::function<void(CKestrinDlg&)> change;
    };
    const Case cases[] = {
        {"the Top button", [](CKestrinDlg& w) { w.topButton->click(); }},
        {"a template with the other Top state",
         [](CKestrinDlg& w) {
             // Template 0 applied with the window's band flipped first: the
             // template's state then differs, and applying it presses Top.
             w.ToggleTopMost();
             w.templatesBox->setCurrentIndex(0);
             emit w.templatesBox->activated(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDirectory data;
        ScriptedPlatform platform;
        CKestrinDlg window(platform, data.Path());
        const std::filesystem::path font = data.Path() / kFontFile;
        const std::filesystem::path settings = data.Path() / kCurrentSettingsFile;
        std::filesystem::remove(font);
        std::filesystem::remove(settings);
        const bool startedOnTop = window.TopMost();

        std::vector<bool> shown;
        const bool ranUntilClosed = RunLoopThrough(
            window, {[&] { c.change(window); }, [&] { shown.push_back(window.isVisible()); },
                     [&] { c.change(window); }, [&] { shown.push_back(window.isVisible()); }});

        EXPECT_TRUE(ranUntilClosed) << "the window's loop ended before it was closed";
        EXPECT_EQ(shown, (std::vector<bool>{true, true}));
        EXPECT_EQ(window.TopMost(), startedOnTop);
        EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), startedOnTop);
        EXPECT_TRUE(std::filesystem::exists(font)) << "the close sequence ran";
        EXPECT_TRUE(std::filesystem::exists(settings)) << "the close sequence ran";
    }
}

TEST(WindowSystem, MessageBoxesOpenOverTheWindowThatAsks) {
    QDialog window;
    window.resize(600, 400);
    window.move(40, 30);
    window.show();
    QApplication::processEvents();
    QtPlatform platform;
    QWidget* parent = nullptr;
    QPoint boxCentre;
    // Looks at the box once it is up, then answers it.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            parent = box->parentWidget();
            boxCentre = box->frameGeometry().center();
            box->button(QMessageBox::Ok)->click();
        }
    });
    watcher.start(20);
    platform.ShowMessage(&window, QStringLiteral("A question"), kProgramName,
                         MessageIcon::kInformation, MessageButtons::kOk);
    watcher.stop();
    EXPECT_EQ(parent, &window);
    EXPECT_TRUE(window.frameGeometry().contains(boxCentre))
        << boxCentre.x() << "," << boxCentre.y() << " is not over the window";
    window.hide();
}

TEST(WindowSystem, TopKeepsTheWindowsRectangle) {
    test::TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg window(platform, data.Path());
    window.show();
    QApplication::processEvents();
    const QRect before = window.geometry();
    window.ToggleTopMost();
    QApplication::processEvents();
    EXPECT_EQ(window.geometry(), before);
    EXPECT_TRUE(window.isVisible());
    window.ToggleTopMost();
    QApplication::processEvents();
    EXPECT_EQ(window.geometry(), before);
    EXPECT_TRUE(window.isVisible());
    window.hide();
}

TEST(WindowPlacement, ThePropertiesWindowFitsTheScreenWithItsButtonsInReach) {
    // On this screen, and on one too low for the pages (as a 1600x1000
    // screen shown at twice the size is: 800x500).
    for (const bool small : {false, true}) {
        SCOPED_TRACE(small ? "too low for the pages" : "this screen");
        test::TempDirectory data;
        ScriptedPlatform platform;
        CKestrinDlg window(platform, data.Path());
        CProperties& properties = window.Properties();
        bool fits = false;
        std::vector<QPushButton*> outside;
        int scrollRange = -1;
        QRect available;
        QRect frameSeen;
        EXPECT_TRUE(RunLoopThrough(
            window, {[&] {
                         if (!properties.isVisible()) {
                             window.ToggleProperties();
                         }
                     },
                     [&] {
                         // Shown and framed first: a resize while the desktop maps
                         // the window may be undone by its answer.
                         EXPECT_TRUE(QTest::qWaitForWindowExposed(&properties));
                         QTest::qWait(200);
                         available = window.screen()->availableGeometry();
                         if (small) {
                             available.setSize(available.size().boundedTo(QSize(800, 500)));
                             properties.FitInto(available);
                             properties.move(available.topLeft());
                         }
                     },
                     [&] {
                         // A busy desktop may answer the showing, the fitting
                         // or the move a while later: its answer is awaited.
                         // (When it never fits, the checks below say how.)
                         static_cast<void>(QTest::qWaitFor(
                             [&] { return available.contains(properties.frameGeometry()); }, 5000));
                         const QRect frame = properties.frameGeometry();
                         frameSeen = frame;
                         fits = available.contains(frame);
                         for (QPushButton* button : properties.findChildren<QPushButton*>()) {
                             // The buttons of the window itself, not of a page.
                             if (button->parentWidget() != &properties) {
                                 continue;
                             }
                             const QRect onScreen(button->mapToGlobal(QPoint(0, 0)),
                                                  button->size());
                             if (!available.contains(onScreen)) {
                                 outside.push_back(button);
                             }
                         }
                         scrollRange = properties.pageArea->verticalScrollBar()->maximum();
                     }}));
        EXPECT_TRUE(fits) << available.width() << "x" << available.height() << " holds no "
                          << frameSeen.x() << "," << frameSeen.y() << " " << frameSeen.width()
                          << "x" << frameSeen.height();
        EXPECT_TRUE(outside.empty()) << outside.front()->text().toStdString();
        const int pagesHeight = properties.tabs->sizeHint().height();
        if (small) {
            EXPECT_GT(scrollRange, 0) << "the pages scroll";
        } else if (pagesHeight + 200 < available.height()) {
            EXPECT_EQ(scrollRange, 0) << "room enough: no scrolling";
        }
    }
}

TEST(WindowPlacement, KeepInsideMovesTheLeastDistance) {
    const QRect screen(0, 0, 1280, 1000);
    struct Case {
        const char* name;
        QRect frame;
        QPoint expected;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 400, 300}, {100, 100}},
        {"over the right edge", {1070, 50, 400, 300}, {880, 50}},
        {"over the left edge", {-190, 50, 400, 300}, {0, 50}},
        {"over the bottom", {100, 900, 400, 300}, {100, 700}},
        {"over the top", {100, -20, 400, 300}, {100, 0}},
        {"taller than the screen keeps its top", {100, 500, 400, 1200}, {100, 0}},
        {"wider than the screen keeps its left", {300, 0, 1500, 300}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeepInside(screen, c.frame), c.expected);
    }
    EXPECT_EQ(KeepInside(QRect(), QRect(5, 6, 7, 8)), QPoint(5, 6)) << "no screen known";
}

TEST(WindowPlacement, PropertiesNeverHangOffTheScreen) {
    // Where the main window leaves the Properties window too little room on
    // either side. With two thirds of its width on the right, the rule
    // (more than half of it: the right side) docks it right, across the
    // screen's edge; with a third, it docks left, where the screen's left
    // edge may cut it off.
    const struct {
        const char* name;
        // Where the main window goes, from the screen, the main window's
        // width and the Properties window's width.
        std::function<int(const QRect&, int, int)> mainX;
    } cases[] = {
        {"two thirds of its width on the right",
         [](const QRect& screen, int main, int properties) {
             return screen.right() + 1 - main - properties * 2 / 3;
         }},
        {"a third of its width on the right",
         [](const QRect& screen, int main, int properties) {
             return screen.right() + 1 - main - properties / 3;
         }},
        {"at the left edge", [](const QRect& screen, int, int) { return screen.left(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDirectory data;
        ScriptedPlatform platform;
        CKestrinDlg window(platform, data.Path());
        CProperties& properties = window.Properties();
        if (properties.isVisible()) {
            window.ToggleProperties();
        }
        window.show();
        QApplication::processEvents();
        const QRect available = window.screen()->availableGeometry();
        // Placed while still hidden, before it was ever shown, then shown;
        // then placed again as the main window moves.
        window.move(
            c.mainX(available, window.frameGeometry().width(), properties.frameGeometry().width()),
            available.top() + 10);
        QApplication::processEvents();
        window.ToggleProperties();
        // The desktop frames it in its own time; the window is placed once
        // more when it surely has.
        QTest::qWait(300);
        for (const char* step : {"first shown", "moved"}) {
            SCOPED_TRACE(step);
            const QRect frame = properties.frameGeometry();
            EXPECT_TRUE(available.contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
            window.move(window.pos() + QPoint(1, 0));
            QApplication::processEvents();
        }
        window.ToggleProperties();
        window.hide();
    }
}

}  // namespace
}  // namespace parvolo::ui
