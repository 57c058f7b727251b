#include "ui/list_item.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace parvolo::ui {

QString ItemAt(const QPlainTextEdit& box, const QPoint& position) {
    // The box finds the nearest place even far from any line: only a place
    // on the line under the point counts. The list never wraps, so a line
    // is an item.
    const QTextCursor nearest = box.cursorForPosition(position);
    const QRect line = box.cursorRect(nearest);
    if (position.y() < line.top() || position.y() > line.bottom()) {
        return {};
    }
    return nearest.block().text();
}

}  // namespace parvolo::ui
