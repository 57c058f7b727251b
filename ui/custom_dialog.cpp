/*
 * Provides the dialog that edits a custom character set. Its plain text box can be typed into
 * freely, or rebuilt from four class check boxes. Line ends are shown as LF inside the box and
 * given back as CR LF by `Text`. Ok runs `Keep`, which refuses an empty set and otherwise accepts
 * only when `CanKeepTexts` agrees; Cancel rejects the dialog without checks.
 */
#include "ui/custom_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/character_classes.h"
#include "settings/window_run.h"
#include "ui/kept_text.h"
#include "ui/key_filters.h"
#include "ui/platform.h"
#include "ui/text_codec.h"

namespace parvolo::ui {

namespace {

// Builds the QString from the view's pointer and explicit length, so the class constants need no
// terminating zero.
QString Latin(std::string_view ascii) {
    return QString::fromLatin1(ascii.data(), static_cast<qsizetype>(ascii.size()));
}

}  // namespace

CCustom::CCustom(Platform& platform, const QString& text, QWidget* parent)
    : QDialog(parent),
      platform_(platform),
      capitals_(new QCheckBox(QStringLiteral("ABC"), this)),
      smallLetters_(new QCheckBox(QStringLiteral("abc"), this)),
      digits_(new QCheckBox(QStringLiteral("123"), this)),
      specials_(new QCheckBox(QStringLiteral("!@#"), this)),
      text_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Custom parent line"));
    capitals_->setObjectName(QStringLiteral("capitals"));
    smallLetters_->setObjectName(QStringLiteral("smallLetters"));
    digits_->setObjectName(QStringLiteral("digits"));
    specials_->setObjectName(QStringLiteral("specials"));
    text_->setObjectName(QStringLiteral("text"));
    // Tab moves focus to the next control instead of inserting a tab character into the set.
    text_->setTabChangesFocus(true);
    PassEnterOn(*text_);
    // The box shows line ends as LF.
    QString shown = text;
    // Turning CR LF into LF here, and back in Text, makes a round trip unchanged: "ab\r\ncd" shows
    // as "ab\ncd" and is returned as "ab\r\ncd".
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text_->setPlainText(shown);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(ok, &QPushButton::clicked, this, &CCustom::Keep);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* classes = new QHBoxLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QCheckBox* box : {capitals_, smallLetters_, digits_, specials_}) {
        classes->addWidget(box);
        // `clicked` fires only for the user's clicks, not for programmatic changes. Each click
        // replaces the whole box with the ticked classes, so any typed characters are lost, and
        // unticking every class empties the box.
        connect(box, &QCheckBox::clicked, this, [this] { text_->setPlainText(BuildLine()); });
    }
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(classes);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    // Typing the set is what the dialog is for; the class boxes are a help.
    text_->setFocus();
}

QString CCustom::Text() const {
    QString text = BoxText(*text_);
    // Every LF in the box becomes CR LF, the form the caller gets back.
    text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return text;
}

void CCustom::Keep() {
    // An empty set would draw nothing: the position would silently fall
    // back to capitals.
    if (Text().isEmpty()) {
        // After the warning, the caret goes back into the box and the dialog stays open.
        platform_.ShowMessage(this, FromBytes(kEnterParentLine), kProgramName,
                              MessageIcon::kWarning, MessageButtons::kOk);
        text_->setFocus();
        return;
    }
    // Text is passed as the only entry of a list; the dialog closes with Accepted only when
    // CanKeepTexts returns true.
    if (CanKeepTexts(platform_, this, {Text()})) {
        accept();
    }
}

// The order is fixed at capitals, small letters, digits, specials, whatever order the boxes were
// ticked in; with none ticked the line is empty.
QString CCustom::BuildLine() const {
    QString line;
    if (capitals_->isChecked()) {
        line += Latin(kCapitals);
    }
    if (smallLetters_->isChecked()) {
        line += Latin(kSmallLetters);
    }
    if (digits_->isChecked()) {
        line += Latin(kDigits);
    }
    if (specials_->isChecked()) {
        line += Latin(kSpecials);
    }
    return line;
}

}  // namespace parvolo::ui
