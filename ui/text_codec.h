#pragma once

#include <QString>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace parvolo::ui {

// The engine works on Windows-1252 bytes; the windows on Unicode. A character
// the code page lacks becomes '?'.
[[nodiscard]] std::string ToBytes(const QString& text);
[[nodiscard]] QString FromBytes(std::string_view bytes);

// The database's records are UTF-8: any text, as the windows show it.
[[nodiscard]] QString FromUtf8Text(std::string_view utf8);
[[nodiscard]] std::string ToUtf8Text(const QString& text);

// A text whose lines end in CR LF, as a text box shows it (lines end in LF),
// and back.
[[nodiscard]] QString ToDisplay(std::string_view bytes);
[[nodiscard]] std::string FromDisplay(const QString& text);
// The same for UTF-8 text.
[[nodiscard]] QString Utf8ToDisplay(std::string_view utf8);

// What a text box holds, character for character: toPlainText() would turn
// every no-break space (byte 0xA0) into a blank.
[[nodiscard]] QString BoxText(const QPlainTextEdit& box);

}  // namespace parvolo::ui
