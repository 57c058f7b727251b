/*
 * Builds the Save dialog: the source text is split into lines once, and each choice in the
 * separator box rebuilds the result from those lines and shows it in a read-only preview. Picking
 * an entry goes through Pick, which maps the entry's index to a separator or to CSV. Typing into
 * the box's edit goes through TypeSeparator, which uses the typed bytes as the separator. Both
 * paths store the text that Result returns, so the caller reads it once the dialog is accepted.
 */
#include "ui/save_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/text_list.h"
#include "store/list_formats.h"
#include "ui/dialog_parts.h"
#include "ui/text_codec.h"

namespace parvolo::ui {

namespace {

// Offered after "Enter" and "Space", each shown after a blank.
constexpr std::string_view kSeparatorCharacters = ";,-+:.*|/&!@#$%^";
// Entries 0 and 1 are Enter and Space, so the characters start at index 2; with 16 characters the
// CSV entry is index 18.
constexpr int kFirstCharacterEntry = 2;
// The last entry: the list as a table with one column.
constexpr int kCsvEntry = kFirstCharacterEntry + static_cast<int>(kSeparatorCharacters.size());

// The separator of an entry of the box.
std::string_view EntrySeparator(int entry) {
    if (entry == 0) {
        return kItemEnd;
    }
    if (entry == 1) {
        return " ";
    }
    // For example, entry 4 takes the character at offset 2, which is "-".
    return kSeparatorCharacters.substr(static_cast<std::size_t>(entry - kFirstCharacterEntry), 1);
}

}  // namespace

CSave::CSave(std::string source, QWidget* parent)
    : QDialog(parent),
      preview(new QPlainTextEdit(this)),
      separatorBox(new QComboBox(this)),
      okButton(MakeButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)),
      source_(std::move(source)),
      result_(source_),
      lines_(SplitItems(source_)) {
    setWindowTitle(QStringLiteral("Save info"));
    preview->setObjectName(QStringLiteral("preview"));
    preview->setReadOnly(true);
    preview->setTabChangesFocus(true);
    preview->setLineWrapMode(QPlainTextEdit::NoWrap);

    separatorBox->setObjectName(QStringLiteral("separator"));
    separatorBox->setEditable(true);
    // Typed text never becomes an entry, so the entry indexes stay as counted above and kCsvEntry
    // stays the last one.
    separatorBox->setInsertPolicy(QComboBox::NoInsert);
    KeepTypedText(*separatorBox);
    separatorBox->addItem(QStringLiteral("Enter"));
    separatorBox->addItem(QStringLiteral("Space"));
    for (const char c : kSeparatorCharacters) {
        separatorBox->addItem(QStringLiteral(" ") + QChar::fromLatin1(c));
    }
    separatorBox->addItem(QStringLiteral("CSV, a column \"password\""));
    auto* label = new QLabel(QStringLiteral("Symbol between passwords :"), this);
    label->setBuddy(separatorBox);

    okButton->setDefault(true);
    cancelButton->setAutoDefault(false);

    // The dialog opens on the text as it is: selecting the first entry here
    // is no choice of the user's, so it doesn't rebuild the text.
    preview->setPlainText(ToDisplay(source_));
    separatorBox->setCurrentIndex(0);
    separatorBox->setFocus();

    // activated is emitted on each choice by the user, even of the entry already shown, so going
    // back to an entry after typing rebuilds the text again.
    connect(separatorBox, &QComboBox::activated, this, &CSave::Pick);
    // textEdited comes only from typing, not from changes made in code, and passes the edit's
    // whole text, blank included, as the separator.
    connect(separatorBox->lineEdit(), &QLineEdit::textEdited, this, &CSave::TypeSeparator);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* choice = new QHBoxLayout;
    choice->addWidget(label);
    choice->addWidget(separatorBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview, 1);
    layout->addLayout(choice);
    layout->addLayout(buttons);
}

const std::string& CSave::Result() const {
    return result_;
}

void CSave::UseSeparator(std::string_view separator) {
    csv_ = false;
    result_ = JoinLines(lines_, separator);
    preview->setPlainText(ToDisplay(result_));
}

void CSave::Pick(int entry) {
    // A negative or out-of-range index changes nothing.
    if (entry < 0 || entry >= separatorBox->count()) {
        return;
    }
    if (entry == kCsvEntry) {
        csv_ = true;
        result_ = ListAsCsv(lines_);
        preview->setPlainText(ToDisplay(result_));
        return;
    }
    UseSeparator(EntrySeparator(entry));
}

void CSave::TypeSeparator(const QString& text) {
    UseSeparator(ToBytes(text));
}

}  // namespace parvolo::ui
