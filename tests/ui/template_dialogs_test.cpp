/*
 * Tests for the template editing dialog (CEditTmp) and the new template dialog (CNewTmp). Each
 * test builds a TemplateList, a Collector standing in for the code that fills a new record, and a
 * ScriptedPlatform, then drives the dialog's widgets the way a user would. It checks the rows, the
 * selection and the name edit, and after OK or Cancel it checks the caller's list and which names
 * reached the collect function. Every edit stays inside the dialog until OK. Only a name given to
 * the extra last row goes through the collect function.
 */
#include "ui/template_dialogs.h"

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
#include "ui/platform.h"

namespace parvolo::ui {
namespace {

using test::RowTexts;
using test::SelectedRow;
using test::TypeOver;

using test::ScriptedPlatform;

// Text of the extra last row, which stands for a template not yet made; the dialog shows it
// whenever that row holds no name of its own.
const QString kNewRow = QStringLiteral("NEW TEMPLATE");

// A template told apart from the others by its length as well as its name.
SAll Record(const std::string& name, int length) {
    SAll record;
    record.main.name = name;
    record.main.length = length;
    return record;
}

TemplateList ThreeTemplates() {
    // The lengths 1, 2 and 3 mark each record, so after deletes and renames a pair such as {"Psi",
    // 2} shows that Beta's record was kept and renamed.
    return {Record("Alpha", 1), Record("Beta", 2), Record("Gamma", 3)};
}

// Stands in for the windows: records the names asked for and hands back a
// record that shows where it came from.
struct Collector {
    // Kept apart from the lengths 1 to 3 used by ThreeTemplates, so a record with length 99 can
    // only have come from the collect function.
    static constexpr int kCollectedLength = 99;

    Collect Function() {
        // Captures this, so the Collector must outlive the dialog; each test declares it before
        // the dialog, which is therefore destroyed first. The parent widget is ignored, and a
        // record is returned on every call, never nullopt.
        return [this](const std::string& name, QWidget*) -> std::optional<SAll> {
            names.push_back(name);
            SAll record = Record(name, kCollectedLength);
            // A kind apart from the default, so a collected record differs from Record() in more
            // than its length.
            record.kind = 2;
            return record;
        };
    }

