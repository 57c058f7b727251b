// Texts typed into the windows reach the data files unchanged, or the user
// is told which characters the files cannot keep and may change them.

#include "ui/kept_text.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <optional>

#include "store/files.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"
#include "ui/custom_dialog.h"
#include "ui/main_window.h"
#include "ui/mask2_page.h"
#include "ui/properties_window.h"
#include "ui/record_dialogs.h"
#include "ui/secret_clipboard.h"
#include "ui/template_dialogs.h"

namespace parvolo::ui {
namespace {

using test::ScriptedPlatform;

// Each case expects the characters of all its texts that the files cannot keep, each listed once
// in the order it is first met; texts the files can keep give an empty result. For example, "łx"
// then "Łł" gives ł, then Ł, and the second ł is not listed again because ł is already in the
// list.
TEST(KeptText, UnkeptCharactersAreListedOnceInOrder) {
    const struct {
        const char* name;
        QStringList texts;
        QString expected;
    } cases[] = {
        {"nothing typed", {}, {}},
        {"Western European text keeps", {QStringLiteral("Café € “quoted” ÿ")}, {}},
        {"Polish letters", {QStringLiteral("łódź")}, QStringLiteral("łź")},
        {"each once, across texts",
         {QStringLiteral("łx"), QStringLiteral("Łł")},
         QStringLiteral("łŁ")},
        {"outside the basic plane", {QStringLiteral("a😀b😀")}, QStringLiteral("😀")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UnkeptCharacters(c.texts), c.expected);
    }
    // SpacedOut puts one space between characters and treats the emoji as one character, even
    // though it takes two UTF-16 units, so it is never split down the middle.
    EXPECT_EQ(SpacedOut(QStringLiteral("ł😀ź")), QStringLiteral("ł 😀 ź"));
}

// A dialog that stores typed text, with what the user types into it and
// what tells whether it stored anything.
struct StoringDialog {
    // Shown only in the trace, so a failure names the dialog it came from.
    const char* name;
    // Builds the dialog, types `text` where the test wants it, presses OK;
    // returns whether the dialog took the text.
    std::function<bool(ScriptedPlatform&, const QString& text)> typeAndConfirm;
    // How the message lists the characters of "łódź" that cannot be kept.
    QString listed = QStringLiteral("ł ź");
};

// Given to the template dialogs as the way to gather a new template: a record that holds only the
// given name, with the widget argument ignored.
std::optional<SAll> Collected(const std::string& name, QWidget*) {
    SAll record;
    record.main.name = name;
    return record;
}

// Each entry types into a different field and judges storing by the dialog's result together with
// a change in what it stores into; the two database dialogs name each character with its code
// point, so their listed text replaces the default "ł ź".
const StoringDialog kDialogs[] = {
    {"a new database record",
     [](ScriptedPlatform& platform, const QString& text) {
         Database database;
         CAddItem dialog(platform, database, RecordText::kCodePage);
         dialog.loginEdit->setText(text);
         dialog.okButton->click();
         // An accepted dialog is not enough: the record count must also go from 0 to 1.
         return dialog.result() == QDialog::Accepted && database.size() == 1;
     },
     QStringLiteral("ł (U+0142), ź (U+017A)")},
    {"an edited database record",
     [](ScriptedPlatform& platform, const QString& text) {
         // The one record starts with the password "p", so a different password afterwards shows
         // that the typed text was stored.
         Database database{{"u", "l", "p", "c"}};
         SecretClipboard clipboard(platform);
         CEditItem dialog(platform, clipboard, database, 0, RecordText::kCodePage);
         dialog.passwordEdit->setText(text);
         dialog.okButton->click();
         return dialog.result() == QDialog::Accepted && database[0].password != "p";
     },
     QStringLiteral("ł (U+0142), ź (U+017A)")},
    {"a new template's name",
     [](ScriptedPlatform& platform, const QString& text) {
         // One template exists at first, so a stored one makes the count two.
         TemplateList templates{SAll{}};
         CNewTmp dialog(platform, templates, Collected);
         dialog.nameEdit->setText(text);
         dialog.okButton->click();
         return dialog.result() == QDialog::Accepted && templates.size() == 2;
     }},
    {"a renamed template",
     [](ScriptedPlatform& platform, const QString& text) {
         // Row 1 starts as a default-built record with no name, so a non-empty name shows that the
         // rename was stored.
         TemplateList templates{SAll{}, SAll{}};
         CEditTmp dialog(platform, templates, Collected);
         dialog.list->setCurrentRow(1);
         test::TypeOver(*dialog.nameEdit, text);
         dialog.okButton->click();
         return dialog.result() == QDialog::Accepted && !templates[1].main.name.empty();
     }},
    {"a custom set",
     [](ScriptedPlatform& platform, const QString& text) {
         // A custom set has no container to inspect, so only the dialog's result tells whether it
         // stored anything.
         CCustom dialog(platform, QString());
         dialog.findChild<QPlainTextEdit*>()->setPlainText(text);
         dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
         return dialog.result() == QDialog::Accepted;
     }},
};

// For "łódź", each dialog must show exactly one warning that lists the characters it cannot keep,
// and it must stay unaccepted after the message is answered OK. "lodz é" must then be taken with
// no message at all, because é is kept, as the first test shows.
TEST(KeptText, DialogsStayOpenUntilEveryCharacterCanBeKept) {
    for (const StoringDialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        {
            ScriptedPlatform platform;
            platform.AnswerMessage(MessageAnswer::kOk);
            EXPECT_FALSE(d.typeAndConfirm(platform, QStringLiteral("łódź")));
            ASSERT_EQ(platform.messages.size(), 1u);
            EXPECT_TRUE(platform.messages[0].text.contains(d.listed))
                << platform.messages[0].text.toStdString();
            EXPECT_EQ(platform.messages[0].icon, MessageIcon::kWarning);
        }
        // A fresh platform, so no message or queued answer from the first half carries over.
        ScriptedPlatform platform;
        EXPECT_TRUE(d.typeAndConfirm(platform, QStringLiteral("lodz é")));
        EXPECT_TRUE(platform.messages.empty());
    }
}

// A main window whose Mask2 page holds `mask`, shown.
struct MaskWindow {
    test::TempDirectory data;
    ScriptedPlatform platform;
    CKestrinDlg dialog{platform, data.Path()};

