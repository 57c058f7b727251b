// What the program leaves on the clipboard: every copy marked secret for
// clipboard managers, and cleared after the chosen delay or at the end while
// the clipboard still holds it. The tests on the desktop's own clipboard run
// once more on a real X server (see tests/CMakeLists.txt).

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/files.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/scripted_platform.h"
#include "ui/database_dialog.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"
#include "ui/record_dialogs.h"
#include "ui/secret_clipboard.h"
#include "ui/text_codec.h"

namespace parvolo::ui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ClipboardCopy;
using test::FindAction;
using test::ScriptedPlatform;
using test::TempDirectory;

// The format the copy carries beside its text; the tests expect its data to be the bytes "secret",
// the mark that tells clipboard managers the copy is secret.
const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");

// A second of the clearing delay in these tests: the longest choice, five
// minutes, lasts 300 ms.
constexpr std::chrono::milliseconds kSecond = 1ms;
// Longer than any delay the user may choose, at that scale.
constexpr std::chrono::milliseconds kPastEveryDelay = 600ms;
// How long a clearing that should come is waited for, at most.
constexpr int kPatience = 5000;

// The application's clipboard, which is the desktop's own: its writes and clears are real and
// shared by every test in the process, so tests clear it before or after use.
QClipboard& DesktopClipboard() {
    return *QApplication::clipboard();
}

// Waits until the desktop's clipboard holds no text.
bool WaitForEmptyClipboard() {
    // qWaitFor keeps processing events while it polls, so the program's clearing timer can fire;
    // it gives up after kPatience, 5000 ms.
    return QTest::qWaitFor([] { return DesktopClipboard().text().isEmpty(); }, kPatience);
}

