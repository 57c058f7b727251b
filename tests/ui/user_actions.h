#pragma once

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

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

}  // namespace parvolo::test
