/*
 * Tests the second mask page, a free-text mask editor whose buttons and variants list insert class
 * symbols at the caret. Helpers find the mask box and the variants list by object name, click
 * buttons by caption, and set or read the selection. The cases drive the page, then compare the
 * text, the selection and the focus. FindInsertPosition is checked directly for how an insertion
 * point inside (...) or <...> moves past the closing bracket. MaskText, SetMaskText and
 * SelectRefused are checked for the conversion between the shown text and single-byte text with
 * CRLF line ends.
 */
#include "ui/mask2_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/user_actions.h"

namespace parvolo::ui {
namespace {

using test::Type;

QPlainTextEdit& MaskBox(CMask2& page) {
    // A missing box is recorded as a test failure.
    auto* box = page.findChild<QPlainTextEdit*>(QStringLiteral("mask"));
    EXPECT_NE(box, nullptr);
    return *box;
}

QComboBox& Variants(CMask2& page) {
    auto* list = page.findChild<QComboBox*>(QStringLiteral("variants"));
    EXPECT_NE(list, nullptr);
    return *list;
}

// The user clicks the button with this text.
void ClickButton(CMask2& page, const QString& text) {
    // Only the first button with that caption is clicked; if none matches, a failure is recorded.
    for (QPushButton* button : page.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

// The user picks an entry of the variants list.
void ChooseVariant(CMask2& page, int entry) {
    test::Choose(Variants(page), entry);
}

// The anchor may lie after the position, which gives the backwards selection one case below uses.
void Select(QPlainTextEdit& box, int anchor, int position) {
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

struct Selection {
    int start;
    int end;
    bool operator==(const Selection&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Selection& selection) {
    return out << selection.start << ".." << selection.end;
}

Selection SelectionOf(const QPlainTextEdit& box) {
    const QTextCursor cursor = box.textCursor();
    // selectionStart is never after selectionEnd, so a backwards selection reads the same as a
    // forward one.
    return {cursor.selectionStart(), cursor.selectionEnd()};
}

// Each case sets the text and selection, runs its actions, then checks the text, the selection,
// and that the mask box has focus. For example, in "A(xy)B" with x selected (2..3), removing x
// leaves the caret at 2 inside the brackets. The D then goes past ")", giving "A(y)DB" with the
// caret at 5. A selected placeholder is kept rather than replaced, and the symbol lands after its
// bracket.
TEST(Mask2Page, ButtonsAndVariantsPutSymbolsAtTheCaret) {
    using Action = std::function<void(CMask2&)>;
    const auto click = [](const char* text) -> Action {
        return [text](CMask2& page) { ClickButton(page, QString::fromLatin1(text)); };
    };
    const auto choose = [](int entry) -> Action {
        return [entry](CMask2& page) { ChooseVariant(page, entry); };
    };
    const auto type = [](const char* text) -> Action {
        return [text](CMask2& page) { Type(MaskBox(page), QString::fromLatin1(text)); };
    };
    struct Case {
        const char* name;
        QString before;
        Selection selected;
        std::vector<Action> actions;
        QString after;
        Selection selectedAfter;
    };
    const Case cases[] = {
        {"symbols in a row", "", {0, 0}, {click("A"), click("1"), click("A+a")}, "A1B", {3, 3}},
        {"static text selects its placeholder",
         "",
         {0, 0},
         {click("(...)")},
         "(static_text)",
         {1, 12}},
        {"typing replaces the placeholder", "", {0, 0}, {click("(...)"), type("-")}, "(-)", {2, 2}},
        {"a symbol goes after a selected placeholder",
         "",
         {0, 0},
         {click("(...)"), click("1")},
         "(static_text)1",
         {14, 14}},
        {"parent line after a selected parent line",
         "",
         {0, 0},
         {click("<...>"), click("<...>")},
         "<parent_line><parent_line>",
         {14, 25}},
        {"caret inside a parent line", "<xy>A", {2, 2}, {click("%")}, "<xy>%A", {5, 5}},
        {"caret before a bracket stays", "A(x)", {1, 1}, {click("a")}, "Aa(x)", {2, 2}},
        {"a selection is replaced", "AB1", {0, 2}, {choose(14)}, "L1", {1, 1}},
        {"a backwards selection is replaced", "AB1", {2, 0}, {click("Aa1")}, "E1", {1, 1}},
        {"a removed selection inside brackets", "A(xy)B", {2, 3}, {click("a+1")}, "A(y)DB", {5, 5}},
        {"placeholders go outside brackets too",
         "(x)",
         {1, 1},
         {click("<...>")},
         "(x)<parent_line>",
         {4, 15}},
        {"the same variant twice", "", {0, 0}, {choose(0), choose(0)}, "AA", {2, 2}},
        {"a new line", "AB", {2, 2}, {click("Enter")}, "AB\n", {3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMask2 page;
        QPlainTextEdit& box = MaskBox(page);
        box.setPlainText(c.before);
        Select(box, c.selected.start, c.selected.end);
        for (const Action& action : c.actions) {
            action(page);
        }
        EXPECT_EQ(box.toPlainText(), c.after);
        EXPECT_EQ(SelectionOf(box), c.selectedAfter);
        EXPECT_EQ(page.focusWidget(), &box);
    }
}

// The button count must equal the 11 cases, so no button goes untested. Each button is clicked on
// a fresh page with an empty box, where it must insert its symbol.
TEST(Mask2Page, EveryButtonInsertsItsSymbol) {
    struct Case {
        const char* text;
        const char* tip;
        const char* symbol;
    };
    const Case cases[] = {
        {"A", "Uppercase", "A"},
        {"a", "Lowercase", "a"},
        {"A+a", "Uppercase or Lowercase (B)", "B"},
        {"A+1", "Uppercase or Numeric (C)", "C"},
        {"1", "Numeric", "1"},
        {"%", "Special", "%"},
        {"a+1", "Lowercase or Numeric (D)", "D"},
        {"Aa1", "Without specials (E)", "E"},
        {"(...)", "Static text", "(static_text)"},
        {"Enter", "New line", "\n"},
        {"<...>", "Parent line of random symbol", "<parent_line>"},
    };
    CMask2 probe;
    EXPECT_EQ(probe.findChildren<QPushButton*>().size(), static_cast<qsizetype>(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMask2 page;
        QPushButton* button = nullptr;
        for (QPushButton* each : page.findChildren<QPushButton*>()) {
            if (each->text() == QString::fromLatin1(c.text)) {
                button = each;
            }
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(c.tip));
        button->click();
        EXPECT_EQ(MaskBox(page).toPlainText(), QString::fromLatin1(c.symbol));
    }
}

// Choosing each of the 15 variants in turn appends the letter its caption starts with, so the box
// ends as "Aa1%BCDEFGHIJKL".
TEST(Mask2Page, EveryVariantInsertsTheSymbolItIsNamedFor) {
    const QStringList names = {"A - Uppercase", "a - Lowercase", "1 - Numeric", "% - Special",
                               "B - Aa",        "C - A1",        "D - a1",      "E - Aa1",
                               "F - A%",        "G - a%",        "H - 1%",      "I - Aa%",
                               "J - A1%",       "K - a1%",       "L - Aa1%"};
    CMask2 page;
    QComboBox& list = Variants(page);
    EXPECT_EQ(list.toolTip(), QStringLiteral("All variants"));
    EXPECT_EQ(list.currentIndex(), 0);
    ASSERT_EQ(list.count(), names.size());
    QString expected;
    for (int entry = 0; entry < list.count(); ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(list.itemText(entry), names[entry]);
        ChooseVariant(page, entry);
        expected += names[entry].front();
    }
    EXPECT_EQ(MaskBox(page).toPlainText(), expected);
    EXPECT_EQ(page.MaskText(), "Aa1%BCDEFGHIJKL");
}

// FindInsertPosition scans forward from the position, and the first bracket it reaches decides. In
// "a)b(c)" from 0, ")" comes first at 1, so the result is 2. In "A(x)" from 0, "(" comes first, so
// the position stays.
TEST(Mask2Page, InsertionSkipsToTheEndOfTheEnclosingBrackets) {
    struct Case {
        const char* name;
        QString mask;
        qsizetype position;
        qsizetype expected;
    };
    const Case cases[] = {
        {"empty", "", 0, 0},
        {"no brackets", "ABC", 1, 1},
        {"at the end", "ABC", 3, 3},
        {"inside static text", "A(xyz)B", 3, 6},
        {"inside a parent line", "<ab>", 1, 4},
        {"just before the closing bracket", "(ab)", 3, 4},
        {"just after the closing bracket", "(ab)C", 4, 4},
        {"an opening bracket comes first", "A(x)", 0, 0},
        {"on an opening bracket", "A<x>", 1, 1},
        {"the nearest bracket decides", "a)b(c)", 0, 2},
        {"a line break is no bracket", "(a\nb)", 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CMask2::FindInsertPosition(c.mask, c.position), c.expected);
    }
}

// SetMaskText takes bytes and turns each CRLF into one newline, E9 into é and 80 into €. MaskText
// turns them back, and the newline that Enter inserts goes out as CRLF.
TEST(Mask2Page, MaskTravelsAsCodePageBytesWithCrLf) {
    CMask2 page;
    page.SetMaskText("AB\r\n(caf\xE9)\r\n\x80");
    EXPECT_EQ(MaskBox(page).toPlainText(), QString::fromUtf8("AB\n(caf\u00e9)\n\u20ac"));
    EXPECT_EQ(page.MaskText(), "AB\r\n(caf\xE9)\r\n\x80");

    CMask2 typed;
    MaskBox(typed).setPlainText(QStringLiteral("AB"));
    Select(MaskBox(typed), 2, 2);
    ClickButton(typed, QStringLiteral("Enter"));
    EXPECT_EQ(typed.MaskText(), "AB\r\n");
}

// SelectRefused takes a byte offset in MaskText's form and selects the matching shown character.
// In "AB\nQ" the bytes are A, B, CR, LF, Q, so offsets 2 and 3 both select the line break (2..3)
// and offset 4 selects Q (3..4). The emoji fills two shown units but counts as one byte, so offset
// 1 selects X at 2..3.
TEST(Mask2Page, RefusedCharacterIsSelected) {
    struct Case {
        const char* name;
        QString shown;
        std::size_t bytePosition;
        Selection selected;
    };
    const Case cases[] = {
        {"first character", "AB", 0, {0, 1}},
        {"after a line break", "AB\nQ", 4, {3, 4}},
        {"on the carriage return", "AB\nQ", 2, {2, 3}},
        {"on the line feed", "AB\nQ", 3, {2, 3}},
        {"after two line breaks", "\n\nxy", 5, {3, 4}},
        {"after a character beyond the code page", QString::fromUtf8("\U0001F600XY"), 1, {2, 3}},
        {"the end", "AB", 2, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMask2 page;
        QPlainTextEdit& box = MaskBox(page);
        box.setPlainText(c.shown);
        // Focus is moved to the variants list first, so the check below proves that SelectRefused
        // gives focus back to the mask box.
        Variants(page).setFocus();
        page.SelectRefused(c.bytePosition);
        EXPECT_EQ(SelectionOf(box), c.selected);
        EXPECT_EQ(page.focusWidget(), &box);
    }
    CMask2 page;
    page.SetMaskText("AB\r\nQ");
    // The same path through SetMaskText: byte 4 of "AB\r\nQ" is the Q.
    page.SelectRefused(4);
    EXPECT_EQ(MaskBox(page).textCursor().selectedText(), QStringLiteral("Q"));
}

}  // namespace
}  // namespace parvolo::ui
