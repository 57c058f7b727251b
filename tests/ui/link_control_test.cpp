/*
 * Tests the clickable link control and the colour helpers it relies on: the contrast ratio and
 * relative luminance, the ReadableOn mending of colours that fall below kLinkContrast, the tip
 * text built from the link's text, the styles numbered 0 to 7, hover, and opening the target.
 * Hover starts with a mouse-move event and ends when a hoverTimer tick, simulated with
 * CheckPointer, finds the pointer outside. Input is sent as synthetic mouse events straight to the
 * control. Drawing is checked by grabbing the widget into an image and reading single pixels, and
 * colour schemes are swapped with scoped light and dark palettes.
 */
#include "ui/link_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include "tests/ui/colour_schemes.h"
#include "tests/ui/scripted_platform.h"

namespace parvolo::ui {
namespace {

using test::ScriptedPlatform;

// The pointer moves to `position` in the link's coordinates.
void MovePointer(CLink& link, const QPoint& position) {
    // Local and global positions describe the same point, and no button is held, as in a plain
    // hover move.
    QMouseEvent move(QEvent::MouseMove, QPointF(position), link.mapToGlobal(QPointF(position)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&link, &move);
}

// The user clicks the link at `position`.
void ClickLinkAt(CLink& link, const QPoint& position, Qt::MouseButton button = Qt::LeftButton) {
    // Press then release at the same point; the release reports no buttons still held, as after a
    // real click.
    const QPointF global = link.mapToGlobal(QPointF(position));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(position), global, button, button,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(position), global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&link, &press);
    QApplication::sendEvent(&link, &release);
}

// A colour of the style table as a link shows it on `back`: as in the table
// where that is readable, otherwise another that is.
void ExpectShownOn(const QColor& shown, const QColor& table, const QColor& back) {
    // The table colour passes unchanged only when it is already readable on the back; otherwise
    // the shown colour must differ from it and reach kLinkContrast.
    if (ContrastRatio(table, back) >= kLinkContrast) {
        EXPECT_EQ(shown, table);
    } else {
        EXPECT_NE(shown, table);
        EXPECT_GE(ContrastRatio(shown, back), kLinkContrast) << shown.name().toStdString();
    }
}

// The ratio is (lighter luminance + 0.05) / (darker + 0.05), so black on white gives 1.05 / 0.05 =
// 21, a colour on itself gives 1, and swapping the arguments must not change the result. The greys
// 0x76 and 0x77 fall just either side of 4.5 on white.
TEST(Contrast, RatiosFollowTheWcagFormula) {
    struct Case {
        const char* name;
        QColor a;
        QColor b;
        double ratio;
    };
    const Case cases[] = {
        {"black on white", {0, 0, 0}, {255, 255, 255}, 21.0},
        {"a colour on itself", {120, 30, 200}, {120, 30, 200}, 1.0},
        {"the lightest grey readable on white", {0x76, 0x76, 0x76}, {255, 255, 255}, 4.54},
        {"one step lighter is not", {0x77, 0x77, 0x77}, {255, 255, 255}, 4.48},
        {"pure red on white", {255, 0, 0}, {255, 255, 255}, 4.0},
        {"pure blue on black", {0, 0, 255}, {0, 0, 0}, 2.44},
        {"link blue on a dark window", {50, 50, 250}, {0x22, 0x20, 0x20}, 2.30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
        EXPECT_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a));
    }
    EXPECT_DOUBLE_EQ(RelativeLuminance(QColor(0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(QColor(255, 255, 255)), 1.0);
    // 0.7152 is the green weight of the luminance formula, and a full channel becomes 1 once
    // linearised, so pure green's luminance is exactly that weight.
    EXPECT_NEAR(RelativeLuminance(QColor(0, 255, 0)), 0.7152, 1e-9);
}

// Every wanted colour is tried on every back: the scheme faces, the two greys at the 4.5 boundary,
// and greys from 0 to 255 in steps of 15, which is 18 greys. The shown colour must always reach
// kLinkContrast, and a colour that already does must come back unchanged.
TEST(Contrast, ReadableOnMendsOnlyWhatIsHardToRead) {
    // Link and text colours against the faces of light, middle and dark schemes.
    const QColor wanted[] = {{50, 50, 250},   {50, 50, 200},      {90, 90, 190}, {50, 50, 150},
                             {250, 10, 10},   {250, 250, 250},    {50, 50, 50},  {0, 0, 0},
                             {128, 128, 128}, {0x09, 0x86, 0xd3}, {255, 255, 0}};
    std::vector<QColor> backs = {{0x22, 0x20, 0x20}, {0x42, 0x42, 0x45}, {0x3d, 0x3d, 0x3d},
                                 {90, 130, 220},     {180, 190, 220},    {240, 240, 0},
                                 {0x76, 0x76, 0x76}, {0x77, 0x77, 0x77}};
    // The steps are 0, 15, …, 255, so both black and white are among the backs.
    for (int grey = 0; grey <= 255; grey += 15) {
        backs.emplace_back(grey, grey, grey);
    }
    for (const QColor& back : backs) {
        for (const QColor& colour : wanted) {
            SCOPED_TRACE(testing::Message()
                         << colour.name().toStdString() << " on " << back.name().toStdString());
            const QColor shown = ReadableOn(colour, back);
            EXPECT_GE(ContrastRatio(shown, back), kLinkContrast) << shown.name().toStdString();
            if (ContrastRatio(colour, back) >= kLinkContrast) {
                EXPECT_EQ(shown, colour);
            }
        }
    }
}

// Mending moves a colour further from the back's luminance while keeping its HSV hue: on a dark
// face it grows lighter, on a light face it grows darker.
TEST(Contrast, AMendedColourKeepsItsSideAndItsHue) {
    struct Case {
        const char* name;
        QColor wanted;
        QColor back;
        bool lighter;
    };
    const Case cases[] = {
        {"link blue on a dark window grows lighter", {50, 50, 250}, {0x22, 0x20, 0x20}, true},
        {"red on a light window grows darker", {250, 10, 10}, {239, 239, 239}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor shown = ReadableOn(c.wanted, c.back);
        EXPECT_EQ(RelativeLuminance(shown) > RelativeLuminance(c.wanted), c.lighter);
        EXPECT_EQ(shown.hsvHue(), c.wanted.hsvHue()) << shown.name().toStdString();
    }
}

TEST(LinkControl, TipTextNamesWhatTheLinkDoes) {
    struct Case {
        const char* name;
        QString text;
        QString tip;
    };
    const Case cases[] = {
        {"web address", "http://www.parvolo.example/", "Go to www.parvolo.example/"},
        {"web prefix in capitals", "HTTP://Parvolo.Example", "Go to Parvolo.Example"},
        {"mail address", "mailto:someone@parvolo.example", "E-mail someone@parvolo.example"},
        {"mail prefix in mixed case", "MailTo:x@y", "E-mail x@y"},
        {"bare mail address", "someone@parvolo.example", "Go to someone@parvolo.example"},
        {"secure web prefix is not the web prefix", "https://a.example", "Go to https://a.example"},
        {"prefix alone", "http://", "Go to "},
        {"shorter than the prefix", "http:/", "Go to http:/"},
        {"prefix later in the text", "see http://x", "Go to see http://x"},
        {"empty text", "", "Go to "},
    };
    ScriptedPlatform platform;
    // This one link only calls MakeTipText. Each case also builds its own link, to check that the
    // constructor sets the tip, the tooltip and the target from the text.
    CLink link(platform, QStringLiteral("x"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(link.MakeTipText(c.text), c.tip);
        CLink made(platform, c.text);
        EXPECT_EQ(made.TipText(), c.tip);
        EXPECT_EQ(made.toolTip(), c.tip);
        EXPECT_EQ(made.Target(), c.text);
    }
}

TEST(LinkControl, SetTipTextReplacesTheTip) {
    ScriptedPlatform platform;
    CLink link(platform, QStringLiteral("mailto:a@b"));
    // The given tip replaces both the stored tip text and the widget's tooltip.
    link.SetTipText(QStringLiteral("Write to us"));
    EXPECT_EQ(link.TipText(), QStringLiteral("Write to us"));
    EXPECT_EQ(link.toolTip(), QStringLiteral("Write to us"));
}

// For each style, the test checks the table's text, back and frame colours and the underline
// flags, unhovered and hovered. The window colour is set to a known face so that backs can be
// compared exactly.
TEST(LinkControl, StylesSetColoursUnderlinesAndFrame) {
    const QColor face = QColor(236, 237, 238);
    struct Case {
        int style;
        QColor normalText;
        QColor hoverText;
        QColor hoverBack;
        QColor frame;
        bool normalUnderline;
        bool hoverUnderline;
        bool hoverFrame;
    };
    const Case cases[] = {
        {0, {50, 50, 200}, {50, 50, 50}, {180, 190, 220}, {50, 50, 50}, false, false, true},
        {1, {50, 50, 250}, {50, 50, 150}, {180, 190, 220}, {50, 50, 150}, false, false, true},
        {2, {90, 90, 190}, {50, 50, 50}, {210, 210, 210}, {50, 50, 50}, false, false, true},
        {3, {50, 50, 250}, {50, 50, 250}, face, {50, 50, 50}, false, true, false},
        {4, {50, 50, 150}, {250, 10, 10}, face, {50, 50, 50}, true, false, false},
        {5, {50, 50, 150}, {250, 10, 10}, face, {50, 50, 50}, true, true, false},
        {6, {50, 50, 250}, {50, 50, 50}, {240, 240, 0}, {50, 50, 50}, false, false, true},
        {7, {50, 50, 250}, {250, 250, 250}, {90, 130, 220}, {50, 50, 50}, false, false, false},
    };
    ScriptedPlatform platform;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        CLink link(platform, QStringLiteral("Link"));
        QPalette palette = link.palette();
        palette.setColor(QPalette::Window, face);
        link.setPalette(palette);
        link.resize(200, 40);
        // Start from a style that differs in every flag the case checks.
        link.SetLinkStyle(c.style == 5 ? 0 : 5);
        link.SetLinkStyle(c.style);

        const LinkStyle& style = link.Style();
        // Text colours go through ExpectShownOn because the control may mend a table colour that
        // is unreadable on its back.
        ExpectShownOn(style.normalText, c.normalText, face);
        ExpectShownOn(style.hoverText, c.hoverText, c.hoverBack);
        EXPECT_EQ(style.normalBack, face);
        EXPECT_EQ(style.hoverBack, c.hoverBack);
        EXPECT_EQ(style.frame, c.frame);
        EXPECT_EQ(style.hoverFrame, c.hoverFrame);
        if (c.style != 0) {
            // Style 0 leaves the fonts as they were.
            EXPECT_EQ(link.NormalFont().underline(), c.normalUnderline);
            EXPECT_EQ(link.HoverFont().underline(), c.hoverUnderline);
            EXPECT_EQ(link.font().underline(), c.normalUnderline);
        }

        EXPECT_EQ(link.TextColor(), style.normalText);
        // Unhovered, the corner pixel and the pixel one in from the bottom-right corner of the
        // 200×40 control both show the face, so no frame or box is drawn.
        QImage shown = link.grab().toImage();
        EXPECT_EQ(shown.pixelColor(0, 0), face);
        EXPECT_EQ(shown.pixelColor(198, 38), face);

        // A pointer move over the control starts the hover.
        MovePointer(link, QPoint(5, 5));
        ASSERT_TRUE(link.IsHovered());
        EXPECT_EQ(link.TextColor(), style.hoverText);
        if (c.style != 0) {
            EXPECT_EQ(link.font().underline(), c.hoverUnderline);
        }
        shown = link.grab().toImage();
        // With a hover frame, the outermost pixels (0,0) and (199,39) take the frame colour while
        // (198,38) one pixel in shows the hover back, so the frame is one pixel wide.
        EXPECT_EQ(shown.pixelColor(0, 0), c.hoverFrame ? c.frame : c.hoverBack);
        EXPECT_EQ(shown.pixelColor(199, 39), c.hoverFrame ? c.frame : c.hoverBack);
        EXPECT_EQ(shown.pixelColor(198, 38), c.hoverBack);
    }
}

// Style 8 is outside the table. It must end the hover and keep the colours left by style 4, yet
// still set the fonts again: normal underlined and hover not, which are style 4's flags.
TEST(LinkControl, StyleOutsideTheTableKeepsColoursAndRebuildsFonts) {
    ScriptedPlatform platform;
    CLink link(platform, QStringLiteral("Link"));
    link.SetLinkStyle(4);
    const LinkStyle before = link.Style();
    MovePointer(link, QPoint(1, 1));
    ASSERT_TRUE(link.IsHovered());

    link.SetLinkStyle(8);
    EXPECT_FALSE(link.IsHovered());
    EXPECT_EQ(link.Style().normalText, before.normalText);
    EXPECT_EQ(link.Style().hoverText, before.hoverText);
    EXPECT_EQ(link.Style().hoverBack, before.hoverBack);
    EXPECT_TRUE(link.NormalFont().underline());
    EXPECT_FALSE(link.HoverFont().underline());
    EXPECT_TRUE(link.font().underline());
}

// A new link uses style 0, so its normal text is the table's (50,50,200). It is not hovered, its
// timer is idle, it takes the parent's 17-point font with no underline, and it shows the
// pointing-hand cursor.
TEST(LinkControl, NewControlUsesStyleZeroAndItsOwnText) {
    ScriptedPlatform platform;
    QWidget parent;
    QFont parentFont = parent.font();
    parentFont.setPointSize(17);
    parent.setFont(parentFont);
    CLink link(platform, QStringLiteral("http://a.example"), &parent);
    EXPECT_EQ(link.text(), QStringLiteral("http://a.example"));
    EXPECT_EQ(link.Style().normalText, QColor(50, 50, 200));
    EXPECT_FALSE(link.IsHovered());
    EXPECT_FALSE(link.hoverTimer->isActive());
    EXPECT_EQ(link.NormalFont().pointSize(), 17);
    EXPECT_FALSE(link.NormalFont().underline());
    EXPECT_FALSE(link.HoverFont().underline());
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
}

// The hover ends through polling. Each CheckPointer call acts as one 100 ms tick for the given
// pointer position. The inside of a 100×20 control runs from (0,0) to (99,19), so x = 100 is
// already outside. The first tick that finds the pointer outside stops the timer and puts the
// normal font back.
TEST(LinkControl, HoverEndsAtTheFirstTickThatFindsThePointerOutside) {
    ScriptedPlatform platform;
    CLink link(platform, QStringLiteral("Link"));
    link.SetLinkStyle(3);
    link.resize(100, 20);
    EXPECT_EQ(link.hoverTimer->interval(), 100);

    MovePointer(link, QPoint(10, 10));
    EXPECT_TRUE(link.IsHovered());
    EXPECT_TRUE(link.font().underline());
    EXPECT_TRUE(link.hoverTimer->isActive());

    struct Tick {
        const char* name;
        QPoint pointer;
        bool stillHovered;
    };
    const Tick ticks[] = {
        {"inside", {50, 10}, true},
        {"top left corner", {0, 0}, true},
        {"bottom right corner", {99, 19}, true},
        {"right of the control", {100, 10}, false},
        {"outside again", {-1, 5}, false},
    };
    for (const Tick& tick : ticks) {
        SCOPED_TRACE(tick.name);
        link.CheckPointer(tick.pointer);
        EXPECT_EQ(link.IsHovered(), tick.stillHovered);
        EXPECT_EQ(link.hoverTimer->isActive(), tick.stillHovered);
        EXPECT_EQ(link.font().underline(), tick.stillHovered);
    }

    // Moving back over the control starts the hover again.
    MovePointer(link, QPoint(3, 3));
    EXPECT_TRUE(link.IsHovered());
    EXPECT_TRUE(link.hoverTimer->isActive());
    EXPECT_TRUE(link.font().underline());

    // Style 0 set meanwhile leaves the fonts alone; the next tick outside
    // still puts the normal font back.
    link.SetLinkStyle(0);
    EXPECT_FALSE(link.IsHovered());
    EXPECT_TRUE(link.font().underline());
    EXPECT_TRUE(link.hoverTimer->isActive()) << "the tick that ends the hover still comes";
    link.CheckPointer(QPoint(-5, -5));
    EXPECT_FALSE(link.font().underline());
    EXPECT_FALSE(link.hoverTimer->isActive());
}

// Only the left button opens anything. The set target, not the shown text, is the URL that is
// opened.
TEST(LinkControl, ClickOpensTheTarget) {
    ScriptedPlatform platform;
    CLink link(platform, QStringLiteral("www.parvolo.example"));
    link.resize(100, 20);
    link.SetLinkTarget(QStringLiteral("https://www.parvolo.example/?id=7"));
    ClickLinkAt(link, QPoint(5, 5), Qt::RightButton);
    EXPECT_TRUE(platform.openedUrls.empty());
    ClickLinkAt(link, QPoint(5, 5));
    ASSERT_EQ(platform.openedUrls.size(), 1U);
    EXPECT_EQ(platform.openedUrls[0], QUrl(QStringLiteral("https://www.parvolo.example/?id=7")));
}

// With no target set, the link's own text is what gets opened.
TEST(LinkControl, TargetIsTheTextUntilSet) {
    ScriptedPlatform platform;
    CLink link(platform, QStringLiteral("mailto:a@b.example"));
    link.resize(100, 20);
    ClickLinkAt(link, QPoint(1, 1));
    ASSERT_EQ(platform.openedUrls.size(), 1U);
    EXPECT_EQ(platform.openedUrls[0], QUrl(QStringLiteral("mailto:a@b.example")));
}

// For styles 0 to 7, under both the light and the dark scheme, the link must sit on the window's
// face with readable text. Once hovered, its text must be readable against whatever is drawn one
// pixel inside the corner.
TEST(LinkControl, EveryStyleIsReadableOnTheWindowInLightAndDarkSchemes) {
    test::InLightAndDarkSchemes([] {
        for (int style = 0; style < 8; ++style) {
            SCOPED_TRACE(testing::Message() << "style " << style);
            ScriptedPlatform platform;
            QWidget window;
            CLink link(platform, QStringLiteral("Link"), &window);
            link.resize(200, 40);
            link.SetLinkStyle(style);

            // No box of another colour round the text: the link sits on the window's face.
            QImage shown = link.grab().toImage();
            const QColor face = window.palette().color(QPalette::Window);
            EXPECT_EQ(shown.pixelColor(198, 38), face);
            EXPECT_GE(ContrastRatio(link.TextColor(), face), kLinkContrast);

            MovePointer(link, QPoint(5, 5));
            ASSERT_TRUE(link.IsHovered());
            shown = link.grab().toImage();
            EXPECT_GE(ContrastRatio(link.TextColor(), shown.pixelColor(198, 38)), kLinkContrast);
        }
    });
}

// Switching to the dark scheme while hovered must recolour the style against the new face and keep
// the hover and its underline. When the dark palette's scope ends, the light scheme's colours
// return to what they were before.
TEST(LinkControl, ANewColourSchemeRecoloursTheLinkAndKeepsItsHover) {
    const test::ScopedPalette light(test::LightPalette());
    ScriptedPlatform platform;
    QWidget window;
    CLink link(platform, QStringLiteral("Link"), &window);
    link.resize(200, 40);
    link.SetLinkStyle(3);
    MovePointer(link, QPoint(5, 5));
    ASSERT_TRUE(link.IsHovered());
    const LinkStyle before = link.Style();
    {
        const test::ScopedPalette dark(test::DarkPalette());
        const QColor face = window.palette().color(QPalette::Window);
        EXPECT_EQ(link.Style().normalBack, face);
        EXPECT_GE(ContrastRatio(link.Style().normalText, face), kLinkContrast);
        EXPECT_GE(ContrastRatio(link.TextColor(), link.BackColor()), kLinkContrast);
        EXPECT_TRUE(link.IsHovered());
        EXPECT_TRUE(link.font().underline()) << "style 3 underlines while hovered";
    }
    EXPECT_EQ(link.Style().normalText, before.normalText);
    EXPECT_EQ(link.Style().normalBack, before.normalBack);
}

}  // namespace
}  // namespace parvolo::ui
