// The master password in the database window: protecting, opening, changing
// and removing it, through the scripted desktop and through the real one.
#include "ui/database_protection.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/database_exchange.h"
#include "store/files.h"
#include "tests/support/sample_records.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/new_password_answers.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"
#include "ui/database_dialog.h"
#include "ui/export_format_dialog.h"
#include "ui/main_window.h"
#include "ui/new_password_dialog.h"
#include "ui/qt_platform.h"
#include "ui/secret_clipboard.h"

namespace parvolo::ui {
namespace {

namespace fs = std::filesystem;
using test::FilesIn;
using test::RecordingReporter;
using test::ScriptedPlatform;
using test::TempDirectory;
using test::TypeNewPassword;
using test::Urls;
using test::WithUrls;

// The master password every protected DataDirectory uses; the wrong-password case types it with
// "!" added.
const std::string kMasterPassword = "open sesame";

// Maps each file name in `directory` to its bytes, with a placeholder for a file that cannot be
// read. Two snapshots compare equal only when no file was added, removed or changed.
std::map<std::string, std::string> Contents(const fs::path& directory) {
    std::map<std::string, std::string> contents;
    for (const std::string& name : FilesIn(directory)) {
        contents[name] = ReadWholeFile(directory / name).value_or("<unreadable>");
    }
    return contents;
}

// A data directory whose database holds `records`, protected by kMasterPassword
// when `protect` is set. Keys cost the least here, the protected file's
// cost included.
struct DataDirectory {
    // Saves `records` to the scrambled file through a loaded session. With `protect`, the same
    // session is then protected with a key made from kMasterPassword.
    explicit DataDirectory(const Database& records, bool protect) {
        DatabaseSession session;
        session.records = records;
        session.loaded = true;
        EXPECT_TRUE(Files().SaveDatabase(session).Ok());
        if (protect) {
            EXPECT_TRUE(Files().ProtectDatabase(session, Files().NewKey(kMasterPassword)).Ok());
        }
    }

    // A new DataFiles value on the same directory at each call, built with kCheapestKeyCost so
    // that making and checking keys stays fast.
    [[nodiscard]] DataFiles Files() const {
        return DataFiles(directory.Path(), StoreKey(), kCheapestKeyCost);
    }
    [[nodiscard]] fs::path Protected() const { return directory.Path() / kProtectedDatabaseFile; }
    [[nodiscard]] fs::path Scrambled() const { return directory.Path() / kDatabaseFile; }
    // The records of the protected file, opened with `password`.
    [[nodiscard]] std::optional<Database> Unlocked(const std::string& password) const {
        // Any status but kUnlocked gives nullopt, so a wrong password and a damaged file look the
        // same to callers.
        DatabaseSession session;
        if (Files().UnlockDatabase(session, password) != DataFiles::UnlockStatus::kUnlocked) {
            return std::nullopt;
        }
        return session.records;
    }

    TempDirectory directory;
};

// One run of the program with the database window open on a data directory.
struct ProgramRun {
    // `data` is built first because it is declared first; the parent is shown so the windows have
    // a visible owner.
    ProgramRun(const Database& records, bool protect) : data(records, protect) { parent.show(); }

    // Opens the database window as the Data button does; false when it does
    // not open.
    bool Open() {
        // OpenDatabaseSession fills `session`, asking for the master password through `platform`
        // when the database is protected; the window is built only when it succeeds.
        if (!OpenDatabaseSession(platform, &parent, session, data.Files(), reporter)) {
            return false;
        }
        // The window works on `session` and the files, and copies through `clipboard`.
        dialog =
            std::make_unique<CData>(platform, clipboard, session, data.Files(), reporter, &parent);
        dialog->show();
        return true;
    }

    // The user types the new master password twice and takes note of what
    // the window then says.
    void AnswerNewPassword(const std::string& password) {
        // The queued dialog answer types `password` into both boxes as a single attempt; the
        // queued message answer is for the note the window shows once the password is taken.
        platform.AnswerDialog([password](QDialog& shown) {
            return TypeNewPassword(shown, {{password, password}});
        });
        platform.AnswerMessage(MessageAnswer::kOk);
    }

