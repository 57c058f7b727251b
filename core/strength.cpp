/*
 * StrengthOf takes either the bits of one item from the prepared recipe or the refusal's message.
 * StrengthText turns that into the shown line: capped for a number seed, given a band, and
 * followed by a note for a seeded list.
 */
#include "core/strength.h"

#include <algorithm>

#include "core/number_text.h"

namespace parvolo {
namespace {

constexpr std::string_view kCustomSeedNote =
    "A custom seed makes the list reproducible, so the whole list has at most 31 bits.";
constexpr std::string_view kPhraseSeedNote =
    "A phrase seed makes the list reproducible: it is only as strong as the phrase.";

}  // namespace

Strength StrengthOf(const Prepared& prepared, RunSeed::Kind seed) {
    Strength strength;
    strength.seed = seed;
    // A refusal wins: the bits stay 0, and StrengthText then gives an empty text.
    if (prepared.refusal) {
        strength.failure = prepared.refusal->message;
    } else {
        strength.bits = ItemBits(*prepared.recipe);
    }
    return strength;
}

std::string_view StrengthBand(double bits) {
    // Each bound belongs to the band above it, so exactly 40.0 is Weak, 75.0 is Good and 100.0 is
    // Excellent.
    if (bits < 40.0) {
        return "Poor";
    }
    if (bits < 75.0) {
        return "Weak";
    }
    if (bits < 100.0) {
        return "Good";
    }
    return "Excellent";
}

std::string StrengthText(const Strength& strength) {
    if (strength.failure) {
        return {};
    }
    const bool numberSeed = strength.seed == RunSeed::Kind::kNumber;
    // With a number seed, 59.5 bits are shown as 31.0 with the Poor band.
    const double bits = numberSeed ? std::min(strength.bits, kCustomSeedBits) : strength.bits;
    // The band goes with the number as shown, so 39.96 is not "40.0 (Poor)".
    const std::string shown = FormatFixed(bits, 1);
    std::string text =
        shown + " bits per item (" + std::string(StrengthBand(ReadDouble(shown))) + ")";
    if (numberSeed) {
        text += '\n';
        text += kCustomSeedNote;
    } else if (strength.seed == RunSeed::Kind::kPhrase) {
        text += '\n';
        text += kPhraseSeedNote;
    }
    return text;
}

}  // namespace parvolo
