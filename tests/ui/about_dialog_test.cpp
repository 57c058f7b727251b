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

bool ShowsLabel(const CAboutDlg& dialog, const QString& text) {
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == text) {
            return true;
        }
    }
    return false;
}

void Click(QWidget& widget) {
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
    CAboutDlg dialog(platform);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About program..."));
    EXPECT_EQ(dialog.versionLabel->text(), QStringLiteral("Parvolo  Version 1.40"));
    EXPECT_EQ(dialog.noticeLabel->text().count(QChar(u'\n')), 1);
    EXPECT_TRUE(ShowsLabel(dialog, QStringLiteral("Home page:")));
    EXPECT_TRUE(ShowsLabel(dialog, QStringLiteral("E-mail:")));
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.okButton->isDefault());
}

TEST(AboutDialog, LinksShowTargetAndTip) {
    struct Case {
        const char* name;
        CLink* CAboutDlg::*link;
        QString shown;
        QString tip;
        QUrl opened;
    };
    const Case cases[] = {
        {"home page", &CAboutDlg::homeLink, "www.parvolo.example", "Go to www.parvolo.example",
         QUrl("https://www.parvolo.example/?id=" + kVisitorId)},
        {"support address", &CAboutDlg::emailLink, "support@parvolo.example",
         "Send email to support", QUrl("mailto:support@parvolo.example")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform platform;
        CAboutDlg dialog(platform);
        CLink& link = *(dialog.*c.link);
        EXPECT_EQ(link.text(), c.shown);
        EXPECT_EQ(link.toolTip(), c.tip);
        // Link blue, underlined only while hovered, no background change, no frame.
        EXPECT_EQ(link.Style().normalText, QColor(50, 50, 250));
        EXPECT_EQ(link.Style().hoverText, QColor(50, 50, 250));
        EXPECT_EQ(link.Style().hoverBack, link.Style().normalBack);
        EXPECT_FALSE(link.Style().hoverFrame);
        EXPECT_FALSE(link.font().underline());
        EXPECT_TRUE(link.HoverFont().underline());
        Click(link);
        ASSERT_EQ(platform.openedUrls.size(), 1U);
        EXPECT_EQ(platform.openedUrls[0], c.opened);
    }
}

TEST(AboutDialog, OkCloses) {
    ScriptedPlatform platform;
    CAboutDlg dialog(platform);
    platform.AnswerDialog([](QDialog& shown) {
        auto& about = dynamic_cast<CAboutDlg&>(shown);
        about.okButton->click();
        return about.result();
    });
    EXPECT_EQ(platform.RunModal(dialog), QDialog::Accepted);
    EXPECT_EQ(platform.dialogsShown, std::vector<QString>{QStringLiteral("About program...")});
}

TEST(AboutDialog, LinksAreReadableOnTheDialogInLightAndDarkSchemes) {
    test::InLightAndDarkSchemes([] {
        ScriptedPlatform platform;
        CAboutDlg dialog(platform);
        dialog.layout()->activate();
        const QColor face = dialog.palette().color(QPalette::Window);
        for (CLink* link : {dialog.homeLink, dialog.emailLink}) {
            SCOPED_TRACE(link->objectName().toStdString());
            for (const bool hovered : {false, true}) {
                SCOPED_TRACE(hovered ? "hovered" : "not hovered");
                if (hovered) {
                    link->Hover();
                }
                const QImage shown = link->grab().toImage();
                const QColor back = shown.pixelColor(shown.width() - 1, shown.height() - 1);
                EXPECT_EQ(back, face) << "the link is no box of its own colour";
                EXPECT_TRUE(Shows(shown, link->TextColor())) << "drawn in its text colour";
                EXPECT_GE(ContrastRatio(link->TextColor(), back), kLinkContrast)
                    << link->TextColor().name().toStdString() << " on "
                    << back.name().toStdString();
            }
        }
        if (dialog.palette().color(QPalette::Window).lightness() > 128) {
            EXPECT_EQ(dialog.homeLink->Style().normalText, QColor(50, 50, 250))
                << "a light scheme keeps the link blue";
        }
    });
}

}  // namespace
}  // namespace parvolo::ui
