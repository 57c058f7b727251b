/*
 * Draws a label as a hyperlink and keeps its colours readable. TableStyle turns one of eight rows
 * into a LinkStyle on the window's face, passing each text colour through ReadableOn, which is
 * built on the contrast helpers. CLink paints from that style and swaps fonts and colours while
 * hovered. A mouse move starts the hover and the hover timer; each tick maps the cursor into the
 * control, and CheckPointer ends the hover once the cursor lies outside. A left release inside the
 * control runs the SetOpen function, or else asks the platform to open the target.
 */
#include "ui/link_control.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "ui/platform.h"

namespace parvolo::ui {

namespace {

// One sRGB channel (0...1) in linear light.
double LinearChannel(double value) {
    // Values at or below 0.03928 lie on the straight segment of the sRGB curve; above it the power
    // curve applies.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// `from` moved the fraction `t` of the way to `to`.
QColor Mixed(const QColor& from, const QColor& to, double t) {
    // Each channel is rounded to the nearest integer, and alpha is not carried over, so the result
    // is opaque. For example, 50 towards 255 at t = 0.5 gives 152.5, which rounds to 153.
    const auto channel = [t](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * t));
    };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()),
            channel(from.blue(), to.blue())};
}

// The style table with the window's face as the normal background of every
// style (the face the link sits on), and text colours made readable on their
// backgrounds.
LinkStyle TableStyle(int style, const QColor& face) {
    struct Row {
        QRgb normalText;
        QRgb hoverText;
        // Zero: the button face.
        QRgb hoverBack;
        QRgb frame;
        bool normalUnderline;
        bool hoverUnderline;
        bool hoverFrame;
    };
    static constexpr std::array<Row, 8> kRows = {{
        {qRgb(50, 50, 200), qRgb(50, 50, 50), qRgb(180, 190, 220), qRgb(50, 50, 50), false, false,
         true},
        {qRgb(50, 50, 250), qRgb(50, 50, 150), qRgb(180, 190, 220), qRgb(50, 50, 150), false, false,
         true},
        {qRgb(90, 90, 190), qRgb(50, 50, 50), qRgb(210, 210, 210), qRgb(50, 50, 50), false, false,
         true},
        {qRgb(50, 50, 250), qRgb(50, 50, 250), 0, qRgb(50, 50, 50), false, true, false},
        {qRgb(50, 50, 150), qRgb(250, 10, 10), 0, qRgb(50, 50, 50), true, false, false},
        {qRgb(50, 50, 150), qRgb(250, 10, 10), 0, qRgb(50, 50, 50), true, true, false},
        {qRgb(50, 50, 250), qRgb(50, 50, 50), qRgb(240, 240, 0), qRgb(50, 50, 50), false, false,
         true},
        {qRgb(50, 50, 250), qRgb(250, 250, 250), qRgb(90, 130, 220), qRgb(50, 50, 50), false, false,
         false},
    }};
    // at() throws std::out_of_range for a style outside 0 to 7, so callers check the range first.
    const Row& row = kRows.at(static_cast<std::size_t>(style));
    // qRgb always sets the alpha byte, so even black in the table is nonzero, and only a literal 0
    // means the face.
    const QColor hoverBack = row.hoverBack == 0 ? face : QColor(row.hoverBack);
    return {ReadableOn(QColor(row.normalText), face),
            ReadableOn(QColor(row.hoverText), hoverBack),
            face,
            hoverBack,
            QColor(row.frame),
            row.normalUnderline,
            row.hoverUnderline,
            row.hoverFrame};
}

QFont Underlined(QFont font, bool underline) {
    font.setUnderline(underline);
    return font;
}

}  // namespace

double RelativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * LinearChannel(rgb.redF()) + 0.7152 * LinearChannel(rgb.greenF()) +
           0.0722 * LinearChannel(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Adding 0.05 to both keeps the ratio finite on black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double minimum) {
    if (ContrastRatio(wanted, background) >= minimum) {
        return wanted;
    }
    // Towards the end that keeps the colour on its side of the background,
    // unless only the other end reaches the contrast (on a middle grey).
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    // Equal luminances count as lighter, so such a colour heads for white.
    const bool lighter = RelativeLuminance(wanted) >= RelativeLuminance(background);
    QColor end = lighter ? white : black;
    const QColor other = lighter ? black : white;
    if (ContrastRatio(end, background) < minimum &&
        ContrastRatio(other, background) > ContrastRatio(end, background)) {
        end = other;
    }
    constexpr int kSteps = 255;
    // Tries t = 1/255 up to 254/255 and returns the first mix that reaches the contrast, which is
    // the one closest to `wanted`. When none reaches it, the end colour itself is returned, even
    // if it also falls short.
    for (int step = 1; step < kSteps; ++step) {
        const QColor mixed = Mixed(wanted, end, static_cast<double>(step) / kSteps);
        if (ContrastRatio(mixed, background) >= minimum) {
            return mixed;
        }
    }
    return end;
}

