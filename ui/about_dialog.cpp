#include "ui/about_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/version.h"
#include "ui/icons.h"
#include "ui/link_control.h"

namespace parvolo::ui {
namespace {

// CC BY 3.0 US asks for the author, the title, the licence and a word on
// any change made.
constexpr const char* kWordListCredit =
    "Words: the EFF large word list (eff_large_wordlist.txt)\n"
    "by the Electronic Frontier Foundation, eff.org, licensed\n"
    "under CC BY 3.0 US, creativecommons.org/licenses/by/3.0/us/;\n"
    "used without its dice numbers.";

}  // namespace

CAboutDlg::CAboutDlg(Platform& platform, std::function<void()> openManual, QWidget* parent)
    : QDialog(parent),
      versionLabel(new QLabel(
          QStringLiteral("Parvolo  Version ") +
              QString::fromLatin1(kVersion.data(), static_cast<qsizetype>(kVersion.size())),
          this)),
      noticeLabel(new QLabel(QStringLiteral("Copyright (C) The Parvolo developers.\n"
                                            "Free to use, copy and pass on."),
                             this)),
      wordListCredit(new QLabel(QString::fromUtf8(kWordListCredit), this)),
      manualLink(new CLink(platform, QStringLiteral("Parvolo manual"), this)),
      okButton(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowTitle(QStringLiteral("About program..."));
    versionLabel->setObjectName(QStringLiteral("version"));
    noticeLabel->setObjectName(QStringLiteral("notice"));
    wordListCredit->setObjectName(QStringLiteral("wordListCredit"));
    manualLink->setObjectName(QStringLiteral("manualLink"));
    okButton->setObjectName(QStringLiteral("ok"));
    // As the default button, OK answers Enter, and its click goes straight to `QDialog::accept`,
    // so the dialog has no other result to report.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    manualLink->SetLinkStyle(3);
    manualLink->SetTipText(QStringLiteral("Open the manual in the web browser (F1)"));
    // The callback is moved into the link, so the link now owns it and the constructor's parameter
    // is left empty.
    manualLink->SetOpen(std::move(openManual));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    // The application icon is drawn at a fixed 32 by 32 pixels.
    icon->setPixmap(AppIcon().pixmap(32, 32));

    auto* links = new QGridLayout;
    links->addWidget(new QLabel(QStringLiteral("Help:"), this), 0, 0);
    links->addWidget(manualLink, 0, 1, Qt::AlignLeft);
    // Only the link's column stretches, so "Help:" keeps its natural width and the link takes the
    // rest of the row.
    links->setColumnStretch(1, 1);

    auto* texts = new QVBoxLayout;
    texts->addWidget(versionLabel);
    texts->addWidget(noticeLabel);
    texts->addWidget(wordListCredit);
    texts->addLayout(links);

    auto* top = new QHBoxLayout;
    // Top alignment keeps the icon level with the version line however tall the texts grow; the
    // stretch factor of 1 gives the texts all the spare width.
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* buttons = new QHBoxLayout;
    // Stretches on both sides keep OK centred under the texts.
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it and the
    // window follows the length of the credit text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace parvolo::ui
