#pragma once

#include <cstddef>
#include <string_view>

namespace parvolo {

// The Shannon entropy in bits of one character drawn from `line` with every
// position equally likely: a character the line holds twice is twice as
// likely. 0 for an empty line.
[[nodiscard]] double LineEntropy(std::string_view line);

// How many different characters `line` holds.
[[nodiscard]] std::size_t DistinctCharacters(std::string_view line);

}  // namespace parvolo
