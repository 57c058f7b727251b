#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace parvolo {

// Appends the code point `c` to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// Appends `text` as a JSON string (RFC 8259) in UTF-8. Well-formed UTF-8 in
// `text` is kept as it is; any other byte is a character of the program's code
// page and is written as that character, so the output is always UTF-8.
void AppendJsonString(std::string& out, std::string_view text);

// An array of objects, one a line: [{"key":"value",...},...], ended by LF.
// Every object has the same keys, in order.
[[nodiscard]] std::string JsonObjects(const std::vector<std::string_view>& keys,
                                      const std::vector<std::vector<std::string_view>>& rows);

}  // namespace parvolo
