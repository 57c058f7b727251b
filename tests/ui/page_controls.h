/*
 * Test helpers that find a page's controls by object name. Control looks up one descendant and
 * records a non-fatal failure when none exists. NumberControls and PasswordControls call it in
 * their constructors so that tests can reach each control as a field. A missing control leaves its
 * field null after the failure is recorded.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

namespace parvolo::test {

// The child of `page` with this object name; fails the test when there is none.
template <class Widget>
Widget* Control(QWidget& page, const char* name) {
    // findChild searches every descendant by default, so controls nested in group boxes are found
    // too.
    auto* found = page.findChild<Widget*>(QString::fromLatin1(name));
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function with a
    // value; the caller receives nullptr instead.
    EXPECT_NE(found, nullptr) << "no control named " << name;
    return found;
}

// The controls of the Number page, as the user sees them.
struct NumberControls {
    // All lookups run at construction, so a missing name is reported even if the test never uses
    // that field.
    explicit NumberControls(QWidget& page)
        : lowerCheck(Control<QCheckBox>(page, "lowerCheck")),
          upperCheck(Control<QCheckBox>(page, "upperCheck")),
          customCheck(Control<QCheckBox>(page, "customCheck")),
          intRandCheck(Control<QCheckBox>(page, "intRandCheck")),
          zeroPointCheck(Control<QCheckBox>(page, "zeroPointCheck")),
          lowerBox(Control<QLineEdit>(page, "lowerBox")),
          upperBox(Control<QLineEdit>(page, "upperBox")),
          numericBox(Control<QLineEdit>(page, "numericBox")),
          zeroPointGroup(Control<QGroupBox>(page, "zeroPointGroup")) {}

    QCheckBox* lowerCheck;
    QCheckBox* upperCheck;
    QCheckBox* customCheck;
    QCheckBox* intRandCheck;
    QCheckBox* zeroPointCheck;
    QLineEdit* lowerBox;
    QLineEdit* upperBox;
    QLineEdit* numericBox;
    QGroupBox* zeroPointGroup;
};

// The controls of the Password page.
struct PasswordControls {
    explicit PasswordControls(QWidget& page)
        : capitalsCheck(Control<QCheckBox>(page, "capitalsCheck")),
          smallLettersCheck(Control<QCheckBox>(page, "smallLettersCheck")),
          digitsCheck(Control<QCheckBox>(page, "digitsCheck")),
          specialsCheck(Control<QCheckBox>(page, "specialsCheck")),
          customCheck(Control<QCheckBox>(page, "customCheck")),
          lineBox(Control<QPlainTextEdit>(page, "lineBox")) {}

    QCheckBox* capitalsCheck;
    QCheckBox* smallLettersCheck;
    QCheckBox* digitsCheck;
    QCheckBox* specialsCheck;
    QCheckBox* customCheck;
    QPlainTextEdit* lineBox;
};

}  // namespace parvolo::test
