/*
 * Builds the add and edit dialogs for one database record. A shared base lays out four labelled
 * line edits with an OK/Cancel row and converts between them and an SData record as UTF-8. It also
 * refuses characters the database cannot store. CAddItem appends the typed record. CEditItem shows
 * the record at an index, adds Go and Copy buttons beside its fields, and overwrites that record
 * on OK. Both run TypedCanBeKept before touching the database and accept only when it passes, so a
 * refused entry leaves the dialog open with the user's text.
 */
#include "ui/record_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstddef>
#include <optional>

#include "ui/dialog_parts.h"
#include "ui/kept_text.h"
#include "ui/platform.h"
#include "ui/secret_clipboard.h"
#include "ui/text_codec.h"
#include "ui/web_address.h"

namespace parvolo::ui {

namespace {

// Each edit gets its object name and a width floor of 220 pixels, so short fields stay wide enough
// to read.
QLineEdit* MakeEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(220);
    return edit;
}

}  // namespace

CRecordDialog::CRecordDialog(Platform& platform, RecordText kept, const QString& caption,
                             const std::array<QString, 4>& labels, QWidget* parent)
    : QDialog(parent),
      urlEdit(MakeEdit(QStringLiteral("url"), this)),
      loginEdit(MakeEdit(QStringLiteral("login"), this)),
      passwordEdit(MakeEdit(QStringLiteral("password"), this)),
      commentEdit(MakeEdit(QStringLiteral("comment"), this)),
      okButton(MakeButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)),
      fields(new QGridLayout),
      platform_(platform),
      kept_(kept) {
    setWindowTitle(caption);
    // OK is the default and auto-default button, so Enter in any edit presses it. The base never
    // connects it: each subclass wires it to its own Save.
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    const std::array<QLineEdit*, 4> edits = {urlEdit, loginEdit, passwordEdit, commentEdit};
    // Row n holds label n and edit n in columns 0 and 1. CEditItem places its buttons in columns 2
    // and 3 of these same rows, so it relies on this order of url, login, password and comment.
    for (std::size_t row = 0; row < edits.size(); ++row) {
        auto* label = new QLabel(labels[row], this);
        label->setBuddy(edits[row]);
        fields->addWidget(label, static_cast<int>(row), 0);
        fields->addWidget(edits[row], static_cast<int>(row), 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

SData CRecordDialog::Typed() const {
    return {ToUtf8Text(urlEdit->text()), ToUtf8Text(loginEdit->text()),
            ToUtf8Text(passwordEdit->text()), ToUtf8Text(commentEdit->text())};
}

// With kAnyText every character passes. Otherwise all four fields are checked together, and every
// character the storage cannot hold is named in one warning. A false result keeps the dialog open.
bool CRecordDialog::TypedCanBeKept() {
    if (kept_ == RecordText::kAnyText) {
        return true;
    }
    const QString unkept = UnkeptCharacters(
        {urlEdit->text(), loginEdit->text(), passwordEdit->text(), commentEdit->text()});
    if (unkept.isEmpty()) {
        return true;
    }
    platform_.ShowMessage(
        this,
        QStringLiteral("The database cannot hold these characters: %1\n"
                       "Without a master password it keeps Western European text only "
                       "(Windows-1252). Protect the database with a master password "
                       "(Protect...) to keep any text, or change the characters.")
            .arg(NamedCharacters(unkept)),
        kProgramName, MessageIcon::kWarning, MessageButtons::kOk);
    return false;
}

void CRecordDialog::Show(const SData& record) {
    urlEdit->setText(FromUtf8Text(record.url));
    loginEdit->setText(FromUtf8Text(record.login));
    passwordEdit->setText(FromUtf8Text(record.password));
    commentEdit->setText(FromUtf8Text(record.comment));
}

CAddItem::CAddItem(Platform& platform, Database& database, RecordText kept, QWidget* parent)
    : CRecordDialog(platform, kept, QStringLiteral("Add item"),
                    {QStringLiteral("URL:"), QStringLiteral("Login:"), QStringLiteral("Password:"),
                     QStringLiteral("Comment:")},
                    parent),
      database_(database) {
    connect(okButton, &QPushButton::clicked, this, &CAddItem::Save);
}

// On a refusal the dialog stays open with the text as typed; on success the record is appended and
// the dialog accepted.
void CAddItem::Save() {
    if (!TypedCanBeKept()) {
        return;
    }
    database_.push_back(Typed());
    accept();
}

CEditItem::CEditItem(Platform& platform, SecretClipboard& clipboard, Database& database, int index,
                     RecordText kept, QWidget* parent)
    : CRecordDialog(platform, kept, QStringLiteral("Edit item"),
                    {QStringLiteral("URL :"), QStringLiteral("Login :"),
                     QStringLiteral("Password :"), QStringLiteral("Comment :")},
                    parent),
      goButton(MakeButton(QStringLiteral("Go"), QStringLiteral("go"), this)),
      copyUrlButton(MakeButton(QStringLiteral("Copy"), QStringLiteral("copyUrl"), this)),
      copyLoginButton(MakeButton(QStringLiteral("Copy"), QStringLiteral("copyLogin"), this)),
      copyPasswordButton(MakeButton(QStringLiteral("Copy"), QStringLiteral("copyPassword"), this)),
      copyCommentButton(MakeButton(QStringLiteral("Copy"), QStringLiteral("copyComment"), this)),
      clipboard_(clipboard),
      database_(database),
      index_(index) {
    // An index outside the database leaves the fields empty.
    if (HasRecord()) {
        Show(database_[static_cast<std::size_t>(index_)]);
    }
    fields->addWidget(goButton, 0, 2);
    fields->addWidget(copyUrlButton, 0, 3);
    fields->addWidget(copyLoginButton, 1, 3);
    fields->addWidget(copyPasswordButton, 2, 3);
    fields->addWidget(copyCommentButton, 3, 3);

    connect(goButton, &QPushButton::clicked, this, &CEditItem::Go);
    connect(copyUrlButton, &QPushButton::clicked, this, [this] { Copy(*urlEdit); });
    connect(copyLoginButton, &QPushButton::clicked, this, [this] { Copy(*loginEdit); });
    connect(copyPasswordButton, &QPushButton::clicked, this, [this] { Copy(*passwordEdit); });
    connect(copyCommentButton, &QPushButton::clicked, this, [this] { Copy(*commentEdit); });
    connect(okButton, &QPushButton::clicked, this, &CEditItem::Save);
}

// Checked against the database's size at each use, in the constructor and again in Save.
bool CEditItem::HasRecord() const {
    return index_ >= 0 && index_ < static_cast<int>(database_.size());
}

void CEditItem::Copy(QLineEdit& edit) {
    // Selecting all also puts the caret at the end, in view.
    edit.selectAll();
    // Copying an empty selection leaves the clipboard as it was.
    if (!edit.text().isEmpty()) {
        // Every field, not only the password, is copied through the SecretClipboard.
        clipboard_.Copy(edit.text());
    }
}

void CEditItem::Go() {
    // WebAddress yields nothing for text it cannot turn into an address, and then Go does nothing.
    if (const std::optional<QUrl> url = WebAddress(urlEdit->text())) {
        platform_.OpenUrl(*url);
    }
}

void CEditItem::Save() {
    if (!TypedCanBeKept()) {
        return;
    }
    if (HasRecord()) {
        // Replaces the whole record with the typed fields. An index outside the database writes
        // nothing, yet the dialog is still accepted.
        database_[static_cast<std::size_t>(index_)] = Typed();
    }
    accept();
}

}  // namespace parvolo::ui
