#pragma once

#include <QPoint>
#include <QString>
#include <QUrl>

class QAction;
class QDialog;
class QMenu;

namespace parvolo::ui {

enum class MessageIcon { kNone, kInformation, kWarning, kError, kQuestion };
enum class MessageButtons { kOk, kOkCancel, kYesNo };
enum class MessageAnswer { kOk, kCancel, kYes, kNo };

// Everything the windows ask of the desktop that waits for the user or
// reaches outside the program. The windows go through it alone, so that tests
// can answer in the user's place.
class Platform {
  public:
    virtual ~Platform() = default;

    virtual MessageAnswer ShowMessage(const QString& text, const QString& caption, MessageIcon icon,
                                      MessageButtons buttons) = 0;
    // Runs the dialog modally; returns its result (QDialog::Accepted or Rejected).
    virtual int RunModal(QDialog& dialog) = 0;
    // Shows the menu at a screen position; returns the chosen action, if any.
    virtual QAction* PopUpMenu(QMenu& menu, const QPoint& globalPosition) = 0;
    virtual void SetClipboardText(const QString& text) = 0;
    // Hands the address to the desktop's open action.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

// The program's name: the caption of its message boxes.
inline const QString kProgramName = QStringLiteral("Parvolo");

}  // namespace parvolo::ui
