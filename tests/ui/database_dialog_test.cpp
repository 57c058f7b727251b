/*
 * Tests the password database window CData through a ScriptedPlatform, which queues answers to
 * messages, dialogs and file choosers and records what was shown, copied, opened and printed. Most
 * tests build an Opened fixture: a DatabaseSession already marked loaded, a temporary directory
 * for the database file, and a shown dialog over them. They then press buttons, emit header and
 * context-menu signals or send mouse events, and compare the session's records, the table's
 * columns and the files on disk. A session can outlive one dialog, so the sort state, the loaded
 * records and what was last saved carry over to a second CData built on it.
 */
#include "ui/database_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/database_exchange.h"
#include "store/files.h"
#include "tests/store/password_manager_readers.h"
#include "tests/support/sample_records.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/new_password_answers.h"
#include "tests/ui/printed_pdf.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"
#include "ui/export_format_dialog.h"
#include "ui/record_dialogs.h"
#include "ui/secret_clipboard.h"
#include "ui/text_codec.h"

namespace parvolo::ui {
namespace {

using test::RecordingReporter;
using test::ScriptedPlatform;
using test::TempDirectory;
using test::TypeOver;
using test::Urls;
using test::WithUrls;

// Reads one column's shown texts in row order, so they can be compared with the order of the
// records in memory.
std::vector<QString> Column(const QTableWidget& table, int column) {
    std::vector<QString> texts;
    for (int row = 0; row < table.rowCount(); ++row) {
        texts.push_back(table.item(row, column)->text());
    }
    return texts;
}

// Converts expected record fields into the QStrings the table displays.
std::vector<QString> ShownTexts(const std::vector<std::string>& texts) {
    std::vector<QString> shown;
    for (const std::string& text : texts) {
        shown.push_back(QString::fromStdString(text));
    }
    return shown;
}

// The user double-clicks the table's viewport at `position`.
void DoubleClick(QTableWidget& table, QPoint position) {
    // The event is sent straight to the viewport, which is the widget that receives the table's
    // mouse input. The global position is mapped from the same point, so handlers reading either
    // coordinate see one location.
    QMouseEvent press(QEvent::MouseButtonDblClick, position,
                      table.viewport()->mapToGlobal(position), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(table.viewport(), &press);
}

// Centre of the row's first cell in viewport coordinates, the point a user would click to hit that
// row.
QPoint RowCentre(const QTableWidget& table, int row) {
    return table.visualItemRect(table.item(row, 0)).center();
}

// A dialog on a database already loaded this run, with its file in a
// temporary directory.
struct Opened {
    // The records are marked loaded before CData is built, so the dialog takes them from the
    // session and does not read the file in the directory. The first test shows the unloaded path
    // instead.
    explicit Opened(Database records) {
        session.records = std::move(records);
        session.loaded = true;
        dialog = std::make_unique<CData>(platform, clipboard, session, DataFiles(directory.Path()),
                                         reporter);
        // Showing the dialog gives the table its size and row geometry, which the mouse-driven
        // tests rely on.
        dialog->show();
    }

    [[nodiscard]] std::filesystem::path File() const { return directory.Path() / kDatabaseFile; }

    // Member order matters. The directory, platform, clipboard, reporter and session are built
    // before dialog and destroyed after it, because the dialog is handed references to them.
    // database aliases session.records, so a test sees the dialog's edits directly.
    TempDirectory directory;
    ScriptedPlatform platform;
    SecretClipboard clipboard{platform};
    RecordingReporter reporter;
    DatabaseSession session;
    Database& database = session.records;
    std::unique_ptr<CData> dialog;
};

// A fresh session with no file fills memory with the sample records and writes them to disk. A
// second CData on the same session then ignores the damaged file, shows the in-memory records less
// the one removed, and reports nothing.
TEST(DatabaseDialog, FirstOpeningWritesTheSampleRecordsAndLaterOnesKeepMemory) {
    TempDirectory directory;
    const std::filesystem::path file = directory.Path() / kDatabaseFile;
    ScriptedPlatform platform;
    SecretClipboard clipboard(platform);
    RecordingReporter reporter;
    DatabaseSession session;
    Database samples;
    MakeSampleDatabase(samples);
    {
        CData dialog(platform, clipboard, session, DataFiles(directory.Path()), reporter);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database of passwords"));
        EXPECT_TRUE(session.loaded);
        EXPECT_EQ(session.records, samples);
        EXPECT_EQ(dialog.table->rowCount(), 3);
        EXPECT_EQ(dialog.copyBox->text(), QStringLiteral("Double-click copy to clipboard"));
        EXPECT_TRUE(dialog.CopyButton(CData::CopyField::kPassword)->isChecked());
        ASSERT_TRUE(FileUsable(file));
        const LoadResult<Database> reread = LoadDatabase(file, StoreKey(), reporter);
        EXPECT_TRUE(reread.Ok());
        EXPECT_EQ(reread.value, samples);
        // The copy choice starts at Password at every opening.
        dialog.CopyButton(CData::CopyField::kAll)->click();
    }
    // A damaged file is not read again in the same run.
    ASSERT_TRUE(WriteFileAtomically(file, "damaged"));
    // With one record dropped from memory, two rows rather than three prove that the second dialog
    // reads the session and not the file.
    session.records.pop_back();
    CData dialog(platform, clipboard, session, DataFiles(directory.Path()), reporter);
    EXPECT_EQ(dialog.table->rowCount(), 2);
    EXPECT_TRUE(dialog.CopyButton(CData::CopyField::kPassword)->isChecked());
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(DatabaseDialog, FirstOpeningReadsAUsableFile) {
    // The second URL holds a non-ASCII letter. The encoded bytes are made once and replayed into a
    // fresh directory for each case.
    const Database stored = WithUrls({"kept", "\u00E9t\u00E9"});
    std::string encoded;
    {
        TempDirectory directory;
        const std::filesystem::path file = directory.Path() / kDatabaseFile;
        ASSERT_TRUE(SaveDatabase(file, stored, StoreKey()).Ok());
        encoded = ReadWholeFile(file).value();
    }
    Database samples;
    MakeSampleDatabase(samples);
    struct Case {
        const char* name;
        std::string bytes;
        Database expected;
        std::vector<std::string> expectedMessages;
    };
    // Cutting the last three bytes damages the second record. The whole file is then rejected: the
    // sample records are used and one read error is reported, rather than keeping the first record
    // alone.
    const std::vector<Case> cases = {
        {"whole file", encoded, stored, {}},
        {"cut inside the second record",
         encoded.substr(0, encoded.size() - 3),
         samples,
         {ReadErrorMessage(kDatabaseError)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        const std::filesystem::path file = directory.Path() / kDatabaseFile;
        ASSERT_TRUE(WriteFileAtomically(file, c.bytes));
        ScriptedPlatform platform;
        SecretClipboard clipboard(platform);
        RecordingReporter reporter;
        DatabaseSession session;
        CData dialog(platform, clipboard, session, DataFiles(directory.Path()), reporter);
        EXPECT_EQ(session.records, c.expected);
        EXPECT_EQ(reporter.messages, c.expectedMessages);
        ASSERT_EQ(dialog.table->rowCount(), static_cast<int>(c.expected.size()));
        // Row 1 exists in both cases, since the stored database and the samples each have at least
        // two records.
        EXPECT_EQ(dialog.table->item(1, 0)->text(), FromUtf8Text(c.expected[1].url));
        EXPECT_EQ(dialog.table->item(1, 3)->text(), FromUtf8Text(c.expected[1].comment));
        // A damaged file stays as it was until the next OK.
        EXPECT_EQ(ReadWholeFile(file), c.bytes);
    }
}

TEST(DatabaseDialog, DoubleClickCopiesTheChosenFieldOfTheRowUnderThePointer) {
    struct Case {
        const char* name;
        CData::CopyField field;
        bool onRow;
        QString expected;
    };
    // kAll joins the four fields, each followed by a blank, giving "w x y z ". Below the last row
    // there is no record, so kAll gives four blanks and a single field gives an empty text. Empty
    // text copies nothing to the clipboard.
    const std::vector<Case> cases = {
        {"url", CData::CopyField::kUrl, true, "w"},
        {"login", CData::CopyField::kLogin, true, "x"},
        {"password", CData::CopyField::kPassword, true, "y"},
        {"comment", CData::CopyField::kComment, true, "z"},
        {"all, each followed by a blank", CData::CopyField::kAll, true, "w x y z "},
        {"all below the rows", CData::CopyField::kAll, false, "    "},
        {"one field below the rows", CData::CopyField::kLogin, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened({{"w", "x", "y", "z"}});
        CData& dialog = *opened.dialog;
        dialog.CopyButton(c.field)->click();
        // Two pixels above the viewport's bottom edge. The assert makes sure the lone row does not
        // reach that far, so the point really misses every row.
        const QPoint below(5, dialog.table->viewport()->height() - 2);
        ASSERT_EQ(dialog.table->rowAt(below.y()), -1);
        DoubleClick(*dialog.table, c.onRow ? RowCentre(*dialog.table, 0) : below);
        EXPECT_EQ(dialog.copyBox->text(), c.expected);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(opened.platform.clipboard.empty());
        } else {
            // Copies go through SecretClipboard, and each one arrives on the platform marked
            // kSecret.
            EXPECT_EQ(opened.platform.clipboard,
                      (std::vector<test::ClipboardCopy>{{c.expected, ClipboardContent::kSecret}}));
        }
    }
}

TEST(DatabaseDialog, HeaderClicksSortAndReverse) {
    Opened opened(WithUrls({"b", "c", "a"}));
    CData& dialog = *opened.dialog;
    QHeaderView& header = *dialog.table->horizontalHeader();
    struct Step {
        const char* name;
        int column;
        std::vector<std::string> expected;
    };
    // Clicking the same column toggles the direction, while a click on a new column starts
    // ascending. The comment column sorts these records in URL order, so its first click gives a,
    // b, c again.
    const std::vector<Step> steps = {
        {"first URL click ascends", 0, {"a", "b", "c"}},
        {"second URL click descends", 0, {"c", "b", "a"}},
        {"third URL click ascends again", 0, {"a", "b", "c"}},
        {"comment click descends after nothing", 3, {"a", "b", "c"}},
    };
    // Each click on a new column starts ascending.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Emitting the header's signal stands in for a click without needing the header's
        // geometry.
        emit header.sectionClicked(step.column);
        EXPECT_EQ(Urls(opened.database), step.expected);
        EXPECT_EQ(Column(*dialog.table, 0), ShownTexts(step.expected));
        // Each record's login is "login " plus its URL, so column 1 must move with column 0
        // through every sort, proving whole rows are reordered.
        EXPECT_EQ(Column(*dialog.table, 1),
                  ShownTexts({"login " + step.expected[0], "login " + step.expected[1],
                              "login " + step.expected[2]}));
    }
    // A second click on column 3 reverses it, giving c, b, a.
    emit header.sectionClicked(3);
    EXPECT_EQ(Urls(opened.database), (std::vector<std::string>{"c", "b", "a"}));
}

// Real mouse clicks on the header sections are used here, so the header's own sort indicator is
// what gets checked. A new CData on the same session then shows the indicator still on column 2.
TEST(DatabaseDialog, ArrowsShowTheSortedColumnAndItsDirection) {
    Opened opened(WithUrls({"b", "c", "a"}));
    CData& dialog = *opened.dialog;
    QHeaderView& header = *dialog.table->horizontalHeader();
    EXPECT_FALSE(header.isSortIndicatorShown()) << "nothing sorted yet";
    dialog.show();
    QApplication::processEvents();
    // Clicks the middle of the section at half the header's height. processEvents lets the click
    // reach the handlers before the indicator is read.
    const auto click = [&header](int column) {
        const int x = header.sectionViewportPosition(column) + header.sectionSize(column) / 2;
        QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(x, header.height() / 2));
        QApplication::processEvents();
    };
    const struct {
        int column;
        Qt::SortOrder order;
    } steps[] = {{0, Qt::AscendingOrder}, {0, Qt::DescendingOrder}, {2, Qt::AscendingOrder}};
    for (const auto& step : steps) {
        click(step.column);
        EXPECT_TRUE(header.isSortIndicatorShown());
        EXPECT_EQ(header.sortIndicatorSection(), step.column);
        EXPECT_EQ(header.sortIndicatorOrder(), step.order);
    }
    EXPECT_EQ(Urls(opened.database).size(), 3u);
    dialog.hide();
    // Opened again, the arrow is where it was.
    CData again(opened.platform, opened.clipboard, opened.session,
                DataFiles(opened.directory.Path()), opened.reporter);
    EXPECT_TRUE(again.table->horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(again.table->horizontalHeader()->sortIndicatorSection(), 2);
}

// The session remembers that column 0 is sorted ascending, so a new dialog's first click on it
// descends, giving b, a.
TEST(DatabaseDialog, SortDirectionOutlivesTheDialog) {
    Opened opened(WithUrls({"b", "a"}));
    emit opened.dialog->table->horizontalHeader()->sectionClicked(0);
    ASSERT_EQ(Urls(opened.database), (std::vector<std::string>{"a", "b"}));
    CData again(opened.platform, opened.clipboard, opened.session,
                DataFiles(opened.directory.Path()), opened.reporter);
    emit again.table->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(Urls(opened.database), (std::vector<std::string>{"b", "a"}));
}

TEST(DatabaseDialog, DeleteAsksAboutEverySelectedRowInOrder) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        std::vector<MessageAnswer> answers;
        std::vector<QString> expectedQuestions;
        std::vector<std::string> expectedUrls;
    };
    // Each selected row is asked about in top-down order, with one queued answer per question.
    // Cancel keeps that record, and the remaining questions still follow. With nothing selected,
    // nothing is asked and nothing is deleted.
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
        // Select combined with Rows adds a whole row without clearing the rows selected before, so
        // several rows can be selected at once.
        for (const int row : c.selected) {
            dialog.table->selectionModel()->select(
                dialog.table->model()->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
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
        EXPECT_EQ(Column(*dialog.table, 0), ShownTexts(c.expectedUrls));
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
        // The scripted answer fills in the Add dialog and presses Ok or Cancel. Its result stands
        // for exec's result, and Cancel leaves only "a".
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
        EXPECT_EQ(opened.platform.dialogsShown, std::vector<QString>{"Add item"});
        EXPECT_EQ(Urls(opened.database), c.expectedUrls);
        EXPECT_EQ(Column(*opened.dialog->table, 0), ShownTexts(c.expectedUrls));
        if (c.result == QDialog::Accepted) {
            // The comment typed as "café" is stored as UTF-8 record text, and the table shows the
            // same QString back.
            EXPECT_EQ(opened.database.back(), (SData{"new", "me", "", "caf\u00E9"}));
            EXPECT_EQ(opened.dialog->table->item(1, 3)->text(), QString::fromUtf8("café"));
        }
    }
}

// Without a master password the database keeps the code page only: OK of Add
// and Edit names each character it lacks and what keeps it, and the dialog
// stays open for the text to be changed; the records stay as they were.
TEST(DatabaseDialog, APlainDatabaseRefusesTextBeyondTheCodePageAndSaysWhatKeepsIt) {
    struct Case {
        const char* name;
        // Pointers to members pick which button opens the record dialog and which edit is typed
        // into, so one body covers both Add and Edit.
        QPushButton* CData::*button;
        // The edit the user types into.
        QLineEdit* CRecordDialog::*edit;
    };
    const Case cases[] = {
        {"Add", &CData::addButton, &CRecordDialog::loginEdit},
        {"Edit", &CData::editButton, &CRecordDialog::commentEdit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened(WithUrls({"a"}));
        opened.platform.AnswerMessage(MessageAnswer::kOk);
        opened.platform.AnswerDialog([&c](QDialog& shown) {
            auto& record = dynamic_cast<CRecordDialog&>(shown);
            // The typed text holds letters outside the code page as well as ó, which lies inside
            // it. The warning lists only the outside ones, in the order they first appear.
            TypeOver(*(record.*c.edit), QStringLiteral("\u0141ukasz \u0142\u00F3d\u017A"));
            record.okButton->click();
            // After the warning, Ok leaves the dialog open. Cancel then closes it, so the records
            // stay unchanged.
            EXPECT_NE(record.result(), QDialog::Accepted) << "stays open for a change";
            record.cancelButton->click();
            return record.result();
        });
        (opened.dialog.get()->*c.button)->click();
        // Exactly one message is shown, the warning for the single Ok press.
        ASSERT_EQ(opened.platform.messages.size(), 1u);
        EXPECT_EQ(opened.platform.messages[0].text,
                  QStringLiteral("The database cannot hold these characters: \u0141 (U+0141), "
                                 "\u0142 (U+0142), \u017A (U+017A)\n"
                                 "Without a master password it keeps Western European text only "
                                 "(Windows-1252). Protect the database with a master password "
                                 "(Protect...) to keep any text, or change the characters."));
        EXPECT_EQ(opened.platform.messages[0].icon, MessageIcon::kWarning);
        EXPECT_EQ(opened.database, WithUrls({"a"}));
        EXPECT_EQ(opened.dialog->table->rowCount(), 1);
    }
}

TEST(DatabaseDialog, EditChangesTheFirstSelectedRecord) {
    struct Case {
        const char* name;
        std::vector<int> selected;
        int expectedIndex;
    };
    // With nothing selected, Edit takes row 0. With rows 3 and 1 selected in that order, it takes
    // row 1, the topmost, not the first one clicked.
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
        const auto index = static_cast<std::size_t>(c.expectedIndex);
        // WithUrls gives each record the login "login " plus its URL and the password "password "
        // plus its URL. The edited record keeps those and takes the typed URL and comment.
        const std::string old = Urls(WithUrls({"a", "b", "c", "d"}))[index];
        EXPECT_EQ(shownUrl, QString::fromStdString(old));
        const SData expected{"changed", "login " + old, "password " + old, "note"};
        EXPECT_EQ(opened.database[index], expected);
        EXPECT_EQ(dialog.table->item(c.expectedIndex, 0)->text(), QStringLiteral("changed"));
        EXPECT_EQ(dialog.table->item(c.expectedIndex, 3)->text(), QStringLiteral("note"));
        EXPECT_EQ(opened.database.size(), 4U);
    }
}

TEST(DatabaseDialog, RightClickEditsTheRowUnderThePointer) {
    Opened opened(WithUrls({"a", "b", "c"}));
    CData& dialog = *opened.dialog;
    // Row 0 is selected, yet the right-click over row 2 edits "c": the row under the pointer takes
    // precedence over the selection.
    dialog.table->selectRow(0);
    QString shownUrl;
    opened.platform.AnswerDialog([&shownUrl](QDialog& shown) {
        shownUrl = dynamic_cast<CEditItem&>(shown).urlEdit->text();
        return int{QDialog::Rejected};
    });
    // Rejected leaves the record as it was.
    emit dialog.table->customContextMenuRequested(RowCentre(*dialog.table, 2));
    EXPECT_EQ(shownUrl, QStringLiteral("c"));
    EXPECT_EQ(opened.database, WithUrls({"a", "b", "c"}));
}

// Edit is enabled only while the database holds a record: off when empty, on after an Add, off
// again once the last record is deleted. A right-click on the empty table opens no dialog.
TEST(DatabaseDialog, EditNeedsARecord) {
    Opened opened({});
    CData& dialog = *opened.dialog;
    EXPECT_FALSE(dialog.editButton->isEnabled());
    emit dialog.table->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(opened.platform.dialogsShown.empty());

    opened.platform.AnswerDialog([](QDialog& shown) {
        auto& add = dynamic_cast<CAddItem&>(shown);
        TypeOver(*add.urlEdit, "a");
        add.okButton->click();
        return add.result();
    });
    dialog.addButton->click();
    EXPECT_TRUE(dialog.editButton->isEnabled());

    dialog.table->selectRow(0);
    opened.platform.AnswerMessage(MessageAnswer::kOk);
    dialog.deleteButton->click();
    EXPECT_FALSE(dialog.editButton->isEnabled());
    EXPECT_TRUE(opened.database.empty());
}

TEST(EditItemDialog, CopiesTheEditsAndOpensOnlyWebAddresses) {
    ScriptedPlatform platform;
    SecretClipboard clipboard(platform);
    Database database = {{"www.example.com", "me", "secret", ""}};
    CEditItem dialog(platform, clipboard, database, 0, RecordText::kCodePage);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit item"));
    dialog.copyPasswordButton->click();
    TypeOver(*dialog.loginEdit, "typed");
    dialog.copyLoginButton->click();
    dialog.copyCommentButton->click();
    EXPECT_EQ(platform.clipboard,
              (std::vector<test::ClipboardCopy>{{"secret", ClipboardContent::kSecret},
                                                {"typed", ClipboardContent::kSecret}}));
    dialog.goButton->click();
    TypeOver(*dialog.urlEdit, "/etc/passwd");
    dialog.goButton->click();
    EXPECT_EQ(platform.openedUrls, std::vector<QUrl>{QUrl("http://www.example.com")});
    dialog.cancelButton->click();
    EXPECT_EQ(database[0].login, "me");
}

TEST(EditItemDialog, OkWithoutARecordWritesNothing) {
    ScriptedPlatform platform;
    SecretClipboard clipboard(platform);
    Database database;
    // The dialog is given index 0 of an empty database, so its Ok must neither write nor append a
    // record.
    CEditItem dialog(platform, clipboard, database, 0, RecordText::kCodePage);
    TypeOver(*dialog.urlEdit, "x");
    dialog.okButton->click();
    EXPECT_TRUE(database.empty());
}

TEST(DatabaseDialog, OkWritesTheRecordsUnlessNoneAreLeft) {
    struct Case {
        const char* name;
        Database database;
        Database expectedOnDisk;
    };
    // The file holds "old" before Ok is pressed. With no records, Ok still accepts but leaves that
    // file as it was.
    const Database old = WithUrls({"old"});
    const std::vector<Case> cases = {
        {"records written", WithUrls({"x", "y"}), WithUrls({"x", "y"})},
        {"no records keeps the file", {}, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened(c.database);
        ASSERT_TRUE(SaveDatabase(opened.File(), old, StoreKey()).Ok());
        opened.dialog->okButton->click();
        EXPECT_EQ(opened.dialog->result(), QDialog::Accepted);
        const LoadResult<Database> onDisk =
            LoadDatabase(opened.File(), StoreKey(), opened.reporter);
        EXPECT_TRUE(onDisk.Ok());
        EXPECT_EQ(onDisk.value, c.expectedOnDisk);
    }
}

TEST(DatabaseDialog, OkThatCannotWriteSaysSoAndStaysOpen) {
    Opened opened(WithUrls({"new"}));
    ASSERT_TRUE(SaveDatabase(opened.File(), WithUrls({"old"}), StoreKey()).Ok());
    // A read-only file makes the save fail with the system's own error text. The result is preset
    // to -1 so the test can see that the failed Ok never set Accepted.
    std::filesystem::permissions(opened.File(), std::filesystem::perms::owner_read);
    opened.platform.AnswerMessage(MessageAnswer::kOk);
    opened.dialog->setResult(-1);
    opened.dialog->okButton->click();
    ASSERT_EQ(opened.platform.messages.size(), 1U);
    EXPECT_TRUE(opened.platform.messages[0].text.startsWith(QStringLiteral("Cannot save ")));
    EXPECT_TRUE(opened.platform.messages[0].text.endsWith(QStringLiteral(": Permission denied.")))
        << "the system's reason: " << opened.platform.messages[0].text.toStdString();
    EXPECT_EQ(opened.platform.messages[0].icon, MessageIcon::kError);
    EXPECT_TRUE(opened.dialog->isVisible());
    EXPECT_EQ(opened.dialog->result(), -1);
    EXPECT_EQ(Urls(opened.database), (std::vector<std::string>{"new"}));
}

// Two runs of the program with the database window open on the same file.
TEST(DatabaseDialog, OkAsksBeforeReplacingWhatAnotherWindowSaved) {
    // Both windows share one directory and one reporter, but each has its own session, so each
    // remembers the file as it last read or wrote it.
    TempDirectory directory;
    const std::filesystem::path file = directory.Path() / kDatabaseFile;
    RecordingReporter reporter;
    ASSERT_TRUE(SaveDatabase(file, WithUrls({"a", "b", "c"}), StoreKey()).Ok());
    const auto onDisk = [&] {
        const LoadResult<Database> read = LoadDatabase(file, StoreKey(), reporter);
        EXPECT_TRUE(read.Ok());
        return Urls(read.value);
    };

    ScriptedPlatform firstDesktop;
    ScriptedPlatform secondDesktop;
    SecretClipboard firstClipboard(firstDesktop);
    SecretClipboard secondClipboard(secondDesktop);
    DatabaseSession firstRun;
    DatabaseSession secondRun;
    CData first(firstDesktop, firstClipboard, firstRun, DataFiles(directory.Path()), reporter);
    CData second(secondDesktop, secondClipboard, secondRun, DataFiles(directory.Path()), reporter);
    first.show();
    second.show();

    // The first deletes "b" and saves: the file was as it read it.
    first.table->selectRow(1);
    // This Ok answer confirms deleting "b". The first window's save finds the file unchanged since
    // it was read, so it asks nothing before writing.
    firstDesktop.AnswerMessage(MessageAnswer::kOk);
    first.deleteButton->click();
    first.okButton->click();
    EXPECT_EQ(first.result(), QDialog::Accepted);
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"a", "c"}));

    // The second, still showing "b", is asked; No keeps the file and the window.
    second.setResult(-1);
    // No keeps the file as the first window wrote it, leaves the second window open, and leaves
    // its preset result untouched.
    secondDesktop.AnswerMessage(MessageAnswer::kNo);
    second.okButton->click();
    ASSERT_EQ(secondDesktop.messages.size(), 1u);
    EXPECT_EQ(secondDesktop.messages[0].buttons, MessageButtons::kYesNo);
    EXPECT_TRUE(secondDesktop.messages[0].text.contains(QStringLiteral("has changed")));
    EXPECT_EQ(second.result(), -1);
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"a", "c"}));

    // Yes replaces it; from then on the second window knows the file again.
    secondDesktop.AnswerMessage(MessageAnswer::kYes);
    second.okButton->click();
    EXPECT_EQ(second.result(), QDialog::Accepted);
    EXPECT_EQ(onDisk(), (std::vector<std::string>{"a", "b", "c"}));
    // A new dialog on the second session comes after its Yes save, so Ok asks nothing more and the
    // message count stays at two.
    CData again(secondDesktop, secondClipboard, secondRun, DataFiles(directory.Path()), reporter);
    again.okButton->click();
    EXPECT_EQ(again.result(), QDialog::Accepted) << "its own save is no change to ask about";
    EXPECT_EQ(secondDesktop.messages.size(), 2u);
}

