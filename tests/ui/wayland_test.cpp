// The window under a Wayland compositor, where the desktop places every
// window and none may ask to stay on top. These tests run only there:
// tests/CMakeLists.txt starts them under Weston (tests/under_weston.sh), and
// elsewhere they are skipped.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "store/atomic_write.h"
#include "store/files.h"
#include "store/info_store.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/event_loop.h"
#include "tests/ui/scripted_platform.h"
#include "ui/list_box.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"
#include "ui/window_placement.h"

namespace parvolo::ui {
namespace {

namespace fs = std::filesystem;
using test::RunLoopThrough;
using test::ScriptedPlatform;
using test::TempDirectory;

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The stored position of the main window.
std::optional<std::pair<int, int>> StoredPosition(const fs::path& directory) {
    const std::optional<std::string> bytes = ReadWholeFile(directory / kInfoFile);
    if (!bytes) {
        return std::nullopt;
    }
    SInfo info;
    DecodeInfo(*bytes, info);
    return std::pair{info.x, info.y};
}

// Writes the main window's position into the stored state, as a desktop
// that lets programs place their windows would have left it.
void StorePosition(const fs::path& directory, int x, int y) {
    const std::optional<std::string> bytes = ReadWholeFile(directory / kInfoFile);
    ASSERT_TRUE(bytes);
    SInfo info;
    DecodeInfo(*bytes, info);
    info.x = x;
    info.y = y;
    ASSERT_TRUE(WriteFileAtomically(directory / kInfoFile, EncodeInfo(info)));
}

TEST(Wayland, TopIsOffWithItsReasonAndTheStoredChoiceIsKept) {
    if (!OnWayland()) {
        GTEST_SKIP() << "only under a Wayland compositor";
    }
    EXPECT_FALSE(ClientPlacesWindows());
    TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg window(platform, data.Path());
    EXPECT_FALSE(window.topButton->isEnabled());
    EXPECT_TRUE(window.topButton->toolTip().contains(QStringLiteral("Wayland")))
        << window.topButton->toolTip().toStdString();
    // A template that keeps the window on top still says so when applied,
    // for the desktops that allow it, and is stored as it was.
    const bool before = window.TopMost();
    window.ToggleTopMost();
    EXPECT_NE(window.TopMost(), before);
}

TEST(Wayland, GeneratesCopiesAndClosesWithTheFilesWrittenAndThePlaceKept) {
    if (!OnWayland()) {
        GTEST_SKIP() << "only under a Wayland compositor";
    }
    TempDirectory data;
    {
        // The first start writes the data files.
        ScriptedPlatform platform;
        CKestrinDlg first(platform, data.Path());
        ASSERT_TRUE(RunLoopThrough(first, {}));
    }
    StorePosition(data.Path(), 123, 77);
    fs::remove(data.Path() / kCurrentSettingsFile);

    // The desktop's own clipboard, read back by another program.
    QtPlatform platform;
    CKestrinDlg window(platform, data.Path());
    QString list;
    QString pasted;
    const bool ranUntilClosed = RunLoopThrough(
        window, {[&] {
                     window.autoCopyCheck->setChecked(true);
                     window.generateButton->click();
                     list = window.outputBox->toPlainText();
                 },
                 [&] {
                     // The program must keep serving the clipboard while wl-paste
                     // reads it, so the loop keeps running meanwhile.
                     QProcess paste;
                     paste.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
                     for (int waited = 0; paste.state() != QProcess::NotRunning && waited < 5000;
                          waited += 10) {
                         QApplication::processEvents(QEventLoop::AllEvents, 10);
                         paste.waitForFinished(10);
                     }
                     pasted = QString::fromUtf8(paste.readAllStandardOutput());
                 }});

    EXPECT_TRUE(ranUntilClosed);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(pasted, list);
    EXPECT_TRUE(fs::exists(data.Path() / kCurrentSettingsFile)) << "the close sequence ran";
    EXPECT_EQ(StoredPosition(data.Path()), (std::pair{123, 77}))
        << "the desktop placed the window: the stored place stays for one that lets it choose";
}

}  // namespace
}  // namespace parvolo::ui
