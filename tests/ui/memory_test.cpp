/*
 * Tests what the main window CKestrinDlg writes to its data directory and what it restores from
 * it. Each test builds the window on a fresh TempDirectory with a ScriptedPlatform, which records
 * every message and plays back queued answers. The test then drives controls, closes or rejects
 * the window, and either inspects the files or builds a second window on the same directory to see
 * what came back. Construction alone writes four data files, and close adds the font and the
 * program's settings. A test must queue an answer before the call that shows the message or dialog
 * it answers. Damaged, unwritable and leftover files are checked for the message they give and the
 * defaults they leave.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <filesystem>
#include <fstream>

#include "cli/cli.h"
#include "core/text_list.h"
#include "settings/window_run.h"
#include "store/files.h"
#include "store/info_store.h"
#include "store/seed_store.h"
#include "store/template_store.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/page_controls.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"
#include "ui/main_window.h"
#include "ui/mask1_page.h"
#include "ui/mask2_page.h"
#include "ui/number_page.h"
#include "ui/password_page.h"
#include "ui/properties_window.h"
#include "ui/seed_dialog.h"
#include "ui/text_codec.h"
#include "ui/up_down_box.h"

namespace parvolo::ui {
namespace {

namespace fs = std::filesystem;
using test::FilesIn;
using test::ScriptedPlatform;
using test::TempDirectory;

// The window lives in its own block, so it is destroyed before the second listing, and that
// listing sees everything written by the close and by destruction.
TEST(Memory, FirstStartWritesFourFilesAndCloseTheFifthWithTheProgramsSettings) {
    const TempDirectory data;
    {
        ScriptedPlatform platform;
        CKestrinDlg dialog(platform, data.Path());
        // Right after construction, and before any close, the directory holds exactly these four
        // files. font.dat and parvolo.conf appear only after the close.
        EXPECT_EQ(FilesIn(data.Path()),
                  (std::vector<std::string>{"curset.dat", "info.dat", "seed.dat", "template.dat"}));
        test::RecordingReporter reporter;
        // The seed file is read back through the store's own loader, which reports problems to the
        // recording reporter. The default list written at a first start holds five seeds.
        const LoadResult<SeedList> seeds = LoadSeeds(data.Path() / "seed.dat", reporter);
        ASSERT_TRUE(seeds.Ok());
        EXPECT_EQ(seeds.value.size(), 5u);
        dialog.close();
    }
    // The window's size goes to the program's own settings file.
    EXPECT_EQ(FilesIn(data.Path()),
              (std::vector<std::string>{"curset.dat", "font.dat", "info.dat", "parvolo.conf",
                                        "seed.dat", "template.dat"}));
}

TEST(Memory, EscapeEndsWithoutWritingAnything) {
    const TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg dialog(platform, data.Path());
    // The whole file is captured as it was at construction, so any rewrite with different content
    // makes the last check fail.
    const auto before = ReadWholeFile(data.Path() / "info.dat");
    dialog.show();
    dialog.move(300, 200);
    dialog.reject();
    EXPECT_FALSE(fs::exists(data.Path() / "font.dat"));
    EXPECT_EQ(ReadWholeFile(data.Path() / "info.dat"), before);
}

// The first window, in its own block, creates every data file before template.dat is locked and a
// second window starts on the same directory.
TEST(Memory, ACloseThatCannotSaveAFileSaysSoAndSavesTheOthers) {
    const TempDirectory data;
    {
        ScriptedPlatform platform;
        CKestrinDlg first(platform, data.Path());
        first.close();
    }
    // The user keeps their templates file as it is: the start says nothing
    // about it, the close cannot replace it.
    const fs::path templates = data.Path() / "template.dat";
    const auto kept = ReadWholeFile(templates);
    // The file is left owner-readable only. The second start can still read it, which is why no
    // message is expected at start, while the replace at close is refused.
    fs::permissions(templates, fs::perms::owner_read);
    const auto infoBefore = ReadWholeFile(data.Path() / "info.dat");

    ScriptedPlatform platform;
    CKestrinDlg dialog(platform, data.Path());
    EXPECT_TRUE(platform.messages.empty());
    dialog.show();
    dialog.move(150, 110);
    // The answer is queued before close, because the error box is shown during the close and takes
    // its answer from the platform's queue.
    platform.AnswerMessage(MessageAnswer::kOk);
    dialog.close();
    // Exactly one message. The failed template save does not stop info.dat, with the new position,
    // from being written.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Cannot save %1: Permission denied.")
                                             .arg(QString::fromStdString(templates.string())));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::kError);
    // The error box is parented on the main window itself, not on a child page.
    EXPECT_EQ(platform.messages[0].parent, &dialog);
    EXPECT_EQ(ReadWholeFile(templates), kept);
    EXPECT_NE(ReadWholeFile(data.Path() / "info.dat"), infoBefore) << "the new place is saved";
}

// Settings of one kind made in the windows, and how to see them again.
struct KindCase {
    // Label shown by SCOPED_TRACE when a check of this case fails.
    const char* name;
    // Tab index of this kind on the properties window; the restarted window's Kind() must return
    // the same value.
    int kind;
    // Moves this kind's page away from its start state in the first window.
    std::function<void(CKestrinDlg&)> set;
    // Expects, in the restarted window, exactly what the matching set produced.
    std::function<void(CKestrinDlg&)> check;
};

// One case for each of four page kinds. Every set lambda is paired with a check lambda that looks
// for the same values after a restart.
std::vector<KindCase> KindCases() {
    return {
        {"number", kNumber,
         [](CKestrinDlg& d) {
             const test::NumberControls n(d.Properties().Number());
             n.lowerCheck->click();
             n.upperCheck->click();
             n.lowerBox->setText(QStringLiteral("-40"));
             n.upperBox->setText(QStringLiteral("77"));
             // The zero-point box is clicked once, so after the restart it must read as checked
             // along with both bounds.
             n.zeroPointCheck->click();
         },
         [](CKestrinDlg& d) {
             const test::NumberControls n(d.Properties().Number());
             EXPECT_TRUE(n.lowerCheck->isChecked());
             EXPECT_TRUE(n.upperCheck->isChecked());
             EXPECT_TRUE(n.zeroPointCheck->isChecked());
             EXPECT_EQ(n.lowerBox->text(), QStringLiteral("-40"));
             EXPECT_EQ(n.upperBox->text(), QStringLiteral("77"));
             // With the number kind selected, the main Length box is disabled, and it must stay
             // disabled after the restart.
             EXPECT_FALSE(d.lengthBox->isEnabled());
         }},
        {"password", kPassword,
         [](CKestrinDlg& d) {
             const test::PasswordControls p(d.Properties().Password());
             p.specialsCheck->click();
             p.customCheck->click();
             // The typed line holds one accented letter. After the restart, ParentLine returns the
             // stored byte string, so the check expects one byte for that letter, not its two
             // UTF-8 bytes.
             p.lineBox->setPlainText(QString::fromUtf8("xyz\u00e9"));
         },
         [](CKestrinDlg& d) {
             const test::PasswordControls p(d.Properties().Password());
             EXPECT_TRUE(p.specialsCheck->isChecked());
             EXPECT_TRUE(p.customCheck->isChecked());
             EXPECT_TRUE(p.lineBox->isEnabled());
             EXPECT_EQ(d.Properties().Password().ParentLine(), "xyz\xE9");
         }},
        {"mask1", kMask1,
         [](CKestrinDlg& d) {
             CMask& m = d.Properties().Mask1();
             // Position 0 gets list entry 3 by index. Position 1 gets typed text, which the
             // snapshot reports as kCustomSetEntry with the text kept beside it.
             m.PositionBox(0)->setCurrentIndex(3);
             m.PositionBox(1)->setEditText(QStringLiteral("qz"));
         },
         [](CKestrinDlg& d) {
             const PositionBoxes boxes = d.Properties().Mask1().Snapshot();
             EXPECT_EQ(boxes[0].selected, 3);
             EXPECT_EQ(boxes[1].selected, kCustomSetEntry);
             EXPECT_EQ(boxes[1].text, "qz");
             // Position 2 was never touched, so it must come back holding entry 2, as it started.
             EXPECT_EQ(boxes[2].selected, 2);
         }},
        {"mask2", kMask2,
         [](CKestrinDlg& d) { d.Properties().Mask2().SetMaskText("EEE(-)\r\n<xyz>"); },
         [](CKestrinDlg& d) {
             EXPECT_EQ(d.Properties().Mask2().MaskText(), "EEE(-)\r\n<xyz>");
             EXPECT_FALSE(d.lengthBox->isEnabled());
         }},
    };
}

// Each case gets a fresh directory, so no case can read files another case left.
TEST(Memory, EverythingSetComesBackAfterARestart) {
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        const TempDirectory data;
        QFont chosen(QStringLiteral("DejaVu Sans"));
        chosen.setPixelSize(21);
        chosen.setWeight(QFont::Bold);
        chosen.setItalic(true);
        {
            ScriptedPlatform platform;
            CKestrinDlg dialog(platform, data.Path());
            dialog.show();
            dialog.move(120, 90);
            dialog.Properties().tabs->setCurrentIndex(c.kind);
            c.set(dialog);
            dialog.lengthBox->SetText(QString::fromLatin1(c.kind == kMask1 ? "7" : "12"));
            dialog.quantityBox->SetText(QStringLiteral("33"));
            dialog.seedBox->setEditText(QStringLiteral("4242"));
            dialog.excludeCheck->setChecked(true);
            dialog.addCheck->setChecked(true);
            dialog.autoCopyCheck->setChecked(false);
            // One toggle, so the restarted window must report TopMost() as false.
            dialog.ToggleTopMost();  // first-run windows are on top
            // One click of the align button; after the restart, AlignState() must be 2.
            dialog.alignButton->click();
            dialog.SelectSortPattern(30);
            dialog.templatesBox->setCurrentIndex(3);
            dialog.SetOutputFont(chosen);
            // The state after this toggle is the one expected back, with the properties window
            // shown.
            dialog.ToggleProperties();
            dialog.close();
        }
        ScriptedPlatform platform;
        CKestrinDlg dialog(platform, data.Path());
        EXPECT_EQ(dialog.Properties().Kind(), c.kind);
        c.check(dialog);
        EXPECT_EQ(dialog.lengthBox->Text(), QString::fromLatin1(c.kind == kMask1 ? "7" : "12"));
        EXPECT_EQ(dialog.quantityBox->Text(), QStringLiteral("33"));
        EXPECT_EQ(dialog.seedBox->currentText(), QStringLiteral("4242"));
        EXPECT_TRUE(dialog.excludeCheck->isChecked());
        EXPECT_TRUE(dialog.addCheck->isChecked());
        EXPECT_FALSE(dialog.TopMost());
        EXPECT_EQ(dialog.AlignState(), 2);
        EXPECT_EQ(dialog.SortPattern(), 30);
        EXPECT_EQ(dialog.templatesBox->currentIndex(), 3);
        EXPECT_EQ(dialog.OutputFont().family(), QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(dialog.OutputFont().pixelSize(), 21);
        EXPECT_EQ(dialog.OutputFont().weight(), QFont::Bold);
        EXPECT_TRUE(dialog.OutputFont().italic());
        EXPECT_EQ(dialog.outputBox->font().pixelSize(), 21);
        // SetOutputFont reaches outputBox only. The Length edit keeps pixel size 15, the same size
        // a damaged font.dat falls back to.
        EXPECT_EQ(dialog.lengthBox->edit->font().pixelSize(), 15) << "Length keeps its own font";
        EXPECT_TRUE(dialog.PropertiesShown());
        // The position set by the move before the close, 120,90, must come back exactly.
        EXPECT_EQ(dialog.pos(), QPoint(120, 90));
        // No message on the second start, because every file written at the close loads without a
        // problem.
        EXPECT_TRUE(platform.messages.empty());
    }
}

// For each file: a first window writes the full set, one file is cut to a single byte, and the
// second start must report it once and show that file's default values.
TEST(Memory, DamagedFilesGiveTheirMessageAndTheirDefaults) {
    struct Case {
        const char* file;
        const char* suffix;
        std::function<void(CKestrinDlg&)> check;
    };
    const Case cases[] = {
        {"seed.dat", "id#13",
         [](CKestrinDlg& d) {
             // After a damaged seed file, the seed box shows seven entries, with 1055 second.
             EXPECT_EQ(d.seedBox->count(), 7);
             EXPECT_EQ(d.seedBox->itemText(1), QStringLiteral("1055"));
         }},
        {"template.dat", "id#12",
         [](CKestrinDlg& d) {
             // After a damaged template file, the templates box offers six entries, the first
             // being the one named here.
             EXPECT_EQ(d.templatesBox->count(), 6);
             EXPECT_EQ(d.templatesBox->itemText(0), QStringLiteral("My random number generator"));
         }},
        {"info.dat", "id#10",
         [](CKestrinDlg& d) { EXPECT_EQ(d.quantityBox->Text(), QStringLiteral("19")); }},
        {"font.dat", "id#14", [](CKestrinDlg& d) { EXPECT_EQ(d.OutputFont().pixelSize(), 15); }},
        {"curset.dat", "id#12",
         [](CKestrinDlg& d) {
             // The first built-in template becomes the current settings.
             EXPECT_EQ(d.quantityBox->Text(), QStringLiteral("500"));
             EXPECT_EQ(test::NumberControls(d.Properties().Number()).numericBox->text(),
                       QStringLiteral("1111000234567778"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const TempDirectory data;
        {
            ScriptedPlatform platform;
            CKestrinDlg first(platform, data.Path());
            first.close();
        }
        // Truncating and writing one byte damages the file the first window wrote, while the other
        // files stay valid.
        std::ofstream(data.Path() / c.file, std::ios::binary | std::ios::trunc) << "\x05";
        ScriptedPlatform platform;
        // Queued before construction, because the damage message appears while the window is being
        // built.
        platform.AnswerMessage(MessageAnswer::kOk);
        CKestrinDlg dialog(platform, data.Path());
        ASSERT_EQ(platform.messages.size(), 1u);
        // The text is the same for every file and only the suffix differs; template.dat and
        // curset.dat share id#12.
        EXPECT_EQ(platform.messages[0].text,
                  QStringLiteral("Error. We set default parametres for delete this problem. ") +
                      QString::fromLatin1(c.suffix));
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::kError);
        c.check(dialog);
    }
}

// After a move far outside every screen, the close must store a position that centres the frame on
// the virtual desktop.
TEST(Memory, AWindowClosedOffTheDesktopIsStoredCentred) {
    const TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg dialog(platform, data.Path());
    dialog.show();
    dialog.move(-5000, -4000);
    const QRect desktop = dialog.screen()->virtualGeometry();
    const QRect frame = dialog.frameGeometry();
    dialog.close();
    SInfo info;
    // The stored record is decoded straight from info.dat, so this checks what was written, not
    // what a new window would do with it.
    DecodeInfo(*ReadWholeFile(data.Path() / "info.dat"), info);
    // Example: a desktop at left 0 and 1920 wide, with a frame 800 wide, gives (0 + 0 + 1920) / 2
    // - 800 / 2 = 960 - 400 = 560, using integer division.
    EXPECT_EQ(info.x, (desktop.left() + desktop.left() + desktop.width()) / 2 - frame.width() / 2);
    EXPECT_EQ(info.y, (desktop.top() + desktop.top() + desktop.height()) / 2 - frame.height() / 2);
}

TEST(Memory, StoredTemplateIndexBeyondTheListSelectsTheFirst) {
    // Expected results: 4 is kept, 5 and 7 fall back to 0, and -1 is kept as -1, which is no
    // selection in a combo box.
    for (const int index : {4, 5, 7, -1}) {
        SCOPED_TRACE(index);
        const TempDirectory data;
        SInfo info;
        MakeDefaultInfo(info);
        info.templateIndex = index;
        // The record is written before the window exists, so the constructor reads this index.
        ASSERT_TRUE(WriteFileAtomically(data.Path() / "info.dat", EncodeInfo(info)));
        ScriptedPlatform platform;
        CKestrinDlg dialog(platform, data.Path());
        EXPECT_EQ(dialog.templatesBox->currentIndex(), index == 4 ? 4 : index == -1 ? -1 : 0);
    }
}

// Choosing each of templates 1 to 4 makes the window generate. The command-line runner, given the
// same data directory, must print the same text for that template.
TEST(Memory, ChoosingATemplateRunsItAsTheCommandLineDoes) {
    const TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg dialog(platform, data.Path());
    for (int index = 1; index <= 4; ++index) {
        SCOPED_TRACE(index);
        test::Choose(*dialog.templatesBox, index);

        Lcg lcg;
        SystemRandom system;
        RandomSources sources{lcg, system};
        CliContext io;
        io.environment.xdgDataHome = data.Path().string();  // no quenmark/kestrin below it
        // --crlf is passed so that the runner's line ends match the window's OutputText exactly.
        ASSERT_EQ(RunCli({"generate", "--template", std::to_string(index), "--crlf"}, io, sources),
                  kExitOk);
        EXPECT_EQ(dialog.OutputText(), io.out);
    }
}

TEST(Memory, ASeedAddedThenCancelledIsKeptAtClose) {
    const TempDirectory data;
    {
        ScriptedPlatform platform;
        CKestrinDlg dialog(platform, data.Path());
        // The scripted answer types 31337 into the seed editor, clicks every button labelled Add,
        // and then returns Rejected, as a cancel would.
        platform.AnswerDialog([](QDialog& editor) {
            auto& seeds = static_cast<CSeedDlg&>(editor);
            seeds.findChild<QLineEdit*>()->setText(QStringLiteral("31337"));
            for (QPushButton* button : seeds.findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Add")) {
                    button->click();
                }
            }
            return static_cast<int>(QDialog::Rejected);
        });
        // Choosing entry 6 of the seed box opens the seed editor, which the queued answer handles.
        test::Choose(*dialog.seedBox, 6);
        EXPECT_EQ(dialog.seedBox->count(), 7) << "the box shows it only after an OK";
        // The window's own seed list already holds the new seed even though the editor was
        // rejected, and the close writes that list.
        EXPECT_EQ(dialog.Seeds().back(), "31337");
        dialog.close();
    }
    ScriptedPlatform platform;
    CKestrinDlg dialog(platform, data.Path());
    // After the restart, the box has one entry more than the seven it had, with the new seed at
    // index 6.
    EXPECT_EQ(dialog.seedBox->count(), 8);
    EXPECT_EQ(dialog.seedBox->itemText(6), QStringLiteral("31337"));
}

// Hidden files named as a dot, a data file name and a random suffix are removed by the start. Any
// other file in the directory is kept.
TEST(Memory, AStartRemovesWhatACrashedSaveLeftBehind) {
    const TempDirectory data;
    // A save cut short keeps its temporary file; the database's one holds
    // records that may have been deleted since.
    const fs::path stale[] = {data.Path() / ".dbs.dat.Ab12Cd",
                              data.Path() / ".template.dat.xYz789"};
    for (const fs::path& path : stale) {
        std::ofstream(path) << "left behind";
    }
    // A file that is not the program's must survive that cleanup.
    const fs::path mine = data.Path() / "notes.txt";
    std::ofstream(mine) << "the user's";
    ScriptedPlatform platform;
    CKestrinDlg dialog(platform, data.Path());
    for (const fs::path& path : stale) {
        EXPECT_FALSE(fs::exists(path)) << path;
    }
    EXPECT_TRUE(fs::exists(mine));
}

}  // namespace
}  // namespace parvolo::ui
