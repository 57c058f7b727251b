/*
 * Tests CSeedDlg, which shows a SeedList as rows, fills its edit from the row the user picks, and
 * changes the list in place through Add and Delete. The dialog holds the list by reference,
 * together with a write function. Each test builds a Writer whose function counts its calls and
 * copies the list as it stands at each call, so a test can check both when the seeds were written
 * and what was written. Add and Delete write at once, OK writes the rows again, and Cancel undoes
 * nothing.
 */
#include "ui/seed_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"

namespace parvolo::ui {
namespace {

using test::RowTexts;
using test::SelectedRow;
using test::TypeOver;

// Five seeds of different lengths, so that each row in the delete cases can be told apart by its
// text.
const SeedList kFiveSeeds = {"1055", "991", "2031272", "785856", "188"};

// Converts each seed with fromStdString, which reads it as UTF-8; it is used here only on ASCII
// seeds, to compare them with the rows.
std::vector<QString> ShownSeeds(const SeedList& seeds) {
    std::vector<QString> texts;
    for (const std::string& seed : seeds) {
        texts.push_back(QString::fromStdString(seed));
    }
    return texts;
}

// Counts the calls to write the seeds and keeps what they would write.
struct Writer {
    // The lambda holds `this` and a reference to `seeds`, so the Writer and the list must outlive
    // the dialog. It copies the list when it is called, not when it is made, and so records the
    // list after the change.
    std::function<void()> Function(const SeedList& seeds) {
        return [this, &seeds] {
            ++calls;
            written = seeds;
        };
    }

