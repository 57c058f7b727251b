#pragma once

#include "ui/platform.h"

namespace parvolo::ui {

// The desktop itself.
class QtPlatform final : public Platform {
  public:
    MessageAnswer ShowMessage(const QString& text, const QString& caption, MessageIcon icon,
                              MessageButtons buttons) override;
    int RunModal(QDialog& dialog) override;
    QAction* PopUpMenu(QMenu& menu, const QPoint& globalPosition) override;
    void SetClipboardText(const QString& text) override;
    bool OpenUrl(const QUrl& url) override;
};

}  // namespace parvolo::ui
