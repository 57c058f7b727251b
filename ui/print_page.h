#pragma once

#include <QPrintDialog>
#include <QString>
#include <QStringList>
#include <string_view>

#include "ui/platform.h"

class QPrinter;
class QWidget;

namespace parvolo::ui {

// Prints `text` (lines ended by CR LF) on one page, as a job called
// `documentName`, once the user confirmed the print dialog. The text is drawn
// in the printer's default font from one unprintable margin inside the
// printable area's top-left corner, breaking lines only at line breaks; what
// does not fit on the page is cut.
// False when the user cancelled.
bool PrintTextPage(Platform& platform, QWidget* parent, std::string_view text,
                   const QString& documentName);
// The same for a text as the windows show it (lines ended by LF).
bool PrintShownText(Platform& platform, QWidget* parent, const QString& shown,
                    const QString& documentName);

// Whether there is a printer to print on: `printers` holds the names of the
// installed printers. With none, the user is told so over `parent`: a print
// dialog would offer an empty list and then print nowhere, silently.
[[nodiscard]] bool PrinterInstalled(Platform& platform, QWidget* parent,
                                    const QStringList& printers);

// The print dialog for a list that is printed on one page: it offers no page
// range, page set, page order or collation, which mean nothing for one page,
// and no printing into a file.
class OnePagePrintDialog final : public QPrintDialog {
    Q_OBJECT

  public:
    OnePagePrintDialog(QPrinter& printer, QWidget* parent);

    void setVisible(bool visible) override;
};

}  // namespace parvolo::ui
