// The list in the main window: every item readable whole in every
// alignment, a list that grows with the window, every copy of its text a
// secret, and a run's message that is never taken for a list.

#include "ui/list_box.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <functional>
#include <string>
#include <vector>

#include "settings/window_run.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/event_loop.h"
#include "tests/ui/page_controls.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"
#include "ui/main_window.h"
#include "ui/password_page.h"
#include "ui/properties_window.h"
#include "ui/qt_platform.h"
#include "ui/text_codec.h"
#include "ui/up_down_box.h"

namespace parvolo::ui {
namespace {

using namespace std::chrono_literals;
using test::ClipboardCopy;
using test::FindAction;
using test::RunLoopThrough;
using test::ScriptedPlatform;

// Where a line of the box starts and ends, in the coordinates of its whole
// width (the horizontal scroll bar at its start), and how wide its text is.
struct LineExtent {
    // Left edge of the caret placed at the line's first position.
    int start;
    // Right edge of the caret placed after the line's last character.
    int end;
    // Width of the line's text in the box's font, for checking that the span between start and end
    // is not cut short.
    int textWidth;
};

// Scrolling back to 0 first makes the caret rectangles measure from the start of the box's full
// width, whatever scroll position the last check left behind.
LineExtent Extent(ListBox& box, int line) {
    box.horizontalScrollBar()->setValue(0);
    const QTextBlock block = box.document()->findBlockByNumber(line);
    QTextCursor cursor(block);
    const int start = box.cursorRect(cursor).left();
    cursor.movePosition(QTextCursor::EndOfBlock);
    return {start, box.cursorRect(cursor).right(),
            box.fontMetrics().horizontalAdvance(block.text())};
}

TEST(ListBox, EveryItemCanBeScrolledToWholeInEveryAlignment) {
    test::TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg window(platform, data.Path());
    const std::string wide(99, 'W');
    std::vector<std::string> seen;
    const auto checkEveryLine = [&] {
        ListBox& box = *window.outputBox;
        QScrollBar& bar = *box.horizontalScrollBar();
        // The farthest x that can be brought into view, which is the scroll maximum plus the
        // visible width: a maximum of 300 with a 400-pixel viewport reaches 700.
        const int reach = bar.maximum() + box.viewport()->width();
        EXPECT_GT(bar.maximum(), 0) << "a scroll bar for the wide lines";
        // The last block is skipped; it comes after the final line break and holds no item.
        for (int line = 0; line < box.document()->blockCount() - 1; ++line) {
            SCOPED_TRACE(line);
            const LineExtent extent = Extent(box, line);
            EXPECT_GE(extent.start, 0) << "the start can be scrolled to";
            EXPECT_LE(extent.end, reach) << "the end can be scrolled to";
            // A caret left of the box's start is drawn at its edge: a line
            // cut off there looks narrower than its text.
            EXPECT_GE(extent.end - extent.start, extent.textWidth - 1) << "the whole line";
        }
    };
    // The steps alternate an alignment click with a check of every line, four clicks in all. The
    // last click comes after scrolling to the bottom, so lines already laid out with the old width
    // are checked again.
    const bool ran = RunLoopThrough(
        window, {[&] {
                     window.ShowOutput("short\r\n" + wide + "\r\n" + "middle length item\r\n" +
                                       wide + "\r\n");
                     window.alignButton->click();
                 },
                 checkEveryLine, [&] { window.alignButton->click(); }, checkEveryLine,
                 [&] { window.alignButton->click(); }, checkEveryLine,
                 [&] {
                     // Lines drawn so far with the box's width keep none of it.
                     window.outputBox->verticalScrollBar()->setValue(
                         window.outputBox->verticalScrollBar()->maximum());
                     window.alignButton->click();
                 },
                 checkEveryLine});
    EXPECT_TRUE(ran);
}

// A Password run of length 99 fills the list. The first and last lines are checked in three
// alignments, and each must be wider than the viewport, so they can only be read whole by
// scrolling.
TEST(ListBox, ALongListCanBeReadInEveryAlignmentAfterARun) {
    test::TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg window(platform, data.Path());
    const auto checkFirstAndLast = [&] {
        ListBox& box = *window.outputBox;
        const int reach = box.horizontalScrollBar()->maximum() + box.viewport()->width();
        for (const int line : {0, box.document()->blockCount() - 2}) {
            SCOPED_TRACE(line);
            const LineExtent extent = Extent(box, line);
            EXPECT_GE(extent.start, 0);
            EXPECT_LE(extent.end, reach);
            EXPECT_GE(extent.end - extent.start, extent.textWidth - 1) << "the whole line";
            EXPECT_GT(extent.end - extent.start, box.viewport()->width()) << "wider than the box";
        }
    };
    EXPECT_TRUE(RunLoopThrough(
        window, {[&] {
                     window.Properties().tabs->setCurrentIndex(kPassword);
                     window.lengthBox->SetText(QStringLiteral("99"));
                     window.generateButton->click();
                 },
                 checkFirstAndLast, [&] { window.alignButton->click(); }, checkFirstAndLast,
                 [&] { window.alignButton->click(); }, checkFirstAndLast}));
}

// The window must be resizable at all, since its minimum is below its maximum in both directions.
// Growing it by 200×100 must grow the list by exactly the same amount, checked in the next step
// once the resize has been applied.
TEST(ListBox, TheListGrowsWithTheWindow) {
    test::TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg window(platform, data.Path());
    QSize before;
    QSize windowBefore;
    EXPECT_TRUE(
        RunLoopThrough(window, {[&] {
                                    EXPECT_LT(window.minimumWidth(), window.maximumWidth());
                                    EXPECT_LT(window.minimumHeight(), window.maximumHeight());
                                    before = window.outputBox->size();
                                    windowBefore = window.size();
                                    window.resize(window.size() + QSize(200, 100));
                                },
                                [&] {
                                    EXPECT_EQ(window.size(), windowBefore + QSize(200, 100));
                                    EXPECT_EQ(window.outputBox->size(), before + QSize(200, 100));
                                }}));
}

// A window whose list shows the message of a run that made none: a Password
// run without a character class.
struct FailedRun {
    test::TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg window{platform, data.Path(), StoreKey(), 1ms};