    // Names in the order the collect function got them; empty means it was never called.
    std::vector<std::string> names;
};

// The (name, length) of every record, for comparing lists at a glance.
std::vector<std::pair<std::string, int>> Summary(const TemplateList& templates) {
    // Keeps only name and length, so cases can be written as short pairs; a test that needs every
    // field compares whole records instead.
    std::vector<std::pair<std::string, int>> summary;
    for (const SAll& record : templates) {
        summary.emplace_back(record.main.name, record.main.length);
    }
    return summary;
}

TEST(EditTemplates, OpensWithTheNamesAndARowForANewOne) {
    TemplateList templates = ThreeTemplates();
    // The stored byte 0xE9 must show as é in the row, so the dialog reads names as Windows-1252
    // and not as UTF-8.
    templates[1].main.name = "Caf\xe9";  // Windows-1252
    Collector collector;
    test::ScriptedPlatform platform;
    CEditTmp dialog(platform, templates, collector.Function());

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit templates"));
    EXPECT_EQ(RowTexts(*dialog.list),
              (std::vector<QString>{"Alpha", QStringLiteral("Caf\u00e9"), "Gamma", kNewRow}));
    // On opening, the first row is selected and its name fills the edit.
    EXPECT_EQ(SelectedRow(*dialog.list), 0);
    EXPECT_EQ(dialog.nameEdit->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(dialog.list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(dialog.list->isSortingEnabled());
    EXPECT_EQ(dialog.deleteButton->text(), QStringLiteral("Delete"));
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.cancelButton->text(), QStringLiteral("Cancel"));
    // As the default button, OK is the one that Enter triggers in the dialog.
    EXPECT_TRUE(dialog.okButton->isDefault());
}

TEST(EditTemplates, WithoutTemplatesOnlyTheNewRowShows) {
    TemplateList templates;
    Collector collector;
    test::ScriptedPlatform platform;
    CEditTmp dialog(platform, templates, collector.Function());
    EXPECT_EQ(RowTexts(*dialog.list), std::vector<QString>{kNewRow});
    EXPECT_EQ(SelectedRow(*dialog.list), 0);
    // With an empty list the new row is row 0, and it starts selected like any first row.
    EXPECT_EQ(dialog.nameEdit->text(), kNewRow);
}

TEST(EditTemplates, ChoosingARowShowsItsName) {
    TemplateList templates = ThreeTemplates();
    Collector collector;
    test::ScriptedPlatform platform;
    CEditTmp dialog(platform, templates, collector.Function());

    dialog.list->setCurrentRow(2);
    EXPECT_EQ(dialog.nameEdit->text(), QStringLiteral("Gamma"));
    // An existing name is shown without a selection, unlike the new row's placeholder below.
    EXPECT_FALSE(dialog.nameEdit->hasSelectedText());

    // The new template's name is ready to be typed over.
    dialog.list->setCurrentRow(3);
    EXPECT_EQ(dialog.nameEdit->text(), kNewRow);
    // The whole placeholder is selected and the edit has focus, so the first key typed replaces
    // it.
    EXPECT_EQ(dialog.nameEdit->selectedText(), kNewRow);
    EXPECT_EQ(dialog.focusWidget(), dialog.nameEdit);

    // Filling the edit wrote nothing new into the rows.
    EXPECT_EQ(RowTexts(*dialog.list), (std::vector<QString>{"Alpha", "Beta", "Gamma", kNewRow}));
    EXPECT_EQ(SelectedRow(*dialog.list), 3);
}

TEST(EditTemplates, TypingRenamesTheSelectedRowOnly) {
    TemplateList templates = ThreeTemplates();
    Collector collector;
    test::ScriptedPlatform platform;
    CEditTmp dialog(platform, templates, collector.Function());

    dialog.list->setCurrentRow(1);
    // TypeOver selects all, sends Backspace and then one key per character, and the selected row
    // follows the edit as each key lands.
    TypeOver(*dialog.nameEdit, QStringLiteral("Delta"));
    EXPECT_EQ(RowTexts(*dialog.list), (std::vector<QString>{"Alpha", "Delta", "Gamma", kNewRow}));
    EXPECT_EQ(SelectedRow(*dialog.list), 1);

    // With no row selected the typing goes nowhere.
    dialog.list->clearSelection();
    // With the selection cleared, the edit still takes the keys, but no row changes and
    // SelectedRow reports -1.
    TypeOver(*dialog.nameEdit, QStringLiteral("Epsilon"));
    EXPECT_EQ(RowTexts(*dialog.list), (std::vector<QString>{"Alpha", "Delta", "Gamma", kNewRow}));
    EXPECT_EQ(SelectedRow(*dialog.list), -1);
}

TEST(EditTemplates, DeleteRemovesTheRowAndSelectsTheNext) {
    TemplateList templates = ThreeTemplates();
    Collector collector;
    test::ScriptedPlatform platform;
    CEditTmp dialog(platform, templates, collector.Function());

    dialog.list->setCurrentRow(1);
    dialog.deleteButton->click();
    EXPECT_EQ(RowTexts(*dialog.list), (std::vector<QString>{"Alpha", "Gamma", kNewRow}));
    // The row after the deleted one moves up into index 1 and becomes the selection.
    EXPECT_EQ(SelectedRow(*dialog.list), 1);
    // The edit follows the selection: it shows the name it renames.
    EXPECT_EQ(dialog.nameEdit->text(), QStringLiteral("Gamma"));
    // Checked again after the edit was filled with Gamma, to show that loading a name into the
    // edit writes nothing back into a row.
    EXPECT_EQ(RowTexts(*dialog.list), (std::vector<QString>{"Alpha", "Gamma", kNewRow}));
    // Nothing reaches the caller's list before OK.
    EXPECT_EQ(templates, ThreeTemplates());

    // Typing now renames Gamma's row, so the edit is tied to the newly selected row and not to the
    // deleted one.
    TypeOver(*dialog.nameEdit, QStringLiteral("Zeta"));
    EXPECT_EQ(RowTexts(*dialog.list), (std::vector<QString>{"Alpha", "Zeta", kNewRow}));

    // Deleting the last template selects the new template's row.
    dialog.deleteButton->click();
    // Deleting Zeta at row 1 leaves the new row as the next one, so it is selected and its
    // placeholder fills the edit.
    EXPECT_EQ(RowTexts(*dialog.list), (std::vector<QString>{"Alpha", kNewRow}));
    EXPECT_EQ(dialog.nameEdit->text(), kNewRow);
    // Putting the placeholder into the edit did not rename the new row with the edit's text.
    EXPECT_EQ(RowTexts(*dialog.list), (std::vector<QString>{"Alpha", kNewRow})) << "not renamed";
}

TEST(EditTemplates, DeleteOnTheNewRowOnlyRestoresItsName) {
    TemplateList templates = ThreeTemplates();
    Collector collector;
    test::ScriptedPlatform platform;
    CEditTmp dialog(platform, templates, collector.Function());

    dialog.list->setCurrentRow(3);
    TypeOver(*dialog.nameEdit, QStringLiteral("Mine"));
    // ASSERT, because the checks after the delete only mean something if the new row really took
    // the typed name.
    ASSERT_EQ(dialog.list->item(3)->text(), QStringLiteral("Mine"));
    // Deselected first, so the later check on the selected text shows that Delete itself selected
    // the placeholder again.
    dialog.nameEdit->deselect();
    // Delete on the new row removes no row; it only puts the placeholder back, selects it and
    // focuses the edit.
    dialog.deleteButton->click();

    EXPECT_EQ(RowTexts(*dialog.list), (std::vector<QString>{"Alpha", "Beta", "Gamma", kNewRow}));
    EXPECT_EQ(SelectedRow(*dialog.list), 3);
    EXPECT_EQ(dialog.nameEdit->text(), kNewRow);
    EXPECT_EQ(dialog.nameEdit->selectedText(), kNewRow);
    EXPECT_EQ(dialog.focusWidget(), dialog.nameEdit);

    // With the placeholder restored, OK adds nothing and never calls the collect function.
    dialog.okButton->click();
    EXPECT_EQ(templates, ThreeTemplates());
    EXPECT_TRUE(collector.names.empty());
}

TEST(EditTemplates, DeleteKeepsOneTemplate) {
    struct Case {
        const char* name;
        int selectRow;
        const char* typed;  // typed over the selected row, if any
        std::vector<QString> rows;
    };
    // With one template, Delete leaves the rows, the selection and the edit as they were on either
    // row, so a renamed new row even keeps "Mine", unlike the three-template case above.
    const Case cases[] = {
        {"the template", 0, nullptr, {"Alpha", kNewRow}},
        {"the new row, renamed", 1, "Mine", {"Alpha", "Mine"}},
        {"the new row", 1, nullptr, {"Alpha", kNewRow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateList templates = {Record("Alpha", 1)};
        Collector collector;
        test::ScriptedPlatform platform;
        CEditTmp dialog(platform, templates, collector.Function());
        dialog.list->setCurrentRow(c.selectRow);
        if (c.typed != nullptr) {
            TypeOver(*dialog.nameEdit, QString::fromLatin1(c.typed));
        }
        // Captured before the delete to check that the edit's text does not change.
        const QString shown = dialog.nameEdit->text();
        dialog.deleteButton->click();
        EXPECT_EQ(RowTexts(*dialog.list), c.rows);
        EXPECT_EQ(SelectedRow(*dialog.list), c.selectRow);
        EXPECT_EQ(dialog.nameEdit->text(), shown);
    }
}

TEST(EditTemplates, OkStoresTheRowsAsTemplates) {
    using Records = std::vector<std::pair<std::string, int>>;
    // The length every record made by the collect function carries.
    constexpr int kNew = Collector::kCollectedLength;
    struct Case {
        const char* name;
        std::function<void(CEditTmp&)> act;
        Records result;
        std::vector<std::string> collected;
    };
    // rename and remove return actions, so later cases can chain them on the same dialog.
    const auto rename = [](int row, const char* text) {
        return [row, text](CEditTmp& dialog) {
            dialog.list->setCurrentRow(row);
            TypeOver(*dialog.nameEdit, QString::fromLatin1(text));
        };
    };
    const auto remove = [](int row) {
        return [row](CEditTmp& dialog) {
            dialog.list->setCurrentRow(row);
            dialog.deleteButton->click();
        };
    };
    // A named new row is appended as a collected record, even when it is emptied, repeats an
    // existing name or differs from the placeholder only in case. Renamed or emptied existing rows
    // keep their own records and are never collected. The typed é reaches the collect function and
    // the list as byte 0xE9.
    const Case cases[] = {
        {"nothing changed", [](CEditTmp&) {}, {{"Alpha", 1}, {"Beta", 2}, {"Gamma", 3}}, {}},
        {"the new row named",
         rename(3, "Mine"),
         {{"Alpha", 1}, {"Beta", 2}, {"Gamma", 3}, {"Mine", kNew}},
         {"Mine"}},
        {"the new row named as an existing one",
         rename(3, "Beta"),
         {{"Alpha", 1}, {"Beta", 2}, {"Gamma", 3}, {"Beta", kNew}},
         {"Beta"}},
        {"the new row named in another case",
         rename(3, "New Template"),
         {{"Alpha", 1}, {"Beta", 2}, {"Gamma", 3}, {"New Template", kNew}},
         {"New Template"}},
        {"the new row emptied",
         rename(3, ""),
         {{"Alpha", 1}, {"Beta", 2}, {"Gamma", 3}, {"", kNew}},
         {""}},
        {"the new row named with a Windows-1252 letter",
         rename(3, "Caf\xe9"),
         {{"Alpha", 1}, {"Beta", 2}, {"Gamma", 3}, {"Caf\xe9", kNew}},
         {"Caf\xe9"}},
        {"the second emptied", rename(1, ""), {{"Alpha", 1}, {"", 2}, {"Gamma", 3}}, {}},
        {"the first renamed", rename(0, "Omega"), {{"Omega", 1}, {"Beta", 2}, {"Gamma", 3}}, {}},
        {"the second deleted", remove(1), {{"Alpha", 1}, {"Gamma", 3}}, {}},
        {"the first deleted", remove(0), {{"Beta", 2}, {"Gamma", 3}}, {}},
        {"the last template deleted", remove(2), {{"Alpha", 1}, {"Beta", 2}}, {}},
        {"the first deleted, then the new row named",
         [&](CEditTmp& dialog) {
             // After row 0 is removed, the new row sits at index 2.
             remove(0)(dialog);
             rename(2, "Mine")(dialog);
         },
         {{"Beta", 2}, {"Gamma", 3}, {"Mine", kNew}},
         {"Mine"}},
        {"a renamed row deleted, then the next renamed",
         [&](CEditTmp& dialog) {
             // Omega goes away with its row, so Psi lands on Beta's record, which keeps length 2.
             rename(0, "Omega")(dialog);
             remove(0)(dialog);
             rename(0, "Psi")(dialog);
         },
         {{"Psi", 2}, {"Gamma", 3}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemplateList templates = ThreeTemplates();
        Collector collector;
        test::ScriptedPlatform platform;
        CEditTmp dialog(platform, templates, collector.Function());
        // The action runs first; OK then copies the rows into templates.
        c.act(dialog);
        dialog.okButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Summary(templates), c.result);
        EXPECT_EQ(collector.names, c.collected);
    }
}

TEST(EditTemplates, OkKeepsEverythingButTheName) {
    TemplateList templates = ThreeTemplates();
    // Fields other than the name, set on Gamma, must survive both the deletion of Alpha and the
    // rename.
    templates[2].kind = 3;
    templates[2].mask2.mask = "Aa1";
    templates[2].main.seed = "1055";
    Collector collector;
    test::ScriptedPlatform platform;
    CEditTmp dialog(platform, templates, collector.Function());
    dialog.list->setCurrentRow(0);
    dialog.deleteButton->click();
    dialog.list->setCurrentRow(1);
    TypeOver(*dialog.nameEdit, QStringLiteral("Renamed"));
    dialog.okButton->click();

    ASSERT_EQ(templates.size(), 2U);
    SAll expected = ThreeTemplates()[2];
    expected.kind = 3;
    expected.mask2.mask = "Aa1";
    expected.main.seed = "1055";
    expected.main.name = "Renamed";
    // A whole-record comparison: only the name may differ from the original Gamma.
    EXPECT_EQ(templates[1], expected);
}

TEST(EditTemplates, CancelLeavesTheTemplates) {
    TemplateList templates = ThreeTemplates();
    Collector collector;
    test::ScriptedPlatform platform;
    CEditTmp dialog(platform, templates, collector.Function());
    dialog.list->setCurrentRow(0);
    dialog.deleteButton->click();
    dialog.list->setCurrentRow(0);
    TypeOver(*dialog.nameEdit, QStringLiteral("Renamed"));
    // count() - 1 is always the new row.
    dialog.list->setCurrentRow(dialog.list->count() - 1);
    TypeOver(*dialog.nameEdit, QStringLiteral("Mine"));

    dialog.cancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Deletes and renames made before Cancel leave the caller's list and the collector untouched.
    EXPECT_EQ(templates, ThreeTemplates());
    EXPECT_TRUE(collector.names.empty());

    // The next opening starts from the list as it was.
    CEditTmp again(platform, templates, collector.Function());
    EXPECT_EQ(RowTexts(*again.list), (std::vector<QString>{"Alpha", "Beta", "Gamma", kNewRow}));
}

TEST(NewTemplate, OpensEmpty) {
    ScriptedPlatform platform;
    TemplateList templates = ThreeTemplates();
    Collector collector;
    CNewTmp dialog(platform, templates, collector.Function());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New template"));
    // Unlike the edit dialog, no placeholder is shown: the edit starts empty.
    EXPECT_TRUE(dialog.nameEdit->text().isEmpty());
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.cancelButton->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialog.okButton->isDefault());
}

TEST(NewTemplate, AnEmptyNameIsRefused) {
    ScriptedPlatform platform;
    TemplateList templates = ThreeTemplates();
    Collector collector;
    CNewTmp dialog(platform, templates, collector.Function());
    // Shown, so the visibility checks after each OK can tell whether the dialog closed.
    dialog.show();

    // The answer is set before the click, because the warning is raised inside the click's
    // handling.
    platform.AnswerMessage(MessageAnswer::kOk);
    dialog.okButton->click();
    ASSERT_EQ(platform.messages.size(), 1U);
    const ScriptedPlatform::Message& message = platform.messages.front();
    EXPECT_EQ(message.text, QStringLiteral("Enter name of new template"));
    EXPECT_EQ(message.caption, kProgramName);
    EXPECT_EQ(message.icon, MessageIcon::kWarning);
    EXPECT_EQ(message.buttons, MessageButtons::kOk);
    // The refusal keeps the dialog open and unaccepted, and nothing is collected or added.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(templates, ThreeTemplates());
    EXPECT_TRUE(collector.names.empty());

    // The user then types a name.
    TypeOver(*dialog.nameEdit, QStringLiteral("Mine"));
    dialog.okButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Once a name is typed, OK closes the dialog and appends one record.
    EXPECT_EQ(templates.size(), 4U);
}

TEST(NewTemplate, ANameAddsTheCollectedTemplateLast) {
    struct Case {
        const char* name;
        QString typed;
        std::string collected;
    };
    // Only an empty name is refused: a repeated name or spaces alone pass, and é arrives as byte
    // 0xE9.
    const Case cases[] = {
        {"a new name", QStringLiteral("Mine"), "Mine"},
        {"a name already used", QStringLiteral("Beta"), "Beta"},
        {"a Windows-1252 letter", QStringLiteral("Caf\u00e9"), "Caf\xe9"},
        {"spaces only", QStringLiteral("  "), "  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform platform;
        TemplateList templates = ThreeTemplates();
        Collector collector;
        CNewTmp dialog(platform, templates, collector.Function());
        TypeOver(*dialog.nameEdit, c.typed);
        dialog.okButton->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(collector.names, std::vector<std::string>{c.collected});
        ASSERT_EQ(templates.size(), 4U);
        // The first three records stay as they were, and the collected one is appended last.
        EXPECT_EQ(Summary(TemplateList(templates.begin(), templates.begin() + 3)),
                  Summary(ThreeTemplates()));
        EXPECT_EQ(templates[3].main.length, Collector::kCollectedLength);
        EXPECT_EQ(templates[3].main.name, c.collected);
        EXPECT_TRUE(platform.messages.empty());
    }
}

TEST(NewTemplate, CancelChangesNothing) {
    ScriptedPlatform platform;
    TemplateList templates = ThreeTemplates();
    Collector collector;
    CNewTmp dialog(platform, templates, collector.Function());
    TypeOver(*dialog.nameEdit, QStringLiteral("Mine"));
    // Set to Accepted first, so reading Rejected afterwards shows that Cancel set the result
    // itself.
    dialog.setResult(QDialog::Accepted);
    dialog.cancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(templates, ThreeTemplates());
    EXPECT_TRUE(collector.names.empty());
}

}  // namespace
}  // namespace parvolo::ui
