/*
 * Implements the Mask1 kind: Prepare checks each position's set and applies the character rules
 * once, Draw picks one character per position from the prepared sets with the seed's source, Bits
 * sums the sets' entropies and Distinct multiplies their counts of different characters.
 * GenerateLetters indexes into every set, so it depends on Prepare having left none empty.
 */
#include "core/letters.h"

#include <algorithm>

#include "core/entropy.h"
#include "core/text_list.h"

namespace parvolo {

std::variant<Mask1Kind::Prepared, Refusal> Mask1Kind::Prepare(const Recipe& recipe) {
    Prepared prepared;
    prepared.sets.reserve(recipe.sets.size());
    for (std::size_t p = 0; p < recipe.sets.size(); ++p) {
        const std::string& set = recipe.sets[p];
        // An empty set is refused before the rules run; a set the rules empty names its position
        // counted from 1, so index 4 reports position 5.
        if (set.empty()) {
            return Refusal{std::string(kEnterParentLine), std::nullopt};
        }
        prepared.sets.push_back(recipe.rules.Active() ? ApplyRules(set, recipe.rules) : set);
        if (prepared.sets.back().empty()) {
            return Refusal{EmptiedSetMessage("position " + std::to_string(p + 1)), std::nullopt};
        }
    }
    return prepared;
}

std::string Mask1Kind::Draw(const Prepared& prepared, int quantity, const RunSeed& seed,
                            RandomSources& sources) {
    return GenerateLetters(prepared.sets, quantity, sources.For(seed));
}

double Mask1Kind::Bits(const Prepared& prepared) {
    double bits = 0.0;
    for (const std::string& set : prepared.sets) {
        // Repeats in a set weigh in: a set "aab" adds about 0.918 bits rather than log2(3), about
        // 1.585.
        bits += LineEntropy(set);
    }
    return bits;
}

std::string GenerateLetters(const std::vector<std::string>& sets, int quantity,
                            RandomSource& random) {
    std::string text;
    // One character per set plus the terminator for each item; a negative quantity reserves
    // nothing and the loop below adds nothing.
    text.reserve(static_cast<std::size_t>(std::max(quantity, 0)) * (sets.size() + kItemEnd.size()));
    for (int i = 0; i < quantity; ++i) {
        for (const std::string& set : sets) {
            text += set[random.Below(static_cast<std::uint32_t>(set.size()))];
        }
        text += kItemEnd;
    }
    return text;
}

double Mask1Kind::Distinct(const Prepared& prepared) {
    double items = 1.0;
    for (const std::string& set : prepared.sets) {
        // Repeated characters add no items: sets "aab" and "xy" give 2 * 2 = 4.
        items *= static_cast<double>(DistinctCharacters(set));
    }
    return items;
}

}  // namespace parvolo
