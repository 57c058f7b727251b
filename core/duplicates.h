#pragma once

#include <string>
#include <string_view>

namespace parvolo {

// The list with every repeated item removed: the first occurrence of each
// item stays at its place. An unterminated last line is dropped.
[[nodiscard]] std::string ExcludeDuplicates(std::string_view text);

}  // namespace parvolo
