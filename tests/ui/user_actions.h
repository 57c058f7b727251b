#pragma once

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QWidget>
#include <vector>

namespace parvolo::test {

// The user picks an entry from the drop-down list of a box.
inline void Choose(QComboBox& box, int entry) {
    box.setCurrentIndex(entry);
    emit box.activated(entry);
}

// The user types `text` into the widget.
inline void Type(QWidget& widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }
}

// The user presses a key that types no text, such as Enter or Tab.
inline void Press(QWidget& widget, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
}

// The user types `text` over whatever the edit holds.
inline void TypeOver(QLineEdit& edit, const QString& text) {
    edit.selectAll();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&edit, &press);
    Type(edit, text);
}

// The texts of a list's rows, in order.
inline std::vector<QString> RowTexts(const QListWidget& list) {
    std::vector<QString> texts;
    for (int row = 0; row < list.count(); ++row) {
        texts.push_back(list.item(row)->text());
    }
    return texts;
}

// The selected row of a list, -1 for none.
inline int SelectedRow(const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

}  // namespace parvolo::test
