#include "ui/print_page.h"

#include <QPainter>
#include <QPrinter>

#include "ui/text_codec.h"

namespace parvolo::ui {

bool PrintTextPage(Platform& platform, QWidget* parent, std::string_view text,
                   const QString& documentName) {
    return PrintShownText(platform, parent, ToDisplay(text), documentName);
}

bool PrintShownText(Platform& platform, QWidget* parent, const QString& shown,
                    const QString& documentName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    if (!platform.ConfirmPrint(printer, parent)) {
        return false;
    }
    // The page is drawn in printer coordinates, whose origin is the printable
    // area's top-left: from one unprintable margin inside that corner to the
    // paper's width and height, cut there.
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return true;  // the printer said no; it tells the user itself
    }
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    QRect area;
    area.setCoords(printable.left() - paper.left(), printable.top() - paper.top(),
                   paper.width() - 1, paper.height() - 1);
    painter.setFont(QFont());
    painter.setClipRect(area);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, shown);
    painter.end();
    return true;
}

bool PrinterInstalled(Platform& platform, QWidget* parent, const QStringList& printers) {
    if (!printers.isEmpty()) {
        return true;
    }
    platform.ShowMessage(parent, QStringLiteral("Cannot print: no printer is installed."),
                         kProgramName, MessageIcon::kError, MessageButtons::kOk);
    return false;
}

OnePagePrintDialog::OnePagePrintDialog(QPrinter& printer, QWidget* parent)
    : QPrintDialog(&printer, parent) {
    setOption(PrintPageRange, false);
    setOption(PrintSelection, false);
    setOption(PrintCurrentPage, false);
    setOption(PrintCollateCopies, false);
    setOption(PrintToFile, false);
}

void OnePagePrintDialog::setVisible(bool visible) {
    QPrintDialog::setVisible(visible);
    if (!visible) {
        return;
    }
    // Showing puts the page range back wherever CUPS could pick pages itself,
    // whatever the options say; the page order goes with it.
    for (const char* name : {"gbPrintRange", "reverse"}) {
        if (auto* widget = findChild<QWidget*>(QLatin1String(name))) {
            widget->hide();
        }
    }
}

}  // namespace parvolo::ui
