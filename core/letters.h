#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/random_source.h"

namespace parvolo {

inline constexpr int kPositionCount = 30;

// One position box of the Mask1 page: its selected entry (-1 for none) and
// the text it shows.
struct PositionBox {
    int selected = -1;
    std::string text;
};

using PositionBoxes = std::array<PositionBox, kPositionCount>;

// The entries every position box starts with; a custom set becomes entry 5.
inline constexpr std::array<std::string_view, 5> kPositionEntries{"ABCD...", "abcd...", "12345...",
                                                                  "!@#$...", "Custom"};
inline constexpr int kCustomEntry = 4;
inline constexpr int kCustomSetEntry = 5;

// The characters a position draws from; never empty.
[[nodiscard]] std::string_view GetPositionSet(const PositionBox& box);

// `quantity` items of `length` (at most 30) characters, character p of each
// drawn from the set of position p.
[[nodiscard]] std::string GenerateLetters(const PositionBoxes& boxes, int length, int quantity,
                                          RandomSource& random);

}  // namespace parvolo
