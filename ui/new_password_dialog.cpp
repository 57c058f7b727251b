/*
 * Implements the dialog that takes a new master password twice and hands it over in guarded
 * memory. The "Show password" box switches the echo mode of both secret boxes together, and accept
 * checks their contents, keeping the dialog open on an empty or differing entry. TakePassword
 * copies the password out and then wipes the boxes, and the destructor wipes them again, so a
 * cancelled dialog goes through the same wiping.
 */
#include "ui/new_password_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstddef>
#include <string_view>

#include "ui/dialog_parts.h"
#include "ui/platform.h"

namespace parvolo::ui {

namespace {

QLineEdit* MakeSecretEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    // Kept from input methods' dictionaries and suggestions.
    edit->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                              Qt::ImhNoAutoUppercase);
    edit->setMinimumWidth(240);
    return edit;
}

// Empties the box and overwrites the text it held.
void WipeBox(QLineEdit& edit) {
    // The box is cleared first so that the copy is left holding the old text; detach makes sure
    // the buffer written over is one only this copy uses. The length is in bytes: 8 characters
    // give 16.
    QString text = edit.text();
    edit.clear();
    text.detach();
    Wipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
}

}  // namespace

CNewPassword::CNewPassword(Platform& platform, const QString& caption, QWidget* parent)
    : QDialog(parent),
      passwordEdit(MakeSecretEdit(QStringLiteral("password"), this)),
      repeatEdit(MakeSecretEdit(QStringLiteral("repeat"), this)),
      showBox(new QCheckBox(QStringLiteral("&Show password"), this)),
      okButton(MakeButton(QStringLiteral("OK"), QStringLiteral("ok"), this)),
      cancelButton(MakeButton(QStringLiteral("Cancel"), QStringLiteral("cancel"), this)),
      platform_(platform) {
    setWindowTitle(caption);
    showBox->setObjectName(QStringLiteral("show"));
    // OK answers Enter in either box.
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    connect(okButton, &QPushButton::clicked, this, &CNewPassword::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // One switch drives both boxes, so they are shown or hidden together.
    connect(showBox, &QCheckBox::toggled, this, [this](bool shown) {
        const QLineEdit::EchoMode mode = shown ? QLineEdit::Normal : QLineEdit::Password;
        passwordEdit->setEchoMode(mode);
        repeatEdit->setEchoMode(mode);
    });

    auto* intro = new QLabel(QStringLiteral("New master password. Without it the records cannot "
                                            "be read: nobody can recover it."),
                             this);
    intro->setWordWrap(true);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Password:"), passwordEdit);
    fields->addRow(QStringLiteral("&Repeat:"), repeatEdit);
    fields->addRow(QString(), showBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    passwordEdit->setFocus();
}

CNewPassword::~CNewPassword() {
    // Runs whether the dialog was accepted or cancelled; after TakePassword the boxes are already
    // empty.
    Forget();
}

void CNewPassword::Forget() {
    WipeBox(*passwordEdit);
    WipeBox(*repeatEdit);
}

void CNewPassword::accept() {
    // Checked before the comparison, since two empty boxes would otherwise match.
    if (passwordEdit->text().isEmpty()) {
        platform_.ShowMessage(this, QStringLiteral("The master password cannot be empty."),
                              windowTitle(), MessageIcon::kWarning, MessageButtons::kOk);
        passwordEdit->setFocus();
        return;
    }
    if (repeatEdit->text() != passwordEdit->text()) {
        platform_.ShowMessage(this,
                              QStringLiteral("The two passwords differ: type the password "
                                             "again in the second box."),
                              windowTitle(), MessageIcon::kWarning, MessageButtons::kOk);
        // Only the repeat is emptied: the first entry stays for the user to type against.
        WipeBox(*repeatEdit);
        repeatEdit->setFocus();
        return;
    }
    // Closes the dialog with the Accepted result only when both checks have passed.
    QDialog::accept();
}

GuardedBytes CNewPassword::TakePassword() {
    // The text is converted once, copied into guarded memory, and the temporary bytes overwritten
    // before the boxes are wiped. A second call finds empty boxes and returns an empty password.
    QByteArray bytes = passwordEdit->text().toUtf8();
    GuardedBytes password(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    Wipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
    Forget();
    return password;
}

}  // namespace parvolo::ui
