#include "ui/print_page.h"

#include <QPainter>
#include <QPrinter>

#include "ui/text_codec.h"

namespace parvolo::ui {

bool PrintTextPage(Platform& platform, QWidget* parent, std::string_view text,
                   const QString& documentName) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    if (!platform.ConfirmPrint(printer, parent)) {
        return false;
    }
    // The painter starts at the printable area's top-left; the text may run
    // on to the paper's right and bottom edges, and is cut there.
    QPainter painter(&printer);
    if (!painter.isActive()) {
        return true;  // the printer said no; it tells the user itself
    }
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    const QRect area(0, 0, paper.width() - (printable.left() - paper.left()),
                     paper.height() - (printable.top() - paper.top()));
    painter.setFont(QFont());
    painter.setClipRect(area);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, ToDisplay(text));
    painter.end();
    return true;
}

}  // namespace parvolo::ui