    // Declared first so the directory and its files exist before the window. The window is
    // declared last, so it is destroyed before the session, clipboard and platform it uses.
    DataDirectory data;
    QWidget parent;
    ScriptedPlatform platform;
    // Declared after `platform`, which it is built on.
    SecretClipboard clipboard{platform};
    RecordingReporter reporter;
    DatabaseSession session;
    std::unique_ptr<CData> dialog;
};

// Which protection buttons the window offers.
std::vector<QString> ProtectionButtons(const CData& dialog) {
    // Collects, in a fixed order, the texts of those of the three protection buttons that are
    // visible relative to the dialog.
    std::vector<QString> shown;
    for (const QPushButton* button :
         {dialog.protectButton, dialog.changePasswordButton, dialog.removeProtectionButton}) {
        if (button->isVisibleTo(&dialog)) {
            shown.push_back(button->text());
        }
    }
    return shown;
}

// A run without protection offers only Protect. Protect asks for the new password twice in one
// window, and the next run must type the master password.
TEST(DatabaseProtection, ProtectThenTheNextRunAsksForThePassword) {
    const Database records = WithUrls({"alpha", "beta"});
    ProgramRun first(records, false);
    ASSERT_TRUE(first.Open());
    EXPECT_TRUE(first.platform.secretPrompts.empty()) << "no password without protection";
    EXPECT_EQ(ProtectionButtons(*first.dialog), std::vector<QString>{"Protect..."});

    first.AnswerNewPassword(kMasterPassword);
    first.dialog->protectButton->click();
    EXPECT_TRUE(first.platform.secretPrompts.empty()) << "both boxes are in one window";
    EXPECT_EQ(first.platform.dialogsShown, std::vector<QString>{"Protect"});
    // After Protect, only the lock and the protected file remain: the scrambled file is gone.
    EXPECT_EQ(FilesIn(first.data.directory.Path()),
              (std::vector<std::string>{"dbs.lock", "dbs.protected"}));
    ASSERT_EQ(first.platform.messages.size(), 1u);
    EXPECT_EQ(first.platform.messages[0].icon, MessageIcon::kInformation);
    // The note warns that earlier backups still hold the records.
    EXPECT_TRUE(first.platform.messages[0].text.contains(QStringLiteral("earlier backups")));
    EXPECT_EQ(ProtectionButtons(*first.dialog),
              (std::vector<QString>{"Change password...", "Remove protection..."}));
    // OK writes the records into the protected file, which kMasterPassword opens.
    first.dialog->okButton->click();
    EXPECT_EQ(first.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(first.data.Unlocked(kMasterPassword), records);

    // The next run: a wrong password first, then the right one.
    ProgramRun next(records, false);
    // The next run's directory gets the first run's protected file and no scrambled file.
    fs::remove(next.data.Scrambled());
    fs::copy_file(first.data.Protected(), next.data.Protected());
    const auto before = Contents(next.data.directory.Path());
    // Three answers, in order: a wrong password, Yes to trying again, then the right password.
    next.platform.AnswerSecret("open sesame!");
    next.platform.AnswerMessage(MessageAnswer::kYes);
    next.platform.AnswerSecret(kMasterPassword);
    ASSERT_TRUE(next.Open());
    ASSERT_EQ(next.platform.messages.size(), 1u);
    EXPECT_EQ(next.platform.messages[0].text,
              QStringLiteral("The protected database is damaged, or the password is wrong.\n"
                             "Try again?"));
    EXPECT_EQ(next.platform.messages[0].buttons, MessageButtons::kYesNo);
    // The first prompt is the one for the wrong password; the retry uses the same words.
    EXPECT_EQ(next.platform.secretPrompts[0].text,
              QStringLiteral("The database is protected. Master password:"));
    EXPECT_EQ(Urls(next.session.records), Urls(records));
    EXPECT_EQ(next.dialog->table->rowCount(), 2);
    EXPECT_EQ(Contents(next.data.directory.Path()), before) << "opening writes nothing";

    // Later openings in the same run ask nothing.
    next.dialog.reset();
    // The session is already unlocked, so no prompt is added to the two from the first opening.
    ASSERT_TRUE(next.Open());
    EXPECT_EQ(next.platform.secretPrompts.size(), 2u);
}

// Every way an opening can fail leaves the session unloaded and empty and the files as they were.
// Every message shown begins with kDamagedOrWrongPassword.
TEST(DatabaseProtection, AWindowThatIsNotOpenedChangesNothing) {
    struct Case {
        const char* name;
        // The scrambled file's bytes changed at this offset; none: left as it is.
        std::optional<std::size_t> damagedAt;
        std::vector<std::optional<std::string>> passwords;
        std::vector<MessageAnswer> answers;
    };
    // nullopt stands for Cancel at the password box, and the "wrong twice" case also tries an
    // empty password. With a damaged file the right password fails like a wrong one, twice over in
    // the last case.
    const Case cases[] = {
        {"cancelled at once", std::nullopt, {std::nullopt}, {}},
        {"wrong, then no more tries", std::nullopt, {"wrong"}, {MessageAnswer::kNo}},
        {"wrong twice, then cancelled",
         std::nullopt,
         {"wrong", "", std::nullopt},
         {MessageAnswer::kYes, MessageAnswer::kYes}},
        {"a changed header byte", 30, {kMasterPassword}, {MessageAnswer::kNo}},
        {"a changed ciphertext byte",
         kProtectedHeaderSize + 3,
         {kMasterPassword, kMasterPassword},
         {MessageAnswer::kYes, MessageAnswer::kNo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(WithUrls({"a"}), true);
        if (c.damagedAt) {
            std::string bytes = ReadWholeFile(run.data.Protected()).value();
            // XOR with 0x20 flips one bit of the byte at the offset, so the file keeps its size.
            bytes[*c.damagedAt] = static_cast<char>(bytes[*c.damagedAt] ^ 0x20);
            test::WriteRaw(run.data.Protected(), bytes);
        }
        const auto before = Contents(run.data.directory.Path());
        for (const auto& password : c.passwords) {
            run.platform.AnswerSecret(password);
        }
        for (const MessageAnswer answer : c.answers) {
            run.platform.AnswerMessage(answer);
        }
        // Open is false exactly when OpenDatabaseSession is, so the window is never built here.
        EXPECT_FALSE(run.Open());
        EXPECT_FALSE(run.session.loaded);
        EXPECT_TRUE(run.session.records.empty());
        EXPECT_EQ(Contents(run.data.directory.Path()), before);
        for (const QString& text : run.platform.MessageTexts()) {
            EXPECT_TRUE(text.startsWith(kDamagedOrWrongPassword)) << text.toStdString();
        }
    }
}

TEST(DatabaseProtection, ANewPasswordMustBeTypedTwiceTheSame) {
    using Attempts = std::vector<std::pair<std::string, std::string>>;
    // The new-password window takes a password only when the first box is not empty and both boxes
    // match. Each case runs twice: through Protect on an unprotected database and through Change
    // password on a protected one.
    struct Case {
        const char* name;
        Attempts typed;  // then Cancel, unless one was taken
        std::vector<QString> expectedMessages;
        // The password the database ends up protected with, if any.
        std::optional<std::string> taken;
    };
    const QString empty = QStringLiteral("The master password cannot be empty.");
    const QString differ =
        QStringLiteral("The two passwords differ: type the password again in the second box.");
    // An empty first box is reported even when the repeat holds text. After a slip, the next
    // attempt may use a different password, as "two" shows.
    const Case cases[] = {
        {"cancelled", {}, {}, std::nullopt},
        {"empty, then cancelled", {{"", ""}}, {empty}, std::nullopt},
        {"only the repeat typed", {{"", "one"}}, {empty}, std::nullopt},
        {"typed differently, then cancelled", {{"one", "One"}}, {differ}, std::nullopt},
        {"typed differently, then the same", {{"one", "One"}, {"one", "one"}}, {differ}, "one"},
        {"a slip in each box, then the same", {{"one", "One"}, {"two", "two"}}, {differ}, "two"},
        {"empty, then typed", {{"", ""}, {"three", "three"}}, {empty}, "three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool protect : {false, true}) {
            SCOPED_TRACE(protect ? "Change password" : "Protect");
            ProgramRun run(WithUrls({"a"}), protect);
            if (protect) {
                // A protected database asks for its password at opening.
                run.platform.AnswerSecret(kMasterPassword);
            }
            ASSERT_TRUE(run.Open());
            const auto before = Contents(run.data.directory.Path());
            // One OK for each slip message, then one more below for the note shown once a password
            // is taken.
            for (std::size_t i = 0; i < c.expectedMessages.size(); ++i) {
                run.platform.AnswerMessage(MessageAnswer::kOk);
            }
            // The window's own word once the password is taken.
            if (c.taken) {
                run.platform.AnswerMessage(MessageAnswer::kOk);
            }
            const Attempts typed = c.typed;
            // `typed` is captured by reference and lives until after the click that runs the
            // callback.
            run.platform.AnswerDialog(
                [&typed](QDialog& shown) { return TypeNewPassword(shown, typed); });
            (protect ? run.dialog->changePasswordButton : run.dialog->protectButton)->click();
            std::vector<QString> messages = run.platform.MessageTexts();
            // The last message is the window's note, so it is dropped before comparing with the
            // slip messages.
            if (c.taken) {
                ASSERT_FALSE(messages.empty());
                messages.pop_back();
            }
            EXPECT_EQ(messages, c.expectedMessages);
            for (const auto& message : run.platform.messages) {
                EXPECT_EQ(message.parent == run.dialog.get(),
                          message.text != empty && message.text != differ)
                    << "a slip is told over the password window";
            }
            // The database ends up protected when it already was, or when a password was taken.
            EXPECT_TRUE(run.session.Protected() == (protect || c.taken.has_value()));
            if (c.taken) {
                EXPECT_EQ(run.data.Unlocked(*c.taken), WithUrls({"a"}));
            } else {
                // When nothing was taken, no file changed.
                EXPECT_EQ(Contents(run.data.directory.Path()), before);
            }
        }
    }
}

// Both boxes hide what is typed, and the first one is marked as sensitive input; Show switches
// both boxes at once, each way.
TEST(DatabaseProtection, TheNewPasswordWindowHidesBothBoxesUntilAskedToShow) {
    QWidget parent;
    ScriptedPlatform platform;
    CNewPassword dialog(platform, QStringLiteral("Protect"), &parent);
    EXPECT_EQ(dialog.passwordEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.repeatEdit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(dialog.passwordEdit->inputMethodHints().testFlag(Qt::ImhSensitiveData));
    dialog.showBox->click();
    EXPECT_EQ(dialog.passwordEdit->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(dialog.repeatEdit->echoMode(), QLineEdit::Normal);
    dialog.showBox->click();
    EXPECT_EQ(dialog.passwordEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.repeatEdit->echoMode(), QLineEdit::Password);

    dialog.passwordEdit->setText(QString::fromUtf8("p\u00e4ss"));
    dialog.repeatEdit->setText(QString::fromUtf8("p\u00e4ss"));
    // TakePassword returns the text as UTF-8, with "ä" becoming C3 A4, and empties both boxes.
    const GuardedBytes taken = dialog.TakePassword();
    EXPECT_EQ(taken.View(), "p\xC3\xA4ss") << "UTF-8";
    EXPECT_TRUE(dialog.passwordEdit->text().isEmpty());
    EXPECT_TRUE(dialog.repeatEdit->text().isEmpty());
}

// The Protect note names the scrambled file, in the system's separators, only when such a file was
// there to remove.
TEST(DatabaseProtection, ProtectSpeaksOfRemovingTheScrambledFileOnlyWhenThereWasOne) {
    struct Case {
        const char* name;
        bool scrambledFile;
        QString said;
    };
    const Case cases[] = {
        {"a database that had been saved", true,
         QStringLiteral("The database is protected with the master password, and %1 is removed. "
                        "Copies of it in earlier backups still hold the records.")},
        {"a database whose file is gone", false,
         QStringLiteral("The database is protected with the master password.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run(WithUrls({"a"}), false);
        ASSERT_TRUE(run.Open());
        if (!c.scrambledFile) {
            // Another program removed the file, and the user chose to write
            // over that (or the samples could not be written at the start).
            fs::remove(run.data.Scrambled());
            // From here the session is based on a directory with no scrambled file, so the note
            // leaves the removal out.
            run.data.Files().BaseOnCurrentFile(run.session);
        }
        run.AnswerNewPassword(kMasterPassword);
        run.dialog->protectButton->click();
        ASSERT_EQ(run.platform.messages.size(), 1u);
        // %1 takes the file's path in native separators, so the first case matches on any
        // platform.
        EXPECT_EQ(run.platform.messages[0].text.toStdString(),
                  c.said
                      .arg(QDir::toNativeSeparators(
                          QString::fromStdString(run.data.Scrambled().string())))
                      .toStdString());
        // In both cases only the lock and the protected file are left.
        EXPECT_EQ(FilesIn(run.data.directory.Path()),
                  (std::vector<std::string>{"dbs.lock", "dbs.protected"}));
    }
}

// Changing the password keeps the records under the new password and stops the old one from
// working; removing protection writes the records back to the scrambled file.
TEST(DatabaseProtection, ChangeAndRemoveKeepTheRecords) {
    const Database records = WithUrls({"a", "b"});
    ProgramRun run(records, true);
    run.platform.AnswerSecret(kMasterPassword);
    ASSERT_TRUE(run.Open());

    run.AnswerNewPassword("second");
    run.dialog->changePasswordButton->click();
    EXPECT_EQ(run.platform.MessageTexts().back(),
              QStringLiteral("The master password is changed."));
    EXPECT_EQ(run.data.Unlocked(kMasterPassword), std::nullopt);
    EXPECT_EQ(run.data.Unlocked("second"), records);

    // The warning first: No keeps the protection.
    run.platform.AnswerMessage(MessageAnswer::kNo);
    // The warning says the records would then be scrambled only, with Yes and No buttons; No keeps
    // the protected file.
    run.dialog->removeProtectionButton->click();
    EXPECT_EQ(FilesIn(run.data.directory.Path()),
              (std::vector<std::string>{"dbs.lock", "dbs.protected"}));
    EXPECT_TRUE(run.platform.MessageTexts().back().contains(QStringLiteral("scrambled only")));
    EXPECT_EQ(run.platform.messages.back().buttons, MessageButtons::kYesNo);

    run.platform.AnswerMessage(MessageAnswer::kYes);
    run.dialog->removeProtectionButton->click();
    // After Yes, the scrambled file dbs.dat replaces the protected one, LoadDatabase reads the
    // same records, and the window offers Protect again.
    EXPECT_EQ(FilesIn(run.data.directory.Path()),
              (std::vector<std::string>{"dbs.dat", "dbs.lock"}));
    EXPECT_EQ(LoadDatabase(run.data.Scrambled(), StoreKey(), run.reporter).value, records);
    EXPECT_EQ(ProtectionButtons(*run.dialog), std::vector<QString>{"Protect..."});
    EXPECT_FALSE(run.session.Protected());
}

// What a protected database keeps: any text typed into Add and Edit or
// imported, there again at the next run's opening.
TEST(DatabaseProtection, AProtectedDatabaseKeepsAnyText) {
    // Characters the scrambled file cannot hold: Polish, Japanese, Cyrillic, Greek and an emoji
    // from outside the Basic Multilingual Plane.
    const QString polish = QStringLiteral("\u0141ukasz");
    const QString note = QStringLiteral("za\u017C\u00F3\u0142\u0107 \u65E5\u672C");
    ProgramRun run(WithUrls({"a"}), true);
    run.platform.AnswerSecret(kMasterPassword);
    ASSERT_TRUE(run.Open());
    run.platform.AnswerDialog([&](QDialog& shown) {
        auto& add = dynamic_cast<CAddItem&>(shown);
        test::TypeOver(*add.urlEdit, QStringLiteral("https://\u0142\u00F3d\u017A.example/"));
        test::TypeOver(*add.loginEdit, polish);
        test::TypeOver(*add.commentEdit, note);
        add.okButton->click();
        return add.result();
    });
    run.dialog->addButton->click();
    // Clearing first makes row 0 the only selected row, since Edit works on the first selected
    // row.
    run.dialog->table->clearSelection();
    run.dialog->table->selectRow(0);
    run.platform.AnswerDialog([&](QDialog& shown) {
        auto& edit = dynamic_cast<CEditItem&>(shown);
        test::TypeOver(*edit.passwordEdit, QStringLiteral("\u0411\u0443\u043A\u0432\u044B"));
        edit.okButton->click();
        return edit.result();
    });
    run.dialog->editButton->click();
    const fs::path file = run.data.directory.Path() / "more.csv";
    // A CSV file with a header line and one record, each line ending in CRLF.
    test::WriteRaw(file, "url,login,password,comment\r\n\u03A9.example,\u0416,p,\U0001F511\r\n");
    run.platform.AnswerOpenFile(QString::fromStdString(file.string()));
    // The OK answers the message that counts the records read.
    run.platform.AnswerMessage(MessageAnswer::kOk);
    run.dialog->importButton->click();
    EXPECT_EQ(run.platform.MessageTexts(), std::vector<QString>{"1 record was read."});
    run.dialog->okButton->click();
    EXPECT_EQ(run.dialog->result(), QDialog::Accepted);

    Database expected = WithUrls({"a"});
    expected[0].password = "\u0411\u0443\u043A\u0432\u044B";
    // Add left the password empty; the other fields hold the typed text as UTF-8.
    expected.push_back(
        {"https://\u0142\u00F3d\u017A.example/", polish.toStdString(), "", note.toStdString()});
    expected.push_back({"\u03A9.example", "\u0416", "p", "\U0001F511"});
    EXPECT_EQ(run.data.Unlocked(kMasterPassword), expected);

    // The next run's window shows them.
    DatabaseSession reopened;
    // A fresh session read from the file, not the one the window changed, proves the text came
    // back from disk.
    ASSERT_EQ(run.data.Files().UnlockDatabase(reopened, kMasterPassword),
              DataFiles::UnlockStatus::kUnlocked);
    CData shown(run.platform, run.clipboard, reopened, run.data.Files(), run.reporter);
    // Rows 1 and 2 are the added record and the imported one.
    EXPECT_EQ(shown.table->item(1, 1)->text(), polish);
    EXPECT_EQ(shown.table->item(1, 3)->text(), note);
    EXPECT_EQ(shown.table->item(2, 3)->text(), QStringLiteral("\U0001F511"));
}

// Removing the protection would lose what only the protected database keeps:
// refused before anything is asked, naming the character.
TEST(DatabaseProtection, RemovingProtectionRefusesToLoseTextBeyondTheCodePage) {
    // Removal is refused before any question is asked when a record holds a character the
    // scrambled file cannot keep.
    ProgramRun run(WithUrls({"a"}), true);
    run.platform.AnswerSecret(kMasterPassword);
    ASSERT_TRUE(run.Open());
    run.platform.AnswerDialog([](QDialog& shown) {
        auto& add = dynamic_cast<CAddItem&>(shown);
        test::TypeOver(*add.loginEdit, QStringLiteral("\u0141ukasz"));
        add.okButton->click();
        return add.result();
    });
    run.dialog->addButton->click();
    // OK saves the added record, so `before` holds the protected file with that record in it.
    run.dialog->okButton->click();
    const std::map<std::string, std::string> before = Contents(run.data.directory.Path());

    run.platform.AnswerMessage(MessageAnswer::kOk);
    run.dialog->removeProtectionButton->click();
    // The refusal names the first character that cannot be kept, Ł, with its code point, and
    // offers only OK.
    ASSERT_EQ(run.platform.messages.size(), 1u);
    EXPECT_EQ(run.platform.messages[0].text,
              QStringLiteral("The database holds \u0141 (U+0141), which only a database protected "
                             "with a master password keeps: without one it keeps Western European "
                             "text only (Windows-1252). Change or delete the records that hold "
                             "such characters first.\nNothing was changed."));
    EXPECT_EQ(run.platform.messages[0].buttons, MessageButtons::kOk);
    // Nothing on disk changed, and the window still offers Change and Remove.
    EXPECT_EQ(Contents(run.data.directory.Path()), before);
    EXPECT_TRUE(run.session.Protected());
    EXPECT_EQ(ProtectionButtons(*run.dialog),
              (std::vector<QString>{"Change password...", "Remove protection..."}));

    // Once the record is gone, the protection goes as ever.
    run.dialog->table->clearSelection();
    // Row 1 is the record added above; deleting it asks once, and that question is answered with
    // OK.
    run.dialog->table->selectRow(1);
    run.platform.AnswerMessage(MessageAnswer::kOk);
    run.dialog->deleteButton->click();
    // Yes answers the warning about keeping the records scrambled only.
    run.platform.AnswerMessage(MessageAnswer::kYes);
    run.dialog->removeProtectionButton->click();
    EXPECT_FALSE(run.session.Protected());
    EXPECT_EQ(LoadDatabase(run.data.Scrambled(), StoreKey(), run.reporter).value, WithUrls({"a"}));
}

// On a protected database, the first Save as text warns that passwords leave in clear text.
TEST(DatabaseProtection, TheFirstSaveAsTextSaysThePasswordsGoOutInClear) {
    ProgramRun run({{"e", "f", "g", "h"}}, true);
    run.platform.AnswerSecret(kMasterPassword);
    ASSERT_TRUE(run.Open());
    const fs::path text = run.data.directory.Path() / "records.txt";

    // Cancelled at the warning: no file is asked for.
    run.platform.AnswerMessage(MessageAnswer::kCancel);
    run.dialog->saveButton->click();
    EXPECT_TRUE(run.platform.saveDialogs.empty());
    // Cancelling at the warning does not count as having been told: the warning comes again next
    // time.
    ASSERT_EQ(run.platform.messages.size(), 1u);
    EXPECT_TRUE(run.platform.messages[0].text.contains(QStringLiteral("in clear text")));

    run.platform.AnswerMessage(MessageAnswer::kOk);
    run.platform.AnswerSaveFile(QString::fromStdString(text.string()));
    run.dialog->saveButton->click();
    // The written text is exactly BuildDatabaseText of the session's records.
    EXPECT_EQ(ReadWholeFile(text), BuildDatabaseText(run.session.records));

    // Said once a run.
    run.platform.AnswerSaveFile(std::nullopt);
    run.dialog->saveButton->click();
    // Two warnings, the cancelled one and the accepted one; once a warning is accepted, the third
    // Save shows none.
    EXPECT_EQ(run.platform.messages.size(), 2u);
}

TEST(DatabaseProtection, TheFirstExportSaysThePasswordsGoOutInClearOnceForSaveToo) {
    ProgramRun run({{"e", "f", "g", "h"}}, true);
    run.platform.AnswerSecret(kMasterPassword);
    ASSERT_TRUE(run.Open());
    const fs::path csv = run.data.directory.Path() / "records.csv";
    // Presses OK in the format window without changing its choice, which gives CSV, as the written
    // file shows.
    const auto chooseCsv = [](QDialog& shown) {
        auto& choice = dynamic_cast<CExportFormat&>(shown);
        choice.okButton->click();
        return choice.result();
    };

    // Cancelled at the warning: no file is asked for.
    run.platform.AnswerDialog(chooseCsv);
    run.platform.AnswerMessage(MessageAnswer::kCancel);
    run.dialog->exportButton->click();
    EXPECT_TRUE(run.platform.saveDialogs.empty());
    ASSERT_EQ(run.platform.messages.size(), 1u);
    EXPECT_EQ(run.platform.messages[0].text,
              QStringLiteral("Export writes every record, passwords included, in clear text to "
                             "the file you choose: the master password does not protect it."));

    run.platform.AnswerDialog(chooseCsv);
    run.platform.AnswerMessage(MessageAnswer::kOk);
    run.platform.AnswerSaveFile(QString::fromStdString(csv.string()));
    run.dialog->exportButton->click();
    EXPECT_EQ(ReadWholeFile(csv), ExportDatabase(run.session.records, DatabaseFormat::kCsv));

    // Said once a run, for Export and Save alike.
    run.platform.AnswerDialog(chooseCsv);
    run.platform.AnswerSaveFile(std::nullopt);
    run.dialog->exportButton->click();
    run.platform.AnswerSaveFile(std::nullopt);
    run.dialog->saveButton->click();
    // Again only two warnings: once a warning is accepted on Export, neither a later Export nor a
    // later Save warns again.
    EXPECT_EQ(run.platform.messages.size(), 2u);
}

// Two sessions are open on one protected file. The first window deletes "a" and saves; the second,
// still holding both records, must ask before saving over that.
TEST(DatabaseProtection, OkWritesTheProtectedFileAndAsksAboutAnotherWindowsSave) {
    ProgramRun first(WithUrls({"a", "b"}), true);
    first.platform.AnswerSecret(kMasterPassword);
    ASSERT_TRUE(first.Open());
    DatabaseSession other;
    ASSERT_EQ(first.data.Files().UnlockDatabase(other, kMasterPassword),
              DataFiles::UnlockStatus::kUnlocked);

    // Row 0 is "a", and the OK answers the delete question.
    first.dialog->table->selectRow(0);
    first.platform.AnswerMessage(MessageAnswer::kOk);
    first.dialog->deleteButton->click();
    first.dialog->okButton->click();
    EXPECT_EQ(first.dialog->result(), QDialog::Accepted);
    // Only the lock and the protected file remain, and the file now holds "b" alone.
    EXPECT_EQ(FilesIn(first.data.directory.Path()),
              (std::vector<std::string>{"dbs.lock", "dbs.protected"}));
    EXPECT_EQ(first.data.Unlocked(kMasterPassword), WithUrls({"b"}));

    // The other run's window is asked before it replaces that.
    ScriptedPlatform desktop;
    SecretClipboard clipboard(desktop);
    CData second(desktop, clipboard, other, first.data.Files(), first.reporter, &first.parent);
    second.show();
    // -1 is a result that neither accept nor reject gives, so it shows the window stayed open.
    second.setResult(-1);
    // No declines replacing the file that changed.
    desktop.AnswerMessage(MessageAnswer::kNo);
    second.okButton->click();
    EXPECT_EQ(second.result(), -1);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages[0].text.contains(QStringLiteral("dbs.protected has changed")));
    // The first window's save stands.
    EXPECT_EQ(first.data.Unlocked(kMasterPassword), WithUrls({"b"}));
}

// A window opened on the scrambled file must not write it once another session has protected the
// database.
TEST(DatabaseProtection, AWindowOnTheScrambledFileNeverWritesItOnceAnotherProtectedIt) {
    ProgramRun run(WithUrls({"a"}), false);
    ASSERT_TRUE(run.Open());
    // Another run protects the database meanwhile.
    DatabaseSession other;
    // The other session loads the scrambled file and then protects it.
    run.data.Files().LoadDatabase(other, run.reporter);
    ASSERT_TRUE(
        run.data.Files().ProtectDatabase(other, run.data.Files().NewKey(kMasterPassword)).Ok());
    const auto before = Contents(run.data.directory.Path());

    run.dialog->setResult(-1);
    // The single answer is for the message that refuses the save.
    run.platform.AnswerMessage(MessageAnswer::kOk);
    run.dialog->okButton->click();
    EXPECT_EQ(run.dialog->result(), -1) << "the window stays open with its records";
    ASSERT_EQ(run.platform.messages.size(), 1u);
    EXPECT_TRUE(run.platform.messages[0].text.startsWith(
        QStringLiteral("Another window has protected the database")));
    // Neither file changed.
    EXPECT_EQ(Contents(run.data.directory.Path()), before);
}

// The window program's own Data button.
TEST(DatabaseProtection, TheDataButtonAsksForThePasswordBeforeTheWindowOpens) {
    // The main window's Data button asks for the master password first; cancelling keeps the
    // database window shut.
    const Database records = WithUrls({"a", "b", "c"});
    const DataDirectory data(records, true);
    ScriptedPlatform platform;
    // The main window is built on the data directory, and its Data button opens the session.
    CKestrinDlg window(platform, data.directory.Path());
    const auto before = Contents(data.directory.Path());

    platform.AnswerSecret(std::nullopt);
    window.dataButton->click();
    EXPECT_TRUE(platform.dialogsShown.empty()) << "cancelled: the window does not open";

    platform.AnswerSecret(kMasterPassword);
    int rows = -1;
    // The dialog answer records how many rows the window shows and closes it with Reject.
    platform.AnswerDialog([&rows](QDialog& shown) {
        rows = dynamic_cast<CData&>(shown).table->rowCount();
        return int{QDialog::Rejected};
    });
    window.dataButton->click();
    EXPECT_EQ(rows, 3);
    // Each press of the button prompted once.
    EXPECT_EQ(platform.secretPrompts.size(), 2u);
    EXPECT_EQ(Contents(data.directory.Path()), before);
}

// Answers whatever modal window comes up, through the real event loop, with
// the next of `steps`; each step returns whether it dealt with the window.
class ModalAnswerer {
  public:
    // Every 20 ms the timer looks at the active modal window. The timer fires only while an event
    // loop runs, such as a modal dialog's own.
    explicit ModalAnswerer(std::vector<std::function<bool(QWidget&)>> steps)
        : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // Nothing happens when there is no modal window, when the window was already answered,
            // when no steps are left, or when the window is not yet visible.
            if (modal == nullptr || modal == last_ || next_ >= steps_.size() ||
                !modal->isVisible()) {
                return;
            }
            // A step returns false for a window it does not expect and is tried again at the next
            // tick. On true, the window is remembered, so the next step waits for a different one.
            if (steps_[next_](*modal)) {
                last_ = modal;
                ++next_;
            }
        });
        timer_.start(20);
    }

    // The number of steps that dealt with a window; tests compare it with the number of steps
    // given.
    [[nodiscard]] std::size_t Done() const { return next_; }

  private:
    std::vector<std::function<bool(QWidget&)>> steps_;
    std::size_t next_ = 0;
    // Compared by address only, never dereferenced.
    QWidget* last_ = nullptr;
    // Destroyed with the answerer, which stops the callback that captures `this`.
    QTimer timer_;
};

// Types into the password box of a real input dialog and presses OK.
std::function<bool(QWidget&)> TypePassword(const QString& password, bool* hidden = nullptr) {
    // Handles only a QInputDialog; any other window makes it return false, so the answerer waits.
    // When `hidden` is given, it records whether the box hides its text.
    return [password, hidden](QWidget& modal) {
        auto* input = qobject_cast<QInputDialog*>(&modal);
        if (input == nullptr) {
            return false;
        }
        auto* edit = input->findChild<QLineEdit*>();
        if (edit == nullptr) {
            return false;
        }
        if (hidden != nullptr) {
            *hidden = edit->echoMode() == QLineEdit::Password;
        }
        edit->setFocus();
        test::Type(*edit, password);
        // Return accepts the input dialog, which ends its modal run.
        test::Press(*edit, Qt::Key_Return);
        return true;
    };
}

// QtPlatform's AskSecret returns what was typed as UTF-8 bytes in a hidden box, and nothing when
// the box is rejected.
TEST(DatabaseProtection, TheRealDesktopAsksForThePasswordInABoxThatHidesIt) {
    QWidget parent;
    parent.show();
    QtPlatform platform;
    bool hidden = false;
    {
        // Started before AskSecret opens its box; the answerer lives until the end of the scope.
        const ModalAnswerer answerer(
            {TypePassword(QString::fromUtf8("p\u00e4ss w\u00f6rd"), &hidden)});
        const std::optional<GuardedBytes> typed =
            platform.AskSecret(&parent, kDatabaseCaption, QStringLiteral("Master password:"));
        ASSERT_TRUE(typed.has_value());
        EXPECT_EQ(typed->View(), "p\xC3\xA4ss w\xC3\xB6rd") << "UTF-8";
        EXPECT_TRUE(hidden);
    }
    {
        const ModalAnswerer answerer({[](QWidget& modal) {
            auto* input = qobject_cast<QInputDialog*>(&modal);
            if (input != nullptr) {
                // reject stands for the user pressing Cancel.
                input->reject();
            }
            return input != nullptr;
        }});
        EXPECT_FALSE(
            platform.AskSecret(&parent, kDatabaseCaption, QStringLiteral("Master password:")));
    }
}

// A wrong password, Yes to trying again, the right password, then OK in the database window, all
// done with real clicks and keys.
TEST(DatabaseProtection, TheWholeFlowRunsThroughTheRealEventLoop) {
    const Database records = WithUrls({"a", "b"});
    const DataDirectory data(records, true);
    QWidget parent;
    parent.show();
    QtPlatform platform;
    SecretClipboard clipboard(platform);
    RecordingReporter reporter;
    DatabaseSession session;
    int rowsShown = -1;
    const ModalAnswerer answerer({
        TypePassword(QStringLiteral("wrong")),
        [](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            // Only the damaged-or-wrong message box matches this step; any other box leaves it
            // waiting.
            if (box == nullptr || !box->text().startsWith(kDamagedOrWrongPassword)) {
                return false;
            }
            box->button(QMessageBox::Yes)->click();
            return true;
        },
        TypePassword(QString::fromStdString(kMasterPassword)),
        [&rowsShown](QWidget& modal) {
            auto* window = dynamic_cast<CData*>(&modal);
            if (window == nullptr) {
                return false;
            }
            rowsShown = window->table->rowCount();
            window->okButton->click();
            return true;
        },
    });
    // The answerer's timer answers OpenDatabaseSession's prompts and boxes while they are modal.
    ASSERT_TRUE(OpenDatabaseSession(platform, &parent, session, data.Files(), reporter));
    CData window(platform, clipboard, session, data.Files(), reporter, &parent);
    // RunModal runs the window until the fourth step clicks its OK.
    EXPECT_EQ(platform.RunModal(window), QDialog::Accepted);
    EXPECT_EQ(answerer.Done(), 4u);
    EXPECT_EQ(rowsShown, 2);
    // Opening and pressing OK left the protected records as they were.
    EXPECT_EQ(data.Unlocked(kMasterPassword), records);
}

// Protect on the real desktop: a slip in the repeat is told, the window
// asks again with the first box kept, and the second try protects.
TEST(DatabaseProtection, ProtectAsksAgainAfterASlipThroughTheRealEventLoop) {
    // The protected file opens with the password typed on the second try.
    const Database records = WithUrls({"a", "b"});
    const DataDirectory data(records, false);
    QWidget parent;
    parent.show();
    QtPlatform platform;
    SecretClipboard clipboard(platform);
    RecordingReporter reporter;
    DatabaseSession session;
    QStringList said;
    bool hidden = false;
    bool askedAgain = false;
    // Records the text of any message box, then presses its OK.
    const auto clickOk = [&said](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr) {
            return false;
        }
        said.append(box->text());
        box->button(QMessageBox::Ok)->click();
        return true;
    };
    const ModalAnswerer answerer({
        [](QWidget& modal) {
            auto* window = dynamic_cast<CData*>(&modal);
            if (window == nullptr) {
                return false;
            }
            // Deferred so this step returns, and the answerer moves on to the next step, before
            // Protect's own modal window starts.
            QTimer::singleShot(0, window->protectButton, &QPushButton::click);
            return true;
        },
        [&hidden](QWidget& modal) {
            auto* dialog = dynamic_cast<CNewPassword*>(&modal);
            if (dialog == nullptr) {
                return false;
            }
            // Both boxes must hide their text when the window opens.
            hidden = dialog->passwordEdit->echoMode() == QLineEdit::Password &&
                     dialog->repeatEdit->echoMode() == QLineEdit::Password;
            // Typed where the window puts the caret, then Tab to the repeat.
            if (dialog->focusWidget() != dialog->passwordEdit) {
                ADD_FAILURE() << "the caret is not in the password box";
                dialog->passwordEdit->setFocus();
            }
            test::Type(*dialog->focusWidget(), QStringLiteral("secret"));
            test::Press(*dialog->focusWidget(), Qt::Key_Tab);
            // "secert" in the repeat box is the slip.
            test::Type(*dialog->focusWidget(), QStringLiteral("secert"));
            // Enter once this step has returned: OK opens its own boxes.
            QTimer::singleShot(0, dialog->focusWidget(),
                               [dialog] { test::Press(*dialog->focusWidget(), Qt::Key_Return); });
            return true;
        },
        clickOk,
        [&askedAgain](QWidget& modal) {
            auto* dialog = dynamic_cast<CNewPassword*>(&modal);
            if (dialog == nullptr) {
                return false;
            }
            // After the slip, the window keeps the first box, empties the repeat and puts the
            // caret there.
            askedAgain = dialog->passwordEdit->text() == QStringLiteral("secret") &&
                         dialog->repeatEdit->text().isEmpty() &&
                         dialog->focusWidget() == dialog->repeatEdit;
            // Show is pressed before typing; the password still comes through unchanged.
            dialog->showBox->click();
            dialog->repeatEdit->setFocus();
            test::Type(*dialog->repeatEdit, QStringLiteral("secret"));
            QTimer::singleShot(0, dialog->repeatEdit,
                               [dialog] { test::Press(*dialog->repeatEdit, Qt::Key_Return); });
            return true;
        },
        clickOk,
        [](QWidget& modal) {
            auto* window = dynamic_cast<CData*>(&modal);
            if (window == nullptr) {
                return false;
            }
            window->okButton->click();
            return true;
        },
    });
    ASSERT_TRUE(OpenDatabaseSession(platform, &parent, session, data.Files(), reporter));
    CData window(platform, clipboard, session, data.Files(), reporter, &parent);
    EXPECT_EQ(platform.RunModal(window), QDialog::Accepted);
    // All six steps ran, in order.
    EXPECT_EQ(answerer.Done(), 6u);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(askedAgain);
    // The slip message comes first, then the note that the database is protected.
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("The two passwords differ")));
    EXPECT_TRUE(said[1].startsWith(QStringLiteral("The database is protected")));
    // The protected file opens with the password typed on the second try.
    EXPECT_EQ(data.Unlocked("secret"), records);
}

// Export through real dialogs: the master password, the Export button, the format window set to
// the KeePassXC CSV choice, the clear-text warning, a Qt file dialog, and finally OK.
TEST(DatabaseProtection, ExportRunsThroughTheRealEventLoop) {
    const Database records = WithUrls({"a", "b"});
    const DataDirectory data(records, true);
    // The file name holds a blank, typed into the file dialog as it is.
    const fs::path target = data.directory.Path() / "for keepassxc.csv";
    QWidget parent;
    parent.show();
    QtPlatform platform;
    SecretClipboard clipboard(platform);
    RecordingReporter reporter;
    DatabaseSession session;
    QString warning;
    QString filter;
    const ModalAnswerer answerer({
        TypePassword(QString::fromStdString(kMasterPassword)),
        [](QWidget& modal) {
            auto* window = dynamic_cast<CData*>(&modal);
            if (window == nullptr) {
                return false;
            }
            // Export opens its own modal dialogs, answered by the steps below.
            QTimer::singleShot(0, window->exportButton, &QPushButton::click);
            return true;
        },
        [](QWidget& modal) {
            auto* choice = dynamic_cast<CExportFormat*>(&modal);
            if (choice == nullptr) {
                return false;
            }
            // The choice is found by its object name, "keepassxc-csv".
            choice->findChild<QRadioButton*>(QStringLiteral("keepassxc-csv"))->click();
            choice->okButton->click();
            return true;
        },
        [&warning](QWidget& modal) {
            // Keeps the warning text for the check after the run.
            auto* box = qobject_cast<QMessageBox*>(&modal);
            if (box == nullptr) {
                return false;
            }
            warning = box->text();
            box->button(QMessageBox::Ok)->click();
            return true;
        },
        [&target, &filter](QWidget& modal) {
            auto* files = qobject_cast<QFileDialog*>(&modal);
            if (files == nullptr) {
                return false;
            }
            // The name box exists only in Qt's own file dialog; without it this step keeps
            // returning false.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (name == nullptr) {
                return false;
            }
            // The filter shown follows the chosen format.
            filter = files->selectedNameFilter();
            // Typed as the user types it (selectFile leaves a focused box alone).
            const QString path = QString::fromStdString(target.string());
            name->setText(path);
            // selectedFiles reads the name box, so the typed path is what accept receives.
            EXPECT_EQ(files->selectedFiles(), QStringList{path});
            // As the Save button does: QFileDialog's own accept checks the name.
            static_cast<QDialog*>(files)->accept();
            return true;
        },
        [](QWidget& modal) {
            auto* window = dynamic_cast<CData*>(&modal);
            if (window == nullptr) {
                return false;
            }
            window->okButton->click();
            return true;
        },
    });
    ASSERT_TRUE(OpenDatabaseSession(platform, &parent, session, data.Files(), reporter));
    CData window(platform, clipboard, session, data.Files(), reporter, &parent);
    EXPECT_EQ(platform.RunModal(window), QDialog::Accepted);
    EXPECT_EQ(answerer.Done(), 6u);
    EXPECT_TRUE(warning.startsWith(QStringLiteral("Export writes every record")))
        << warning.toStdString();
    EXPECT_EQ(filter, QStringLiteral("CSV for KeePassXC (*.csv)"));
    // The written file matches ExportDatabase's KeePassXC CSV for the same records.
    EXPECT_EQ(ReadWholeFile(target), ExportDatabase(records, DatabaseFormat::kKeePassXcCsv));
}

}  // namespace
}  // namespace parvolo::ui
