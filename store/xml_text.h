#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/text_sink.h"

namespace parvolo {

// Whether XML 1.0 can carry the character: tab, line feed, carriage return
// and the characters from U+0020 on, less the surrogates, U+FFFE and U+FFFF.
// Other control characters cannot be written even as references.
[[nodiscard]] bool XmlCharacter(char32_t c);

// Whether `text` is well-formed UTF-8 throughout.
[[nodiscard]] bool WellFormedUtf8(std::string_view text);

// Why `text` cannot be written into an XML document ("the character U+0001,
// which XML cannot hold", "a byte that is not UTF-8"), or nothing when it can.
[[nodiscard]] std::optional<std::string> XmlTextProblem(std::string_view text);

// `text`, which XmlTextProblem accepts, as XML character data or attribute
// value: the five special characters as entities, and a carriage return as
// &#13;, which a reader's line-end handling leaves alone (a raw one would
// come back as a line feed).
void AppendXmlEscaped(TextSink& out, std::string_view text);

// "U+00E9": a character as error messages name it.
[[nodiscard]] std::string UnicodeName(char32_t c);

}  // namespace parvolo
