#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random_source.h"

namespace parvolo {

// Sort patterns are the 24 orders of the four character classes. A pattern's
// command number is 10 plus its index.
inline constexpr int kPatternCount = 24;
inline constexpr int kFirstPatternCommand = 10;
inline constexpr int kDefaultPatternCommand = 13;  // "%Aa1"

inline constexpr std::array<std::string_view, kPatternCount> kPatternLabels{
    "%1Aa", "%1aA", "%A1a", "%Aa1", "%a1A", "%aA1", "1%Aa", "1%aA", "1A%a", "1Aa%", "1a%A", "1aA%",
    "A%1a", "A%a1", "A1%a", "A1a%", "Aa%1", "Aa1%", "a%1A", "a%A1", "a1%A", "a1A%", "aA%1", "aA1%"};

// The index of a pattern label, if it is one.
[[nodiscard]] std::optional<int> PatternIndex(std::string_view label);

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

// The list ordered by repeated selection of the smallest remaining item (the
// first one among equals), swapped into place. Items that compare equal end
// up exactly where that procedure puts them.
[[nodiscard]] std::string SortByPattern(std::string_view text, int index);
[[nodiscard]] std::string SortDecimalText(std::string_view text);
// Items read as numbers, ordered by value and written as whole numbers.
[[nodiscard]] std::string SortNumbers(std::string_view text);

[[nodiscard]] std::string ReverseList(std::string_view text);

// n times: the first item moves to position (draw below n).
[[nodiscard]] std::string ShuffleList(std::string_view text, RandomSource& random);

// The order that selection sort leaves items with these keys in: element i of
// the result is the index of the item that ends at position i.
[[nodiscard]] std::vector<std::uint32_t> SelectionSortOrder(const std::vector<std::uint32_t>& keys);

}  // namespace parvolo