    // Capitals, small letters and digits are unchecked so the Password run has no character class
    // and fails. Auto copy is turned on so that any wrongly copied message would reach the
    // clipboard.
    explicit FailedRun(bool addToPrevious = false) {
        window.Properties().tabs->setCurrentIndex(kPassword);
        const test::PasswordControls page(window.Properties().Password());
        for (QCheckBox* box : {page.capitalsCheck, page.smallLettersCheck, page.digitsCheck}) {
            if (box->isChecked()) {
                box->click();
            }
        }
        window.addCheck->setChecked(addToPrevious);
        window.autoCopyCheck->setChecked(true);
        window.generateButton->click();
    }
};

// The message is the last block and ends with "Enter parent line!". In both add modes, neither
// Auto copy, nor Ctrl+C on a full selection, nor the list's menu may put it on the clipboard: the
// menu's "Copy &item" and "edit-copy" entries must be disabled. Once a run succeeds again, Auto
// copy must copy exactly the box's text, once.
TEST(ListBox, ARunsMessageIsNeverCopied) {
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added ? "after the previous list" : "alone");
        FailedRun run(added);
        ASSERT_TRUE(run.window.ShowsFailure());
        EXPECT_TRUE(BoxText(*run.window.outputBox).endsWith(QStringLiteral("Enter parent line!")));
        EXPECT_TRUE(run.platform.clipboard.empty()) << "no Auto copy of a message";

        // Nor by the keyboard, nor from the list's menu.
        run.window.outputBox->selectAll();
        QTest::keyClick(run.window.outputBox, Qt::Key_C, Qt::ControlModifier);
        const QTextBlock last = run.window.outputBox->document()->lastBlock();
        const QPoint onMessage = run.window.outputBox->cursorRect(QTextCursor(last)).center();
        // Returning nullptr picks no action, so the menu is only inspected.
        run.platform.AnswerMenu([](QMenu& menu) {
            EXPECT_FALSE(FindAction(menu, QStringLiteral("Copy &item"))->isEnabled());
            for (QAction* action : menu.actions()) {
                if (action->objectName() == QLatin1String("edit-copy")) {
                    EXPECT_FALSE(action->isEnabled());
                }
            }
            return nullptr;
        });
        emit run.window.outputBox->customContextMenuRequested(onMessage);
        EXPECT_TRUE(run.platform.clipboard.empty());
    }
    // A list again: copied as ever.
    FailedRun run;
    // Checking digits again gives the run one character class, so it succeeds.
    test::PasswordControls(run.window.Properties().Password()).digitsCheck->click();
    run.window.generateButton->click();
    EXPECT_FALSE(run.window.ShowsFailure());
    ASSERT_EQ(run.platform.clipboard.size(), 1u);
    EXPECT_EQ(run.platform.clipboard[0].text, BoxText(*run.window.outputBox));
}

