#pragma once

// Mask1: items whose every position draws from a set of its own.

#include <string>
#include <variant>
#include <vector>

#include "core/character_rules.h"
#include "core/random_source.h"
#include "core/refusal.h"

namespace parvolo {

// The most positions an item has.
inline constexpr int kPositionCount = 30;

struct Mask1Kind;

// One run of Mask1 items: position p draws from sets[p].
struct Mask1Recipe {
    using Kind = Mask1Kind;

    std::vector<std::string> sets;
    CharacterRules rules;
};

// How a Mask1 recipe is checked, drawn and counted.
struct Mask1Kind {
    using Recipe = Mask1Recipe;
    struct Prepared {
        using Kind = Mask1Kind;
        // The sets with the characters the rules take out; none empty.
        std::vector<std::string> sets;
    };

    // Refused at the first position whose set is empty, or that the rules
    // left empty ("Every character of position 5 is excluded").
    [[nodiscard]] static std::variant<Prepared, Refusal> Prepare(const Recipe& recipe);
    [[nodiscard]] static std::string Draw(const Prepared& prepared, int quantity,
                                          const RunSeed& seed, RandomSources& sources);
    [[nodiscard]] static double Bits(const Prepared& prepared);
    // How many different items there are to draw (beyond 2^53 the nearest
    // double): what exactly N different items need.
    [[nodiscard]] static double Distinct(const Prepared& prepared);
};

// `quantity` items, character p of each drawn from set p; no set may be empty.
[[nodiscard]] std::string GenerateLetters(const std::vector<std::string>& sets, int quantity,
                                          RandomSource& random);

}  // namespace parvolo