// Each file's name with its whole content as ReadWholeFile returns it, sorted by name so two
// listings compare equal whatever order the directory gives.
std::vector<std::pair<std::string, std::optional<std::string>>> FilesAndBytes(
    const fs::path& directory) {
    std::vector<std::pair<std::string, std::optional<std::string>>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        files.emplace_back(entry.path().filename().string(), ReadWholeFile(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The main window's context menu, answered by `choose`.
void OpenWindowMenu(CKestrinDlg& window, ScriptedPlatform& platform,
                    std::function<QAction*(QMenu&)> choose) {
    // The answer is registered before the event is sent, because the window opens its menu through
    // the platform while handling the event and acts on the entry `choose` returns.
    platform.AnswerMenu(std::move(choose));
    // (5, 5) is in the window's own coordinates; the global point is derived from it, so the event
    // carries both as a real right click does.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            window.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&window, &event);
}

// The list's context menu at `position` in the output box's viewport.
void OpenListMenu(CKestrinDlg& window, ScriptedPlatform& platform, QPoint position,
                  std::function<QAction*(QMenu&)> choose) {
    platform.AnswerMenu(std::move(choose));
    // The event goes to the output box's viewport, so `position` is in viewport coordinates.
    QWidget* viewport = window.outputBox->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, viewport->mapToGlobal(position));
    QApplication::sendEvent(viewport, &event);
}

// The checked entries of the "Clear clipboard after" sub-menu.
std::vector<QString> CheckedDelays(QMenu& menu) {
    std::vector<QString> checked;
    // EXPECT rather than ASSERT, since a gtest ASSERT cannot be used in a function that returns a
    // value; the early return below handles a missing entry or sub-menu instead.
    QAction* delays = FindAction(menu, QStringLiteral("&Clear clipboard after"));
    EXPECT_NE(delays, nullptr);
    if (delays == nullptr || delays->menu() == nullptr) {
        return checked;
    }
    for (QAction* entry : delays->menu()->actions()) {
        if (entry->isChecked()) {
            checked.push_back(entry->text());
        }
    }
    return checked;
}

TEST(Clipboard, AutoCopyIsMarkedSecretAndClearedAfterTheDelay) {
    DesktopClipboard().clear();
    TempDirectory data;
    QtPlatform desktop;
    // kSecond makes each second of delay last 1 ms, so the 30-second default passes in about 30
    // ms.
    CKestrinDlg window(desktop, data.Path(), StoreKey(), kSecond);
    ASSERT_EQ(window.ClipboardClearDelay(), 30s) << "the default";
    // Turning auto-copy on puts the list on the clipboard at once, which the checks below read.
    window.autoCopyCheck->click();

    const QMimeData* offered = DesktopClipboard().mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->formats().contains(kSecretHint))
        << offered->formats().join(' ').toStdString();
    EXPECT_EQ(offered->data(kSecretHint), QByteArrayLiteral("secret"));
    EXPECT_EQ(DesktopClipboard().text(), BoxText(*window.outputBox));
    EXPECT_FALSE(DesktopClipboard().text().isEmpty());

    // At this scale the 30-second default clears after roughly 30 ms, well within kPatience.
    EXPECT_TRUE(WaitForEmptyClipboard())
        << "still there: " << DesktopClipboard().text().toStdString();
}

// Each case opens a fresh window on the real clipboard, copies the list by auto-copy, then either
// waits for the clear or waits past every delay and checks what remains.
TEST(Clipboard, OnlyTheProgramsOwnCopyIsCleared) {
    struct Case {
        const char* name;
        std::chrono::seconds delay;
        // What the user copies after the program, if anything.
        std::optional<QString> copiedMeanwhile;
        bool cleared;
    };
    // A delay of 0s means never; in the third case the user's copy replaces the program's, so the
    // timer must leave that text alone.
    const Case cases[] = {
        {"ten seconds", 10s, std::nullopt, true},
        {"five minutes", 300s, std::nullopt, true},
        {"the user copied something else meanwhile", 10s, QStringLiteral("mine"), false},
        {"never", 0s, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory data;
        QtPlatform desktop;
        CKestrinDlg window(desktop, data.Path(), StoreKey(), kSecond);
        window.ChooseClipboardClearDelay(c.delay);
        window.autoCopyCheck->click();
        const QString list = DesktopClipboard().text();
        ASSERT_FALSE(list.isEmpty());
        if (c.copiedMeanwhile) {
            DesktopClipboard().setText(*c.copiedMeanwhile);
        }
        if (c.cleared) {
            EXPECT_TRUE(WaitForEmptyClipboard());
        } else {
            // Waits 600 ms, longer than the five-minute choice at this scale (300 ms), so any
            // clearing due would already have happened.
            QTest::qWait(static_cast<int>(kPastEveryDelay.count()));
            // Without a copy by the user the list itself must remain; value_or picks whichever
            // text the clipboard should still hold.
            EXPECT_EQ(DesktopClipboard().text(), c.copiedMeanwhile.value_or(list));
        }
        // Empties the shared clipboard so the next case starts clean.
        DesktopClipboard().clear();
    }
}

TEST(Clipboard, TheEndOfTheProgramClearsOnlyItsOwnCopy) {
    struct Case {
        const char* name;
        std::chrono::seconds delay;
        std::optional<QString> copiedMeanwhile;
        bool cleared;
    };
    const Case cases[] = {
        {"the copy is still there", 30s, std::nullopt, true},
        {"the user copied something else", 30s, QStringLiteral("mine"), false},
        {"never cleared", 0s, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory data;
        QtPlatform desktop;
        QString list;
        {
            // A real second: the delay cannot pass before the end.
            CKestrinDlg window(desktop, data.Path());
            window.ChooseClipboardClearDelay(c.delay);
            window.autoCopyCheck->click();
            list = DesktopClipboard().text();
            ASSERT_FALSE(list.isEmpty());
            if (c.copiedMeanwhile) {
                DesktopClipboard().setText(*c.copiedMeanwhile);
            }
        }
        // The window was destroyed at the end of the block above, and with real seconds its timer
        // cannot have fired, so any clearing seen here comes from the program's end.
        EXPECT_EQ(DesktopClipboard().text(),
                  c.cleared ? QString() : c.copiedMeanwhile.value_or(list));
        DesktopClipboard().clear();
    }
}

// Copies made through the database window and the Edit item dialog reach the scripted platform,
// which records each copy with its content kind and counts clears.
TEST(Clipboard, EveryCopyIsASecretThatIsCleared) {
    struct Case {
        const char* name;
        // Makes one copy through the program's windows.
        std::function<void(ScriptedPlatform&, SecretClipboard&)> copy;
        QString expected;
    };
    const Case cases[] = {
        {"the database window's double-click",
         [](ScriptedPlatform& platform, SecretClipboard& clipboard) {
             TempDirectory data;
             test::RecordingReporter reporter;
             DatabaseSession session;
             // One loaded record; the double-click on its first cell is expected to copy the
             // record's third field, "y".
             session.records = {{"w", "x", "y", "z"}};
             session.loaded = true;
             CData dialog(platform, clipboard, session, DataFiles(data.Path()), reporter);
             dialog.show();
             // The centre of cell (0, 0) in viewport coordinates, where the table takes its mouse
             // events.
             const QPoint row = dialog.table->visualItemRect(dialog.table->item(0, 0)).center();
             // The double-click is delivered as a single MouseButtonDblClick event, with no press
             // and release before it.
             QMouseEvent press(QEvent::MouseButtonDblClick, row,
                               dialog.table->viewport()->mapToGlobal(row), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(dialog.table->viewport(), &press);
         },
         QStringLiteral("y")},
        {"the Edit item dialog's Copy",
         [](ScriptedPlatform& platform, SecretClipboard& clipboard) {
             Database database = {{"www.example.com", "me", "secret", ""}};
             // Index 0 opens the dialog on the only record, whose login is "me".
             CEditItem dialog(platform, clipboard, database, 0, RecordText::kCodePage);
             dialog.copyLoginButton->click();
         },
         QStringLiteral("me")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform platform;
        SecretClipboard clipboard(platform, kSecond);
        c.copy(platform, clipboard);
        // Exactly one copy, and it carries the secret mark.
        EXPECT_EQ(platform.clipboard,
                  (std::vector<ClipboardCopy>{{c.expected, ClipboardContent::kSecret}}));
        // The 1 ms-per-second scale brings the single clear within milliseconds; the platform
        // counts each one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return platform.clipboardClears == 1; }, kPatience));
        // Once cleared, the platform holds no text.
        EXPECT_TRUE(platform.clipboardHolds.isEmpty());
    }
}

TEST(Clipboard, ACopyHeldWhenTheDelayChangesIsClearedTheNewDelayLater) {
    ScriptedPlatform platform;
    SecretClipboard clipboard(platform, kSecond);
    // A delay of 0s means never, so the copy made next is not cleared, as the wait below confirms.
    clipboard.SetClearDelay(0s);
    clipboard.Copy(QStringLiteral("pw"));
    QTest::qWait(static_cast<int>(kPastEveryDelay.count()));
    EXPECT_EQ(platform.clipboardClears, 0);
    // Choosing a delay while the copy is still held starts its clearing with the new delay.
    clipboard.SetClearDelay(10s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform.clipboardClears == 1; }, kPatience));
}

// A window on a scripted desktop whose list holds items with special
// characters, shown so that its lines have their places.
struct ListWindow {
    TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg dialog{platform, data.Path(), StoreKey(), kSecond};

    ListWindow() {
        // Four lines separated by \r\n; the third holds byte 0xA0, which the cases below expect
        // back as the single character U+00A0.
        dialog.ShowOutput("a&b-c.d\r\n#%x \"y\"\r\nfirst\xA0second\r\nplain\r\n");
        dialog.show();
        // Processing events lets the shown window lay itself out, so the cursor rectangles OnItem
        // uses are in place.
        QApplication::processEvents();
    }

    // The middle of the line of item `index`, well right of its text.
    [[nodiscard]] QPoint OnItem(int index) const {
        // Block `index` of the document is line `index` of the list; its cursor rectangle gives
        // the line's vertical centre.
        const QTextBlock block = dialog.outputBox->document()->findBlockByNumber(index);
        QTextCursor cursor(block);
        // x lies 10 pixels from the viewport's right edge, beyond these short texts, so the whole
        // line must be taken even with no text under the pointer.
        return {dialog.outputBox->viewport()->width() - 10,
                dialog.outputBox->cursorRect(cursor).center().y()};
    }
};

TEST(Clipboard, CopyItemCopiesTheWholeLineUnderThePointer) {
    struct Case {
        const char* name;
        int line;
        QString expected;
    };
    const Case cases[] = {
        {"the first, with special characters", 0, QStringLiteral("a&b-c.d")},
        {"blanks and quotes", 1, QStringLiteral("#%x \"y\"")},
        {"a no-break space stays one", 2, QStringLiteral("first\u00A0second")},
        {"the last", 3, QStringLiteral("plain")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListWindow w;
        OpenListMenu(w.dialog, w.platform, w.OnItem(c.line), [](QMenu& menu) {
            const QList<QAction*> entries = menu.actions();
            EXPECT_EQ(entries.front()->text(), QStringLiteral("Copy &item")) << "first";
            EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const QAction* entry) {
                return entry->text().startsWith(QStringLiteral("Select All"));
            })) << "the box's own entries stay";
            // Returning the first entry chooses Copy item.
            return entries.front();
        });
        EXPECT_EQ(w.platform.clipboard,
                  (std::vector<ClipboardCopy>{{c.expected, ClipboardContent::kSecret}}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.platform.clipboardClears == 1; }, kPatience))
            << "cleared as every copy is";
    }
}

