/*
 * Declares the Platform that drives the real desktop through Qt. Each override opens a real
 * dialog, menu or print job, or touches the system clipboard, so any caller blocks on the user or
 * on the desktop.
 */
#pragma once

#include "ui/platform.h"

namespace parvolo::ui {

// The desktop itself.
class QtPlatform final : public Platform {
  public:
    MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                              MessageIcon icon, MessageButtons buttons) override;
    int RunModal(QDialog& dialog) override;
    QAction* PopUpMenu(QMenu& menu, const QPoint& globalPosition) override;
    void SetClipboardText(const QString& text, ClipboardContent content) override;
    [[nodiscard]] QString ClipboardText() override;
    void ClearClipboard() override;
    bool OpenUrl(const QUrl& url) override;
    std::optional<QString> SaveFileName(QWidget* parent, const QString& defaultSuffix,
                                        const QString& filter) override;
    std::optional<QString> OpenFileName(QWidget* parent, const QString& filter) override;
    bool ConfirmPrint(QPrinter& printer, QWidget* parent) override;
    std::optional<QFont> ChooseFont(const QFont& initial, QWidget* parent) override;
    // The secret comes back in guarded memory, and the QString and UTF-8 copies the conversion
    // made are wiped before returning.
    std::optional<GuardedBytes> AskSecret(QWidget* parent, const QString& caption,
                                          const QString& label) override;
};

}  // namespace parvolo::ui
