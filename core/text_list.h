#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parvolo {

// A text list is one text in which every item is followed by "\r\n", the last
// one included. Splitting stops at the last "\r\n": whatever follows it is not
// an item, so every operation that splits and joins drops an unterminated last line.
inline constexpr std::string_view kItemEnd = "\r\n";

// The items of a text list, as views into `text` (which must outlive them).
[[nodiscard]] std::vector<std::string_view> SplitItems(std::string_view text);

// Every item followed by "\r\n".
[[nodiscard]] std::string JoinItems(const std::vector<std::string_view>& items);

// Every line followed by `separator`, the last one included; no lines give "".
[[nodiscard]] std::string JoinLines(const std::vector<std::string_view>& lines,
                                    std::string_view separator);

}  // namespace parvolo
