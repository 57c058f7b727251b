/*
 * Converts text between the windows' Unicode strings and two byte forms: the engine's code-page
 * bytes, one byte for each character, and the database's UTF-8. The display functions build on
 * these. They turn CR LF line ends into the LF a text box uses, and turn LF back into CR LF.
 * BoxText reads a box's text in the form FromDisplay expects.
 */
#include "ui/text_codec.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "core/code_page.h"

namespace parvolo::ui {

std::string ToBytes(const QString& text) {
    std::u16string units(reinterpret_cast<const char16_t*>(text.utf16()),
                         static_cast<std::size_t>(text.size()));
    return Utf16ToCodePage(units);
}

QString FromBytes(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char byte : bytes) {
        text.append(
            QChar(static_cast<char16_t>(CodePageToUnicode(static_cast<unsigned char>(byte)))));
    }
    return text;
}

QString FromUtf8Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8Text(const QString& text) {
    return text.toStdString();
}

QString Utf8ToDisplay(std::string_view utf8) {
    QString text = FromUtf8Text(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString ToDisplay(std::string_view bytes) {
    QString text = FromBytes(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string FromDisplay(const QString& text) {
    QString lines = text;
    lines.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return ToBytes(lines);
}

QString BoxText(const QPlainTextEdit& box) {
    QString text = box.document()->toRawText();
    // toRawText separates blocks with U+2029 and may hold U+2028 line breaks. Both become LF, so
    // FromDisplay turns each of them into CR LF.
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

}  // namespace parvolo::ui
