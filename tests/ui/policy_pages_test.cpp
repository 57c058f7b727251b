// The password policy on the Password, Mask1 and Mask2 pages, the Words
// page, and how both travel with templates and the current settings.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <filesystem>

#include "cli/cli.h"
#include "core/character_classes.h"
#include "core/text_list.h"
#include "store/files.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/page_controls.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"
#include "ui/about_dialog.h"
#include "ui/character_rules_box.h"
#include "ui/main_window.h"
#include "ui/mask1_page.h"
#include "ui/mask2_page.h"
#include "ui/password_page.h"
#include "ui/properties_window.h"
#include "ui/template_dialogs.h"
#include "ui/text_codec.h"
#include "ui/up_down_box.h"
#include "ui/words_page.h"

namespace parvolo::ui {
namespace {

namespace fs = std::filesystem;
using test::Control;

// A window on a data directory where parvolo-cli finds it too.
struct WindowAtHome {
    // The window's data directory is built from an Environment holding the home path first. A
    // fixed typed seed, 2005, and a quantity of 200 give every run the same input and 200 items.
    explicit WindowAtHome(const fs::path& home)
        : dataHome(home), dialog(platform, DataDirectory(Environment{home.string(), {}, {}})) {
        dialog.seedBox->setCurrentIndex(-1);
        dialog.seedBox->setEditText(QStringLiteral("2005"));
        dialog.quantityBox->SetText(QStringLiteral("200"));
    }

    void SelectKind(int kind) { dialog.Properties().tabs->setCurrentIndex(kind); }
    void Generate() { dialog.generateButton->click(); }
    // The output is copied into the member output because SplitItems returns views into it. Those
    // views stay valid only until the next call.
    [[nodiscard]] std::vector<std::string_view> Items() {
        output = dialog.OutputText();
        return SplitItems(output);
    }
    // Returns the first CharacterRulesBox under the page without checking, so the page must hold
    // one.
    CharacterRulesBox& RulesOf(QWidget& page) { return *page.findChild<CharacterRulesBox*>(); }