CLink::CLink(Platform& platform, const QString& text, QWidget* parent)
    : QLabel(parent), hoverTimer(new QTimer(this)), platform_(platform) {
    // This call must come first, because it sets tipEnabled_ and style_, which MakeTipText and the
    // fonts below read.
    SetLinkStyle(0);

    setText(text);
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    normalFont_ = Underlined(font(), style_.normalUnderline);
    hoverFont_ = Underlined(font(), style_.hoverUnderline);
    setFont(normalFont_);
    tipText_ = MakeTipText(text);
    ShowTip();
    target_ = text;

    hoverTimer->setInterval(kHoverCheckInterval);
    // Each tick maps the current global cursor position into the control's coordinates for
    // CheckPointer.
    connect(hoverTimer, &QTimer::timeout, this,
            [this] { CheckPointer(mapFromGlobal(QCursor::pos())); });
}

void CLink::SetLinkStyle(int style) {
    // The hover timer keeps running: its next tick outside the control puts
    // the normal font back, which style 0 leaves alone here.
    hover_ = false;
    // An out-of-range style skips this block and leaves style_, tableStyle_ and the tip unchanged,
    // yet the hover flag above is still cleared.
    if (style >= 0 && style < 8) {
        tableStyle_ = style;
        style_ = TableStyle(style, palette().color(QPalette::Window));
        tipEnabled_ = true;
        ShowTip();
    }
    if (style != 0) {
        hoverFont_ = Underlined(hoverFont_, style_.hoverUnderline);
        normalFont_ = Underlined(normalFont_, style_.normalUnderline);
        setFont(normalFont_);
    }
    update();
}

void CLink::SetLinkTarget(const QString& target) {
    target_ = target;
}

void CLink::SetTipText(const QString& text) {
    tipEnabled_ = true;
    tipText_ = text;
    ShowTip();
}

QString CLink::MakeTipText(const QString& text) const {
    if (!tipEnabled_) {
        return text;
    }
    const auto prefixed = [&text](QLatin1String prefix) {
        return text.size() >= prefix.size() &&
               QStringView(text).left(prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
    };
    if (prefixed(QLatin1String("http://"))) {
        return QStringLiteral("Go to ") + text.mid(7);
    }
    if (prefixed(QLatin1String("mailto:"))) {
        return QStringLiteral("E-mail ") + text.mid(7);
    }
    return QStringLiteral("Go to ") + text;
}

void CLink::Hover() {
    hover_ = true;
    setFont(hoverFont_);
    // start() restarts a running timer, so each mouse move pushes the next check a full interval
    // away.
    hoverTimer->start();
    update();
}

void CLink::CheckPointer(const QPoint& position) {
    if (rect().contains(position)) {
        return;
    }
    hover_ = false;
    hoverTimer->stop();
    setFont(normalFont_);
    update();
}

void CLink::SetOpen(std::function<void()> open) {
    open_ = std::move(open);
}

void CLink::Open() {
    if (open_) {
        open_();
        return;
    }
    // A failed open shows nothing.
    platform_.OpenUrl(QUrl(target_));
}

QColor CLink::TextColor() const {
    return hover_ ? style_.hoverText : style_.normalText;
}

QColor CLink::BackColor() const {
    return hover_ ? style_.hoverBack : style_.normalBack;
}

void CLink::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new colour scheme: the colours of the same style on the new face;
    // the hover and the fonts stay as they are.
    if (event->type() == QEvent::PaletteChange) {
        // tableStyle_ is set only for a valid style, so after an out-of-range SetLinkStyle call
        // the previous table row is used again here.
        style_ = TableStyle(tableStyle_, palette().color(QPalette::Window));
        update();
    }
}

void CLink::mouseMoveEvent(QMouseEvent* event) {
    Hover();
    QLabel::mouseMoveEvent(event);
}

void CLink::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the control, after dragging off it, opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Open();
        event->accept();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void CLink::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, BackColor());
    if (hover_ && style_.hoverFrame) {
        painter.setPen(style_.frame);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle one pixel wider and taller than the one it is given,
        // so shrinking it by one keeps the frame inside the control.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    painter.setPen(TextColor());
    painter.setFont(font());
    painter.drawText(contentsRect(), static_cast<int>(alignment()), text());
}

void CLink::ShowTip() {
    setToolTip(tipEnabled_ ? tipText_ : QString());
}

}  // namespace parvolo::ui
