/*
 * Tests how the main window takes a stored settings record through ApplySettings and builds one
 * back through CollectSettings, working on a FreshWindow and its properties pages. PasswordRecord
 * gives a base password record, and each test changes a few of its fields. The checks cover the
 * output after an apply, the alignment, the seed box, the mask position boxes, the number limits
 * and the length box.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "core/text_list.h"
#include "settings/window_run.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/fresh_window.h"
#include "tests/ui/page_controls.h"
#include "tests/ui/scripted_platform.h"
#include "ui/main_window.h"
#include "ui/mask1_page.h"
#include "ui/number_page.h"
#include "ui/properties_window.h"
#include "ui/up_down_box.h"

namespace parvolo::ui {
namespace {

using test::FreshWindow;

// A password record with capitals on; its main fields are used as they stand, and each test
// changes only the few it needs.
SAll PasswordRecord() {
    SAll record;
    record.kind = kPassword;
    record.main = {"t", false, 1, 13, 4, 3, false, false, false, "77"};
    record.password.capitals = true;
    return record;
}

// With addToPrevious set, the apply appends the output of a single run to what was shown: "kept"
// stays as item 0, and the item after it, from the run, is four characters long.
TEST(ApplyAndCollectSettings, AnApplyEndsWithExactlyOneRun) {
    FreshWindow w;
    w.dialog.ShowOutput("kept\r\n");
    SAll record = PasswordRecord();
    record.main.addToPrevious = true;
    w.dialog.ApplySettings(record);
    const std::string output = w.dialog.OutputText();
    const auto items = SplitItems(output);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], "kept");
    EXPECT_EQ(items[1].size(), 4u);
}

// Alignments 0, 1 and 2 show as right, left and centred. A quantity of 0 makes the run add
// nothing, so the check sees the apply alone. A seed of "Random seed" selects entry 0, while
// "random" is shown as text with no entry selected.
TEST(ApplyAndCollectSettings, AlignAndSeed) {
    struct Case {
        int align;
        Qt::Alignment shown;
    };
    const Case cases[] = {{0, Qt::AlignRight}, {1, Qt::AlignLeft}, {2, Qt::AlignHCenter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        FreshWindow w;
        w.dialog.ShowOutput("same text\r\n");
        SAll record = PasswordRecord();
        record.main.align = c.align;
        record.main.addToPrevious = true;
        record.main.quantity = 0;  // a run that adds nothing
        w.dialog.ApplySettings(record);
        EXPECT_EQ(w.dialog.AlignState(), c.align);
        EXPECT_EQ(w.dialog.outputBox->document()->defaultTextOption().alignment(), c.shown);
    }

    FreshWindow w;
    SAll record = PasswordRecord();
    record.main.seed = "Random seed";
    w.dialog.ApplySettings(record);
    EXPECT_EQ(w.dialog.seedBox->currentIndex(), 0);
    record.main.seed = "random";
    w.dialog.ApplySettings(record);
    EXPECT_EQ(w.dialog.seedBox->currentIndex(), -1);
    EXPECT_EQ(w.dialog.seedBox->currentText(), QStringLiteral("random"));
}

// Applying a mask1 record twice must not add entries to the position boxes, so each still holds
// six. Position 0 shows the second record's text. Collecting gives back each position's class and
// text, along with the name passed in.
TEST(ApplyAndCollectSettings, TheSameMask1RecordTwiceKeepsSixEntries) {
    FreshWindow w;
    SAll record = PasswordRecord();
    record.kind = kMask1;
    for (std::size_t p = 0; p < kPositionCount; ++p) {
        record.mask1.positionClass[p] = 5;
        record.mask1.positionText[p] = "set" + std::to_string(p);
    }
    record.mask1.positionClass[1] = 1;
    w.dialog.ApplySettings(record);
    record.mask1.positionText[0] = "other";
    w.dialog.ApplySettings(record);
    CMask& page = w.dialog.Properties().Mask1();
    for (int p = 0; p < kPositionCount; ++p) {
        EXPECT_EQ(page.PositionBox(p)->count(), 6) << p;
    }
    EXPECT_EQ(page.PositionBox(0)->currentText(), QStringLiteral("other"));
    EXPECT_EQ(page.PositionBox(1)->currentIndex(), 1);

    const SAll collected = w.dialog.CollectSettings("again");
    EXPECT_EQ(collected.mask1.positionClass[0], 5);
    EXPECT_EQ(collected.mask1.positionText[0], "other");
    EXPECT_EQ(collected.mask1.positionClass[1], 1);
    EXPECT_EQ(collected.main.name, "again");
}

// The lower limit is collected as a whole number: "12abc" gives 12, an empty field 0, "-7.9" gives
// -7, and "99999999999" is held at 2147483647.
TEST(ApplyAndCollectSettings, NumberLimitsAreCollectedAsWholeNumbers) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"12abc", 12.0}, {"", 0.0}, {"-7.9", -7.0}, {"99999999999", 2147483647.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FreshWindow w;
        w.dialog.Properties().SelectKind(kNumber);
        test::NumberControls(w.dialog.Properties().Number())
            .lowerBox->setText(QString::fromLatin1(c.text));
        const SAll record = w.dialog.CollectSettings("n");
        EXPECT_EQ(record.kind, kNumber);
        EXPECT_EQ(record.number.lower, c.value);
    }
}

// Here the length box is enabled only for password and mask1. Mask1 caps it at 30 and the other
// kinds at 99. A number record with int rand or with an upper limit also disables it.
TEST(ApplyAndCollectSettings, StoredRecordsDisableTheLengthBoxWhereItHasNoUse) {
    struct Case {
        const char* name;
        int kind;
        bool intRand;
        bool upperOn;
        bool enabled;
        int maximum;
    };
    const Case cases[] = {
        {"mask2", kMask2, false, false, false, 99},
        {"number with int rand", kNumber, true, false, false, 99},
        {"number with an upper limit", kNumber, false, true, false, 99},
        {"password", kPassword, false, false, true, 99},
        {"mask1", kMask1, false, false, true, 30},
        {"words", kWords, false, false, false, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshWindow w;
        SAll record = PasswordRecord();
        record.kind = c.kind;
        record.number.intRand = c.intRand;
        record.number.upperOn = c.upperOn;
        record.number.upper = 50;
        w.dialog.ApplySettings(record);
        EXPECT_EQ(w.dialog.lengthBox->isEnabled(), c.enabled);
        EXPECT_EQ(w.dialog.lengthBox->Maximum(), c.maximum);
        EXPECT_EQ(w.dialog.Properties().Kind(), c.kind);
    }
}

}  // namespace
}  // namespace parvolo::ui