    // How many times the dialog asked for a write.
    int calls = 0;
    // The list as it stood at the last write.
    SeedList written;
};

// Row 0 is selected at opening, but that selection does not fill the edit; only a later change of
// row does.
TEST(SeedDialog, OpensWithTheSeedsAndTheFirstSelected) {
    SeedList seeds = kFiveSeeds;
    Writer writer;
    test::ScriptedPlatform platform;
    CSeedDlg dialog(platform, seeds, writer.Function(seeds));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit custom seed"));
    EXPECT_EQ(RowTexts(*dialog.list), ShownSeeds(kFiveSeeds));
    EXPECT_EQ(SelectedRow(*dialog.list), 0);
    EXPECT_EQ(dialog.list->selectionMode(), QAbstractItemView::SingleSelection);
    // The selection at opening doesn't fill the edit.
    EXPECT_TRUE(dialog.seedEdit->text().isEmpty());
    EXPECT_EQ(dialog.addButton->text(), QStringLiteral("Add"));
    EXPECT_EQ(dialog.deleteButton->text(), QStringLiteral("Delete"));
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.cancelButton->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialog.okButton->isDefault());
}

// With no seeds there is no row to select, so SelectedRow reports -1.
TEST(SeedDialog, OpensEmptyWithoutSeeds) {
    SeedList seeds;
    Writer writer;
    test::ScriptedPlatform platform;
    CSeedDlg dialog(platform, seeds, writer.Function(seeds));
    EXPECT_EQ(dialog.list->count(), 0);
    EXPECT_EQ(SelectedRow(*dialog.list), -1);
    EXPECT_TRUE(dialog.seedEdit->text().isEmpty());
}

TEST(SeedDialog, ChoosingARowShowsTheSeed) {
    SeedList seeds = kFiveSeeds;
    Writer writer;
    test::ScriptedPlatform platform;
    CSeedDlg dialog(platform, seeds, writer.Function(seeds));
    dialog.list->setCurrentRow(2);
    EXPECT_EQ(dialog.seedEdit->text(), QStringLiteral("2031272"));
    dialog.list->setCurrentRow(0);
    EXPECT_EQ(dialog.seedEdit->text(), QStringLiteral("1055"));
}

// The window is shown, made active and given time to process events so that focus really lands;
// the edit, not the list, must hold it.
TEST(SeedDialog, OpensWithTheCaretInTheEdit) {
    SeedList seeds = kFiveSeeds;
    Writer writer;
    test::ScriptedPlatform platform;
    CSeedDlg dialog(platform, seeds, writer.Function(seeds));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    EXPECT_EQ(dialog.focusWidget(), dialog.seedEdit);
    dialog.hide();
}

// The edit keeps digits, a minus sign, blanks and a non-ASCII letter exactly as typed.
TEST(SeedDialog, TheEditTakesEveryKindOfSeed) {
    const QString cases[] = {
        QStringLiteral("0123456789"),
        QStringLiteral("-12"),
        QStringLiteral("correct horse battery staple"),
        QStringLiteral("caf\u00e9"),
    };
    for (const QString& typed : cases) {
        SCOPED_TRACE(typed.toStdString());
        SeedList seeds = kFiveSeeds;
        Writer writer;
        test::ScriptedPlatform platform;
        CSeedDlg dialog(platform, seeds, writer.Function(seeds));
        TypeOver(*dialog.seedEdit, typed);
        EXPECT_EQ(dialog.seedEdit->text(), typed);
    }
}

// Worked cases: deleting row 3 of five selects row 2, while deleting row 0 keeps row 0 selected,
// now holding the next seed. Deleting the first of two leaves no row selected, and deleting the
// second selects the one left. The only seed is kept, and with no selection nothing goes. In both
// of those cases the writer is not called.
TEST(SeedDialog, DeleteRemovesTheSelectedSeedAtOnce) {
    struct Case {
        const char* name;
        SeedList seeds;
        int selectRow;  // -1: the user clears the selection
        SeedList left;
        int selectedAfter;
    };
    const SeedList two = {"1055", "991"};
    const Case cases[] = {
        {"the fourth of five", kFiveSeeds, 3, {"1055", "991", "2031272", "188"}, 2},
        {"the first of five", kFiveSeeds, 0, {"991", "2031272", "785856", "188"}, 0},
        {"the third of five", kFiveSeeds, 2, {"1055", "991", "785856", "188"}, 2},
        {"the last of five", kFiveSeeds, 4, {"1055", "991", "2031272", "785856"}, 3},
        {"the first of two", two, 0, {"991"}, -1},
        {"the second of two", two, 1, {"1055"}, 0},
        {"the only one", {"1055"}, 0, {"1055"}, 0},
        {"none selected", kFiveSeeds, -1, kFiveSeeds, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedList seeds = c.seeds;
        Writer writer;
        test::ScriptedPlatform platform;
        CSeedDlg dialog(platform, seeds, writer.Function(seeds));
        if (c.selectRow >= 0) {
            dialog.list->setCurrentRow(c.selectRow);
        } else {
            dialog.list->clearSelection();
        }
        const QString shown = dialog.seedEdit->text();
        dialog.deleteButton->click();
        EXPECT_EQ(RowTexts(*dialog.list), ShownSeeds(c.left));
        EXPECT_EQ(SelectedRow(*dialog.list), c.selectedAfter);
        EXPECT_EQ(seeds, c.left);
        // The edit keeps what it showed.
        EXPECT_EQ(dialog.seedEdit->text(), shown);
        // Written at once when a seed went, so that leaving the program
        // with Escape keeps the change.
        EXPECT_EQ(writer.calls, seeds == c.seeds ? 0 : 1);
        if (writer.calls > 0) {
            EXPECT_EQ(writer.written, c.left);
        }
    }
}

// After row 3 goes, row 2 is selected, so the second click removes "2031272" and leaves row 1
// selected.
TEST(SeedDialog, DeletingAgainFollowsTheSelection) {
    SeedList seeds = kFiveSeeds;
    Writer writer;
    test::ScriptedPlatform platform;
    CSeedDlg dialog(platform, seeds, writer.Function(seeds));
    dialog.list->setCurrentRow(3);
    dialog.deleteButton->click();
    dialog.deleteButton->click();  // the third, selected after the fourth went
    EXPECT_EQ(seeds, (SeedList{"1055", "991", "188"}));
    EXPECT_EQ(SelectedRow(*dialog.list), 1);
}

// Add appends the edit's text whatever row is selected. It keeps row 1 selected, writes once and
// empties the edit. A duplicate is accepted. A non-ASCII letter is stored as one byte of the
// files' code page, while the row shows the text as typed.
TEST(SeedDialog, AddAppendsTheEditAtOnce) {
    struct Case {
        const char* name;
        QString typed;
        std::string added;
    };
    const Case cases[] = {
        {"a number seed", QStringLiteral("777"), "777"},
        {"a seed already listed", QStringLiteral("991"), "991"},
        {"a phrase seed", QStringLiteral("correct horse"), "correct horse"},
        {"a phrase in the files' code page", QStringLiteral("caf\u00e9"), "caf\xe9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedList seeds = kFiveSeeds;
        Writer writer;
        test::ScriptedPlatform platform;
        CSeedDlg dialog(platform, seeds, writer.Function(seeds));
        dialog.list->setCurrentRow(1);
        TypeOver(*dialog.seedEdit, c.typed);
        dialog.addButton->click();
        SeedList expected = kFiveSeeds;
        expected.push_back(c.added);
        EXPECT_EQ(seeds, expected);
        EXPECT_EQ(dialog.list->item(dialog.list->count() - 1)->text(), c.typed);
        EXPECT_EQ(SelectedRow(*dialog.list), 1);
        EXPECT_EQ(writer.calls, 1);
        EXPECT_EQ(writer.written, expected);
        EXPECT_TRUE(dialog.seedEdit->text().isEmpty()) << "ready for the next seed";
    }
}

// An empty edit is ignored without a message. A letter that the seed file's code page cannot hold
// brings one scripted message. In both cases the list, the rows and the edit stay as they were,
// and nothing is written.
TEST(SeedDialog, AddRefusesNothingAndWhatTheFileCannotHold) {
    struct Case {
        const char* name;
        QString typed;
        bool told;
    };
    const Case cases[] = {
        {"nothing", QString(), false},
        {"a character the seed file cannot hold", QStringLiteral("\u0142ania"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedList seeds = kFiveSeeds;
        Writer writer;
        test::ScriptedPlatform platform;
        if (c.told) {
            platform.AnswerMessage(MessageAnswer::kOk);
        }
        CSeedDlg dialog(platform, seeds, writer.Function(seeds));
        TypeOver(*dialog.seedEdit, c.typed);
        dialog.addButton->click();
        EXPECT_EQ(seeds, kFiveSeeds);
        EXPECT_EQ(RowTexts(*dialog.list), ShownSeeds(kFiveSeeds));
        EXPECT_EQ(writer.calls, 0);
        EXPECT_EQ(dialog.seedEdit->text(), c.typed) << "left to be changed";
        EXPECT_EQ(platform.messages.size(), c.told ? 1u : 0u);
    }
}

// The result is set to Accepted first, so the check shows that Cancel sets Rejected. The add and
// the delete were each written already and stay in the list.
TEST(SeedDialog, CancelKeepsWhatAddAndDeleteDid) {
    SeedList seeds = kFiveSeeds;
    Writer writer;
    test::ScriptedPlatform platform;
    CSeedDlg dialog(platform, seeds, writer.Function(seeds));
    TypeOver(*dialog.seedEdit, QStringLiteral("42"));
    dialog.addButton->click();
    dialog.list->setCurrentRow(0);
    dialog.deleteButton->click();
    dialog.setResult(QDialog::Accepted);
    dialog.cancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(seeds, (SeedList{"991", "2031272", "785856", "188", "42"}));
    // Each change was written as it was made.
    EXPECT_EQ(writer.calls, 2);
    EXPECT_EQ(writer.written, seeds);
}

// Delete, Add and then OK make three writes, the last one holding the rows in the order shown.
TEST(SeedDialog, OkWritesTheRowsInOrder) {
    SeedList seeds = kFiveSeeds;
    Writer writer;
    test::ScriptedPlatform platform;
    CSeedDlg dialog(platform, seeds, writer.Function(seeds));
    dialog.list->setCurrentRow(1);
    dialog.deleteButton->click();
    TypeOver(*dialog.seedEdit, QStringLiteral("42"));
    dialog.addButton->click();
    dialog.okButton->click();

    const SeedList expected = {"1055", "2031272", "785856", "188", "42"};
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(writer.calls, 3) << "Delete, Add and OK";
    // The list was complete by the time it was written.
    EXPECT_EQ(writer.written, expected);
    EXPECT_EQ(seeds, expected);
}

TEST(SeedDialog, OkTakesTheRowsOverTheList) {
    // The rows are what the user sees; OK writes them even when the list
    // was changed behind the dialog's back.
    SeedList seeds = kFiveSeeds;
    Writer writer;
    test::ScriptedPlatform platform;
    CSeedDlg dialog(platform, seeds, writer.Function(seeds));
    // Replaces the list behind the dialog's back; OK must put the five rows back into it.
    seeds = {"1"};
    dialog.okButton->click();
    EXPECT_EQ(writer.calls, 1);
    EXPECT_EQ(seeds, kFiveSeeds);
    EXPECT_EQ(writer.written, kFiveSeeds);
}

}  // namespace
}  // namespace parvolo::ui
