/*
 * Filters a character set through a 256-entry table of the bytes the rules take out, built from
 * the excluded text and, when asked, the look-alikes, so that each character of the set costs one
 * lookup.
 */
#include "core/character_rules.h"

#include <array>

#include "core/character_classes.h"

namespace parvolo {

std::string ApplyRules(std::string_view set, const CharacterRules& rules) {
    std::array<bool, 256> out{};
    for (const char c : rules.exclude) {
        out[static_cast<unsigned char>(c)] = true;
    }
    if (rules.noLookAlikes) {
        for (const char c : kLookAlikes) {
            out[static_cast<unsigned char>(c)] = true;
        }
    }
    std::string kept;
    kept.reserve(set.size());
    for (const char c : set) {
        if (!out[static_cast<unsigned char>(c)]) {
            kept += c;
        }
    }
    return kept;
}

std::string EmptiedSetMessage(std::string_view what) {
    return "Every character of " + std::string(what) + " is excluded";
}

}  // namespace parvolo
