/*
 * Tests the CSave dialog and WriteTextFile. CSave turns a text of CR LF lines into the bytes to
 * save, joining the lines with a separator picked from a fixed list or typed into the editable
 * box. WriteTextFile asks the platform for a path and writes bytes there. Small UserAction lambdas
 * play the user on a dialog and can be chained with Then, so one table drives all the join cases.
 * The file tests run against a ScriptedPlatform that answers each Save As question in turn and
 * records what was shown. They use a temporary directory to check the contents, the permission
 * bits, and that nothing is left behind when a write fails.
 */
#include "ui/save_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_directory.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"
#include "ui/main_window.h"
#include "ui/platform.h"
#include "ui/text_codec.h"
#include "ui/text_file.h"

namespace parvolo::ui {
namespace {

using UserAction = std::function<void(CSave&)>;

// Sends a real press and release pair, so the deletion goes through the widget's own key handling
// and the signals it emits, as a user's key would, instead of setting the text directly.
void Backspace(QWidget& widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
}

// The user types `text` over whatever the box's field holds.
UserAction TypeSeparator(const QString& text) {
    // Captures `text` by value, so the action stays usable after the case table's temporaries are
    // gone.
    return [text](CSave& dialog) { test::TypeOver(*dialog.separatorBox->lineEdit(), text); };
}

// Picks an entry by its index: 0 is Enter, 1 is Space and 18 is the CSV entry, in the order that
// OffersTheSeparatorsInOrder checks.
UserAction ChooseEntry(int entry) {
    return [entry](CSave& dialog) { test::Choose(*dialog.separatorBox, entry); };
}

// Runs both actions on the same dialog in order, so a case can check that the later of two user
// actions decides the separator.
UserAction Then(UserAction first, UserAction second) {
    return [first, second](CSave& dialog) {
        first(dialog);
        second(dialog);
    };
}

// Reads in binary mode so CR LF pairs and bytes above 127 come back unchanged; a file that cannot
// be opened yields an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary mode writes the bytes as given, and opening for output truncates an existing file.
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Used to hand paths to the scripted Save As answers and to look for them in message texts.
QString PathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The preview shows the CR LF lines with plain newlines. The box starts on entry 0 and is
// editable, but it never adds typed text as an entry or completes it. OK is the default button.
TEST(SaveDialog, OpensOnTheTextAsItIs) {
    CSave dialog("a\r\nb\r\n");
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save info"));
    EXPECT_TRUE(dialog.preview->isReadOnly());
    EXPECT_EQ(dialog.preview->toPlainText(), QStringLiteral("a\nb\n"));
    EXPECT_EQ(dialog.separatorBox->currentIndex(), 0);
    EXPECT_TRUE(dialog.separatorBox->isEditable());
    EXPECT_EQ(dialog.separatorBox->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(dialog.separatorBox->completer(), nullptr);
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.cancelButton->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(dialog.okButton->isDefault());
}

// The entries are compared as exact strings. The character entries carry a leading blank, yet the
// join cases show that the blank does not reach the output (entry 2 gives ';').
TEST(SaveDialog, OffersTheSeparatorsInOrder) {
    CSave dialog("");
    std::vector<QString> entries;
    for (int entry = 0; entry < dialog.separatorBox->count(); ++entry) {
        entries.push_back(dialog.separatorBox->itemText(entry));
    }
    const std::vector<QString> expected = {
        "Enter",
        "Space",
        " ;",
        " ,",
        " -",
        " +",
        " :",
        " .",
        " *",
        " |",
        " /",
        " &",
        " !",
        " @",
        " #",
        " $",
        " %",
        " ^",
        "CSV, a column \"password\"",
    };
    EXPECT_EQ(entries, expected);
}

// Each case builds a fresh dialog from `source` and plays `act` if there is one. It then checks
// the bytes, the preview (the same bytes as ToDisplay renders them), and whether the CSV form was
// chosen, judged here by its header line.
TEST(SaveDialog, JoinsTheLinesWithTheChosenSeparator) {
    struct Case {
        const char* name;
        std::string source;
        UserAction act;  // none: the user chooses nothing
        std::string expected;
    };
    // Worked examples: Space turns "a\r\nb\r\n" into "a b ", with each line followed by the
    // separator. Enter drops an unended last line. A typed and then deleted "x" leaves an empty
    // separator, giving "ab". CSV puts a "password" header first and quotes a line holding a comma
    // or a quote, doubling the quotes inside. A typed euro sign becomes the one byte the case
    // expects.
    const std::vector<Case> cases = {
        {"nothing chosen", "a\r\nb\r\n", nullptr, "a\r\nb\r\n"},
        {"nothing chosen, last line unended", "a\r\nb", nullptr, "a\r\nb"},
        {"Enter", "a\r\nb\r\n", ChooseEntry(0), "a\r\nb\r\n"},
        {"Enter drops an unended last line", "a\r\nb", ChooseEntry(0), "a\r\n"},
        {"Space", "a\r\nb\r\n", ChooseEntry(1), "a b "},
        {"the first character", "a\r\nb\r\n", ChooseEntry(2), "a;b;"},
        {"the last character", "a\r\nb\r\n", ChooseEntry(17), "a^b^"},
        {"typed", "a\r\nb\r\n", TypeSeparator("--"), "a--b--"},
        {"typed with blanks", "a\r\nb\r\n", TypeSeparator(" , "), "a , b , "},
        {"typed above 127", "a\r\nb\r\n", TypeSeparator(QStringLiteral(u"\u20ac")),
         "a\x80"
         "b\x80"},
        {"typed, then deleted", "a\r\nb\r\n",
         Then(TypeSeparator("x"),
              [](CSave& dialog) { Backspace(*dialog.separatorBox->lineEdit()); }),
         "ab"},
        {"typed after choosing", "a\r\nb\r\n", Then(ChooseEntry(2), TypeSeparator("+")), "a+b+"},
        {"chosen after typing", "a\r\nb\r\n", Then(TypeSeparator("+"), ChooseEntry(1)), "a b "},
        {"no lines", "", ChooseEntry(2), ""},
        {"CSV", "a\r\nb,\"c\"\r\n", ChooseEntry(18), "password\r\na\r\n\"b,\"\"c\"\"\"\r\n"},
        {"CSV of no lines", "", ChooseEntry(18), "password\r\n"},
        {"typed after CSV", "a\r\nb\r\n", Then(ChooseEntry(18), TypeSeparator("+")), "a+b+"},
    };
    for (const Case& c : cases) {
        // Each failure is tagged with its case name, because all the cases share one loop.
        SCOPED_TRACE(c.name);
        CSave dialog(c.source);
        if (c.act) {
            c.act(dialog);
        }
        EXPECT_EQ(dialog.Result(), c.expected);
        EXPECT_EQ(dialog.preview->toPlainText(), ToDisplay(c.expected));
        EXPECT_EQ(dialog.IsCsv(), c.expected.starts_with("password\r\n"));
    }
}

// Typed text that equals or begins an entry's text must stay as typed, and nothing may complete
// it. Enter in the field accepts the dialog. The typed characters become the separator, so " ;"
// gives "a ;b ;" rather than entry 2's "a;b;".
TEST(SaveDialog, EnterKeepsATypedSeparatorThatLooksLikeAnEntry) {
    struct Case {
        const char* name;
        QString typed;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"blank and semicolon", " ;", "a ;b ;"},
        {"blank and dash", " -", "a -b -"},
        {"the name of an entry", "Space", "aSpacebSpace"},
        {"the start of an entry", "Sp", "aSpbSp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSave dialog("a\r\nb\r\n");
        // The dialog is shown and the field focused, so the Return key goes where a user's would.
        dialog.show();
        QLineEdit& field = *dialog.separatorBox->lineEdit();
        field.setFocus();
        test::TypeOver(field, c.typed);
        EXPECT_EQ(field.text(), c.typed) << "nothing completed";
        test::Press(field, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << "Enter presses OK";
        EXPECT_EQ(dialog.Result(), c.expected);
    }
}

// A pointer to member lets one loop click either button. The result is first set to -1, so the
// check sees the value the click set and not a starting value.
TEST(SaveDialog, OkAcceptsAndCancelRejects) {
    struct Case {
        const char* name;
        QPushButton* CSave::*button;
        int expected;
    };
    const std::vector<Case> cases = {
        {"OK", &CSave::okButton, QDialog::Accepted},
        {"Cancel", &CSave::cancelButton, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSave dialog("a\r\n");
        dialog.setResult(-1);
        (dialog.*c.button)->click();
        EXPECT_EQ(dialog.result(), c.expected);
    }
}

// The file is first filled with 100 'z' bytes, so a write that did not truncate would leave a tail
// behind. Bytes above 127 and CR LF must come out as they went in. The Save As dialog is asked for
// the txt suffix and the text filter, and no message is shown.
TEST(WriteTextFile, WritesTheBytesUnchanged) {
    const test::TempDirectory directory;
    const std::filesystem::path path = directory.Path() / "list.txt";
    // Over an existing, longer file: nothing of it may stay.
    WriteFile(path, std::string(100, 'z'));
    const std::string bytes = "\x80\xe9\xff\r\nab\r\n";
    test::ScriptedPlatform platform;
    platform.AnswerSaveFile(PathText(path));

    EXPECT_TRUE(WriteTextFile(platform, nullptr, bytes));

    EXPECT_EQ(ReadFile(path), bytes);
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_EQ(platform.saveDialogs[0].first, QStringLiteral("txt"));
    EXPECT_EQ(platform.saveDialogs[0].second, QStringLiteral("Text files (*.txt);;All files (*)"));
    EXPECT_TRUE(platform.messages.empty());
}

// The permission bits of a file.
unsigned Mode(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777U;
}

// The umask is 0 around the two writes, so the 0600 on the new file must come from WriteTextFile
// itself. The old umask is restored before the checks. The existing file was set to 0644 and must
// keep that mode while its contents are replaced.
TEST(WriteTextFile, ANewFileIsTheOwnersAloneAndAnExistingOneKeepsItsMode) {
    const test::TempDirectory directory;
    const std::filesystem::path fresh = directory.Path() / "new.txt";
    const std::filesystem::path shared = directory.Path() / "shared.txt";
    WriteFile(shared, "old\r\n");
    ASSERT_EQ(::chmod(shared.c_str(), 0644), 0);
    // Whatever the user's umask lets through.
    const mode_t umaskBefore = ::umask(0);
    test::ScriptedPlatform platform;
    platform.AnswerSaveFile(PathText(fresh));
    platform.AnswerSaveFile(PathText(shared));
    EXPECT_TRUE(WriteTextFile(platform, nullptr, "pw\r\n"));
    EXPECT_TRUE(WriteTextFile(platform, nullptr, "pw\r\n"));
    ::umask(umaskBefore);
    EXPECT_EQ(Mode(fresh), 0600U);
    EXPECT_EQ(Mode(shared), 0644U);
    EXPECT_EQ(ReadFile(shared), "pw\r\n");
}

// Goes through the main window. The scripted answer accepts the modal dialog that the Save button
// opens, and the Save As answer supplies the path. The file must hold exactly the window's output
// text and be readable by its owner alone.
TEST(WriteTextFile, TheListSavedFromTheWindowIsTheOwnersAlone) {
    const test::TempDirectory directory;
    const std::filesystem::path file = directory.Path() / "list.txt";
    test::ScriptedPlatform platform;
    CKestrinDlg window(platform, directory.Path() / "data");
    platform.AnswerDialog([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    platform.AnswerSaveFile(PathText(file));
    window.saveButton->click();
    EXPECT_EQ(ReadFile(file), window.OutputText());
    EXPECT_EQ(Mode(file), 0600U);
}

// An answer of nullopt is a cancelled Save As: the call returns false, creates nothing in the
// directory and shows no message.
TEST(WriteTextFile, CancelWritesNothing) {
    const test::TempDirectory directory;
    test::ScriptedPlatform platform;
    platform.AnswerSaveFile(std::nullopt);

    EXPECT_FALSE(WriteTextFile(platform, nullptr, "a\r\n"));

    EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
    EXPECT_TRUE(platform.messages.empty());
}

// Each case targets a path that cannot be written as a file: one under a missing directory, or one
// that is itself a directory. The single error message must appear over the given window, name the
// path, use the program's name as caption and offer OK alone. The file kept elsewhere must stay
// untouched.
TEST(WriteTextFile, TellsWhyAFileCannotBeSaved) {
    struct Case {
        const char* name;
        // Where the user chooses to save, under the test's directory.
        std::filesystem::path target;
    };
    const std::vector<Case> cases = {
        {"directory missing", "missing/list.txt"},
        {"a directory", "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDirectory directory;
        std::filesystem::create_directory(directory.Path() / "folder");
        const std::filesystem::path kept = directory.Path() / "folder" / "kept.txt";
        WriteFile(kept, "old\r\n");
        const std::filesystem::path path = directory.Path() / c.target;
        test::ScriptedPlatform platform;
        platform.AnswerSaveFile(PathText(path));
        platform.AnswerMessage(MessageAnswer::kOk);

        QWidget window;
        EXPECT_FALSE(WriteTextFile(platform, &window, "new\r\n"));

        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].parent, &window);
        EXPECT_TRUE(platform.messages[0].text.contains(PathText(path)))
            << platform.messages[0].text.toStdString();
        EXPECT_EQ(platform.messages[0].caption, kProgramName);
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::kError);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::kOk);
        EXPECT_EQ(ReadFile(kept), "old\r\n");
        // Nothing half-written is left behind.
        std::vector<std::filesystem::path> left;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory.Path())) {
            left.push_back(entry.path());
        }
        // Only two entries may remain, "folder" and its kept.txt; any temporary or partial file
        // would raise the count.
        EXPECT_EQ(left.size(), 2u);
    }
}

}  // namespace
}  // namespace parvolo::ui
