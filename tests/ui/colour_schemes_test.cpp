// The windows in light and dark colour schemes: every colour the program
// sets comes with the colour drawn on it, and what it draws itself follows
// the scheme.

#include "tests/ui/colour_schemes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <vector>

#include "tests/support/temp_directory.h"
#include "tests/ui/fresh_window.h"
#include "tests/ui/scripted_platform.h"
#include "ui/database_dialog.h"
#include "ui/icons.h"
#include "ui/link_control.h"
#include "ui/main_window.h"

namespace parvolo::ui {
namespace {

using test::FreshWindow;

using test::InLightAndDarkSchemes;
using test::Shows;

// The colours of the pixels of `image` that are drawn and not see-through.
std::vector<QColor> SolidColours(const QImage& image) {
    // Only fully opaque pixels count, so antialiased edges that blend into the transparent
    // background are left out. An image with no opaque pixel gives an empty vector, which callers
    // treat as a failure before they read front().
    std::vector<QColor> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.alpha() == 255) {
                colours.push_back(colour);
            }
        }
    }
    return colours;
}

// The colours come from the table's own palette rather than the application's, so whatever the
// table sets for itself is what gets checked against the contrast threshold.
TEST(ColourSchemes, TheDatabaseTableIsReadable) {
    InLightAndDarkSchemes([] {
        FreshWindow w;
        w.platform.AnswerDialog([](QDialog& opened) {
            QTableWidget& table = *dynamic_cast<CData&>(opened).table;
            table.resize(400, 200);
            const QColor base = table.palette().color(QPalette::Base);
            const QColor text = table.palette().color(QPalette::Text);
            EXPECT_GE(ContrastRatio(text, base), kLinkContrast)
                << text.name().toStdString() << " on " << base.name().toStdString();
            // Base lightness above 128 marks the light scheme. Only there must the rows keep the
            // fixed light grey, so the dark scheme is free to use a darker Base.
            if (QApplication::palette().color(QPalette::Base).lightness() > 128) {
                EXPECT_EQ(base, QColor(240, 240, 240)) << "the light grey rows stay";
            }

            // The last row, drawn: its face and its text in those colours.
            const int row = table.rowCount() - 1;
            // The cell of column 1 in the last row is grabbed. The pixel three in from its right
            // edge at half height lies beyond the text, so it must show the plain Base face.
            const QRect cell = table.visualItemRect(table.item(row, 1));
            const QImage shown = table.viewport()->grab(cell).toImage();
            EXPECT_EQ(shown.pixelColor(shown.width() - 3, shown.height() / 2), base);
            EXPECT_TRUE(Shows(shown, text)) << "the login is drawn in the text colour";
            // The returned value stands for the dialog's exec result. Rejected closes it without
            // accepting.
            return static_cast<int>(QDialog::Rejected);
        });
        w.dialog.dataButton->click();
    });
}

TEST(ColourSchemes, ThePinIsDrawnInTheButtonsTextColour) {
    InLightAndDarkSchemes([] {
        // Both orientations are drawn from the same palette. QColor::name() drops alpha, so the
        // colours are compared as RGB only. An ASSERT inside the lambda ends just that scheme's
        // run.
        for (const bool upright : {false, true}) {
            SCOPED_TRACE(upright ? "upright" : "lying");
            const QPalette palette = QApplication::palette();
            const std::vector<QColor> ink =
                SolidColours(PinIcon(upright, palette).pixmap(32, 32).toImage());
            ASSERT_FALSE(ink.empty());
            for (const QColor& colour : ink) {
                ASSERT_EQ(colour.name(), palette.color(QPalette::ButtonText).name());
            }
            // A picture on a control needs 3:1 against it.
            EXPECT_GE(ContrastRatio(ink.front(), palette.color(QPalette::Button)), 3.0);
        }
    });
}

// ink() reads the first opaque pixel of the pin, so it follows a palette switch only if the button
// redraws its icon. Toggling top-most twice restores the state, so once the dark scope ends the
// pin must again equal the image grabbed in the light scheme.
TEST(ColourSchemes, TheTopButtonsPinFollowsTheSchemeAndTheTopState) {
    const test::ScopedPalette light(test::LightPalette());
    FreshWindow w;
    const auto pin = [&w] { return w.dialog.topButton->icon().pixmap(32, 32).toImage(); };
    const auto ink = [&pin] { return SolidColours(pin()).front().name(); };
    const QString lightInk = test::LightPalette().color(QPalette::ButtonText).name();
    const QString darkInk = test::DarkPalette().color(QPalette::ButtonText).name();
    const QImage lightPin = pin();
    EXPECT_EQ(ink(), lightInk);
    {
        const test::ScopedPalette dark(test::DarkPalette());
        EXPECT_EQ(ink(), darkInk);
        const QImage before = pin();
        // Toggling changes the pin's shape but not its colour, which stays the dark button-text
        // colour.
        w.dialog.ToggleTopMost();
        EXPECT_EQ(ink(), darkInk);
        EXPECT_NE(pin(), before) << "the pin turned";
        w.dialog.ToggleTopMost();
    }
    EXPECT_EQ(pin(), lightPin) << "back in the light scheme, the same pin as before";
}

}  // namespace
}  // namespace parvolo::ui
