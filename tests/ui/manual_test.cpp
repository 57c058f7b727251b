// Help: the manual, found beside the program and opened in the browser, or
// a word on where it is.

#include "ui/manual.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <filesystem>

#include "tests/support/temp_directory.h"
#include "tests/ui/event_loop.h"
#include "tests/ui/scripted_platform.h"
#include "ui/about_dialog.h"
#include "ui/link_control.h"
#include "ui/main_window.h"
#include "ui/properties_window.h"

namespace parvolo::ui {
namespace {

using test::ScriptedPlatform;

QString Text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Builds a fake install tree under a temporary root, with the program directory at usr/bin, and
// checks what FindManual picks as manual files appear: nothing at first gives nullopt, then
// usr/share/parvolo/manual/parvolo.html, and once usr/manual/parvolo.html exists that one wins
// over the installed copy.
TEST(Manual, IsFoundInTheBuildTreeAndWhereItIsInstalled) {
    const test::TempDirectory root;
    const std::filesystem::path bin = root.Path() / "usr" / "bin";
    std::filesystem::create_directories(bin);
    // The place list is worked out once from usr/bin and reused below, yet the later calls still
    // find files written after it, so FindManual looks at the disk on each call.
    const QStringList places = ManualPlaces(Text(bin));
    EXPECT_EQ(FindManual(places), std::nullopt);

    const std::filesystem::path installed =
        root.Path() / "usr" / "share" / "parvolo" / "manual" / "parvolo.html";
    std::filesystem::create_directories(installed.parent_path());
    test::WriteRaw(installed, "<html></html>");
    EXPECT_EQ(FindManual(places), Text(installed));

    // The build tree's own comes first: build/parvolo and build/tests/ui_tests.
    const std::filesystem::path built = root.Path() / "usr" / "manual" / "parvolo.html";
    std::filesystem::create_directories(built.parent_path());
    test::WriteRaw(built, "<html></html>");
    EXPECT_EQ(FindManual(places), Text(built));
    // Starting from usr instead of usr/bin must still reach the same usr/manual file, so the place
    // list covers both depths of the build tree.
    EXPECT_EQ(FindManual(ManualPlaces(Text(root.Path() / "usr"))), Text(built));
}

// Three runs against a scripted platform. When the URL opens, no message is shown. When urlsOpen
// is false, a message parented to the window names the manual's path. When the only place is a
// missing file, nothing opens and the message points to man parvolo instead.
TEST(Manual, WithoutABrowserOrInstalledAMessageSaysWhereItIs) {
    const test::TempDirectory root;
    const std::filesystem::path manual = root.Path() / "parvolo.html";
    test::WriteRaw(manual, "<html></html>");
    QWidget window;
    {
        ScriptedPlatform platform;
        OpenManual(platform, &window, {Text(manual)});
        ASSERT_EQ(platform.openedUrls.size(), 1u);
        EXPECT_EQ(platform.openedUrls[0], QUrl::fromLocalFile(Text(manual)));
        EXPECT_TRUE(platform.messages.empty());
    }
    {
        ScriptedPlatform platform;
        platform.urlsOpen = false;
        // The Ok answer is queued before OpenManual, so the message box it raises has an answer
        // waiting.
        platform.AnswerMessage(MessageAnswer::kOk);
        OpenManual(platform, &window, {Text(manual)});
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.contains(Text(manual)))
            << platform.messages[0].text.toStdString();
        EXPECT_EQ(platform.messages[0].parent, &window);
    }
    {
        ScriptedPlatform platform;
        platform.AnswerMessage(MessageAnswer::kOk);
        // gone.html is never written, so the list holds no existing manual.
        OpenManual(platform, &window, {Text(root.Path() / "gone.html")});
        EXPECT_TRUE(platform.openedUrls.empty());
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.messages[0].text.contains(QStringLiteral("man parvolo")));
    }
}

// Uses the real manual found from the test binary's own directory, then drives the main window
// through four routes: F1 in the main window, F1 in the Properties window's tabs, the context
// menu's Help, and the About box's manual link. Each route must open that same file URL.
TEST(Manual, F1HelpAndTheAboutBoxOpenTheBuiltManual) {
    // The tests run from build/tests; the manual is built into build/manual.
    const std::optional<QString> built =
        FindManual(ManualPlaces(QApplication::applicationDirPath()));
    ASSERT_TRUE(built.has_value()) << "the manual is built with the tests";
    const QUrl manual = QUrl::fromLocalFile(*built);

    test::TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg window(platform, data.Path());
    std::vector<std::size_t> opened;
    // The steps are split so that the Properties window is shown and made active in one step and
    // receives its F1 key in the next.
    EXPECT_TRUE(test::RunLoopThrough(
        window, {[&] {
                     QApplication::setActiveWindow(&window);
                     QTest::keyClick(window.generateButton, Qt::Key_F1);
                     // The open count is recorded right after each F1, so the check below proves
                     // that each key press opened exactly one URL by itself: 1 after the first
                     // press, 2 after the second.
                     opened.push_back(platform.openedUrls.size());
                 },
                 [&] {
                     // In the Properties window as well.
                     window.ToggleProperties();
                     QApplication::setActiveWindow(&window.Properties());
                 },
                 [&] {
                     QTest::keyClick(window.Properties().tabs, Qt::Key_F1);
                     opened.push_back(platform.openedUrls.size());
                     // The window's menu's Help, and the About box's link.
                     platform.AnswerMenu([](QMenu& menu) {
                         return test::FindAction(menu, QStringLiteral("Help"));
                     });
                     QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                             window.mapToGlobal(QPoint(5, 5)));
                     QApplication::sendEvent(&window, &event);
                     // The second context menu event picks About, and the queued dialog answer
                     // clicks the About box's manual link before accepting the dialog.
                     platform.AnswerMenu([](QMenu& menu) {
                         return test::FindAction(menu, QStringLiteral("&About"));
                     });
                     platform.AnswerDialog([](QDialog& about) {
                         dynamic_cast<CAboutDlg&>(about).manualLink->Open();
                         return static_cast<int>(QDialog::Accepted);
                     });
                     QApplication::sendEvent(&window, &event);
                 }}));
    EXPECT_EQ(opened, (std::vector<std::size_t>{1, 2}));
    // Four opens in all, two F1 presses, Help and the About link, each with the same local file
    // URL.
    EXPECT_EQ(platform.openedUrls, (std::vector<QUrl>(4, manual)));
}

}  // namespace
}  // namespace parvolo::ui
