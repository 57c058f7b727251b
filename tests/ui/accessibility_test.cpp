// What assistive tools (screen readers) learn of the main window: every
// control has a name, and Length and Quantity are spin boxes.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QToolButton>
#include <set>
#include <string>
#include <vector>

#include "store/files.h"
#include "tests/support/temp_directory.h"
#include "tests/ui/fresh_window.h"
#include "tests/ui/scripted_platform.h"
#include "ui/database_dialog.h"
#include "ui/main_window.h"
#include "ui/properties_window.h"
#include "ui/secret_clipboard.h"
#include "ui/up_down_box.h"

namespace parvolo::ui {
namespace {

using test::FreshWindow;

// The roles of what the user works with: each needs a name to be told apart.
const std::set<QAccessible::Role> kControlRoles = {
    QAccessible::Button,         QAccessible::ButtonDropDown, QAccessible::ButtonMenu,
    QAccessible::ButtonDropGrid, QAccessible::CheckBox,       QAccessible::RadioButton,
    QAccessible::ComboBox,       QAccessible::SpinBox,        QAccessible::EditableText,
    QAccessible::Slider,         QAccessible::Dial,           QAccessible::Link,
    QAccessible::PageTab,        QAccessible::HotkeyField,
};

// Every interface below `node` (and `node` itself), each with its path of
// roles and names from the top, as a screen reader walks the window.
void Walk(QAccessibleInterface* node, const std::string& path,
          std::vector<std::pair<std::string, QAccessibleInterface*>>& found) {
    const std::string here = path + "/" + std::to_string(node->role()) + " '" +
                             node->text(QAccessible::Name).toStdString() + "'";
    found.emplace_back(here, node);
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface* child = node->child(i)) {
            Walk(child, here, found);
        }
    }
}

TEST(Accessibility, EveryControlOfEveryWindowHasAName) {
    FreshWindow w;
    DatabaseSession session;
    test::RecordingReporter reporter;
    SecretClipboard clipboard(w.platform);
    CData database(w.platform, clipboard, session, DataFiles(w.data.Path()), reporter);
    const std::pair<const char*, QWidget*> windows[] = {
        {"main", &w.dialog},
        {"Properties", &w.dialog.Properties()},
        {"database", &database},
    };
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        std::vector<std::pair<std::string, QAccessibleInterface*>> found;
        Walk(QAccessible::queryAccessibleInterface(window), "", found);
        ASSERT_GT(found.size(), 10U);
        for (const auto& [path, node] : found) {
            if (kControlRoles.count(node->role()) != 0) {
                EXPECT_FALSE(node->text(QAccessible::Name).trimmed().isEmpty()) << path;
            }
        }
    }
}

TEST(Accessibility, LengthAndQuantityAreSpinBoxesWithTheirValueAndRange) {
    FreshWindow w;
    struct Case {
        const char* name;
        UpDownBox* box;
        int minimum;
        int maximum;
    };
    const Case cases[] = {
        {"Length", w.dialog.lengthBox, 1, w.dialog.lengthBox->Maximum()},
        {"Quantity", w.dialog.quantityBox, 1, w.dialog.quantityBox->Maximum()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::SpinBox);
        EXPECT_EQ(box->text(QAccessible::Name), QString::fromLatin1(c.name));
        QAccessibleValueInterface* value = box->valueInterface();
        ASSERT_NE(value, nullptr);
        c.box->SetText(QStringLiteral("12"));
        EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("12"));
        EXPECT_EQ(value->currentValue().toInt(), 12);
        EXPECT_EQ(value->minimumValue().toInt(), c.minimum);
        EXPECT_EQ(value->maximumValue().toInt(), c.maximum);
        EXPECT_EQ(value->minimumStepSize().toInt(), 1);
        value->setCurrentValue(7);
        EXPECT_EQ(c.box->Text(), QStringLiteral("7"));
        c.box->SetText(QString());
        EXPECT_FALSE(value->currentValue().isValid()) << "an empty box has no value";

        // The arrows say what they do to which box.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c.box->up)->text(QAccessible::Name),
                  QStringLiteral("Increase ") + c.name);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c.box->down)->text(QAccessible::Name),
                  QStringLiteral("Decrease ") + c.name);
    }
    // A changed range (a kind with longer items) is what the box reports.
    w.dialog.SetLengthMaximum(40);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(w.dialog.lengthBox)
                  ->valueInterface()
                  ->maximumValue()
                  .toInt(),
              40);
}

}  // namespace
}  // namespace parvolo::ui