    explicit MaskWindow(const QString& mask) {
        dialog.Properties().tabs->setCurrentIndex(kMask2);
        dialog.Properties().Mask2().findChild<QPlainTextEdit*>()->setPlainText(mask);
    }
};

// Saving the Mask2 page as a template opens the naming dialog. Because the mask holds ł, pressing
// OK there must warn and leave that dialog open, and the template count must stay as it was.
TEST(KeptText, ATemplateOfTextsThatCannotBeKeptIsNotMade) {
    MaskWindow w(QStringLiteral("EEE(ł)"));
    const std::size_t before = w.dialog.Templates().size();
    w.platform.AnswerMessage(MessageAnswer::kOk);
    // The scripted answer plays the user in the naming dialog and returns the dialog's result,
    // which is unaccepted here.
    w.platform.AnswerDialog([](QDialog& dialog) {
        auto& named = dynamic_cast<CNewTmp&>(dialog);
        named.nameEdit->setText(QStringLiteral("Mine"));
        named.okButton->click();
        EXPECT_NE(named.result(), QDialog::Accepted) << "stays open for the mask to be changed";
        return named.result();
    });
    w.dialog.Properties().saveTemplateButton->click();
    EXPECT_EQ(w.dialog.Templates().size(), before);
    ASSERT_EQ(w.platform.messages.size(), 1u);
    EXPECT_TRUE(w.platform.messages[0].text.contains(QStringLiteral("ł")));
}

// Closing while the mask holds ł asks with OK and Cancel. Cancel stops the close, so the window
// stays open and no settings are written. OK closes the window and writes them.
TEST(KeptText, ClosingAsksBeforeATypedTextLosesCharacters) {
    MaskWindow w(QStringLiteral("EEE(ł)"));
    const std::filesystem::path settings = w.data.Path() / kCurrentSettingsFile;
    // The settings file is removed first, so its existence afterwards can only come from the
    // close.
    std::filesystem::remove(settings);

    w.platform.AnswerMessage(MessageAnswer::kCancel);
    w.dialog.show();
    w.dialog.close();
    EXPECT_TRUE(w.dialog.isVisible()) << "Cancel keeps the window open";
    EXPECT_FALSE(std::filesystem::exists(settings));

    w.platform.AnswerMessage(MessageAnswer::kOk);
    w.dialog.close();
    EXPECT_FALSE(w.dialog.isVisible());
    EXPECT_TRUE(std::filesystem::exists(settings)) << "OK closes as always";
    // One message for each of the two close attempts.
    ASSERT_EQ(w.platform.messages.size(), 2u);
    EXPECT_EQ(w.platform.messages[0].buttons, MessageButtons::kOkCancel);
}

}  // namespace
}  // namespace parvolo::ui
