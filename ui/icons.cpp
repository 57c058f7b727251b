#include "ui/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace parvolo::ui {

QIcon PinIcon(bool upright) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!upright) {
        // Lying down: the upright pin turned a quarter to the left.
        painter.translate(16, 16);
        painter.rotate(-90);
        painter.translate(-16, -16);
    }
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(16, 20, 16, 30);  // the needle
    painter.setBrush(Qt::black);
    painter.drawRect(11, 4, 10, 3);                                         // the head
    painter.drawPolygon(QPolygon({{13, 7}, {19, 7}, {20, 15}, {12, 15}}));  // the body
    painter.drawRect(8, 15, 16, 4);                                         // the collar
    return QIcon(pixmap);
}

}  // namespace parvolo::ui