// Each way of copying or cutting the selected first line "abc" must make exactly one clipboard
// copy marked as a secret. A cut also removes the text, leaving "\ndef\n". Every copy is then
// cleared once within five seconds.
TEST(ListBox, EveryCopyOfTheListIsASecret) {
    struct Case {
        const char* name;
        std::function<void(CKestrinDlg&, ScriptedPlatform&)> copy;
        QString expected;
        // What the list holds afterwards.
        QString left;
    };
    const Case cases[] = {
        {"Ctrl+C",
         [](CKestrinDlg& w, ScriptedPlatform&) {
             QTest::keyClick(w.outputBox, Qt::Key_C, Qt::ControlModifier);
         },
         QStringLiteral("abc"), QStringLiteral("abc\ndef\n")},
        {"Ctrl+Insert",
         [](CKestrinDlg& w, ScriptedPlatform&) {
             QTest::keyClick(w.outputBox, Qt::Key_Insert, Qt::ControlModifier);
         },
         QStringLiteral("abc"), QStringLiteral("abc\ndef\n")},
        {"Ctrl+X",
         [](CKestrinDlg& w, ScriptedPlatform&) {
             QTest::keyClick(w.outputBox, Qt::Key_X, Qt::ControlModifier);
         },
         QStringLiteral("abc"), QStringLiteral("\ndef\n")},
        {"the menu's Copy",
         [](CKestrinDlg& w, ScriptedPlatform& platform) {
             platform.AnswerMenu([](QMenu& menu) {
                 for (QAction* action : menu.actions()) {
                     if (action->objectName() == QLatin1String("edit-copy")) {
                         EXPECT_TRUE(action->isEnabled());
                         return action;
                     }
                 }
                 ADD_FAILURE() << "no Copy";
                 return static_cast<QAction*>(nullptr);
             });
             emit w.outputBox->customContextMenuRequested(QPoint(5, 5));
         },
         QStringLiteral("abc"), QStringLiteral("abc\ndef\n")},
        {"the menu's Cut",
         [](CKestrinDlg& w, ScriptedPlatform& platform) {
             platform.AnswerMenu([](QMenu& menu) {
                 for (QAction* action : menu.actions()) {
                     if (action->objectName() == QLatin1String("edit-cut")) {
                         return action;
                     }
                 }
                 ADD_FAILURE() << "no Cut";
                 return static_cast<QAction*>(nullptr);
             });
             emit w.outputBox->customContextMenuRequested(QPoint(5, 5));
         },
         QStringLiteral("abc"), QStringLiteral("\ndef\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDirectory data;
        ScriptedPlatform platform;
        CKestrinDlg window(platform, data.Path(), StoreKey(), 1ms);
        window.ShowOutput("abc\r\ndef\r\n");
        // The selection runs from the start of the text to the end of the first block, which is
        // "abc".
        QTextCursor cursor = window.outputBox->textCursor();
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        window.outputBox->setTextCursor(cursor);
        c.copy(window, platform);
        EXPECT_EQ(platform.clipboard,
                  (std::vector<ClipboardCopy>{{c.expected, ClipboardContent::kSecret}}));
        EXPECT_EQ(window.outputBox->toPlainText(), c.left);
        // qWaitFor polls for up to 5000 ms until one clipboard clear has been counted.
        EXPECT_TRUE(QTest::qWaitFor([&] { return platform.clipboardClears == 1; }, 5000))
            << "cleared as every copy is";
    }
}

// With the desktop platform, Ctrl+C must offer the MIME entry x-kde-passwordManagerHint set to
// "secret", which asks clipboard managers not to keep the copy. The clipboard must then be emptied
// within five seconds.
TEST(ListBox, CtrlCPutsASecretOnTheDesktopsClipboard) {
    QApplication::clipboard()->clear();
    test::TempDirectory data;
    QtPlatform desktop;
    CKestrinDlg window(desktop, data.Path(), StoreKey(), 1ms);
    window.ShowOutput("s3cr3t\r\n");
    bool offeredSecret = false;
    EXPECT_TRUE(RunLoopThrough(
        window, {[&] {
            window.outputBox->setFocus();
            window.outputBox->selectAll();
            QTest::keyClick(window.outputBox, Qt::Key_C, Qt::ControlModifier);
            const QMimeData* offered = QApplication::clipboard()->mimeData();
            // The offered data is read inside the step, right after the key press, before anything
            // else can change the clipboard.
            offeredSecret = offered != nullptr &&
                            offered->data(QStringLiteral("x-kde-passwordManagerHint")) == "secret";
        }}));
    EXPECT_TRUE(offeredSecret);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::clipboard()->text().isEmpty(); }, 5000))
        << "still there: " << QApplication::clipboard()->text().toStdString();
}

// Both Shift+F10 and the menu key must open the list's menu, which offers "Copy &item", at the
// caret rather than at the mouse pointer.
TEST(ListBox, ShiftF10AndTheMenuKeyOpenTheListsMenuAtTheCaret) {
    for (const auto& [name, key, modifiers] :
         {std::tuple{"Shift+F10", Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)},
          std::tuple{"the menu key", Qt::Key_Menu, Qt::KeyboardModifiers()}}) {
        SCOPED_TRACE(name);
        test::TempDirectory data;
        ScriptedPlatform platform;
        CKestrinDlg window(platform, data.Path());
        bool copyItemOffered = false;
        platform.AnswerMenu([&copyItemOffered](QMenu& menu) {
            copyItemOffered = FindAction(menu, QStringLiteral("Copy &item")) != nullptr;
            return nullptr;
        });
        EXPECT_TRUE(RunLoopThrough(window, {[&] {
                                       window.outputBox->setFocus();
                                       QTest::keyClick(window.outputBox, key, modifiers);
                                   }}));
        EXPECT_TRUE(copyItemOffered);
        ASSERT_EQ(platform.menuPositions.size(), 1u);
        const QRect caret = window.outputBox->cursorRect();
        // The expected position is the bottom-left corner of the caret rectangle, mapped from the
        // viewport to global coordinates.
        EXPECT_EQ(platform.menuPositions[0],
                  window.outputBox->viewport()->mapToGlobal(QPoint(caret.left(), caret.bottom())));
    }
}

}  // namespace
}  // namespace parvolo::ui
