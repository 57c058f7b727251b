/*
 * Tests of the About dialog on a scripted platform: its texts and default button, its manual link,
 * closing by OK through a modal run, and the link's legibility in light and dark colour schemes.
 * Each test builds its own ScriptedPlatform and CAboutDlg, passing the callback the dialog calls
 * to open the manual; the tests count that callback's calls rather than looking for an opened
 * address. Two helpers find a label by its text and deliver a synthetic left click.
 */
#include "ui/about_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "tests/ui/colour_schemes.h"
#include "tests/ui/scripted_platform.h"
#include "ui/link_control.h"

namespace parvolo::ui {
namespace {

using test::ScriptedPlatform;
using test::Shows;

// True when any QLabel below the dialog has exactly `text`; findChildren searches recursively, so
// the label need not be a direct child of the dialog.
bool ShowsLabel(const CAboutDlg& dialog, const QString& text) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text) {
            return true;
        }
    }
    return false;
}

// Sends a press, then a release, straight to `widget` through sendEvent, so no event loop has to
// run; the release reports no buttons still held, as a real release does.
void ClickInside(QWidget& widget) {
    // (2, 2) lies just inside the top-left corner, so it falls inside any widget at least three
    // pixels wide and high.
    const QPointF inside(2, 2);
    const QPointF global = widget.mapToGlobal(inside);
    QMouseEvent press(QEvent::MouseButtonPress, inside, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
}

TEST(AboutDialog, ShowsNameVersionAndLinks) {
    ScriptedPlatform platform;
    CAboutDlg dialog(platform, [] {});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About program..."));
    EXPECT_EQ(dialog.versionLabel->text(), QStringLiteral("Parvolo  Version 1.40"));
    // Exactly one line break: the notice spans two lines.
    EXPECT_EQ(dialog.noticeLabel->text().count(QChar(u'\n')), 1);
    EXPECT_TRUE(ShowsLabel(dialog, QStringLiteral("Help:")));
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.okButton->isDefault());
}

TEST(AboutDialog, TheLinkOpensTheManual) {
    ScriptedPlatform platform;
    int opened = 0;
    CAboutDlg dialog(platform, [&opened] { ++opened; });
    CLink& link = *dialog.manualLink;
    EXPECT_EQ(link.text(), QStringLiteral("Parvolo manual"));
    EXPECT_EQ(link.toolTip(), QStringLiteral("Open the manual in the web browser (F1)"));
    // Link blue, underlined only while hovered, no background change, no frame.
    EXPECT_EQ(link.Style().normalText, QColor(50, 50, 250));
    EXPECT_EQ(link.Style().hoverText, QColor(50, 50, 250));
    EXPECT_EQ(link.Style().hoverBack, link.Style().normalBack);
    EXPECT_FALSE(link.Style().hoverFrame);
    EXPECT_FALSE(link.font().underline());
    EXPECT_TRUE(link.HoverFont().underline());
    // The synthetic click must reach the callback given to the constructor, counted once.
    ClickInside(link);
    EXPECT_EQ(opened, 1);
    // The manual is opened only through the callback, never through the platform's own address
    // opening.
    EXPECT_TRUE(platform.openedUrls.empty()) << "no address of its own";
}

TEST(AboutDialog, OkCloses) {
    ScriptedPlatform platform;
    CAboutDlg dialog(platform, [] {});
    // The scripted platform hands the dialog to this answer in place of a real modal loop;
    // clicking OK here sets the result returned below.
    platform.AnswerDialog([](QDialog& shown) {
        auto& about = dynamic_cast<CAboutDlg&>(shown);
        about.okButton->click();
        return about.result();
    });
    EXPECT_EQ(platform.RunModal(dialog), QDialog::Accepted);
    // The platform records the title of each dialog it ran, so a single entry shows the dialog ran
    // once.
    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("About program...")});
}

TEST(AboutDialog, LinksAreReadableOnTheDialogInLightAndDarkSchemes) {
    test::InLightAndDarkSchemes([] {
        ScriptedPlatform platform;
        CAboutDlg dialog(platform, [] {});
        // Activating the layout gives the link its real size before it is grabbed.
        dialog.layout()->activate();
        const QColor face = dialog.palette().color(QPalette::Window);
        for (CLink* link : {dialog.manualLink}) {
            SCOPED_TRACE(link->objectName().toStdString());
            for (const bool hovered : {false, true}) {
                SCOPED_TRACE(hovered ? "hovered" : "not hovered");
                if (hovered) {
                    link->Hover();
                }
                const QImage shown = link->grab().toImage();
                // The bottom-right corner pixel of the grabbed image is read as the link's
                // background.
                const QColor back = shown.pixelColor(shown.width() - 1, shown.height() - 1);
                EXPECT_EQ(back, face) << "the link is no box of its own colour";
                EXPECT_TRUE(Shows(shown, link->TextColor())) << "drawn in its text colour";
                EXPECT_GE(ContrastRatio(link->TextColor(), back), kLinkContrast)
                    << link->TextColor().name().toStdString() << " on "
                    << back.name().toStdString();
            }
        }
        // Lightness above 128 (of 0 to 255) marks a light scheme; only there is the fixed blue
        // required, while a dark scheme only has to meet the contrast check above.
        if (dialog.palette().color(QPalette::Window).lightness() > 128) {
            EXPECT_EQ(dialog.manualLink->Style().normalText, QColor(50, 50, 250))
                << "a light scheme keeps the link blue";
        }
    });
}

}  // namespace
}  // namespace parvolo::ui