TEST(Clipboard, CopyItemIsOffAwayFromTheItems) {
    struct Case {
        const char* name;
        // Sets the list up; where the pointer is.
        std::function<QPoint(ListWindow&)> place;
    };
    const Case cases[] = {
        {"below the last line",
         [](ListWindow& w) { return QPoint(10, w.dialog.outputBox->viewport()->height() - 5); }},
        {"below a last line without a line break",
         [](ListWindow& w) {
             // Replaces the list with two lines, the last one without \r\n.
             w.dialog.ShowOutput("a\r\nb");
             return QPoint(10, w.dialog.outputBox->viewport()->height() - 5);
         }},
        {"on an empty line",
         [](ListWindow& w) {
             w.dialog.ShowOutput("a\r\n\r\nb\r\n");
             return w.OnItem(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListWindow w;
        const QPoint place = c.place(w);
        bool offered = true;
        OpenListMenu(w.dialog, w.platform, place, [&offered](QMenu& menu) {
            // The menu is only inspected: returning nullptr chooses nothing, so just the entry's
            // enabled state is recorded.
            offered = FindAction(menu, QStringLiteral("Copy &item"))->isEnabled();
            return nullptr;
        });
        EXPECT_FALSE(offered);
        EXPECT_TRUE(w.platform.clipboard.empty());
    }
}

TEST(Clipboard, TheDelayIsChosenInTheContextMenusAndKeptAcrossRestarts) {
    TempDirectory data;
    std::vector<std::pair<std::string, std::optional<std::string>>> dataFiles;
    {
        ScriptedPlatform platform;
        CKestrinDlg window(platform, data.Path(), StoreKey(), kSecond);
        // Taken once the first window has opened; the settings file is removed from the later
        // listing before the two are compared, so it must not be in this one yet.
        dataFiles = FilesAndBytes(data.Path());
        OpenWindowMenu(window, platform, [](QMenu& menu) {
            // 30 seconds is checked: the default when no choice has been saved.
            EXPECT_EQ(CheckedDelays(menu), std::vector<QString>{QStringLiteral("30 seconds")});
            QMenu* delays = FindAction(menu, QStringLiteral("&Clear clipboard after"))->menu();
            std::vector<QString> labels;
            for (const QAction* entry : delays->actions()) {
                labels.push_back(entry->text());
            }
            EXPECT_EQ(labels, (std::vector<QString>{"Never", "10 seconds", "30 seconds", "1 minute",
                                                    "2 minutes", "5 minutes"}));
            return FindAction(menu, QStringLiteral("1 minute"));
        });
        EXPECT_EQ(window.ClipboardClearDelay(), 60s);
    }
    {
        ScriptedPlatform platform;
        CKestrinDlg window(platform, data.Path(), StoreKey(), kSecond);
        // A new window on the same directory reads back the minute chosen in the first one.
        EXPECT_EQ(window.ClipboardClearDelay(), 60s);
        // The list's menu offers the same choice.
        OpenListMenu(window, platform, QPoint(5, 5), [](QMenu& menu) {
            EXPECT_EQ(CheckedDelays(menu), std::vector<QString>{QStringLiteral("1 minute")});
            return FindAction(menu, QStringLiteral("Never"));
        });
        // Choosing Never in the list's menu sets the delay to 0s.
        EXPECT_EQ(window.ClipboardClearDelay(), 0s);
    }
    ScriptedPlatform platform;
    CKestrinDlg window(platform, data.Path(), StoreKey(), kSecond);
    EXPECT_EQ(window.ClipboardClearDelay(), 0s);

    // The choice went to a file of its own; the data files are as they were.
    std::vector<std::pair<std::string, std::optional<std::string>>> now =
        FilesAndBytes(data.Path());
    const auto settings = std::find_if(now.begin(), now.end(), [](const auto& file) {
        return file.first == std::string(kProgramSettingsFile);
    });
    ASSERT_NE(settings, now.end());
    // The 0s delay is saved as the word "never".
    EXPECT_NE(settings->second->find("clear_clipboard_after=never\n"), std::string::npos);
    now.erase(settings);
    // With the settings file taken out, every other file has the same name and bytes as before the
    // choices.
    EXPECT_EQ(now, dataFiles);
}

TEST(Clipboard, ASettingsFileThatCannotBeReadGivesTheDefaultWithoutAWord) {
    struct Case {
        const char* name;
        std::string bytes;
        std::chrono::seconds expected;
    };
    // The damaged bytes and the delay 7, which no menu offers, both give the 30s default; unknown
    // keys around a valid line are skipped, so 120 is still read.
    const Case cases[] = {
        {"damaged", std::string("\x05\0\xff=\n=", 6), 30s},
        {"a delay no menu offers", "clear_clipboard_after=7\n", 30s},
        {"written by a later version", "theme=dark\nclear_clipboard_after=120\nsync=on\n", 120s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory data;
        ASSERT_TRUE(WriteFileAtomically(data.Path() / kProgramSettingsFile, c.bytes));
        ScriptedPlatform platform;
        CKestrinDlg window(platform, data.Path(), StoreKey(), kSecond);
        EXPECT_EQ(window.ClipboardClearDelay(), c.expected);
        // No message in any case: a settings file that cannot be read just yields the default.
        EXPECT_TRUE(platform.messages.empty());
    }
}

TEST(Clipboard, ASettingsFileThatCannotBeWrittenIsReported) {
    TempDirectory data;
    const fs::path file = data.Path() / kProgramSettingsFile;
    ASSERT_TRUE(WriteFileAtomically(file, "clear_clipboard_after=10\n"));
    // Mode 0400 leaves the file readable but not writable for its owner, so saving the new choice
    // fails.
    ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
    ScriptedPlatform platform;
    CKestrinDlg window(platform, data.Path(), StoreKey(), kSecond);
    // The answer is queued before the choice, since the failure message is shown while the choice
    // is being saved.
    platform.AnswerMessage(MessageAnswer::kOk);
    window.ChooseClipboardClearDelay(120s);
    ASSERT_EQ(platform.messages.size(), 1u);
    // The message begins with "Cannot save" followed by the file's full path.
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        QStringLiteral("Cannot save %1").arg(QString::fromStdString(file.string()))))
        << platform.messages[0].text.toStdString();
    EXPECT_EQ(window.ClipboardClearDelay(), 120s) << "the choice holds for this run";
    // The failed save leaves the file's old bytes untouched.
    EXPECT_EQ(ReadWholeFile(file), "clear_clipboard_after=10\n");
}

}  // namespace
}  // namespace parvolo::ui
