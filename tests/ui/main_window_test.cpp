/*
 * Checks the Qt main window and its properties window against scripted input, and against the
 * command-line tool's output for the same options. Most cases build a PreparedWindow, whose
 * ScriptedPlatform records message boxes, menus, dialogs, clipboard copies and opened URLs, and
 * which answers them as each case scripts before it acts. CliRun and CliStrength run the command
 * line in a throwaway data home with the window's seed and line breaks, so lists and strength
 * lines can be compared text for text. Table-driven cases loop under SCOPED_TRACE and build a
 * fresh window on each pass, so each pass starts from the same settings.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>
#include <functional>

#include "cli/cli.h"
#include "core/numbers.h"
#include "core/ordering.h"
#include "core/text_list.h"
#include "settings/window_run.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/event_loop.h"
#include "tests/ui/page_controls.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"
#include "ui/mask2_page.h"
#include "ui/number_page.h"
#include "ui/password_page.h"
#include "ui/properties_window.h"
#include "ui/text_codec.h"
#include "ui/up_down_box.h"

namespace parvolo::ui {
namespace {

using test::FindAction;
using test::ScriptedPlatform;

// A main window on a scripted desktop and a data directory of its own, set
// from its first-run settings to plain ones: a custom seed, so that its lists
// can be compared, length 10, quantity 15, "%Aa1", not on top.
struct PreparedWindow {
    // Declaration order matters here: members are built in this order, so the data directory and
    // the platform exist before the dialog that takes them, and the dialog is destroyed first.
    test::TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg dialog{platform, data.Path()};

    PreparedWindow() {
        // Typing 2005 as edit text makes a custom seed, the same one CliRun passes with --seed, so
        // both sides produce the same list.
        dialog.seedBox->setEditText(QStringLiteral("2005"));
        dialog.lengthBox->SetText(QStringLiteral("10"));
        dialog.quantityBox->SetText(QStringLiteral("15"));
        // 13 is the pattern the menus show as "%Aa1"; the first-run default is 11.
        dialog.SelectSortPattern(13);
        // ToggleTopMost flips the flag, so it is called only when the window starts on top, which
        // it does on first run.
        if (dialog.TopMost()) {
            dialog.ToggleTopMost();
        }
        // The constructor ends with a run, so every case starts with a 15-item list made from
        // these settings.
        Generate();
    }

    [[nodiscard]] std::string Output() const { return dialog.OutputText(); }
    [[nodiscard]] std::size_t Items() const { return SplitItems(Output()).size(); }
    CProperties& Properties() { return dialog.Properties(); }
    // The Number page's controls.
    test::NumberControls Number() { return test::NumberControls(Properties().Number()); }
    // Tab indexes and kind constants are used interchangeably: setting tab kNumber shows the
    // Number page.
    void SelectKind(int kind) { Properties().tabs->setCurrentIndex(kind); }
    void Generate() { dialog.generateButton->click(); }
    [[nodiscard]] Qt::Alignment Alignment() const {
        return dialog.outputBox->document()->defaultTextOption().alignment();
    }
};

// Runs `generate` through RunCli with seed 2005 and CRLF line breaks placed before the case's own
// options, matching PreparedWindow's seed and the window's output. A fresh temporary directory
// serves as the XDG data home. No length or quantity is added, so the window's 10 and 15 must
// agree with what the command line uses when given none. A failing exit is reported with the error
// text, and the standard output is returned either way.
std::string CliRun(std::vector<std::string> args) {
    Lcg lcg;
    SystemRandom system;
    RandomSources sources{lcg, system};
    const test::TempDirectory home;
    CliContext io;
    io.environment.xdgDataHome = home.Path().string();
    args.insert(args.begin(), {"generate", "--seed", "2005", "--crlf"});
    EXPECT_EQ(RunCli(args, io, sources), kExitOk) << io.err;
    return io.out;
}

// A new data directory holds no saved settings, so the window starts from its first-run values:
// Number kind, length 9, quantity 19, a list already made, on top, left-aligned, and no message
// box.
TEST(MainWindow, FirstStartShowsTheFirstRunSettings) {
    const test::TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg dialog(platform, data.Path());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Parvolo"));
    EXPECT_EQ(dialog.Properties().Kind(), kNumber);
    EXPECT_EQ(dialog.lengthBox->Text(), QStringLiteral("9"));
    EXPECT_EQ(dialog.quantityBox->Text(), QStringLiteral("19"));
    EXPECT_EQ(SplitItems(dialog.OutputText()).size(), 19u);
    EXPECT_EQ(dialog.seedBox->currentText(), QStringLiteral("random"));
    // Index -1 with the text "random" shows that the box's edit text matches none of its seven
    // entries.
    EXPECT_EQ(dialog.seedBox->currentIndex(), -1);
    EXPECT_EQ(dialog.seedBox->count(), 7);
    EXPECT_EQ(dialog.seedBox->itemText(0), QStringLiteral("Random seed"));
    EXPECT_EQ(dialog.seedBox->itemText(1), QStringLiteral("1055"));
    EXPECT_EQ(dialog.seedBox->itemText(6), QStringLiteral("Edit seed..."));
    EXPECT_EQ(dialog.templatesBox->count(), 6);
    EXPECT_EQ(dialog.templatesBox->currentIndex(), 0);
    EXPECT_EQ(dialog.templatesBox->itemText(5), QStringLiteral("Edit template..."));
    // 11 is the first-run sort pattern, which PreparedWindow changes to 13.
    EXPECT_EQ(dialog.SortPattern(), 11);
    EXPECT_TRUE(dialog.TopMost());
    EXPECT_EQ(dialog.AlignState(), 1);
    EXPECT_EQ(dialog.outputBox->document()->defaultTextOption().alignment(), Qt::AlignLeft);
    EXPECT_FALSE(dialog.Properties().isVisible());
    EXPECT_TRUE(platform.messages.empty());
}

// Each case opens the properties window on one page, focuses a control there and presses Enter or
// Escape; the window must stay open with its button still reading "<<", and the Password page's
// parent line must not change.
TEST(PropertiesWindow, EnterAndEscapeInAPageNeverCloseIt) {
    struct Case {
        const char* name;
        int kind;
        Qt::Key key;
        // The focused control of the page.
        std::function<QWidget*(CProperties&)> control;
    };
    const auto firstCheckBox = [](CProperties& p) {
        return p.tabs->currentWidget()->findChild<QCheckBox*>();
    };
    const auto positionBox = [](CProperties& p) {
        return p.tabs->currentWidget()->findChild<QComboBox*>();
    };
    const auto maskBox = [](CProperties& p) {
        return p.tabs->currentWidget()->findChild<QPlainTextEdit*>();
    };
    const auto parentLineBox = [](CProperties& p) -> QWidget* {
        return test::PasswordControls(p.Password()).lineBox;
    };
    const std::vector<Case> cases = {
        {"Enter on a Number check box", kNumber, Qt::Key_Return, firstCheckBox},
        {"Escape on a Number check box", kNumber, Qt::Key_Escape, firstCheckBox},
        {"Enter in the parent line box", kPassword, Qt::Key_Return, parentLineBox},
        {"Enter in a Mask1 position box", kMask1, Qt::Key_Return, positionBox},
        {"Escape in a Mask1 position box", kMask1, Qt::Key_Escape, positionBox},
        {"Escape in the Mask2 mask box", kMask2, Qt::Key_Escape, maskBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh window per case, so a key that closed the properties window in one case cannot
        // affect the next.
        PreparedWindow w;
        w.dialog.show();
        w.dialog.propertiesButton->click();
        ASSERT_TRUE(w.Properties().isVisible());
        w.SelectKind(c.kind);
        // The custom box is clicked before the line is read, so a change made by the click itself
        // is not blamed on the key.
        if (c.kind == kPassword) {
            test::PasswordControls(w.Properties().Password()).customCheck->click();
        }
        QWidget* control = c.control(w.Properties());
        ASSERT_NE(control, nullptr);
        control->setFocus();
        // Read for every case, so a key on any page that writes into the parent line is caught.
        const QString lineBefore =
            test::PasswordControls(w.Properties().Password()).lineBox->toPlainText();
        test::Press(*control, c.key);
        EXPECT_TRUE(w.Properties().isVisible());
        EXPECT_EQ(w.dialog.propertiesButton->text(), QStringLiteral("<<"));
        EXPECT_EQ(test::PasswordControls(w.Properties().Password()).lineBox->toPlainText(),
                  lineBefore)
            << "Enter types no line break into the parent line";
    }
    // Outside the pages the window's own keys still work.
    PreparedWindow w;
    w.dialog.show();
    w.dialog.propertiesButton->click();
    w.Properties().tabs->tabBar()->setFocus();
    // The tab bar is not a page control, so Escape there still closes the properties window.
    test::Press(*w.Properties().tabs->tabBar(), Qt::Key_Escape);
    EXPECT_FALSE(w.Properties().isVisible());
}

// Each case sets the window up by hand and the command line by options; after a run the two lists
// must match byte for byte, given the seed and CRLF that CliRun adds.
TEST(MainWindow, AgreesWithTheCommandLineForEveryKind) {
    struct Case {
        const char* name;
        std::function<void(PreparedWindow&)> set;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"password", [](PreparedWindow& w) { w.SelectKind(kPassword); }, {}},
        {"password with specials, length 20",
         [](PreparedWindow& w) {
             w.SelectKind(kPassword);
             test::PasswordControls(w.Properties().Password()).specialsCheck->click();
             w.dialog.lengthBox->SetText(QStringLiteral("20"));
         },
         {"--classes", "Aa1%", "--length", "20"}},
        {"number limits",
         [](PreparedWindow& w) {
             w.SelectKind(kNumber);
             w.Number().lowerCheck->click();
             w.Number().upperCheck->click();
             w.Number().lowerBox->setText(QStringLiteral("-5"));
             w.Number().upperBox->setText(QStringLiteral("5"));
             w.dialog.quantityBox->SetText(QStringLiteral("300"));
         },
         {"--kind", "number", "--lower=-5", "--upper", "5", "--quantity", "300"}},
        {"int rand with zero point",
         [](PreparedWindow& w) {
             w.SelectKind(kNumber);
             w.Number().intRandCheck->click();
             w.Number().zeroPointCheck->click();
         },
         {"--kind", "number", "--int-rand", "--zero-point"}},
        {"numeric string without repeats",
         [](PreparedWindow& w) {
             w.SelectKind(kNumber);
             w.Number().customCheck->click();
             w.Number().numericBox->setText(QStringLiteral("12"));
             // The digits 1 and 2 at length 2 allow only four different items, so asking for 50
             // without repeats checks that both sides treat too small a set alike.
             w.dialog.lengthBox->SetText(QStringLiteral("2"));
             w.dialog.quantityBox->SetText(QStringLiteral("50"));
             w.dialog.excludeCheck->click();
         },
         {"--kind", "number", "--line", "12", "--length", "2", "--quantity", "50",
          "--exclude-duplicates"}},
        {"mask1",
         [](PreparedWindow& w) {
             w.SelectKind(kMask1);
             w.dialog.lengthBox->SetText(QStringLiteral("6"));
         },
         {"--kind", "mask1", "--length", "6"}},
        {"mask2",
         [](PreparedWindow& w) {
             w.SelectKind(kMask2);
             // The mask keeps its CRLF line break, and the same string goes to --mask.
             w.Properties().Mask2().SetMaskText("EEE(-)BAB\r\n<xyz>");
         },
         {"--kind", "mask2", "--mask", "EEE(-)BAB\r\n<xyz>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedWindow w;
        c.set(w);
        w.Generate();
        EXPECT_EQ(w.Output(), CliRun(c.args));
    }
}

// What `parvolo-cli strength` prints for these options, or "" when it refuses them.
QString CliStrength(std::vector<std::string> args) {
    Lcg lcg;
    SystemRandom system;
    RandomSources sources{lcg, system};
    const test::TempDirectory home;
    CliContext io;
    io.environment.xdgDataHome = home.Path().string();
    args.insert(args.begin(), "strength");
    // Any non-OK exit gives an empty string, which is what the window's strength label must show
    // when it refuses the settings.
    if (RunCli(args, io, sources) != kExitOk) {
        return {};
    }
    io.out.pop_back();  // the line break after the last line
    return QString::fromStdString(io.out);
}

// For each case the strength label's text must equal the command line's strength line, and the
// label's accessible description must carry the same text under the name "Strength", so assistive
// tools get what is shown.
TEST(MainWindow, ShowsTheStrengthOfEveryRunAsTheCommandLineDoes) {
    // Index 0 is "Random seed"; cases without it keep PreparedWindow's custom seed 2005, which the
    // command line then gets as --seed.
    const auto randomSeed = [](PreparedWindow& w) { w.dialog.seedBox->setCurrentIndex(0); };
    struct Case {
        const char* name;
        std::function<void(PreparedWindow&)> set;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"password",
         [&](PreparedWindow& w) {
             randomSeed(w);
             w.SelectKind(kPassword);
         },
         {}},
        {"password from a custom seed",
         [](PreparedWindow& w) { w.SelectKind(kPassword); },
         {"--seed", "2005"}},
        {"password from a phrase seed",
         [](PreparedWindow& w) {
             w.dialog.seedBox->setEditText(QStringLiteral("correct horse"));
             w.SelectKind(kPassword);
         },
         {"--seed", "correct horse"}},
        {"numbers between limits",
         [&](PreparedWindow& w) {
             randomSeed(w);
             w.SelectKind(kNumber);
             w.Number().lowerCheck->click();
             w.Number().upperCheck->click();
             w.Number().lowerBox->setText(QStringLiteral("1"));
             w.Number().upperBox->setText(QStringLiteral("6"));
         },
         {"--kind", "number", "--lower", "1", "--upper", "6"}},
        {"mask2",
         [&](PreparedWindow& w) {
             randomSeed(w);
             w.SelectKind(kMask2);
             w.Properties().Mask2().SetMaskText("EEE(-)<xyz>");
         },
         {"--kind", "mask2", "--mask", "EEE(-)<xyz>"}},
        {"a refused mask: no list, no strength",
         [&](PreparedWindow& w) {
             // This case keeps the custom seed; both sides must still agree on giving nothing.
             w.SelectKind(kMask2);
             w.Properties().Mask2().SetMaskText("AQ");
         },
         {"--kind", "mask2", "--mask", "AQ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedWindow w;
        c.set(w);
        w.Generate();
        const QString expected = CliStrength(c.args);
        EXPECT_EQ(w.dialog.strengthLabel->text(), expected);
        QAccessibleInterface* spoken =
            QAccessible::queryAccessibleInterface(w.dialog.strengthLabel);
        EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("Strength"));
        EXPECT_EQ(spoken->text(QAccessible::Description), expected);
    }
    // Pins the command line's own answers: a password run with no options gives this exact line,
    // while the refused mask gives an empty string, so an empty label can match only where a run
    // is refused.
    EXPECT_EQ(CliStrength({}), QStringLiteral("59.5 bits per item (Weak)")) << "the cases differ";
    EXPECT_EQ(CliStrength({"--kind", "mask2", "--mask", "AQ"}), QString());
}

// Each case types a length and quantity, scripts an OK answer per expected message box, runs, and
// checks the messages, what the boxes show afterwards and the list made. An out-of-range length
// brings a message and falls back to the last used length; an out-of-range quantity is dropped
// silently, keeping 15.
TEST(MainWindow, LengthAndQuantityOutOfRange) {
    struct Case {
        const char* name;
        int kind;
        const char* length;
        const char* quantity;
        std::vector<QString> messages;
        // The boxes show what the run used, so that a message comes once.
        QString lengthBoxAfter;
        QString quantityBoxAfter;
        std::size_t items;
        std::size_t itemLength;
    };
    const Case cases[] = {
        {"length 0",
         kPassword,
         "0",
         "15",
         {QStringLiteral("Length must be 1...99")},
         "10",
         "15",
         15,
         10},
        {"length 100",
         kPassword,
         "100",
         "15",
         {QStringLiteral("Length must be 1...99")},
         "10",
         "15",
         15,
         10},
        {"an empty length",
         kPassword,
         "",
         "15",
         {QStringLiteral("Length must be 1...99")},
         "10",
         "15",
         15,
         10},
        {"quantity 0 is ignored", kPassword, "10", "0", {}, "10", "15", 15, 10},
        {"quantity 1000 too", kPassword, "10", "1000", {}, "10", "15", 15, 10},
        {"mask1 with a long length",
         kMask1,
         "45",
         "15",
         {QStringLiteral("Length must be 1...30")},
         "30",
         "15",
         15,
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedWindow w;
        if (c.kind == kMask1) {
            // A Password run of 45 first, so that 45 is the length kept.
            w.SelectKind(kPassword);
            w.dialog.lengthBox->SetText(QStringLiteral("45"));
            w.Generate();
        }
        w.SelectKind(c.kind);
        w.dialog.lengthBox->SetText(QString::fromLatin1(c.length));
        w.dialog.quantityBox->SetText(QString::fromLatin1(c.quantity));
        // One OK answer is queued per expected message before the run, so each message box the run
        // opens has an answer waiting.
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            w.platform.AnswerMessage(MessageAnswer::kOk);
        }
        w.Generate();
        // MessageTexts lists every message shown, so an extra or repeated message fails the case.
        EXPECT_EQ(w.platform.MessageTexts(), c.messages);
        for (const ScriptedPlatform::Message& message : w.platform.messages) {
            EXPECT_EQ(message.caption, QStringLiteral("Parvolo"));
            EXPECT_EQ(message.buttons, MessageButtons::kOk);
        }
        // Example: length 0 shows the message and the box goes back to 10, the length the last run
        // used, so a second Generate would not complain again; for Mask1, 45 becomes 30 and items
        // are 30 long.
        EXPECT_EQ(w.dialog.lengthBox->Text(), c.lengthBoxAfter);
        EXPECT_EQ(w.dialog.quantityBox->Text(), c.quantityBoxAfter);
        const std::string output = w.Output();
        const auto items = SplitItems(output);
        ASSERT_EQ(items.size(), c.items);
        // Only the first item's length is checked.
        EXPECT_EQ(items[0].size(), c.itemLength);
    }
}

// Walks through a run, then changes, then a return to the run's settings, checking the strength
// label each time: it reads the settings as they now stand and adds a note whenever they differ
// from those of the list shown. The steps go through test::RunLoopThrough, and each check sits in
// the step after the change it checks.
TEST(MainWindow, TheStrengthLineFollowsTheSettingsAsTheyChange) {
    PreparedWindow w;
    // The note appended while the settings differ from those of the list shown.
    const QString otherSettings = QStringLiteral("The list shown was made with other settings.");
    const auto shown = [&w] { return w.dialog.strengthLabel->text(); };
    EXPECT_TRUE(test::RunLoopThrough(
        w.dialog,
        {[&] {
             // A random run: a number seed caps the strength.
             w.dialog.seedBox->setCurrentIndex(0);
             w.SelectKind(kPassword);
             w.dialog.lengthBox->SetText(QStringLiteral("99"));
             w.Generate();
         },
         [&] {
             EXPECT_TRUE(shown().startsWith(QStringLiteral("589.5 bits per item")))
                 << shown().toStdString();
             EXPECT_FALSE(shown().contains(otherSettings));
             w.dialog.lengthBox->edit->clear();
             test::Type(*w.dialog.lengthBox->edit, QStringLiteral("8"));
             test::PasswordControls(w.Properties().Password()).specialsCheck->click();
         },
         [&] {
             // Eight characters of 94, before any run.
             EXPECT_TRUE(shown().startsWith(QStringLiteral("52.4 bits per item (Weak)")))
                 << shown().toStdString();
             EXPECT_TRUE(shown().contains(otherSettings));
             // Back as the list was made: nothing to say.
             test::PasswordControls(w.Properties().Password()).specialsCheck->click();
             // Specials off and length 99 again match the run, so the label drops the note and
             // gives the full line.
             w.dialog.lengthBox->SetText(QStringLiteral("99"));
         },
         [&] { EXPECT_EQ(shown(), QStringLiteral("589.5 bits per item (Excellent)")); },
         [&] { w.dialog.quantityBox->SetText(QStringLiteral("3")); },
         [&] { EXPECT_TRUE(shown().contains(otherSettings)) << "three items, not fifteen"; },
         [&] { w.Generate(); }, [&] { EXPECT_FALSE(shown().contains(otherSettings)); }}));
}

// Out-of-range values here never reach a message: a keystroke that would leave the range is
// dropped, and a tab whose maximum is lower corrects the box as soon as it is shown.
TEST(MainWindow, ANumberOutOfRangeIsRefusedWhereTypedOrCorrectedInItsBox) {
    PreparedWindow w;
    w.dialog.show();
    // Typed: the keystroke that leaves the range goes nowhere.
    w.dialog.quantityBox->edit->clear();
    test::Type(*w.dialog.quantityBox->edit, QStringLiteral("5000"));
    // Typing 5000 keeps 500, since the last 0 would leave the quantity's range; a lone 0 is
    // refused too, leaving the box empty.
    EXPECT_EQ(w.dialog.quantityBox->Text(), QStringLiteral("500"));
    w.dialog.quantityBox->edit->clear();
    test::Type(*w.dialog.quantityBox->edit, QStringLiteral("0"));
    EXPECT_EQ(w.dialog.quantityBox->Text(), QString()) << "nor a leading zero";
    w.SelectKind(kPassword);
    w.dialog.lengthBox->edit->clear();
    test::Type(*w.dialog.lengthBox->edit, QStringLiteral("100"));
    // On the Password page the length tops out at 99, so typing 100 leaves 10.
    EXPECT_EQ(w.dialog.lengthBox->Text(), QStringLiteral("10"));
    w.dialog.lengthBox->edit->clear();
    // 45 fits the Password page but not the Mask1 page.
    test::Type(*w.dialog.lengthBox->edit, QStringLiteral("45"));
    // The Mask1 page takes 30 at most: its tab corrects the box at once,
    // and neither its run nor the close has anything to say.
    bool closed = false;
    EXPECT_TRUE(test::RunLoopThrough(
        w.dialog, {[&] { w.dialog.Properties().tabs->setCurrentIndex(kMask1); },
                   [&] { EXPECT_EQ(w.dialog.lengthBox->Text(), QStringLiteral("30")); },
                   [&] { w.Generate(); },
                   [&] {
                       EXPECT_EQ(SplitItems(w.Output()).front().size(), 30u);
                       closed = true;
                   }}));
    EXPECT_TRUE(closed);
    // No message box appears at any step.
    EXPECT_TRUE(w.platform.messages.empty());
}

// The Align button cycles left, centre and right through AlignState and changes only the
// document's default alignment, leaving hand-typed text untouched. Four clicks from state 1 (left)
// end on centre with state 2, so the cycle has three states.
TEST(MainWindow, AlignCyclesAndKeepsTypedText) {
    PreparedWindow w;
    ASSERT_EQ(w.dialog.AlignState(), 1);
    EXPECT_EQ(w.Alignment(), Qt::AlignLeft);
    w.dialog.outputBox->setPlainText(QStringLiteral("typed by hand\nsecond line"));
    const Qt::Alignment expected[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignLeft,
                                      Qt::AlignHCenter};
    for (const Qt::Alignment alignment : expected) {
        w.dialog.alignButton->click();
        EXPECT_EQ(w.Alignment(), alignment);
        EXPECT_EQ(w.dialog.outputBox->toPlainText(), QStringLiteral("typed by hand\nsecond line"));
    }
    EXPECT_EQ(w.dialog.AlignState(), 2);
}

// Sort alternates between sorting and reversing while the sorted flag is set; a new run or Shuffle
// clears the flag. The index given to SortByPattern is the window's pattern less 10: pattern 13
// sorts with 3.
TEST(MainWindow, SortThenReverseUntilTheNextRun) {
    PreparedWindow w;
    w.SelectKind(kPassword);
    w.Generate();
    const std::string generated = w.Output();
    const std::string sorted = SortByPattern(generated, 13 - 10);
    w.dialog.sortButton->click();
    EXPECT_EQ(w.Output(), sorted);
    w.dialog.sortButton->click();
    EXPECT_EQ(w.Output(), ReverseList(sorted));
    w.dialog.sortButton->click();
    EXPECT_EQ(w.Output(), sorted);
    w.Generate();
    w.dialog.sortButton->click();
    // A fresh run followed by Sort must leave a list that sorting once more would not change.
    EXPECT_EQ(w.Output(), SortByPattern(w.Output(), 3)) << "a run makes the next Sort sort";

    // Shuffle clears the flag too.
    w.dialog.sortButton->click();
    w.dialog.shuffleButton->click();
    EXPECT_FALSE(w.dialog.Sorted());
}

// Number lists sort by value, and as decimal text once the "0." box has rewritten them.
TEST(MainWindow, NumberListsSortByValueOrAsDecimalText) {
    PreparedWindow w;
    w.SelectKind(kNumber);
    w.Number().lowerCheck->click();
    w.Number().upperCheck->click();
    w.Number().lowerBox->setText(QStringLiteral("-50"));
    w.Number().upperBox->setText(QStringLiteral("50"));
    w.Generate();
    const std::string generated = w.Output();
    w.dialog.sortButton->click();
    EXPECT_EQ(w.Output(), SortNumbers(generated));

    w.dialog.sortButton->click();  // reversed
    // Toggling the box rewrites the list, so the earlier sort no longer stands.
    w.Number().zeroPointCheck->click();
    EXPECT_FALSE(w.dialog.Sorted()) << "the \"0.\" box clears the sorted flag";
    const std::string fractions = w.Output();
    w.dialog.sortButton->click();
    EXPECT_EQ(w.Output(), SortDecimalText(fractions));
}

// The pattern button opens a popup whose choice AnswerMenu supplies. A pattern appears in the top
// menu and in group menus, and its check mark must move in every place it stands; choosing also
// sorts at once. Example: "Aa1%" gives pattern 27, and SortByPattern receives 27 - 10 = 17.
TEST(MainWindow, PatternMenusMoveTheirCheckMarks) {
    PreparedWindow w;
    w.SelectKind(kPassword);
    w.Generate();
    // Fails the case when no action has the label, so a renamed entry cannot pass as merely
    // unchecked.
    const auto checked = [&w](QMenu* menu, const char* label) {
        QAction* action = FindAction(*menu, QString::fromLatin1(label));
        EXPECT_NE(action, nullptr) << label;
        return action != nullptr && action->isChecked();
    };
    QMenu* menu = w.dialog.patternMenu;
    EXPECT_TRUE(checked(w.dialog.groupMenus[0], "%Aa1"));

    w.platform.AnswerMenu([](QMenu& m) { return FindAction(m, QStringLiteral("Aa1%")); });
    const std::string before = w.Output();
    w.dialog.patternButton->click();
    EXPECT_EQ(w.dialog.SortPattern(), 27);
    EXPECT_EQ(w.Output(), SortByPattern(before, 17)) << "choosing sorts at once";
    EXPECT_TRUE(checked(menu, "Aa1%"));
    EXPECT_TRUE(checked(w.dialog.groupMenus[2], "Aa1%"));
    EXPECT_FALSE(checked(w.dialog.groupMenus[0], "%Aa1"));

    // From the group menu under "All": unchecked in both places it stood.
    w.platform.AnswerMenu([&w](QMenu&) { return FindAction(*w.dialog.groupMenus[3], "a1A%"); });
    w.dialog.patternButton->click();
    EXPECT_EQ(w.dialog.SortPattern(), 31);
    EXPECT_FALSE(checked(menu, "Aa1%"));
    EXPECT_FALSE(checked(w.dialog.groupMenus[2], "Aa1%"));
    EXPECT_TRUE(checked(w.dialog.groupMenus[3], "a1A%"));

    // The current pattern again: the marks stay, and the list is sorted again.
    w.dialog.sortButton->click();
    EXPECT_TRUE(w.dialog.Sorted());
    const std::string reversed = w.Output();
    // Choosing the current pattern again sorts the reversed list with 31 - 10 = 21 and keeps its
    // check mark.
    w.platform.AnswerMenu([&w](QMenu&) { return FindAction(*w.dialog.groupMenus[3], "a1A%"); });
    w.dialog.patternButton->click();
    EXPECT_EQ(w.Output(), SortByPattern(reversed, 21));
    EXPECT_TRUE(checked(w.dialog.groupMenus[3], "a1A%"));
}

// Checks which Number page controls each box disables. A lower limit excludes int rand and custom
// digits and changes the zero-point title to -1...1; int rand excludes both limits, custom digits
// and the length, and fills the upper box with 32767; an upper limit disables the length; custom
// digits enable the digit box and exclude the lower limit and int rand.
TEST(MainWindow, NumberPageEnablingRules) {
    PreparedWindow w;
    const test::NumberControls n = w.Number();
    EXPECT_TRUE(n.lowerCheck->isEnabled());
    EXPECT_TRUE(n.upperCheck->isEnabled());
    EXPECT_TRUE(n.customCheck->isEnabled());
    EXPECT_TRUE(n.intRandCheck->isEnabled());
    EXPECT_FALSE(n.numericBox->isEnabled());
    EXPECT_EQ(n.numericBox->text(), QStringLiteral("0123456789"));
    EXPECT_EQ(n.lowerBox->text(), QStringLiteral("0"));

    n.lowerCheck->click();
    EXPECT_FALSE(n.intRandCheck->isEnabled());
    EXPECT_FALSE(n.customCheck->isEnabled());
    EXPECT_TRUE(n.lowerBox->isEnabled());
    EXPECT_EQ(n.zeroPointGroup->title(), QStringLiteral("-1...1"));
    n.lowerCheck->click();
    EXPECT_TRUE(n.intRandCheck->isEnabled());
    EXPECT_TRUE(n.customCheck->isEnabled());
    EXPECT_EQ(n.zeroPointGroup->title(), QStringLiteral("0...1"));

    n.intRandCheck->click();
    EXPECT_FALSE(n.lowerCheck->isEnabled());
    EXPECT_FALSE(n.upperCheck->isEnabled());
    EXPECT_FALSE(n.customCheck->isEnabled());
    EXPECT_FALSE(w.dialog.lengthBox->isEnabled());
    EXPECT_EQ(n.upperBox->text(), QStringLiteral("32767"));
    n.intRandCheck->click();
    EXPECT_TRUE(w.dialog.lengthBox->isEnabled());

    n.upperCheck->click();
    EXPECT_FALSE(w.dialog.lengthBox->isEnabled());
    n.upperCheck->click();
    n.customCheck->click();
    EXPECT_TRUE(n.numericBox->isEnabled());
    EXPECT_FALSE(n.lowerCheck->isEnabled());
    EXPECT_FALSE(n.intRandCheck->isEnabled());

    // After a run with neither upper limit nor int rand: 10^length - 1.
    w.dialog.lengthBox->SetText(QStringLiteral("12"));
    w.Generate();
    EXPECT_EQ(n.upperBox->text(), QStringLiteral("999999999999"));
}

// The zero-point box rewrites the shown list with SetZeroPoint when checked and restores the whole
// numbers when unchecked; on a password list it changes nothing.
TEST(MainWindow, ZeroPointBoxActsOnNumberListsOnly) {
    PreparedWindow w;
    w.SelectKind(kNumber);
    w.Number().intRandCheck->click();
    w.dialog.quantityBox->SetText(QStringLiteral("3"));
    w.Generate();
    const std::string numbers = w.Output();
    w.Number().zeroPointCheck->click();
    EXPECT_EQ(w.Output(), SetZeroPoint(numbers, true));
    w.Number().zeroPointCheck->click();
    EXPECT_EQ(w.Output(), numbers);

    w.SelectKind(kPassword);
    w.Generate();
    const std::string passwords = w.Output();
    // The Number page's box is clicked while the Password page is the one selected.
    w.Number().zeroPointCheck->click();
    EXPECT_EQ(w.Output(), passwords);
}

// Each tab sets up the length box: Mask2 disables it, Mask1 caps it at 30, Password at 99, and a
// Number page with an upper limit disables it again on return, so the state follows the page's
// boxes each time.
TEST(MainWindow, TabsSetTheLengthBoxUp) {
    PreparedWindow w;
    w.SelectKind(kMask2);
    EXPECT_FALSE(w.dialog.lengthBox->isEnabled());
    w.SelectKind(kMask1);
    EXPECT_TRUE(w.dialog.lengthBox->isEnabled());
    EXPECT_EQ(w.dialog.lengthBox->Maximum(), 30);
    w.SelectKind(kPassword);
    EXPECT_EQ(w.dialog.lengthBox->Maximum(), 99);
    w.SelectKind(kNumber);
    w.Number().upperCheck->click();
    w.SelectKind(kPassword);
    w.SelectKind(kNumber);
    EXPECT_FALSE(w.dialog.lengthBox->isEnabled());
}

// A mask with a symbol the generator refuses gives the error text as the list and selects the
// refused character in the mask box, here the Q after the CRLF.
TEST(MainWindow, RefusedMaskCharacterIsSelected) {
    PreparedWindow w;
    w.SelectKind(kMask2);
    w.Properties().Mask2().SetMaskText("AB\r\nQ1");
    w.Generate();
    EXPECT_EQ(w.Output(), "Unknown symbol 'Q'");
    const QTextCursor cursor = w.Properties().Mask2().findChild<QPlainTextEdit*>()->textCursor();
    EXPECT_EQ(cursor.selectedText(), QStringLiteral("Q"));
}

// Auto-copy copies as soon as it is checked and again on each run, passing the list through
// ToDisplay and marking it secret. The Top button sets and clears the stay-on-top flag, OpenHelp
// opens the local manual, and Clear empties the list.
TEST(MainWindow, AutoCopyTopAndHelp) {
    PreparedWindow w;
    w.dialog.autoCopyCheck->click();
    ASSERT_EQ(w.platform.clipboard.size(), 1u) << "checking the box copies at once";
    w.Generate();
    ASSERT_EQ(w.platform.clipboard.size(), 2u);
    EXPECT_EQ(w.platform.clipboard.back(),
              (test::ClipboardCopy{ToDisplay(w.Output()), ClipboardContent::kSecret}));

    w.dialog.topButton->click();
    EXPECT_TRUE(w.dialog.TopMost());
    EXPECT_TRUE(w.dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    w.dialog.topButton->click();
    EXPECT_FALSE(w.dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    w.dialog.OpenHelp();
    ASSERT_EQ(w.platform.openedUrls.size(), 1u);
    EXPECT_TRUE(w.platform.openedUrls[0].isLocalFile());
    EXPECT_TRUE(w.platform.openedUrls[0].path().endsWith(QStringLiteral("/manual/parvolo.html")));

    w.dialog.clearButton->click();
    EXPECT_EQ(w.Output(), "");
}

// Each press that changes the list copies it once more and leaves no selection in the list box;
// the second Sort reverses rather than sorts.
TEST(MainWindow, AutoCopyLeavesTheListUnselected) {
    PreparedWindow w;
    w.dialog.autoCopyCheck->click();
    const std::pair<const char*, QPushButton*> presses[] = {
        {"Generate", w.dialog.generateButton},
        {"Sort", w.dialog.sortButton},
        {"Sort again", w.dialog.sortButton},
        {"Shuffle", w.dialog.shuffleButton},
    };
    for (const auto& [name, button] : presses) {
        SCOPED_TRACE(name);
        const std::size_t copies = w.platform.clipboard.size();
        button->click();
        ASSERT_EQ(w.platform.clipboard.size(), copies + 1);
        EXPECT_EQ(w.platform.clipboard.back(),
                  (test::ClipboardCopy{ToDisplay(w.Output()), ClipboardContent::kSecret}));
        EXPECT_FALSE(w.dialog.outputBox->textCursor().hasSelection());
    }
}

// A fresh list of 200 items starts at the top with the caret at 0; with the add box checked, the
// run puts the caret at the end and scrolls it into view.
TEST(MainWindow, ANewListIsShownFromItsTop) {
    PreparedWindow w;
    w.dialog.show();
    w.dialog.quantityBox->SetText(QStringLiteral("200"));
    w.Generate();
    // processEvents lets the box lay out and scroll before its position is read.
    QApplication::processEvents();
    EXPECT_EQ(w.dialog.outputBox->verticalScrollBar()->value(), 0);
    EXPECT_EQ(w.dialog.outputBox->textCursor().position(), 0);

    w.dialog.addCheck->click();
    w.Generate();
    QApplication::processEvents();
    EXPECT_TRUE(w.dialog.outputBox->textCursor().atEnd()) << "adding puts the caret at the end";
    EXPECT_TRUE(
        w.dialog.outputBox->viewport()->rect().contains(w.dialog.outputBox->cursorRect().center()))
        << "and scrolls it into view";
}

// Choosing the last entry of the seed or templates box opens its editor; when that is rejected the
// box returns to its first entry. CollectRunInputs then reports the seed text and, as selected,
// the entry index, or -1 for typed text.
TEST(MainWindow, TheEditEntriesOpenTheirEditorsAndLeadBackToTheFirstEntry) {
    PreparedWindow w;
    w.platform.AnswerDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit custom seed"));
        return static_cast<int>(QDialog::Rejected);
    });
    test::Choose(*w.dialog.seedBox, 6);
    EXPECT_EQ(w.dialog.seedBox->currentIndex(), 0);
    EXPECT_EQ(w.dialog.CollectRunInputs().seed.text, "Random seed");

    w.platform.AnswerDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit templates"));
        return static_cast<int>(QDialog::Rejected);
    });
    test::Choose(*w.dialog.templatesBox, 5);
    EXPECT_EQ(w.dialog.templatesBox->currentIndex(), 0);

    // A seed chosen from the list, and a seed typed over it.
    w.dialog.seedBox->setCurrentIndex(1);
    EXPECT_EQ(w.dialog.CollectRunInputs().seed.selected, 1);
    // Entry 1 reads as the number seed 1055.
    EXPECT_EQ(ReadSeed(w.dialog.CollectRunInputs().seed.text), RunSeed::Number(1055));
    w.dialog.seedBox->setEditText(QStringLiteral("random"));
    EXPECT_EQ(w.dialog.CollectRunInputs().seed.selected, -1);
}

TEST(MainWindow, APhraseIsTheCharactersTyped) {
    // Cyrillic, which the program's code page lacks: the phrase still counts
    // every character, and gives the list the command-line tool gives.
    PreparedWindow w;
    w.SelectKind(kPassword);
    w.dialog.quantityBox->SetText(QStringLiteral("3"));
    // The bytes are read as UTF-8 to form the phrase; the expected list is fixed text with CRLF
    // breaks.
    w.dialog.seedBox->setEditText(QString::fromUtf8("\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87"));
    w.Generate();
    EXPECT_EQ(w.Output(), "DT1Ex5S1W8\r\nIsXNFFV5ud\r\n6b0jW3klCc\r\n");
}

// Texts that match an entry or its start must stay as typed, with no entry taken in their place,
// and Enter must run with them; selected -1 shows the typed text was kept.
TEST(MainWindow, ATypedSeedStaysAsTypedAndEnterRunsWithIt) {
    struct Case {
        const char* name;
        QString typed;
    };
    // Each begins like an entry, or is one: "1055", "Random seed", "Edit seed...".
    const std::vector<Case> cases = {
        {"start of a seed", "1"},
        {"random", "random"},
        {"the editor's entry", "Edit seed..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedWindow w;
        w.dialog.show();
        QLineEdit& field = *w.dialog.seedBox->lineEdit();
        field.setFocus();
        test::TypeOver(field, c.typed);
        EXPECT_EQ(field.text(), c.typed);
        w.dialog.outputBox->clear();
        test::Press(field, Qt::Key_Return);  // no editor opens: none is scripted
        EXPECT_EQ(w.dialog.seedBox->currentText(), c.typed);
        EXPECT_EQ(w.dialog.CollectRunInputs().seed.selected, -1);
        // The list was cleared before Enter, so any text now comes from a run.
        EXPECT_FALSE(w.dialog.outputBox->toPlainText().isEmpty()) << "Enter generates";
    }
}

// Enter and Tab act on the focused control: Enter in the Length box runs and moves focus to
// Generate, Enter on Clear presses it and leaves the list empty, and Tab in the list moves focus
// on instead of typing a tab. The list is cleared first, so its text shows whether a run happened.
TEST(MainWindow, KeysFollowTheFocus) {
    using Control = std::function<QWidget*(CKestrinDlg&)>;
    const Control lengthBox = [](CKestrinDlg& d) -> QWidget* { return d.lengthBox->edit; };
    const Control generate = [](CKestrinDlg& d) -> QWidget* { return d.generateButton; };
    const Control clear = [](CKestrinDlg& d) -> QWidget* { return d.clearButton; };
    const Control list = [](CKestrinDlg& d) -> QWidget* { return d.outputBox; };
    struct Case {
        const char* name;
        Control control;
        Qt::Key key;
        bool expectList;
        Control expectedFocus;  // none: anywhere but the control
    };
    const std::vector<Case> cases = {
        {"Enter in the Length box generates", lengthBox, Qt::Key_Return, true, generate},
        {"Enter on a focused button presses it", clear, Qt::Key_Return, false, clear},
        {"Tab leaves the list", list, Qt::Key_Tab, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedWindow w;
        w.dialog.show();
        w.dialog.outputBox->clear();
        QWidget* control = c.control(w.dialog);
        control->setFocus();
        test::Press(*control, c.key);
        EXPECT_EQ(w.dialog.outputBox->toPlainText().isEmpty(), !c.expectList);
        // No case may leave a tab character in the list.
        EXPECT_TRUE(w.dialog.outputBox->toPlainText().indexOf(QLatin1Char('\t')) < 0);
        if (c.expectedFocus) {
            EXPECT_EQ(w.dialog.focusWidget(), c.expectedFocus(w.dialog));
        } else {
            EXPECT_NE(w.dialog.focusWidget(), control);
        }
    }
}

// The Generate tip is broken into lines that join back into one sentence, and each line must fit
// in 150 pixels of the tooltip font.
TEST(MainWindow, LongTipsWrap) {
    PreparedWindow w;
    const QString tip = w.dialog.generateButton->toolTip();
    EXPECT_EQ(QString(tip).replace(QLatin1Char('\n'), QLatin1Char(' ')),
              QStringLiteral("Generate random numbers, passwords (Enter)"));
    const QFontMetrics metrics(QToolTip::font());
    for (const QString& line : tip.split(QLatin1Char('\n'))) {
        EXPECT_LE(metrics.horizontalAdvance(line), 150) << line.toStdString();
    }
}

// Showing the Mask2 page puts the focus in its mask box, so typing goes straight into the mask.
TEST(PropertiesWindow, TheMask2PageTakesTypingIntoItsMask) {
    PreparedWindow w;
    w.dialog.show();
    w.dialog.propertiesButton->click();
    w.SelectKind(kMask2);
    QPlainTextEdit* mask = w.Properties().Mask2().findChild<QPlainTextEdit*>();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(w.Properties().focusWidget(), mask);
}

// The menu opens at the event's global position, not the local one. Help opens the local manual,
// About shows the "About program..." dialog, and a menu closed with no choice, scripted as
// nullptr, does nothing.
TEST(MainWindow, ContextMenuOffersAboutAndHelp) {
    PreparedWindow w;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(50, 60));
    w.platform.AnswerMenu([](QMenu& menu) { return FindAction(menu, QStringLiteral("Help")); });
    QApplication::sendEvent(&w.dialog, &event);
    ASSERT_EQ(w.platform.openedUrls.size(), 1u);
    EXPECT_TRUE(w.platform.openedUrls[0].isLocalFile()) << "the manual";
    EXPECT_EQ(w.platform.menuPositions.back(), QPoint(50, 60));

    w.platform.AnswerMenu([](QMenu& menu) { return FindAction(menu, QStringLiteral("&About")); });
    w.platform.AnswerDialog([](QDialog& about) {
        EXPECT_EQ(about.windowTitle(), QStringLiteral("About program..."));
        return static_cast<int>(QDialog::Accepted);
    });
    QApplication::sendEvent(&w.dialog, &event);
    ASSERT_EQ(w.platform.dialogsShown.size(), 1u);

    w.platform.AnswerMenu([](QMenu&) { return nullptr; });
    QApplication::sendEvent(&w.dialog, &event);
    EXPECT_EQ(w.platform.openedUrls.size(), 1u) << "a menu closed without a choice does nothing";
}

// Checking the exclude box removes repeats from the shown list and keeps the first of each in
// order: b, a, b, c, a becomes b, a, c. The list is set with \n breaks but reads back with CRLF.
TEST(MainWindow, ExcludeDublicateOnClick) {
    PreparedWindow w;
    w.dialog.outputBox->setPlainText(QStringLiteral("b\na\nb\nc\na\n"));
    w.dialog.excludeCheck->click();
    EXPECT_EQ(w.Output(), "b\r\na\r\nc\r\n");
    w.dialog.outputBox->setPlainText(QStringLiteral("x\nx\n"));
    w.dialog.excludeCheck->click();
    EXPECT_EQ(w.Output(), "x\r\nx\r\n") << "clearing the box changes nothing";
}

// Hiding the properties window with reject keeps what was typed, so the lower box still reads 7,
// and the button's arrows flip between << and >>.
TEST(MainWindow, PropertiesWindowShowsHidesAndDocks) {
    PreparedWindow w;
    EXPECT_FALSE(w.Properties().isVisible());
    w.dialog.propertiesButton->click();
    EXPECT_TRUE(w.Properties().isVisible());
    EXPECT_EQ(w.dialog.propertiesButton->text(), QStringLiteral("<<"));
    w.Number().lowerBox->setText(QStringLiteral("7"));
    w.Properties().reject();
    EXPECT_FALSE(w.Properties().isVisible());
    EXPECT_EQ(w.dialog.propertiesButton->text(), QStringLiteral(">>"));
    EXPECT_EQ(w.Number().lowerBox->text(), QStringLiteral("7"));
}

// PropertiesPosition places the properties window at the main window's top, on its right when more
// than half the properties width is free there, otherwise on its left. On a 1920-wide desktop with
// a 300-wide window, a main window ending at 1769 leaves 151 free, so it goes right at 1769; one
// ending at 1770 leaves 150, so it goes left at 1370 - 300 = 1070.
TEST(PropertiesPosition, DocksRightUnlessTooLittleRoomIsLeft) {
    struct Case {
        const char* name;
        QRect main;
        QPoint expected;
    };
    const QRect desktop(0, 0, 1920, 1080);
    const QRect properties(0, 0, 300, 400);
    const Case cases[] = {
        {"plenty of room", QRect(100, 50, 400, 500), QPoint(500, 50)},
        {"151 pixels free", QRect(1369, 50, 400, 500), QPoint(1769, 50)},
        {"150 pixels free: half the width is not enough", QRect(1370, 50, 400, 500),
         QPoint(1070, 50)},
        {"at the right edge", QRect(1500, 20, 420, 500), QPoint(1200, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PropertiesPosition(desktop, c.main, properties), c.expected);
    }
}

}  // namespace
}  // namespace parvolo::ui
