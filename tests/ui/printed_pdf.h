#pragma once

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>

namespace parvolo::test {

// An answer to the print dialog that prints into the PDF file `pdf`.
inline std::function<bool(QPrinter&)> PrintInto(const std::filesystem::path& pdf) {
    return [pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    };
}

// What a command prints on standard output.
inline QString CommandOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace parvolo::test
