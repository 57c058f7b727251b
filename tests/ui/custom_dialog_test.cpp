/*
 * Tests the custom character-set dialog CCustom. It opens with the given text and four unticked
 * class boxes. Ticking or unticking a box rewrites the text as the ticked classes joined in a
 * fixed class order. Ok, Enter and Cancel close the dialog, and an empty set is refused with a
 * message. Each test builds its own ScriptedPlatform, which takes queued message answers and
 * records the texts shown. Child widgets are found by object name ("text", "ok", "cancel") or by
 * the box's label.
 */
#include "ui/custom_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <vector>

#include "core/character_classes.h"
#include "tests/ui/latin_text.h"
#include "tests/ui/scripted_platform.h"
#include "tests/ui/user_actions.h"

namespace parvolo::ui {
namespace {

using test::Latin;

// Finds a class box by its label. A missing one records a failure but still returns nullptr, so
// the caller can stop with ASSERT_NE instead of dereferencing it.
QCheckBox* ClassBox(CCustom& dialog, const QString& text) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (box->text() == text) {
            return box;
        }
    }
    ADD_FAILURE() << "no check box " << text.toStdString();
    return nullptr;
}

TEST(CustomDialog, StartsWithTheSetAndNothingTicked) {
    test::ScriptedPlatform platform;
    CCustom dialog(platform, QStringLiteral("xyz"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Custom parent line"));
    EXPECT_EQ(dialog.Text(), QStringLiteral("xyz"));
    const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 4);
    for (const QCheckBox* box : boxes) {
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    }
}

// Each case starts from "typed before", which ticking replaces entirely. The line holds the ticked
// classes in the order capitals, small letters, digits, specials, whatever the click order. For
// example, "!@#" then "ABC" gives capitals + specials. A box clicked twice is unticked, so "abc"
// twice leaves an empty line.
TEST(CustomDialog, TickedClassesJoinInClassOrder) {
    const QString capitals = Latin(kCapitals);
    const QString small = Latin(kSmallLetters);
    const QString digits = Latin(kDigits);
    const QString specials = Latin(kSpecials);
    struct Case {
        const char* name;
        std::vector<QString> clicks;
        QString line;
    };
    const Case cases[] = {
        {"one class", {"123"}, digits},
        {"small letters and digits", {"abc", "123"}, small + digits},
        {"specials ticked before capitals", {"!@#", "ABC"}, capitals + specials},
        {"all in reverse order",
         {"!@#", "123", "abc", "ABC"},
         capitals + small + digits + specials},
        {"untick one", {"ABC", "abc", "ABC"}, small},
        {"untick the only one", {"abc", "abc"}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedPlatform platform;
        CCustom dialog(platform, QStringLiteral("typed before"));
        for (const QString& click : c.clicks) {
            QCheckBox* box = ClassBox(dialog, click);
            ASSERT_NE(box, nullptr);
            box->click();
        }
        EXPECT_EQ(dialog.Text(), c.line);
    }
    // Pins the special-character class at 32 characters.
    EXPECT_EQ(specials.size(), 32);
}

TEST(CustomDialog, EnterInTheBoxPressesOk) {
    test::ScriptedPlatform platform;
    CCustom dialog{platform, QStringLiteral("xyz")};
    dialog.show();
    auto* box = dialog.findChild<QPlainTextEdit*>(QStringLiteral("text"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    // Return in a plain text edit would normally insert a line break. Here it accepts the dialog
    // instead, and the set stays "xyz" with no newline added.
    test::Press(*box, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Text(), QStringLiteral("xyz")) << "no line break in the set";
}

TEST(CustomDialog, OkAcceptsCancelRejects) {
    {
        test::ScriptedPlatform platform;
        CCustom dialog{platform, QStringLiteral("x")};
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("ok"));
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), QStringLiteral("Ok"));
        EXPECT_TRUE(ok->isDefault());
        ok->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        test::ScriptedPlatform platform;
        CCustom dialog{platform, QString()};
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancel"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        // Setting Accepted first proves that Cancel actively sets Rejected, rather than the result
        // merely staying at its default.
        dialog.setResult(QDialog::Accepted);
        cancel->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST(CustomDialog, OpensWithTheCaretInTheSetAndRefusesAnEmptyOne) {
    test::ScriptedPlatform platform;
    CCustom dialog(platform, QString());
    auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("text"));
    ASSERT_NE(text, nullptr);
    platform.AnswerMessage(MessageAnswer::kOk);
    bool typedIntoTheSet = false;
    // Through the dialog's own loop, as the desktop shows it.
    QTimer::singleShot(50, &dialog, [&] {
        QApplication::setActiveWindow(&dialog);
        test::Type(*QApplication::focusWidget(), QStringLiteral("xy"));
        typedIntoTheSet = dialog.Text() == QStringLiteral("xy");
        text->clear();
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
        EXPECT_TRUE(dialog.isVisible()) << "an empty set is refused";
        test::Type(*text, QStringLiteral("q"));
        dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(typedIntoTheSet) << "the caret starts in the set";
    EXPECT_EQ(platform.MessageTexts(), std::vector<QString>{QStringLiteral("Enter parent line!")});
    EXPECT_EQ(dialog.Text(), QStringLiteral("q"));
}

TEST(CustomDialog, LineEndsShowAsLineFeeds) {
    test::ScriptedPlatform platform;
    // The edit shows CR LF as a single LF, yet Text() gives the original CR LF back, so the line
    // endings survive a round trip through the dialog.
    CCustom dialog(platform, QStringLiteral("ab\r\ncd"));
    auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("ab\ncd"));
    EXPECT_EQ(dialog.Text(), QStringLiteral("ab\r\ncd"));
}

}  // namespace
}  // namespace parvolo::ui