// The text save writes a blank line before each record, then four labelled lines padded to one
// width, all ending in CR LF.
TEST(DatabaseDialog, SaveWritesTheRecordsAsText) {
    Opened opened({{"e", "f", "g", "h"}});
    const std::filesystem::path text = opened.directory.Path() / "records.txt";
    opened.platform.AnswerSaveFile(QString::fromStdString(text.string()));
    opened.dialog->saveButton->click();
    EXPECT_EQ(ReadWholeFile(text),
              std::string("\r\nURL:      e\r\nLogin:    f\r\nPassword: g\r\nComment:  h\r\n"));
    // In the code page while it holds every character, as ever; in UTF-8
    // once one is beyond it.
    const struct {
        const char* name;
        std::string login;
        std::string saved;
    } encodings[] = {
        {"the code page", "caf\u00E9", "caf\xE9"},
        {"beyond it", "\u0141ukasz caf\u00E9", "\u0141ukasz caf\u00E9"},
    };
    for (const auto& e : encodings) {
        SCOPED_TRACE(e.name);
        Opened other({{"u", e.login, "p", "c"}});
        const std::filesystem::path saved = other.directory.Path() / "records.txt";
        other.platform.AnswerSaveFile(QString::fromStdString(saved.string()));
        other.dialog->saveButton->click();
        EXPECT_EQ(ReadWholeFile(saved),
                  "\r\nURL:      u\r\nLogin:    " + e.saved + "\r\nPassword: p\r\nComment:  c\r\n");
    }
    // The permissions are compared exactly: read and write for the owner, and nothing for group or
    // others.
    EXPECT_EQ(std::filesystem::status(text).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << "the passwords are the owner's alone";
    // A cancelled Save As writes nothing.
    opened.platform.AnswerSaveFile(std::nullopt);
    opened.dialog->saveButton->click();
    // Both Save clicks opened a file chooser. The cancelled second one wrote nothing, and saving
    // the text never creates the database file.
    EXPECT_EQ(opened.platform.saveDialogs.size(), 2U);
    EXPECT_FALSE(std::filesystem::exists(opened.File()));
}

// Records whose texts CSV must quote, one with a character of the code page
// beyond ASCII.
Database AwkwardRecords() {
    // A comma, quotes and a CR LF force CSV quoting. ä and é are code-page letters beyond ASCII.
    return {{"https://mail.example/in", "me, myself", "say \"hi\"", "two\r\nlines"},
            {"shop", "", "p\u00E4ss", "caf\u00E9"}};
}

QString Path(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The user picks `format` in the Export dialog and presses OK.
std::function<int(QDialog&)> ChooseFormat(DatabaseFormat format) {
    // Clicks the format button whose index in kDatabaseFormats matches the format, then presses
    // Ok. It returns the dialog's result, as exec would.
    return [format](QDialog& shown) {
        auto& choice = dynamic_cast<CExportFormat&>(shown);
        for (std::size_t i = 0; i < kDatabaseFormats.size(); ++i) {
            if (kDatabaseFormats[i].format == format) {
                choice.formatButtons[i]->click();
            }
        }
        choice.okButton->click();
        return choice.result();
    };
}

TEST(DatabaseDialog, ExportWritesTheRecordsInTheChosenFormat) {
    // Every other format goes through the Export dialog and then a file chooser. Formats that
    // generate fresh identifiers and times are checked by reading the records back. The rest must
    // match ExportDatabase byte for byte.
    for (const DatabaseFormatInfo& info : kDatabaseFormats) {
        if (info.format == DatabaseFormat::kKdbx) {
            continue;  // a password of its own: below
        }
        SCOPED_TRACE(std::string(info.name));
        Opened opened(AwkwardRecords());
        const std::filesystem::path file =
            opened.directory.Path() / ("records." + std::string(info.fileSuffix));
        opened.platform.AnswerDialog(ChooseFormat(info.format));
        opened.platform.AnswerSaveFile(Path(file));
        opened.dialog->exportButton->click();
        EXPECT_EQ(opened.platform.dialogsShown, std::vector<QString>{"Export"});
        if (info.format == DatabaseFormat::kKeePassXml ||
            info.format == DatabaseFormat::kBitwardenJson) {
            // Fresh UUIDs and times each time: the records are what must match.
            EXPECT_EQ(ImportDatabaseFile(ReadWholeFile(file).value_or("")).records,
                      AwkwardRecords());
        } else {
            EXPECT_EQ(ReadWholeFile(file), ExportDatabase(AwkwardRecords(), info.format));
        }
        EXPECT_EQ(std::filesystem::status(file).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        const QString suffix = QString::fromStdString(std::string(info.fileSuffix));
        ASSERT_EQ(opened.platform.saveDialogs.size(), 1u);
        // The chooser gets the format's suffix as its default, and a filter made of its label, its
        // suffix and All files.
        EXPECT_EQ(opened.platform.saveDialogs[0].first, suffix);
        EXPECT_EQ(opened.platform.saveDialogs[0].second,
                  QString::fromStdString(std::string(info.label)) + QStringLiteral(" (*.") +
                      suffix + QStringLiteral(");;All files (*)"));
        // Exporting leaves the records in memory as they were.
        EXPECT_EQ(opened.database, AwkwardRecords());
    }
}

// A KeePass database under a password of its own, asked twice after the
// file; pykeepass reads every record back, and the key is derived while the
// window keeps drawing.
TEST(DatabaseDialog, ExportAsAKeePassDatabase) {
    // The password is given as UTF-8 with a non-ASCII letter, and the reader later gets the same
    // bytes. kdbxKey is set before Export is pressed, so this export uses it.
    const std::string password = "n\xC3\xA9w pass";
    Opened opened(AwkwardRecords());
    opened.dialog->kdbxKey = kCheapKdbxKey;
    const std::filesystem::path file = opened.directory.Path() / "records.kdbx";
    // Answers are consumed in call order: the format choice, then the file, then the new-password
    // dialog with the same password typed twice.
    opened.platform.AnswerDialog(ChooseFormat(DatabaseFormat::kKdbx));
    opened.platform.AnswerSaveFile(Path(file));
    opened.platform.AnswerDialog([&password](QDialog& shown) {
        return test::TypeNewPassword(shown, {{password, password}});
    });
    opened.dialog->exportButton->click();
    ASSERT_EQ(opened.platform.saveDialogs.size(), 1u);
    EXPECT_EQ(opened.platform.saveDialogs[0],
              std::make_pair(QStringLiteral("kdbx"),
                             QStringLiteral("KeePass database (*.kdbx);;All files (*)")));
    EXPECT_EQ(opened.platform.MessageTexts(), std::vector<QString>{});
    // Masking with perms::all keeps bits outside the permission set out of the comparison.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const test::TempDirectory scratch;
    EXPECT_EQ(test::PyKeePassEntries(test::ReadWithPyKeePass(scratch, file, &password)),
              EntriesOfDatabase(AwkwardRecords()));
}

TEST(DatabaseDialog, AKeePassExportCancelledOrMistypedWritesNothing) {
    // The new password window says what is wrong over itself and asks again;
    // cancelled then, nothing is written.
    const QString differ =
        QStringLiteral("The two passwords differ: type the password again in the second box.");
    struct Case {
        const char* name;
        std::optional<QString> file;
        std::vector<std::pair<std::string, std::string>> typed;
        std::vector<QString> messages;
    };
    // With no file chosen, the password is never asked. In the other cases, one Ok answer is
    // queued for each expected warning, and the new-password answer types the listed pairs. In
    // every case the directory must stay empty.
    const Case cases[] = {
        {"no file chosen", std::nullopt, {}, {}},
        {"no password", QStringLiteral("x.kdbx"), {}, {}},
        {"two that differ", QStringLiteral("x.kdbx"), {{"one", "two"}}, {differ}},
        {"an empty one",
         QStringLiteral("x.kdbx"),
         {{"", ""}},
         {QStringLiteral("The master password cannot be empty.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened(AwkwardRecords());
        opened.dialog->kdbxKey = kCheapKdbxKey;
        opened.platform.AnswerDialog(ChooseFormat(DatabaseFormat::kKdbx));
        opened.platform.AnswerSaveFile(
            c.file ? std::optional<QString>(Path(opened.directory.Path() / c.file->toStdString()))
                   : std::nullopt);
        if (c.file) {
            for (std::size_t i = 0; i < c.messages.size(); ++i) {
                opened.platform.AnswerMessage(MessageAnswer::kOk);
            }
            const auto typed = c.typed;
            opened.platform.AnswerDialog(
                [typed](QDialog& shown) { return test::TypeNewPassword(shown, typed); });
        }
        opened.dialog->exportButton->click();
        EXPECT_EQ(opened.platform.MessageTexts(), c.messages);
        EXPECT_EQ(test::FilesIn(opened.directory.Path()), std::vector<std::string>{});
    }
}

TEST(DatabaseDialog, ExportOffersTheFormatItLastWroteAndCancelWritesNothing) {
    Opened opened(WithUrls({"a"}));
    // Records which format the Export dialog preselects, then rejects the dialog. The first
    // opening preselects CSV. A choice accepted at the format step but cancelled at the file
    // chooser is preselected at the next opening.
    const auto chosenNow = [](DatabaseFormat* chosen) {
        return [chosen](QDialog& shown) {
            *chosen = dynamic_cast<CExportFormat&>(shown).Chosen();
            return static_cast<int>(QDialog::Rejected);
        };
    };
    DatabaseFormat first = DatabaseFormat::kText;
    opened.platform.AnswerDialog(chosenNow(&first));
    opened.dialog->exportButton->click();
    EXPECT_EQ(first, DatabaseFormat::kCsv);

    opened.platform.AnswerDialog(ChooseFormat(DatabaseFormat::kBitwardenCsv));
    opened.platform.AnswerSaveFile(std::nullopt);
    opened.dialog->exportButton->click();

    DatabaseFormat later = DatabaseFormat::kText;
    opened.platform.AnswerDialog(chosenNow(&later));
    opened.dialog->exportButton->click();
    EXPECT_EQ(later, DatabaseFormat::kBitwardenCsv);
    // Only the middle export reached the file chooser, since the two rejected format choices asked
    // for no file.
    EXPECT_EQ(opened.platform.saveDialogs.size(), 1u) << "a cancelled choice asks for no file";
    EXPECT_EQ(test::FilesIn(opened.directory.Path()), std::vector<std::string>{});
}

TEST(DatabaseDialog, ImportAppendsTheRecordsOfEachLayoutAndSaysHowMany) {
    struct Case {
        const char* name;
        std::string text;
        Database expected;
        QString message;
    };
    const Database one = {{"solo", "l", "p", "c"}};
    // Each layout is read back and appended after the existing "kept" record. The message counts
    // the records read, singular for one and plural for zero.
    const std::vector<Case> cases = {
        {"csv", ExportDatabase(AwkwardRecords(), DatabaseFormat::kCsv), AwkwardRecords(),
         "2 records were read."},
        {"keepassxc", ExportDatabase(AwkwardRecords(), DatabaseFormat::kKeePassXcCsv),
         AwkwardRecords(), "2 records were read."},
        {"bitwarden", ExportDatabase(AwkwardRecords(), DatabaseFormat::kBitwardenCsv),
         AwkwardRecords(), "2 records were read."},
        {"keepass xml", ExportDatabase(AwkwardRecords(), DatabaseFormat::kKeePassXml),
         AwkwardRecords(), "2 records were read."},
        {"bitwarden json", ExportDatabase(AwkwardRecords(), DatabaseFormat::kBitwardenJson),
         AwkwardRecords(), "2 records were read."},
        {"one record", ExportDatabase(one, DatabaseFormat::kCsv), one, "1 record was read."},
        {"a header alone", "url,login,password,comment\r\n", {}, "0 records were read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened(WithUrls({"kept"}));
        const std::filesystem::path file = opened.directory.Path() / "in.csv";
        // Every case writes in.csv, including the XML and JSON exports, so the layout must be
        // recognised from the content and not from the suffix.
        test::WriteRaw(file, c.text);
        opened.platform.AnswerOpenFile(Path(file));
        opened.platform.AnswerMessage(MessageAnswer::kOk);
        opened.dialog->importButton->click();

        Database expected = WithUrls({"kept"});
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(opened.database, expected);
        EXPECT_EQ(Column(*opened.dialog->table, 0), ShownTexts(Urls(expected)));
        EXPECT_EQ(opened.platform.MessageTexts(), std::vector<QString>{c.message});
        EXPECT_EQ(opened.platform.messages[0].caption, QStringLiteral("Import"));
        // The open-file filter lists the three importable extensions, then All files.
        EXPECT_EQ(opened.platform.openDialogs,
                  std::vector<QString>{QStringLiteral("CSV, KeePass XML or Bitwarden JSON files "
                                                      "(*.csv *.xml *.json);;All files (*)")});
        // The imported records are the window's own: OK writes them.
        opened.dialog->okButton->click();
        // Reading the file back proves that OK saved the imported records together with the
        // existing one.
        EXPECT_EQ(LoadDatabase(opened.File(), StoreKey(), opened.reporter).value, expected);
    }
}

TEST(DatabaseDialog, ImportIntoAnEmptyWindowEnablesEdit) {
    Opened opened({});
    EXPECT_FALSE(opened.dialog->editButton->isEnabled());
    const std::filesystem::path file = opened.directory.Path() / "in.csv";
    // One data line under the header gives the empty window its first record, which turns Edit on.
    test::WriteRaw(file, "url,login,password,comment\r\nx,y,z,w\r\n");
    opened.platform.AnswerOpenFile(Path(file));
    opened.platform.AnswerMessage(MessageAnswer::kOk);
    opened.dialog->importButton->click();
    EXPECT_EQ(opened.database, (Database{{"x", "y", "z", "w"}}));
    EXPECT_TRUE(opened.dialog->editButton->isEnabled());
}

TEST(DatabaseDialog, ImportRefusesWhatItCannotReadAndChangesNothing) {
    struct Case {
        const char* name;
        // Makes the chosen file.
        std::function<void(const std::filesystem::path&)> make;
        // What the message says after the file's name.
        QString expected;
    };
    const std::string header = "url,login,password,comment\r\n";
    // Bad content is reported with a line number. File-system problems are reported with the
    // system's text or the dialog's own words. A file one byte over kMaxImportBytes is refused by
    // its size.
    const std::vector<Case> cases = {
        {"an unknown header",
         [](const std::filesystem::path& file) { test::WriteRaw(file, "name,secret\r\nx,y\r\n"); },
         "line 1: an unknown header"},
        {"a quote never closed",
         [&header](const std::filesystem::path& file) {
             test::WriteRaw(file, header + "a,b,c,d\r\n\"e,f,g,h\r\n");
         },
         "line 3: a quoted field is not closed"},
        {"missing", [](const std::filesystem::path&) {}, "No such file or directory"},
        {"a directory",
         [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "Is a directory"},
        {"a pipe",
         [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "not a regular file"},
        {"too large",
         [](const std::filesystem::path& file) {
             test::WriteRaw(file, "");
             std::filesystem::resize_file(file, kMaxImportBytes + 1);
         },
         "larger than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Opened opened(WithUrls({"a", "b"}));
        const std::filesystem::path file = opened.directory.Path() / "in.csv";
        c.make(file);
        opened.platform.AnswerOpenFile(Path(file));
        opened.platform.AnswerMessage(MessageAnswer::kOk);
        opened.dialog->importButton->click();
        ASSERT_EQ(opened.platform.messages.size(), 1u);
        const QString& text = opened.platform.messages[0].text;
        // Each message names the file and then the reason, with ": " between them. The records and
        // the rows stay exactly as before the import.
        EXPECT_TRUE(text.contains(Path(file) + QStringLiteral(": ") + c.expected))
            << text.toStdString();
        EXPECT_EQ(opened.platform.messages[0].icon, MessageIcon::kWarning);
        EXPECT_EQ(opened.database, WithUrls({"a", "b"}));
        EXPECT_EQ(opened.dialog->table->rowCount(), 2);
    }
    // Text beyond the code page: the file is read, but a database without a
    // master password cannot keep it.
    {
        Opened opened(WithUrls({"a", "b"}));
        const std::filesystem::path file = opened.directory.Path() / "in.csv";
        test::WriteRaw(file, header + "x,y,z,w\r\nshop,\u0141ukasz,p,\r\n");
        opened.platform.AnswerOpenFile(Path(file));
        opened.platform.AnswerMessage(MessageAnswer::kOk);
        opened.dialog->importButton->click();
        EXPECT_EQ(opened.platform.MessageTexts(),
                  std::vector<QString>{
                      QStringLiteral("Cannot import ") + Path(file) +
                      QStringLiteral(": line 3: the database cannot hold the character U+0141.\n"
                                     "Without a master password the database keeps Western "
                                     "European text only (Windows-1252). Protect the database "
                                     "with a master password (Protect...) to keep any text, then "
                                     "import again.\nThe database is unchanged.")});
        EXPECT_EQ(opened.database, WithUrls({"a", "b"}));
        EXPECT_EQ(opened.dialog->table->rowCount(), 2);
    }
    // A cancelled Open dialog reads nothing and says nothing.
    Opened opened(WithUrls({"a"}));
    // std::nullopt stands for the user cancelling the Open dialog.
    opened.platform.AnswerOpenFile(std::nullopt);
    opened.dialog->importButton->click();
    EXPECT_TRUE(opened.platform.messages.empty());
    EXPECT_EQ(opened.database, WithUrls({"a"}));
}

// Sorting reorders the records in memory, and Cancel keeps that order, but no database file is
// created.
TEST(DatabaseDialog, CancelWritesNothingButKeepsTheChanges) {
    Opened opened(WithUrls({"b", "a"}));
    emit opened.dialog->table->horizontalHeader()->sectionClicked(0);
    opened.dialog->cancelButton->click();
    EXPECT_EQ(opened.dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(std::filesystem::exists(opened.File()));
    EXPECT_EQ(Urls(opened.database), (std::vector<std::string>{"a", "b"}));
}

TEST(DatabaseDialog, PrintsTheRecordsOnOnePage) {
    // The second comment mixes a code-page letter with one beyond the code page, so the printed
    // text must carry both.
    Opened opened({{"e", "f", "g", "h"}, {"i", "j", "k", "caf\u00E9 \u0141ukasz"}});
    const std::filesystem::path pdf = opened.directory.Path() / "records.pdf";
    opened.platform.AnswerPrint(test::PrintInto(pdf));
    opened.dialog->printButton->click();
    const QString path = QString::fromStdString(pdf.string());
    const QString info = test::CommandOutput(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           1"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Kestrin generator"))) << info.toStdString();
    // The printer's font is proportional, so the padding blanks do not
    // survive as blanks in the extracted text; the lines and their order do.
    const QStringList lines =
        test::CommandOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"})
            .split(QLatin1Char('\n'));
    QStringList simplified;
    for (const QString& line : lines) {
        simplified.append(line.simplified());
    }
    // A blank line separates the records. Only the leading lines are compared, since pdftotext may
    // add more after them.
    const QStringList expected = {QStringLiteral("URL: e"),
                                  QStringLiteral("Login: f"),
                                  QStringLiteral("Password: g"),
                                  QStringLiteral("Comment: h"),
                                  QString(),
                                  QStringLiteral("URL: i"),
                                  QStringLiteral("Login: j"),
                                  QStringLiteral("Password: k"),
                                  QStringLiteral("Comment: caf\u00E9 \u0141ukasz")};
    EXPECT_EQ(simplified.mid(0, expected.size()), expected) << lines.join('|').toStdString();
}

TEST(DatabaseDialog, ColumnsShareTheTablesWidth) {
    struct Case {
        const char* name;
        int width;
        std::array<int, 4> expected;
    };
    // The expected widths add up to 596 for 600 and 608 for 613, so the columns leave part of the
    // width unused. These values pin how each share truncates.
    const std::vector<Case> cases = {
        {"even", 600, {159, 99, 99, 239}},
        {"divisions truncate", 613, {162, 101, 101, 244}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColumnWidths(c.width), c.expected);
    }
    Opened opened(WithUrls({"a"}));
    const QTableWidget& table = *opened.dialog->table;
    // The built table's columns must match ColumnWidths for the table's actual width.
    const std::array<int, 4> widths = ColumnWidths(table.width());
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(table.columnWidth(column), widths[static_cast<std::size_t>(column)]);
    }
}

TEST(DatabaseDialog, TheRowUnderThePointerIsHot) {
    Opened opened(WithUrls({"a", "b"}));
    QTableWidget& table = *opened.dialog->table;
    // Moves carry no pressed button. The hot row follows the pointer and shows the pointing-hand
    // cursor. Below the rows, HotRow is -1 and the cursor changes back.
    auto moveTo = [&table](QPoint position) {
        QMouseEvent move(QEvent::MouseMove, position, table.viewport()->mapToGlobal(position),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(table.viewport(), &move);
    };
    moveTo(RowCentre(table, 1));
    EXPECT_EQ(opened.dialog->HotRow(), 1);
    EXPECT_EQ(table.viewport()->cursor().shape(), Qt::PointingHandCursor);
    moveTo(QPoint(5, table.viewport()->height() - 2));
    EXPECT_EQ(opened.dialog->HotRow(), -1);
    EXPECT_NE(table.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST(DatabaseDialog, ToolTipsWrapAtAHundredPixels) {
    Opened opened({});
    const QFontMetrics metrics(QToolTip::font());
    // The tooltip's line breaks are where wrapping happened. Joined with blanks, it reads as the
    // unwrapped sentence, and each line must fit within 100 pixels of the tooltip font.
    const QString tip = opened.dialog->editButton->toolTip();
    EXPECT_EQ(QString(tip).replace(QLatin1Char('\n'), QLatin1Char(' ')),
              QStringLiteral("Edit selected item (mouse right-click)"));
    EXPECT_GT(tip.count(QLatin1Char('\n')), 0);
    for (const QString& line : tip.split(QLatin1Char('\n'))) {
        EXPECT_LE(metrics.horizontalAdvance(line), 100) << line.toStdString();
    }
    // A short tip such as "Add item" is not broken at all.
    EXPECT_EQ(opened.dialog->addButton->toolTip(), QStringLiteral("Add item"));
}

}  // namespace
}  // namespace parvolo::ui
