#pragma once

// The list operations written out literally, item by item, with quadratic
// loops. They are slow on purpose: each one follows its procedure step by step
// so that it is plainly right, and the fast forms in core/ must give exactly
// the same text for every input.

#include <string>
#include <string_view>

#include "core/random_source.h"

namespace parvolo::reference {

// For every item, every later item equal to it is removed.
[[nodiscard]] std::string ExcludeDuplicates(std::string_view text);

// Selection sort: each pass takes the first smallest remaining item and swaps
// it with the item at the pass's position.
[[nodiscard]] std::string SortByPattern(std::string_view text, int index);
[[nodiscard]] std::string SortDecimalText(std::string_view text);
[[nodiscard]] std::string SortNumbers(std::string_view text);

[[nodiscard]] std::string ReverseList(std::string_view text);

// n rounds: the first item is copied to before position draw + 1, then the
// first item is removed.
[[nodiscard]] std::string ShuffleList(std::string_view text, RandomSource& random);

}  // namespace parvolo::reference
