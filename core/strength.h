#pragma once

// How hard one item of a run is to guess: the entropy of the settings,
// worked out exactly rather than estimated from a sample.

#include <optional>
#include <string>
#include <string_view>

#include "core/entropy.h"
#include "core/generator.h"
#include "core/random_source.h"

namespace parvolo {

// All a custom seed can tell apart: the generator's output never depends on
// the seed's top bit, so the 2^32 seeds make only 2^31 different lists.
inline constexpr double kCustomSeedBits = 31.0;

struct Strength {
    // The entropy of one item in bits: each draw counts with the Shannon
    // entropy of the characters it is drawn from (a character that a line
    // holds twice is twice as likely).
    double bits = 0.0;
    // A number seed decides the whole list, which then holds at most
    // kCustomSeedBits however many bits its items have; a phrase seed makes
    // the list exactly as hard to guess as the phrase.
    RunSeed::Kind seed = RunSeed::Kind::kRandom;
    // Set when the settings make no list: the message a run shows instead.
    std::optional<std::string> failure;
};

// The strength of a prepared recipe run with a seed of this kind; the
// refusal of one that makes no list.
[[nodiscard]] Strength StrengthOf(const Prepared& prepared, RunSeed::Kind seed);

// Poor below 40 bits, Weak below 75, Good below 100, else Excellent.
[[nodiscard]] std::string_view StrengthBand(double bits);

// "59.5 bits per item (Weak)"; with a number seed the bits shown are at most
// 31.0 and a second line says why, with a phrase seed a second line says what
// the list's strength rests on. Empty for settings that make no list.
[[nodiscard]] std::string StrengthText(const Strength& strength);

}  // namespace parvolo