    fs::path dataHome;
    test::ScriptedPlatform platform;
    // Declared after platform, so platform is already built when it is passed to this constructor.
    CKestrinDlg dialog;
    std::string output;
};

// The look-alike box is clicked only when its state differs from the one wanted, so the call sets
// the state rather than toggling it.
void SetRules(CharacterRulesBox& rules, const QString& exclude, bool noLookAlikes) {
    test::TypeOver(*rules.exclude, exclude);
    if (rules.noLookAlikes->isChecked() != noLookAlikes) {
        rules.noLookAlikes->click();
    }
}

// Each page gets different rules. CollectRunInputs must report all three separately, and a
// Password run must avoid both its excluded letters and the look-alikes named in the tooltip.
TEST(PolicyPages, EachPageHasItsOwnRulesAndTheRunReadsThoseOfItsKind) {
    const test::TempDirectory home;
    WindowAtHome w(home.Path());
    CProperties& properties = w.dialog.Properties();
    SetRules(w.RulesOf(properties.Password()), QStringLiteral("abcdefABCDEF"), true);
    SetRules(w.RulesOf(properties.Mask1()), QStringLiteral("xyz"), false);
    SetRules(w.RulesOf(properties.Mask2()), QStringLiteral("0123"), false);
    EXPECT_EQ(w.RulesOf(properties.Mask2()).noLookAlikes->toolTip(),
              QStringLiteral("Leaves out the characters easily confused: 0 O o 1 l I |"));

    w.SelectKind(kPassword);
    const RunInputs in = w.dialog.CollectRunInputs();
    EXPECT_EQ(in.password.rules, (CharacterRules{"abcdefABCDEF", true}));
    EXPECT_EQ(in.mask1Rules, (CharacterRules{"xyz", false}));
    EXPECT_EQ(in.mask2Rules, (CharacterRules{"0123", false}));
    w.Generate();
    const auto items = w.Items();
    ASSERT_EQ(items.size(), 200u);
    for (const std::string_view item : items) {
        // The set searched is the twelve excluded letters plus the seven look-alikes from the
        // tooltip.
        ASSERT_EQ(item.find_first_of("abcdefABCDEF0Oo1lI|"), std::string_view::npos) << item;
    }

    w.SelectKind(kMask2);
    // A Mask2 run uses only the Mask2 page's rules: 1{4} must give four characters and none of
    // 0123.
    properties.Mask2().SetMaskText("1{4}");
    w.Generate();
    for (const std::string_view item : w.Items()) {
        ASSERT_EQ(item.find_first_of("0123"), std::string_view::npos) << item;
        ASSERT_EQ(item.size(), 4u);
    }
}

TEST(PolicyPages, EveryClassIsForTheCheckedClassesOnly) {
    const test::TempDirectory home;
    WindowAtHome w(home.Path());
    CPassword& page = w.dialog.Properties().Password();
    const test::PasswordControls controls(page);
    auto* everyClass = Control<QCheckBox>(page, "everyClassCheck");
    everyClass->click();
    controls.specialsCheck->click();
    w.SelectKind(kPassword);
    w.dialog.lengthBox->SetText(QStringLiteral("4"));
    // After specials is clicked, all four class bits are set, one for each class in
    // kCharacterClasses.
    EXPECT_EQ(w.dialog.CollectRunInputs().password.everyClass,
              kCapitalsBit | kSmallLettersBit | kDigitsBit | kSpecialsBit);
    w.Generate();
    for (const std::string_view item : w.Items()) {
        for (const CharacterClass& c : kCharacterClasses) {
            ASSERT_NE(item.find_first_of(c.characters), std::string_view::npos) << item;
        }
    }
    // A length of 3 is shorter than the four checked classes, so the run puts an error text in the
    // output instead of items.
    w.dialog.lengthBox->SetText(QStringLiteral("3"));
    w.Generate();
    EXPECT_EQ(w.dialog.OutputText(), "Every class at least once needs a length of at least 4");

    // A typed line has no classes of its own.
    controls.customCheck->click();
    // A typed line disables the every-class box and makes its bits 0. Unchecking the line enables
    // the box again.
    EXPECT_FALSE(everyClass->isEnabled());
    EXPECT_EQ(w.dialog.CollectRunInputs().password.everyClass, 0u);
    controls.customCheck->click();
    EXPECT_TRUE(everyClass->isEnabled());
}

TEST(PolicyPages, ARefusedMaskIsSelectedWhereItWasRefused) {
    const test::TempDirectory home;
    WindowAtHome w(home.Path());
    CMask2& page = w.dialog.Properties().Mask2();
    auto* box = Control<QPlainTextEdit>(page, "mask");
    w.SelectKind(kMask2);
    // The count 100 is above the 99 allowed, and excluding x and y leaves the set <xy> with no
    // characters.
    const struct {
        const char* name;
        std::string mask;
        QString exclude;
        std::string output;
        QString selected;
    } cases[] = {
        {"a count out of range", "AB{100}", {}, "Repeat count must be 1...99", "{"},
        {"a set left empty", "A<xy>{2}", "xy", "Every character of <xy> (position 2) is excluded",
         "<"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page.SetMaskText(c.mask);
        SetRules(w.RulesOf(page), c.exclude, false);
        w.Generate();
        EXPECT_EQ(w.dialog.OutputText(), c.output);
        // After a refusal, the mask box selects exactly the one character where the offending part
        // starts: the brace or the angle bracket.
        EXPECT_EQ(box->textCursor().selectedText(), c.selected);
    }
    // The repeat help label must mention the A{5} form.
    EXPECT_NE(Control<QLabel>(page, "repeatHelp")->text().indexOf(QStringLiteral("A{5}")), -1);
}

// Writes the text as raw bytes under the temporary directory and returns the path, for use with
// the open-file answers.
fs::path WriteList(const test::TempDirectory& temp, const char* name, const std::string& text) {
    const fs::path path = temp.Path() / name;
    test::WriteRaw(path, text);
    return path;
}

TEST(WordsPage, TheBuiltInListOrAChosenFile) {
    const test::TempDirectory home;
    WindowAtHome w(home.Path());
    CWords& page = w.dialog.Properties().Words();
    w.SelectKind(kWords);
    EXPECT_FALSE(w.dialog.lengthBox->isEnabled());
    // The built-in list is in use and holds 7776 words; the Length box is disabled for the words
    // kind.
    EXPECT_EQ(page.listLabel->text(), QStringLiteral("EFF large word list (7776 words)"));
    w.Generate();
    EXPECT_EQ(w.dialog.strengthLabel->text(),
              QStringLiteral("31.0 bits per item (Poor)\nA custom seed makes the list "
                             "reproducible, so the whole list has at most 31 bits."));
    for (const std::string_view item : w.Items()) {
        // Five or more hyphens means at least six words in each item with the default separator.
        ASSERT_GE(std::count(item.begin(), item.end(), '-'), 5) << item;
    }

    const fs::path list =
        WriteList(home, "colours.txt", "red\ngreen\n\xE2\x82\xACuro\ncaf\xC3\xA9\n");
    w.platform.AnswerOpenFile(QString::fromStdString(list.string()));
    page.chooseButton->click();
    EXPECT_EQ(page.listLabel->text(),
              QString::fromStdString(list.string()) + QStringLiteral(" (4 words)"));
    // The count becomes 3 and separator entry 5 takes the typed +, which is why each item below
    // has exactly two + signs.
    test::TypeOver(*page.countBox->edit, QStringLiteral("3"));
    test::Choose(*page.separatorBox, 5);
    test::TypeOver(*page.typedSeparator, QStringLiteral("+"));
    test::Choose(*page.caseBox, 1);
    w.Generate();
    // UTF-8 in the file, the code page in the window: the euro sign is 0x80,
    // and UPPER makes the \xE9 of "caf\xE9" the code page's capital \xC9.
    for (const std::string_view item : w.Items()) {
        ASSERT_EQ(item.find_first_not_of("REDGNCAF\x80UO\xC9+"), std::string_view::npos) << item;
        ASSERT_EQ(std::count(item.begin(), item.end(), '+'), 2) << item;
    }

    // A file that cannot be used is told, and the list before it stays.
    const fs::path greek = WriteList(home, "greek.txt", "alpha\n\xCE\xB1\n");
    const fs::path one = WriteList(home, "one.txt", "word\n");
    w.platform.AnswerOpenFile(QString::fromStdString(greek.string()));
    w.platform.AnswerMessage(MessageAnswer::kOk);
    w.platform.AnswerOpenFile(QString::fromStdString(one.string()));
    w.platform.AnswerMessage(MessageAnswer::kOk);
    // Three open answers and two message answers are queued in click order: an unusable file, a
    // list with one word, and finally a cancelled dialog, which shows no message.
    w.platform.AnswerOpenFile(std::nullopt);
    page.chooseButton->click();
    page.chooseButton->click();
    page.chooseButton->click();
    ASSERT_EQ(w.platform.messages.size(), 2u);
    EXPECT_EQ(w.platform.messages[0].text,
              QStringLiteral("The word list %1 holds characters that cannot be shown: \u03B1")
                  .arg(QString::fromStdString(greek.string())));
    EXPECT_EQ(w.platform.messages[1].text,
              QStringLiteral("The word list needs at least two different words: %1")
                  .arg(QString::fromStdString(one.string())));
    EXPECT_EQ(w.platform.messages[1].icon, MessageIcon::kWarning);
    // Neither refused file nor the cancel replaces the list chosen before them.
    EXPECT_EQ(page.listLabel->text(),
              QString::fromStdString(list.string()) + QStringLiteral(" (4 words)"));
    // openDialogs records each open dialog's filter string; the first one is checked here.
    EXPECT_EQ(w.platform.openDialogs.front(), QStringLiteral("Text files (*.txt);;All files (*)"));

    // Once the built-in list is back, the button that restores it is disabled.
    page.builtInButton->click();
    EXPECT_EQ(page.listLabel->text(), QStringLiteral("EFF large word list (7776 words)"));
    EXPECT_FALSE(page.builtInButton->isEnabled());
}

TEST(WordsPage, AStoredListThatIsGoneMakesTheRunSaySo) {
    const test::TempDirectory home;
    WindowAtHome w(home.Path());
    SAll record;
    record.kind = kWords;
    record.main = {"gone", false, 0, 0, 10, 5, false, false, false, "3"};
    record.words.listFile = (home.Path() / "gone.txt").string();
    // Applying the record tries to load the list, and the read error goes to both the output and
    // the list label.
    w.dialog.ApplySettings(record);
    const std::string failure =
        "Cannot read the word list " + record.words.listFile + ": No such file or directory";
    EXPECT_EQ(w.dialog.OutputText(), failure);
    EXPECT_EQ(w.dialog.Properties().Words().listLabel->text(), FromBytes(failure));
    // CollectSettings still reports the missing file's path, so saving keeps that choice.
    EXPECT_EQ(w.dialog.CollectSettings("again").words.listFile, record.words.listFile)
        << "the file stays chosen until another list is";
}

// parvolo-cli's list for a template of the data directory.
std::string CliList(const fs::path& home, const std::string& name) {
    Lcg lcg;
    SystemRandom system;
    RandomSources sources{lcg, system};
    CliContext io;
    io.environment.xdgDataHome = home.string();
    EXPECT_EQ(RunCli({"generate", "--template", name, "--crlf"}, io, sources), kExitOk) << io.err;
    return io.out;
}

// The Mask2 settings are saved as the template keys, then the Words page is set up and left shown
// at the close. The next start must show the Words settings, and choosing keys must bring back the
// mask, its rules and the same output, which the runner must also reproduce.
TEST(PolicyPages, TemplatesAndTheCurrentSettingsBringEveryOptionBack) {
    const test::TempDirectory home;
    const fs::path list = WriteList(home, "list.txt", "one\ntwo\nthree\nfour\n");
    std::string keysList;
    {
        WindowAtHome w(home.Path());
        CProperties& properties = w.dialog.Properties();
        w.SelectKind(kMask2);
        properties.Mask2().SetMaskText("A{5}(-)1{3}");
        SetRules(w.RulesOf(properties.Mask2()), QStringLiteral("QZ"), true);
        // Queued before the save click, so the name dialog receives keys and OK when it opens.
        w.platform.AnswerDialog([](QDialog& dialog) {
            auto& asking = dynamic_cast<CNewTmp&>(dialog);
            test::TypeOver(*asking.nameEdit, QStringLiteral("keys"));
            asking.okButton->click();
            return asking.result();
        });
        properties.saveTemplateButton->click();
        w.Generate();
        keysList = w.dialog.OutputText();

        // The Words page is what the window shows when it is closed.
        w.SelectKind(kWords);
        CWords& words = properties.Words();
        w.platform.AnswerOpenFile(QString::fromStdString(list.string()));
        words.chooseButton->click();
        test::TypeOver(*words.countBox->edit, QStringLiteral("7"));
        // Separator entry 3 and case entry 2 must come back as a space and Title, as the checks
        // after the restart show.
        test::Choose(*words.separatorBox, 3);
        test::Choose(*words.caseBox, 2);
        w.dialog.close();
    }
    // A later start: the current settings are those of the close.
    WindowAtHome again(home.Path());
    CProperties& properties = again.dialog.Properties();
    EXPECT_EQ(properties.Kind(), kWords);
    CWords& words = properties.Words();
    EXPECT_EQ(words.countBox->Text(), QStringLiteral("7"));
    EXPECT_EQ(words.Separator(), " ");
    EXPECT_EQ(words.caseBox->currentText(), QStringLiteral("Title"));
    EXPECT_EQ(words.listLabel->text(),
              QString::fromStdString(list.string()) + QStringLiteral(" (4 words)"));

    // The template brings the mask and its rules back, and parvolo-cli
    // makes the same list from it.
    const int keys = again.dialog.templatesBox->findText(QStringLiteral("keys"));
    ASSERT_GE(keys, 0);
    test::Choose(*again.dialog.templatesBox, keys);
    EXPECT_EQ(properties.Kind(), kMask2);
    EXPECT_EQ(properties.Mask2().MaskText(), "A{5}(-)1{3}");
    EXPECT_EQ(again.RulesOf(properties.Mask2()).Rules(), (CharacterRules{"QZ", true}));
    // Choosing the template generates at once, with the same seed and quantity as before, so the
    // output equals the list made before the close.
    EXPECT_EQ(again.dialog.OutputText(), keysList);
    // Both texts go through ToDisplay before they are compared.
    EXPECT_EQ(ToDisplay(CliList(home.Path(), "keys")), ToDisplay(keysList));
}

TEST(AboutDialog, CreditsTheWordList) {
    test::ScriptedPlatform platform;
    CAboutDlg dialog(platform, [] {});
    const QString credit = dialog.wordListCredit->text();
    // Each part only has to appear somewhere in the credit label; their order is not checked.
    for (const char* part : {"EFF large word list", "Electronic Frontier Foundation",
                             "CC BY 3.0 US", "creativecommons.org/licenses/by/3.0/us/"}) {
        EXPECT_NE(credit.indexOf(QString::fromLatin1(part)), -1) << part;
    }
}

}  // namespace
}  // namespace parvolo::ui
