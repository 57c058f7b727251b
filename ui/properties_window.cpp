#include "ui/properties_window.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "settings/window_run.h"
#include "ui/key_filters.h"
#include "ui/mask1_page.h"
#include "ui/mask2_page.h"
#include "ui/number_page.h"
#include "ui/password_page.h"
#include "ui/words_page.h"

namespace parvolo::ui {

CProperties::CProperties(MainWindowLink& link, Platform& platform, RandomSource& fillRandom,
                         QWidget* owner)
    : QDialog(owner), link_(link) {
    setWindowTitle(QStringLiteral("Properties"));
    setModal(false);

    number_ = new CNumber(link);
    password_ = new CPassword;
    mask1_ = new CMask(platform, fillRandom);
    mask2_ = new CMask2;
    words_ = new CWords(platform);
    tabs = new QTabWidget;
    // A kind's tab is its page (Page).
    const std::array<QWidget*, kKindCount> pages{number_, password_, mask1_, mask2_, words_};
    for (std::size_t kind = 0; kind < pages.size(); ++kind) {
        const std::string_view title = kKindNames[kind].title;
        tabs->addTab(pages[kind],
                     QString::fromLatin1(title.data(), static_cast<qsizetype>(title.size())));
        KeepEnterAndEscape(*pages[kind]);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    saveTemplateButton = new QPushButton(QStringLiteral("Save Tmp."));
    saveTemplateButton->setToolTip(QStringLiteral("Save current state"));
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveTemplateButton);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The pages scroll where the screen is too low for them (a high-density
    // screen shown at twice the size, say): the buttons stay in reach.
    pageArea = new QScrollArea;
    pageArea->setObjectName(QStringLiteral("pageArea"));
    pageArea->setWidget(tabs);
    pageArea->setWidgetResizable(true);
    pageArea->setFrameShape(QFrame::NoFrame);
    pageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageArea, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CProperties::accept);
    connect(cancel, &QPushButton::clicked, this, &CProperties::reject);
    connect(tabs, &QTabWidget::currentChanged, this, &CProperties::TabChanged);
    connect(saveTemplateButton, &QPushButton::clicked, this, [this] { link_.NewTemplate(); });
    // Its real size from the start: it is placed beside the main window
    // before it is first shown, and a window never shown has none yet.
    if (const QScreen* shownOn = screen()) {
        FitInto(shownOn->availableGeometry());
    } else {
        adjustSize();
    }
}

void CProperties::FitInto(const QRect& available) {
    // The desktop's frame around the window: its own once it is framed,
    // else that of the main window, which the same desktop framed.
    int frameHeight = frameGeometry().height() - height();
    int frameWidth = frameGeometry().width() - width();
    if (frameHeight <= 0 && parentWidget() != nullptr) {
        frameHeight = parentWidget()->frameGeometry().height() - parentWidget()->height();
        frameWidth = parentWidget()->frameGeometry().width() - parentWidget()->width();
    }
    // Neither framed yet: a title bar as the style draws one, which is what
    // desktops give or a little more.
    if (frameHeight <= 0) {
        frameHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    }
    const QSize pages = tabs->sizeHint();
    // What the window holds besides the pages: the buttons, the line, the
    // margins.
    pageArea->setMinimumSize(0, 0);
    layout()->activate();
    const int around = layout()->sizeHint().height() - pageArea->sizeHint().height();
    // A few pixels to spare: on a scaled screen the frame's edges and the
    // window's place are halves of the toolkit's pixels, which round up.
    const int highest = available.height() - std::max(frameHeight, 0) - around - 4;
    const bool scrolls = pages.height() > highest;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pageArea);
    const int aside = layout()->sizeHint().width() - pageArea->sizeHint().width();
    const int widest = available.width() - std::max(frameWidth, 0) - aside;
    const QSize area(std::min(pages.width() + (scrolls ? bar : 0), widest),
                     std::max(std::min(pages.height(), highest), 0));
    pageArea->setMinimumSize(area);
    // The window's smallest size follows at once, not at the next event:
    // the old one would hold it tall.
    layout()->activate();
    // Exactly that size: the scroll area's own wish is a fixed guess.
    resize(area + QSize(aside, around));
}

SettingsPage* CProperties::Page(int kind) {
    // Each kind's tab is its page; a number that is no kind has none.
    return dynamic_cast<SettingsPage*>(tabs->widget(kind));
}

const SettingsPage* CProperties::Page(int kind) const {
    return const_cast<CProperties*>(this)->Page(kind);
}

int CProperties::Kind() const {
    return tabs->currentIndex();
}

void CProperties::SelectKind(int kind) {
    if (kind >= 0 && kind < kKindCount) {
        // Only the page changes: the Length box was set up by whoever chose it.
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(kind);
        if (kind == kMask2) {
            mask2_->setFocus();
        }
    }
}

void CProperties::accept() {
    link_.ToggleProperties();
}

void CProperties::reject() {
    link_.ToggleProperties();
}

void CProperties::TabChanged(int kind) {
    link_.SetLengthEnabled(LengthApplies(kind, number_->UpperOn(), number_->IntRand()));
    link_.SetLengthMaximum(MaxLength(kind));
    if (kind == kMask2) {
        mask2_->setFocus();
    }
}

QPoint PropertiesPosition(const QRect& desktop, const QRect& main, const QRect& properties) {
    const int width = properties.width();
    const int mainRight = main.x() + main.width();
    const int desktopRight = desktop.x() + desktop.width();
    const int x = desktopRight - mainRight > width / 2 ? mainRight : main.x() - width;
    return {x, main.y()};
}

}  // namespace parvolo::ui
