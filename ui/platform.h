#pragma once

#include <QFont>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <optional>

#include "store/guarded_bytes.h"

class QAction;
class QDialog;
class QMenu;
class QPrinter;
class QWidget;

namespace parvolo::ui {

enum class MessageIcon { kNone, kInformation, kWarning, kError, kQuestion };
enum class MessageButtons { kOk, kOkCancel, kYesNo };
enum class MessageAnswer { kOk, kCancel, kYes, kNo };
// What a copy holds. A secret carries the hints that keep it out of the
// history of clipboard managers.
enum class ClipboardContent { kPlain, kSecret };

// Everything the windows ask of the desktop that waits for the user or
// reaches outside the program. The windows go through it alone, so that tests
// can answer in the user's place.
class Platform {
  public:
    virtual ~Platform() = default;

    // A message box over `parent`, the window that asks.
    virtual MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                      MessageIcon icon, MessageButtons buttons) = 0;
    // Runs the dialog modally; returns its result (QDialog::Accepted or Rejected).
    virtual int RunModal(QDialog& dialog) = 0;
    // Shows the menu at a screen position; returns the chosen action, if any.
    virtual QAction* PopUpMenu(QMenu& menu, const QPoint& globalPosition) = 0;
    virtual void SetClipboardText(const QString& text, ClipboardContent content) = 0;
    // The clipboard's text, whoever put it there; empty when it holds none.
    [[nodiscard]] virtual QString ClipboardText() = 0;
    virtual void ClearClipboard() = 0;
    // Hands the address to the desktop's open action.
    virtual bool OpenUrl(const QUrl& url) = 0;
    // The Save As dialog: the chosen path (an existing file's overwrite
    // already confirmed), or nothing when cancelled. `filter` is in the
    // toolkit's form, "Text files (*.txt);;All files (*)".
    virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& defaultSuffix,
                                                const QString& filter) = 0;
    // The Open dialog for an existing file: its path, or nothing when
    // cancelled. `filter` as for SaveFileName.
    virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& filter) = 0;
    // The print dialog for `printer`; true when the user chose to print.
    virtual bool ConfirmPrint(QPrinter& printer, QWidget* parent) = 0;
    // The font dialog starting from `initial`; the chosen font, or nothing.
    virtual std::optional<QFont> ChooseFont(const QFont& initial, QWidget* parent) = 0;
    // A box for a secret line of text (a master password) that shows only
    // bullets: the text typed, as UTF-8 in guarded memory, or nothing when
    // cancelled. The toolkit's own copies of it are wiped as far as it lets.
    virtual std::optional<GuardedBytes> AskSecret(QWidget* parent, const QString& caption,
                                                  const QString& label) = 0;
};

// The program's name: the caption of its message boxes.
inline const QString kProgramName = QStringLiteral("Parvolo");

}  // namespace parvolo::ui
