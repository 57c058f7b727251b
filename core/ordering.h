#pragma once

// How the list operations compare and order items.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/list_ops.h"

namespace parvolo {

// Rank of every byte under a pattern: the 94 class characters numbered in the
// pattern's class order; every other byte ranks 0, like the first of them.
using PatternRanks = std::array<std::uint8_t, 256>;
[[nodiscard]] PatternRanks MakePatternRanks(int index);

// Compares by rank position by position; a longer text that begins with the
// other's ranks is greater. Texts whose ranks match are equal.
[[nodiscard]] bool PatternGreater(std::string_view a, std::string_view b,
                                  const PatternRanks& ranks);

// Non-negative texts in byte order above every text that begins with "-",
// which are in reverse byte order.
[[nodiscard]] bool DecimalGreater(std::string_view a, std::string_view b);

// The order that selection sort leaves items with these keys in: element i of
// the result is the index of the item that ends at position i.
[[nodiscard]] std::vector<std::uint32_t> SelectionSortOrder(const std::vector<std::uint32_t>& keys);

}  // namespace parvolo
