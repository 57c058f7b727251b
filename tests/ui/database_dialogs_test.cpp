/*
 * Checks the database window and the functions behind it: sorting records by a column, turning
 * records into text, deciding which typed addresses may be opened, and the Add, Edit, Delete,
 * copy, Save, OK and Cancel actions. Each window is built on a ScriptedPlatform. The platform
 * records what reaches the clipboard and which messages and dialogs were shown, and hands out
 * answers queued beforehand, in order. Records made by WithUrls carry their URL in every field, so
 * an order or an edit can be checked from the URL list alone while still proving that whole
 * records moved. The Opened fixture resets the run-wide sort state before building each window,
 * because a sort direction chosen in one window carries over to the next.
 */
#include "ui/database_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/files.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"

namespace parvolo::ui {
namespace {

using test::RecordingReporter;
using test::ScriptedPlatform;
using test::TempDirectory;
using test::TypeOver;

// Lists the url of every record in database order; most order checks compare through this list.
std::vector<std::string> Urls(const Database& database) {
    std::vector<std::string> urls;
    for (const SData& record : database) {
        urls.push_back(record.url);
    }
    return urls;
}

// Reads the text of every row in one column, top to bottom; it expects every row to hold an item
// in that column.
std::vector<QString> Column(const QTableWidget& table, int column) {
    std::vector<QString> texts;
    for (int row = 0; row < table.rowCount(); ++row) {
        texts.push_back(table.item(row, column)->text());
    }
    return texts;
}

// Converts expected UTF-8 texts to QString so they compare directly with what Column returns.
std::vector<QString> Shown(const std::vector<std::string>& texts) {
    std::vector<QString> shown;
    for (const std::string& text : texts) {
        shown.push_back(QString::fromStdString(text));
    }
    return shown;
}

// Builds one record per URL and derives the other fields from it, so "a" becomes {"a", "login a",
// "password a", "comment a"}; the fields are url, login, password and comment, which are sort
// columns 0 to 3.
Database WithUrls(const std::vector<std::string>& urls) {
    Database database;
    for (const std::string& url : urls) {
        database.push_back({url, "login " + url, "password " + url, "comment " + url});
    }
    return database;
}

// The user double-clicks the table's viewport at `position`.
void DoubleClick(QTableWidget& table, QPoint position) {
    // A left-button double-click at `position` in viewport coordinates, with the matching screen
    // position; the left button is given both as the button that changed and as the button held.
    QMouseEvent press(QEvent::MouseButtonDblClick, position,
                      table.viewport()->mapToGlobal(position), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers the event at once, so the copy has happened by the time this returns; in
    // an item view it is the viewport, not the table, that receives mouse input.
    QApplication::sendEvent(table.viewport(), &press);
}

// visualItemRect gives viewport coordinates, the same ones DoubleClick and the context-menu signal
// take.
QPoint RowCentre(const QTableWidget& table, int row) {
    return table.visualItemRect(table.item(row, 0)).center();
}

// A dialog on a database already loaded this run, with its file in a
// temporary directory.
struct Opened {
    // RunDatabaseSort() holds sort state for the whole run, so a fresh DatabaseSort here makes
    // every fixture's first header click ascend. `loaded` is true, so the window shows `database`
    // as it is and does not read the file.
    explicit Opened(Database records) : database(std::move(records)) {
        RunDatabaseSort() = DatabaseSort{};
        dialog = std::make_unique<CData>(platform, database, loaded, File(), StoreKey(), reporter);
        dialog->show();
    }

    // Nothing writes this file until OK is pressed; several checks rely on it being absent until
    // then.
    [[nodiscard]] std::filesystem::path File() const { return directory.Path() / kDatabaseFile; }

    TempDirectory directory;
    ScriptedPlatform platform;
    RecordingReporter reporter;
    Database database;
    bool loaded = true;
    // Declared last so it is destroyed first, while the platform, reporter and database it was
    // given still exist.
    std::unique_ptr<CData> dialog;
};

// Sorting on column 0 orders records by their URL bytes taken as signed char, so every byte above
// 127 counts as negative and comes before all ASCII.
TEST(SortByColumn, OrdersByBytesAsSignedCharacters) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        bool ascending;
        std::vector<std::string> expected;
    };
    // The expected orders show the rule: "Abd" comes before "ab" because capitals have smaller
    // codes, and "ab" comes before "abc". A line feed or a byte above 127 sorts before the end of
    // a shorter text, while "a\x7F" sorts after "a". Descending gives the exact reverse.
    const std::vector<Case> cases = {
        {"capitals before small letters, prefixes first",
         {"abc", "ab", "Abd"},
         true,
         {"Abd", "ab", "abc"}},
        {"descending reverses", {"abc", "ab", "Abd"}, false, {"abc", "ab", "Abd"}},
        {"bytes above 127 before the end of a text",
         {"a", "a\xE9", "b"},
         true,
         {"a\xE9", "a", "b"}},
        {"bytes above 127 before ASCII", {"z", "\xE9", "A"}, true, {"\xE9", "A", "z"}},
        {"a line feed comes first ascending", {"a\x7F", "a", "a\nb"}, true, {"a\nb", "a", "a\x7F"}},
        {"a line feed goes last descending", {"a\nb", "a\x7F", "a"}, false, {"a\x7F", "a", "a\nb"}},
        {"empty texts first", {"x", "", "a"}, true, {"", "a", "x"}},
        {"one record", {"only"}, true, {"only"}},
        {"no records", {}, true, {}},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to any failure below, so a single loop still reports
        // which case broke.
        SCOPED_TRACE(c.name);
        Database database = WithUrls(c.keys);
        // Column 0 is the URL; passing false for `ascending` asks for the reverse order.
        SortByColumn(database, 0, c.ascending);
        EXPECT_EQ(Urls(database), c.expected);
        // Whole records move with their keys.
        for (const SData& record : database) {
            // The comment was built from the URL, so a match means login, password and comment
            // travelled with their key.
            EXPECT_EQ(record.comment, "comment " + record.url);
        }
    }
}

TEST(SortByColumn, KeepsTheOrderOfEqualKeysAndSortsByTheChosenField) {
    struct Case {
        const char* name;
        int column;
        bool ascending;
        std::vector<std::string> expectedUrls;
    };
    // The logins are b, a, b, a, the passwords y, x, x, y, and all comments are equal. Login
    // ascending puts 2 and 4 (a) before 1 and 3 (b), each pair in its first order. Login
    // descending gives 1, 3, 2, 4, so ties keep their order instead of being reversed.
    const Database records = {{"1", "b", "y", "same"},
                              {"2", "a", "x", "same"},
                              {"3", "b", "x", "same"},
                              {"4", "a", "y", "same"}};
    // Password ascending puts x (records 2 and 3) before y (records 1 and 4). Equal comments leave
    // the order 1 to 4 alone in both directions.
    const std::vector<Case> cases = {
        {"login ascending", 1, true, {"2", "4", "1", "3"}},
        {"login descending", 1, false, {"1", "3", "2", "4"}},
        {"password ascending", 2, true, {"2", "3", "1", "4"}},
        {"equal comments stay put", 3, true, {"1", "2", "3", "4"}},
        {"equal comments stay put descending", 3, false, {"1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database database = records;
        SortByColumn(database, c.column, c.ascending);
        EXPECT_EQ(Urls(database), c.expectedUrls);
    }
}

// Every record starts with an empty line and gets four labels padded to one width, with every line
// ending in CRLF.
TEST(BuildDatabaseText, LabelsEveryFieldAfterAnEmptyLine) {
    struct Case {
        const char* name;
        Database database;
        std::string expected;
    };
    // An empty database gives an empty text; an empty field still gets its label line, and a byte
    // such as \xE9 passes through unchanged.
    const std::vector<Case> cases = {
        {"empty database", {}, ""},
        {"one record",
         {{"e", "f", "g", "h"}},
         "\r\nURL:      e\r\nLogin:    f\r\nPassword: g\r\nComment:  h\r\n"},
        {"two records, empty fields",
         {{"e", "", "", ""}, {"", "f", "g", "\xE9"}},
         "\r\nURL:      e\r\nLogin:    \r\nPassword: \r\nComment:  \r\n"
         "\r\nURL:      \r\nLogin:    f\r\nPassword: g\r\nComment:  \xE9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildDatabaseText(c.database), c.expected);
    }
}

TEST(WebAddress, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* name;
        QString text;
        std::optional<QString> expected;
    };
    // Blank text, paths, file:, javascript:, any other scheme, and a scheme with no host or
    // address all give no address.
    const std::vector<Case> cases = {
        {"no scheme is a web address", "www.example.com", "http://www.example.com"},
        {"no scheme with a port", "www.example.com:8080/a", "http://www.example.com:8080/a"},
        {"surrounding blanks", "  example.org  ", "http://example.org"},
        {"http", "http://example.com/x?y=1", "http://example.com/x?y=1"},
        {"https in capitals", "HTTPS://example.com", "https://example.com"},
        {"ftp", "ftp://ftp.example.com/pub", "ftp://ftp.example.com/pub"},
        {"mailto", "mailto:someone@example.com", "mailto:someone@example.com"},
        {"empty", "", std::nullopt},
        {"blanks", "   ", std::nullopt},
        {"absolute path", "/etc/passwd", std::nullopt},
        {"home path", "~/notes.txt", std::nullopt},
        {"relative path", "./run.sh", std::nullopt},
        {"file scheme", "file:///etc/passwd", std::nullopt},
        {"drive letter", "C:\\Windows\\notepad.exe", std::nullopt},
        {"script", "javascript:alert(1)", std::nullopt},
        {"other scheme", "ssh://host", std::nullopt},
        {"http without host", "http://", std::nullopt},
        {"mailto without address", "mailto:", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QUrl> url = WebAddress(c.text);
        // The ASSERT ends the case when only one side has a value, so the dereferences below
        // always find a value on both sides.
        ASSERT_EQ(url.has_value(), c.expected.has_value());
        if (url) {
            EXPECT_EQ(url->toString(), *c.expected);
        }
    }
}

// When `loaded` is false and no file exists, the window fills the database with the sample
// records, writes them to the file and sets `loaded`.
TEST(DatabaseDialog, FirstOpeningWritesTheSampleRecordsAndLaterOnesKeepMemory) {
    TempDirectory directory;
    const std::filesystem::path file = directory.Path() / kDatabaseFile;
    ScriptedPlatform platform;
    RecordingReporter reporter;
    Database database;
    bool loaded = false;
    Database samples;
    MakeSampleDatabase(samples);
    {
        // Scoped so this window is gone before the second one is built on the same database.
        CData dialog(platform, database, loaded, file, StoreKey(), reporter);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database of passwords"));
        EXPECT_TRUE(loaded);
        EXPECT_EQ(database, samples);
        EXPECT_EQ(dialog.table->rowCount(), 3);
        EXPECT_EQ(dialog.copyBox->text(), QStringLiteral("Double-click copy to clipboard"));
        // The password is the field copied until the user picks another.
        EXPECT_TRUE(dialog.copyButtons[CData::kPassword]->isChecked());
        ASSERT_TRUE(FileUsable(file));
        Database reread;
        // Passing false reads the file back into `reread` instead of writing it.
        EXPECT_TRUE(SerializeDatabase(file, reread, false, StoreKey(), reporter));
        EXPECT_EQ(reread, samples);
    }
    // A damaged file is not read again in the same run.
    ASSERT_TRUE(WriteFileAtomically(file, "damaged"));
    // Dropping one record makes memory differ from the file: two rows show the window used memory,
    // not the three samples.
    database.pop_back();
    CData dialog(platform, database, loaded, file, StoreKey(), reporter);
    EXPECT_EQ(dialog.table->rowCount(), 2);
    EXPECT_TRUE(reporter.messages.empty());
}

// With `loaded` false and a usable file, the window reads the file into the database; the stored
// byte \xE9 shows in the table as é.
TEST(DatabaseDialog, FirstOpeningReadsAUsableFile) {
    TempDirectory directory;
    const std::filesystem::path file = directory.Path() / kDatabaseFile;
    ScriptedPlatform platform;
    RecordingReporter reporter;
    Database stored = WithUrls({"kept", "\xE9t\xE9"});
    ASSERT_TRUE(SerializeDatabase(file, stored, true, StoreKey(), reporter));
    Database database;
    bool loaded = false;
    CData dialog(platform, database, loaded, file, StoreKey(), reporter);
    EXPECT_EQ(database, stored);
    EXPECT_EQ(Column(*dialog.table, 0), (std::vector<QString>{"kept", QString::fromUtf8("été")}));
    EXPECT_EQ(Column(*dialog.table, 3),
              (std::vector<QString>{"comment kept", QString::fromUtf8("comment été")}));
}

// The checked copy button decides which field a double-click copies, and the pointer decides from
// which row.
TEST(DatabaseDialog, DoubleClickCopiesTheChosenFieldOfTheRowUnderThePointer) {
    struct Case {
        const char* name;
        int field;
        bool onRow;
        QString expected;
    };
    // Copying all joins the four fields, each followed by a blank. Below the rows every field is
    // empty, so that copies four blanks, while a single field copies nothing.
    const std::vector<Case> cases = {
        {"url", CData::kUrl, true, "w"},
        {"login", CData::kLogin, true, "x"},
        {"password", CData::kPassword, true, "y"},
        {"comment", CData::kComment, true, "z"},
        {"all, each followed by a blank", CData::kAll, true, "w x y z "},
        {"all below the rows", CData::kAll, false, "    "},
        {"one field below the rows", CData::kLogin, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened({{"w", "x", "y", "z"}});
        CData& dialog = *opened.dialog;
        dialog.copyButtons[c.field]->click();
        // Two pixels above the bottom of the viewport, below the single row; the ASSERT makes sure
        // no row lies there.
        const QPoint below(5, dialog.table->viewport()->height() - 2);
        ASSERT_EQ(dialog.table->rowAt(below.y()), -1);
        DoubleClick(*dialog.table, c.onRow ? RowCentre(*dialog.table, 0) : below);
        EXPECT_EQ(dialog.copyBox->text(), c.expected);
        // An empty copy leaves the clipboard untouched, and any other copy adds exactly one entry.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(opened.platform.clipboard.empty());
        } else {
            EXPECT_EQ(opened.platform.clipboard, std::vector<QString>{c.expected});
        }
    }
}

TEST(DatabaseDialog, HeaderClicksSortAndReverse) {
    Opened opened(WithUrls({"b", "c", "a"}));
    CData& dialog = *opened.dialog;
    // Emitting sectionClicked acts as a click on the header: the window sorts both the database
    // and its rows.
    QHeaderView& header = *dialog.table->horizontalHeader();
    struct Step {
        const char* name;
        int column;
        std::vector<std::string> expected;
    };
    const std::vector<Step> steps = {
        {"first URL click ascends", 0, {"a", "b", "c"}},
        {"second URL click descends", 0, {"c", "b", "a"}},
        {"third URL click ascends again", 0, {"a", "b", "c"}},
        {"comment click descends after nothing", 3, {"a", "b", "c"}},
    };
    // Each click on a new column starts ascending.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        emit header.sectionClicked(step.column);
        EXPECT_EQ(Urls(opened.database), step.expected);
        EXPECT_EQ(Column(*dialog.table, 0), Shown(step.expected));
        // The login column is checked too, so the table was refilled with whole records and not
        // with one column alone.
        EXPECT_EQ(Column(*dialog.table, 1),
                  Shown({"login " + step.expected[0], "login " + step.expected[1],
                         "login " + step.expected[2]}));
    }
    // A second click on the comment column reverses it: "comment a" to "comment c" now descend.
    emit header.sectionClicked(3);
    EXPECT_EQ(Urls(opened.database), (std::vector<std::string>{"c", "b", "a"}));
}

// The sort state outlives the window: the first window's URL click ascended, so the new window's
// first URL click descends.
TEST(DatabaseDialog, SortDirectionOutlivesTheDialog) {
    Opened opened(WithUrls({"b", "a"}));
    emit opened.dialog->table->horizontalHeader()->sectionClicked(0);
    ASSERT_EQ(Urls(opened.database), (std::vector<std::string>{"a", "b"}));
    // Built without resetting RunDatabaseSort(), unlike Opened.
    CData again(opened.platform, opened.database, opened.loaded, opened.File(), StoreKey(),
                opened.reporter);
    emit again.table->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(Urls(opened.database), (std::vector<std::string>{"b", "a"}));
}

// Delete asks "Delete <url> ?" for each selected row, top to bottom, under the caption "Delete
// Item" with OK and Cancel buttons; OK removes that row and Cancel keeps it.
TEST(DatabaseDialog, DeleteAsksAboutEverySelectedRowInOrder) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        std::vector<MessageAnswer> answers;
        std::vector<QString> expectedQuestions;
        std::vector<std::string> expectedUrls;
    };
    // In "cancel keeps one", rows 0, 2 and 4 get OK, Cancel and OK, so a and e go while c stays
    // beside the unselected b and d.
    const std::vector<Case> cases = {
        {"nothing selected", {}, {}, {}, {"a", "b", "c", "d", "e"}},
        {"three adjacent rows",
         {1, 2, 3},
         {MessageAnswer::kOk, MessageAnswer::kOk, MessageAnswer::kOk},
         {"Delete b ?", "Delete c ?", "Delete d ?"},
         {"a", "e"}},
        {"cancel keeps one",
         {0, 2, 4},
         {MessageAnswer::kOk, MessageAnswer::kCancel, MessageAnswer::kOk},
         {"Delete a ?", "Delete c ?", "Delete e ?"},
         {"b", "c", "d"}},
        {"every row",
         {0, 1, 2, 3, 4},
         std::vector<MessageAnswer>(5, MessageAnswer::kOk),
         {"Delete a ?", "Delete b ?", "Delete c ?", "Delete d ?", "Delete e ?"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened(WithUrls({"a", "b", "c", "d", "e"}));
        CData& dialog = *opened.dialog;
        for (const int row : c.selected) {
            // The Rows flag marks the whole row, as clicking a row in the table would.
            dialog.table->selectionModel()->select(
                dialog.table->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        // Answers are queued before the click; the platform hands them out in order, one per
        // question.
        for (const MessageAnswer answer : c.answers) {
            opened.platform.AnswerMessage(answer);
        }
        dialog.deleteButton->click();
        EXPECT_EQ(opened.platform.MessageTexts(), c.expectedQuestions);
        for (const auto& message : opened.platform.messages) {
            EXPECT_EQ(message.caption, QStringLiteral("Delete Item"));
            EXPECT_EQ(message.buttons, MessageButtons::kOkCancel);
        }
        EXPECT_EQ(Urls(opened.database), c.expectedUrls);
        EXPECT_EQ(Column(*dialog.table, 0), Shown(c.expectedUrls));
    }
}

TEST(DatabaseDialog, AddAppendsARecordAndItsRow) {
    struct Case {
        const char* name;
        int result;
        std::vector<std::string> expectedUrls;
    };
    const std::vector<Case> cases = {
        {"ok", QDialog::Accepted, {"a", "new"}},
        {"cancel", QDialog::Rejected, {"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened(WithUrls({"a"}));
        // The callback runs when Add shows its dialog. It fills the boxes, presses OK or Cancel,
        // and returns the dialog's result as the outcome of the modal run.
        opened.platform.AnswerDialog([&c](QDialog& shown) {
            auto& add = dynamic_cast<CAddItem&>(shown);
            TypeOver(*add.urlEdit, "new");
            TypeOver(*add.loginEdit, "me");
            TypeOver(*add.passwordEdit, "");
            TypeOver(*add.commentEdit, QString::fromUtf8("café"));
            (c.result == QDialog::Accepted ? add.okButton : add.cancelButton)->click();
            return add.result();
        });
        opened.dialog->addButton->click();
        // Add shows its dialog once, titled "Add item", whether it ends in OK or Cancel.
        EXPECT_EQ(opened.platform.dialogsShown, std::vector<QString>{"Add item"});
        EXPECT_EQ(Urls(opened.database), c.expectedUrls);
        EXPECT_EQ(Column(*opened.dialog->table, 0), Shown(c.expectedUrls));
        if (c.result == QDialog::Accepted) {
            // The typed "café" is stored with the single byte \xE9 and shown again in the table as
            // é.
            EXPECT_EQ(opened.database.back(), (SData{"new", "me", "", "caf\xE9"}));
            EXPECT_EQ(opened.dialog->table->item(1, 3)->text(), QString::fromUtf8("café"));
        }
    }
}

// Edit opens on the first selected row in table order, so selecting 3 then 1 edits row 1; with
// nothing selected it edits row 0.
TEST(DatabaseDialog, EditChangesTheFirstSelectedRecord) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        int expectedIndex;
    };
    const std::vector<Case> cases = {
        {"nothing selected edits the first", {}, 0},
        {"one selected", {2}, 2},
        {"the first of several", {3, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened(WithUrls({"a", "b", "c", "d"}));
        CData& dialog = *opened.dialog;
        for (const int row : c.selected) {
            dialog.table->selectionModel()->select(
                dialog.table->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QString shownUrl;
        opened.platform.AnswerDialog([&shownUrl](QDialog& shown) {
            auto& edit = dynamic_cast<CEditItem&>(shown);
            shownUrl = edit.urlEdit->text();
            TypeOver(*edit.urlEdit, "changed");
            TypeOver(*edit.commentEdit, "note");
            edit.okButton->click();
            return edit.result();
        });
        dialog.editButton->click();
        // The old URL comes from a fresh list, because the edit has already changed
        // opened.database.
        const std::string old = Urls(WithUrls({"a", "b", "c", "d"}))[c.expectedIndex];
        EXPECT_EQ(shownUrl, QString::fromStdString(old));
        // Only the URL and the comment were typed over, so the login and password keep their
        // derived values and the record count stays 4.
        const SData expected{"changed", "login " + old, "password " + old, "note"};
        EXPECT_EQ(opened.database[c.expectedIndex], expected);
        EXPECT_EQ(dialog.table->item(c.expectedIndex, 0)->text(), QStringLiteral("changed"));
        EXPECT_EQ(dialog.table->item(c.expectedIndex, 3)->text(), QStringLiteral("note"));
        EXPECT_EQ(opened.database.size(), 4U);
    }
}

// A right-click edits the row under the pointer, row 2, even though row 0 is selected.
TEST(DatabaseDialog, RightClickEditsTheRowUnderThePointer) {
    Opened opened(WithUrls({"a", "b", "c"}));
    CData& dialog = *opened.dialog;
    dialog.table->selectRow(0);
    QString shownUrl;
    opened.platform.AnswerDialog([&shownUrl](QDialog& shown) {
        shownUrl = dynamic_cast<CEditItem&>(shown).urlEdit->text();
        // int{} gives the lambda the same int result type the other callbacks return; Rejected
        // leaves the database as it was.
        return int{QDialog::Rejected};
    });
    emit dialog.table->customContextMenuRequested(RowCentre(*dialog.table, 2));
    EXPECT_EQ(shownUrl, QStringLiteral("c"));
    EXPECT_EQ(opened.database, WithUrls({"a", "b", "c"}));
}

// With no records, Edit opens no dialog and adds nothing.
TEST(DatabaseDialog, EditOnAnEmptyDatabaseDoesNothing) {
    Opened opened({});
    opened.dialog->editButton->click();
    EXPECT_TRUE(opened.platform.dialogsShown.empty());
    EXPECT_TRUE(opened.database.empty());
}

TEST(EditItemDialog, CopiesTheEditsAndOpensOnlyWebAddresses) {
    ScriptedPlatform platform;
    Database database = {{"www.example.com", "me", "secret", ""}};
    CEditItem dialog(platform, database, 0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit item"));
    dialog.copyPasswordButton->click();
    TypeOver(*dialog.loginEdit, "typed");
    dialog.copyLoginButton->click();
    dialog.copyCommentButton->click();
    EXPECT_EQ(platform.clipboard, (std::vector<QString>{"secret", "typed"}));
    dialog.goButton->click();
    TypeOver(*dialog.urlEdit, "/etc/passwd");
    dialog.goButton->click();
    EXPECT_EQ(platform.openedUrls, std::vector<QUrl>{QUrl("http://www.example.com")});
    dialog.cancelButton->click();
    EXPECT_EQ(database[0].login, "me");
}

// Index 0 names no record in an empty database, and OK leaves the database empty.
TEST(EditItemDialog, OkWithoutARecordWritesNothing) {
    ScriptedPlatform platform;
    Database database;
    CEditItem dialog(platform, database, 0);
    TypeOver(*dialog.urlEdit, "x");
    dialog.okButton->click();
    EXPECT_TRUE(database.empty());
}

// OK writes the records to the file, but when none are left it keeps the file as it was.
TEST(DatabaseDialog, OkWritesTheRecordsUnlessNoneAreLeft) {
    struct Case {
        const char* name;
        Database database;
        Database expectedOnDisk;
    };
    const Database old = WithUrls({"old"});
    const std::vector<Case> cases = {
        {"records written", WithUrls({"x", "y"}), WithUrls({"x", "y"})},
        {"no records keeps the file", {}, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened(c.database);
        // The file first holds the "old" record, so the empty case can show that the file
        // survives.
        Database previous = old;
        ASSERT_TRUE(SerializeDatabase(opened.File(), previous, true, StoreKey(), opened.reporter));
        opened.dialog->okButton->click();
        EXPECT_EQ(opened.dialog->result(), QDialog::Accepted);
        Database onDisk;
        EXPECT_TRUE(SerializeDatabase(opened.File(), onDisk, false, StoreKey(), opened.reporter));
        EXPECT_EQ(onDisk, c.expectedOnDisk);
    }
}

TEST(DatabaseDialog, SaveWritesTheRecordsAsText) {
    Opened opened({{"e", "f", "g", "h"}});
    const std::filesystem::path text = opened.directory.Path() / "records.txt";
    opened.platform.AnswerSaveFile(QString::fromStdString(text.string()));
    opened.dialog->saveButton->click();
    EXPECT_EQ(ReadWholeFile(text),
              std::string("\r\nURL:      e\r\nLogin:    f\r\nPassword: g\r\nComment:  h\r\n"));
    // A cancelled Save As writes nothing.
    opened.platform.AnswerSaveFile(std::nullopt);
    opened.dialog->saveButton->click();
    // Both Save As dialogs were shown, and neither of them created the database file itself.
    EXPECT_EQ(opened.platform.saveDialogs.size(), 2U);
    EXPECT_FALSE(std::filesystem::exists(opened.File()));
}

// Cancel writes nothing, but the sort already applied to the shared database stays.
TEST(DatabaseDialog, CancelWritesNothingButKeepsTheChanges) {
    Opened opened(WithUrls({"b", "a"}));
    emit opened.dialog->table->horizontalHeader()->sectionClicked(0);
    opened.dialog->cancelButton->click();
    EXPECT_EQ(opened.dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(opened.File()));
    EXPECT_EQ(Urls(opened.database), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace parvolo::ui
