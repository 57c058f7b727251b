/*
 * Draws the program's icons at run time: a pin, upright or lying, in a palette's button-text
 * colour, and the application icon at four sizes. KeepIconInPalette attaches a PaletteIconKeeper,
 * a child QObject of the button. The keeper watches the button's events and calls the draw
 * function again on each palette change, so the pin follows changes of theme. Because the button
 * is its QObject parent, the keeper is deleted with the button.
 */
#include "ui/icons.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <utility>

namespace parvolo::ui {

namespace {

// The pin in `ink`.
QPixmap PinPixmap(bool upright, const QColor& ink) {
    // Every coordinate below is on this 32 by 32 grid, and the rotation turns around its centre,
    // 16,16.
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
    // The 2-pixel pen also outlines the head, body and collar, so each shape grows by about a
    // pixel on every side.
    painter.setPen(QPen(ink, 2));
    painter.drawLine(16, 20, 16, 30);  // the needle
    painter.setBrush(ink);
    painter.drawRect(11, 4, 10, 3);                                         // the head
    painter.drawPolygon(QPolygon({{13, 7}, {19, 7}, {20, 15}, {12, 15}}));  // the body
    painter.drawRect(8, 15, 16, 4);                                         // the collar
    painter.end();
    return pixmap;
}

// Redraws its button's icon after each change of the button's palette.
class PaletteIconKeeper final : public QObject {
  public:
    // It draws once when built, so the button has its icon before any palette change.
    PaletteIconKeeper(QAbstractButton& button, std::function<QIcon(const QPalette&)> draw)
        : QObject(&button), button_(button), draw_(std::move(draw)) {
        button_.installEventFilter(this);
        button_.setIcon(draw_(button_.palette()));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &button_ && event->type() == QEvent::PaletteChange) {
            button_.setIcon(draw_(button_.palette()));
        }
        // It returns false so the button still handles every event itself, palette changes
        // included.
        return false;
    }

  private:
    QAbstractButton& button_;
    std::function<QIcon(const QPalette&)> draw_;
};

}  // namespace

QIcon PinIcon(bool upright, const QPalette& palette) {
    QIcon icon;
    // Separate Normal and Disabled pixmaps let a disabled button show the pin in the palette's
    // disabled text colour.
    icon.addPixmap(PinPixmap(upright, palette.color(QPalette::Active, QPalette::ButtonText)),
                   QIcon::Normal);
    icon.addPixmap(PinPixmap(upright, palette.color(QPalette::Disabled, QPalette::ButtonText)),
                   QIcon::Disabled);
    return icon;
}

void KeepIconInPalette(QAbstractButton& button, std::function<QIcon(const QPalette&)> draw) {
    new PaletteIconKeeper(button, std::move(draw));  // owned by the button
}

QIcon AppIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shapes are laid out on a 64-unit grid and scaled down, by 0.25 for the 16-pixel
        // size, so every size shows the same picture.
        painter.scale(size / 64.0, size / 64.0);
        const QPen edge(QColor(0x6b, 0x4f, 0x1d), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(edge);
        painter.setBrush(QColor(0xf2, 0xd5, 0x8a));
        painter.drawPolygon(QPolygon({{8, 18}, {22, 6}, {58, 6}, {44, 18}}));
        painter.setBrush(QColor(0xd9, 0xb3, 0x5e));
        painter.drawPolygon(QPolygon({{44, 18}, {58, 6}, {58, 44}, {44, 56}}));
        painter.setBrush(QColor(0xfb, 0xe7, 0xb2));
        painter.drawRect(8, 18, 36, 38);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(26);
        painter.setFont(font);
        painter.setPen(QColor(0xd2, 0x2b, 0x2b));
        painter.drawText(QPoint(13, 50), QStringLiteral("A"));
        font.setPixelSize(18);
        painter.setFont(font);
        painter.setPen(QColor(0x20, 0x50, 0xc8));
        painter.drawText(QPoint(29, 38), QStringLiteral("B"));
        painter.end();
        // Without a mode, each size is added under Normal, and the icon chooses among them by
        // size.
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace parvolo::ui
