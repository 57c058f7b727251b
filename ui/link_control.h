#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <functional>

class QTimer;

namespace parvolo::ui {

class Platform;

// The relative luminance of a colour, 0 (black) to 1 (white), as WCAG 2 defines it.
[[nodiscard]] double RelativeLuminance(const QColor& color);
// The WCAG 2 contrast ratio of two colours: 1 (the same) to 21 (black on white).
[[nodiscard]] double ContrastRatio(const QColor& a, const QColor& b);

// The least contrast a link's text keeps against its background, in every
// colour scheme: the WCAG 2 minimum for normal text.
inline constexpr double kLinkContrast = 4.5;

// `wanted` if it reaches `minimum` contrast against `background`; otherwise
// the colour nearest to it on its way to white or black (whichever can reach
// the contrast) that does.
[[nodiscard]] QColor ReadableOn(const QColor& wanted, const QColor& background,
                                double minimum = kLinkContrast);

// The colours and flags of a link style.
struct LinkStyle {
    QColor normalText;
    QColor hoverText;
    QColor normalBack;
    QColor hoverBack;
    QColor frame;
    bool normalUnderline = false;
    bool hoverUnderline = false;
    // A one-pixel frame in `frame` colour is drawn round the control while hovered.
    bool hoverFrame = false;
};

// A text that acts as a hyperlink: drawn in link colours, it changes font,
// background and frame while the pointer is over it, shows a hand pointer and
// a tip, and a click has the desktop open its target (a web or mail address).
class CLink : public QLabel {
    Q_OBJECT

  public:
    // The hover timer's period, in milliseconds.
    static constexpr int kHoverCheckInterval = 100;

    // The control shows `text`, which is also its target and the source of its tip.
    CLink(Platform& platform, const QString& text, QWidget* parent = nullptr);

    // Styles 0 to 7 set the colours and flags of the style table; any other
    // number keeps them. Every style ends the hover, and every style but 0
    // rebuilds the fonts with the current underline flags. A text colour of
    // the table that would be hard to read on the window's face (in a dark
    // colour scheme, say) is lightened or darkened until it is readable.
    void SetLinkStyle(int style);
    void SetLinkTarget(const QString& target);
    // A click calls `open` instead of opening the target: for a link to
    // something the program finds itself.
    void SetOpen(std::function<void()> open);
    // The tip shows `text` from now on.
    void SetTipText(const QString& text);
    // The tip for a control showing `text`: web and mail prefixes become words.
    [[nodiscard]] QString MakeTipText(const QString& text) const;

    // The pointer moved over the control.
    void Hover();
    // What the hover timer does: ends the hover when `position` (in the
    // control's coordinates) lies outside the control.
    void CheckPointer(const QPoint& position);
    // Has the desktop open the target.
    void Open();

    [[nodiscard]] bool IsHovered() const { return hover_; }
    [[nodiscard]] const LinkStyle& Style() const { return style_; }
    [[nodiscard]] QString Target() const { return target_; }
    [[nodiscard]] QString TipText() const { return tipText_; }
    [[nodiscard]] const QFont& NormalFont() const { return normalFont_; }
    [[nodiscard]] const QFont& HoverFont() const { return hoverFont_; }
    // The colours the control is drawn in now.
    [[nodiscard]] QColor TextColor() const;
    [[nodiscard]] QColor BackColor() const;

    // Runs only while the pointer is over the control.
    QTimer* hoverTimer;

  protected:
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void ShowTip();

    Platform& platform_;
    QFont normalFont_;
    QFont hoverFont_;
    QString tipText_;
    bool tipEnabled_ = false;
    bool hover_ = false;
    LinkStyle style_;
    // The table style the colours come from, made again for a new palette.
    int tableStyle_ = 0;
    QString target_;
    std::function<void()> open_;
};

}  // namespace parvolo::ui
