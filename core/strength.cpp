#include "core/strength.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/letters.h"
#include "core/mask.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "core/password.h"
#include "core/words.h"

namespace parvolo {
namespace {

constexpr std::string_view kCustomSeedNote =
    "A custom seed makes the list reproducible, so the whole list has at most 31 bits.";
constexpr std::string_view kPhraseSeedNote =
    "A phrase seed makes the list reproducible: it is only as strong as the phrase.";

Strength Failure(std::string message) {
    Strength strength;
    strength.failure = std::move(message);
    return strength;
}

Strength Mask1Strength(const RunInputs& in, int length) {
    const PositionSets sets = RuledPositionSets(in.positions, length, in.mask1Rules);
    if (sets.refusal) {
        return Failure(*sets.refusal);
    }
    Strength strength;
    for (const std::string& set : sets.sets) {
        strength.bits += LineEntropy(set);
    }
    return strength;
}

Strength RuledPasswordStrength(const RunInputs& in, int length) {
    const PreparedPassword password =
        PreparePassword(in.passwordLine, in.passwordRules, in.everyClass, length);
    if (password.refusal) {
        return Failure(*password.refusal);
    }
    Strength strength;
    strength.bits = password.classes.empty()
                        ? static_cast<double>(std::max(length, 0)) * LineEntropy(password.line)
                        : EveryClassBits(password, length);
    return strength;
}

// Every word as likely as any other: log2 of the list's size per word.
Strength WordsStrength(const WordsPage& page) {
    const PreparedWords words = PrepareWords(page);
    if (words.refusal) {
        return Failure(*words.refusal);
    }
    Strength strength;
    strength.bits =
        static_cast<double>(page.count) * std::log2(static_cast<double>(words.words.size()));
    return strength;
}

// The bits of a run's items without its seed, or why it makes none.
Strength ItemStrength(const RunInputs& in, const RunState& state) {
    Strength strength;
    if (in.kind == kMask1) {
        return Mask1Strength(in, state.length);
    }
    if (in.kind == kMask2) {
        const PreparedMask mask = PrepareMask(in.mask, in.mask2Rules);
        if (mask.refusal) {
            return Failure(mask.refusal->message);
        }
        // Static text adds nothing; every drawn step its set's entropy.
        for (const MaskStep& step : mask.steps) {
            if (step.kind == MaskStep::Kind::kDraw) {
                strength.bits += step.count * LineEntropy(step.text);
            }
        }
        return strength;
    }
    if (in.kind == kWords) {
        return WordsStrength(in.words);
    }
    if (in.kind == kPassword && (in.passwordRules.Active() || in.everyClass != 0)) {
        return RuledPasswordStrength(in, state.length);
    }
    if (in.kind == kNumber) {
        if (const auto limits = LimitsOf(in.number, state.length)) {
            if (const auto refused = RefuseLimits(limits->lower, limits->upper)) {
                return Failure(std::string(*refused));
            }
            strength.bits = std::log2(WholeNumbersBetween(limits->lower, limits->upper));
            return strength;
        }
        if (in.number.intRand) {
            strength.bits = std::log2(static_cast<double>(Lcg::kRandMax) + 1.0);
            return strength;
        }
    }
    const std::string_view line = GetParentLine(in, in.kind);
    if (line.empty()) {
        return Failure(std::string(kEnterParentLine));
    }
    strength.bits = static_cast<double>(std::max(state.length, 0)) * LineEntropy(line);
    return strength;
}

}  // namespace

double LineEntropy(std::string_view line) {
    if (line.empty()) {
        return 0.0;
    }
    std::array<std::uint64_t, 256> counts{};
    for (const char c : line) {
        ++counts[static_cast<unsigned char>(c)];
    }
    // H = sum of p log2(1/p) = log2(n) - sum of c log2(c) / n, which is
    // exactly log2(n) for a line of n different characters.
    const auto n = static_cast<double>(line.size());
    double weighted = 0.0;
    for (const std::uint64_t count : counts) {
        if (count > 1) {
            const auto c = static_cast<double>(count);
            weighted += c * std::log2(c);
        }
    }
    return std::log2(n) - weighted / n;
}

Strength StrengthOf(const RunInputs& in, const RunState& state) {
    Strength strength = ItemStrength(in, state);
    strength.seed = GetSeed(in.seed.selected, in.seed.text).kind;
    return strength;
}

std::string_view StrengthBand(double bits) {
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
