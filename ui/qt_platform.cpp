/*
 * Implements each Platform call with Qt's own widgets and services. Every dialog is built on the
 * stack over the given parent, run modally with exec, and its outcome translated into the
 * Platform's answer types, with nothing returned on cancel. Message boxes map the icon and button
 * enums one to one. Clipboard writes go through a MIME payload so that a secret can carry its
 * hint. Printing checks for installed printers before the one-page dialog. The secret box copies
 * the typed text into guarded bytes and wipes the toolkit's copies before returning.
 */
#include "ui/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QPrinterInfo>

#include "ui/print_page.h"

namespace parvolo::ui {

MessageAnswer QtPlatform::ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                      MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (icon) {
        case MessageIcon::kNone:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::kInformation:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::kWarning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::kError:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::kQuestion:
            box.setIcon(QMessageBox::Question);
            break;
    }
    switch (buttons) {
        case MessageButtons::kOk:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::kOkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::kYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
    }
    // Any result other than Cancel, Yes or No falls to the default. That covers OK itself and a
    // box closed without a listed button. It reads as No for a Yes/No box, so a dismissed question
    // never reads as yes, and as OK for the others.
    switch (box.exec()) {
        case QMessageBox::Cancel:
            return MessageAnswer::kCancel;
        case QMessageBox::Yes:
            return MessageAnswer::kYes;
        case QMessageBox::No:
            return MessageAnswer::kNo;
        default:
            return buttons == MessageButtons::kYesNo ? MessageAnswer::kNo : MessageAnswer::kOk;
    }
}

int QtPlatform::RunModal(QDialog& dialog) {
    return dialog.exec();
}

QAction* QtPlatform::PopUpMenu(QMenu& menu, const QPoint& globalPosition) {
    return menu.exec(globalPosition);
}

void QtPlatform::SetClipboardText(const QString& text, ClipboardContent content) {
    // The clipboard takes ownership of the MIME data handed to setMimeData, so it is allocated
    // here and never deleted.
    auto* data = new QMimeData;
    data->setText(text);
    if (content == ClipboardContent::kSecret) {
        // KDE's hint, which Klipper and CopyQ honour: the copy can be pasted
        // but is kept in no history. The other systems' hints (macOS's
        // concealed type, Windows' history formats) mean nothing on the
        // Linux desktops this program runs on.
        data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    }
    QApplication::clipboard()->setMimeData(data);
}

QString QtPlatform::ClipboardText() {
    return QApplication::clipboard()->text();
}

void QtPlatform::ClearClipboard() {
    QApplication::clipboard()->clear();
}

bool QtPlatform::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace parvolo::ui

namespace parvolo::ui {

std::optional<QString> QtPlatform::SaveFileName(QWidget* parent, const QString& defaultSuffix,
                                                const QString& filter) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setNameFilter(filter);
    // Clearing DontConfirmOverwrite makes the dialog itself ask before an existing file is chosen,
    // which is what the Platform promises its callers.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    // An accepted dialog with no selection counts as a cancel, so front() below never runs on an
    // empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

std::optional<QString> QtPlatform::OpenFileName(QWidget* parent, const QString& filter) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets only one file that already exists be picked.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

bool QtPlatform::ConfirmPrint(QPrinter& printer, QWidget* parent) {
    // With no printer, PrinterInstalled has already told the user, and the caller sees the same
    // false as a cancel.
    if (!PrinterInstalled(*this, parent, QPrinterInfo::availablePrinterNames())) {
        return false;
    }
    OnePagePrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QFont> QtPlatform::ChooseFont(const QFont& initial, QWidget* parent) {
    bool chosen = false;
    // getFont clears chosen on cancel, and the font it returned is then dropped.
    const QFont font = QFontDialog::getFont(&chosen, initial, parent);
    if (!chosen) {
        return std::nullopt;
    }
    return font;
}

std::optional<GuardedBytes> QtPlatform::AskSecret(QWidget* parent, const QString& caption,
                                                  const QString& label) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(QLineEdit::Password);
    // Kept from input methods' dictionaries and suggestions.
    dialog.setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                               Qt::ImhNoAutoUppercase);
    // The text is read whatever the outcome, so that a cancelled entry is wiped as well.
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QString text = dialog.textValue();
    // The dialog's reference to the text is dropped first. Once no other holder remains,
    // text.data() below writes into the buffer itself instead of detaching into a fresh copy, as
    // QString's implicit sharing does while the buffer is shared.
    dialog.setTextValue(QString());
    std::optional<GuardedBytes> secret;
    if (accepted) {
        // The UTF-8 conversion is a second plain copy, wiped as soon as GuardedBytes holds its
        // own.
        QByteArray bytes = text.toUtf8();
        secret.emplace(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        Wipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
    }
    // The length is in bytes: QString counts UTF-16 units of two bytes each.
    Wipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    return secret;
}

}  // namespace parvolo::ui
