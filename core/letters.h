#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/character_rules.h"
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

// The sets of the first `length` (at most 30) positions without the
// characters the rules take out, or the message for the first position the
// rules left empty.
struct PositionSets {
    std::vector<std::string> sets;
    std::optional<std::string> refusal;
};
[[nodiscard]] PositionSets RuledPositionSets(const PositionBoxes& boxes, int length,
                                             const CharacterRules& rules);

// `quantity` items, character p of each drawn from set p; no set may be empty.
[[nodiscard]] std::string GenerateLetters(const std::vector<std::string>& sets, int quantity,
                                          RandomSource& random);

}  // namespace parvolo
