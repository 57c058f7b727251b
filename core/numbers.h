#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/item_text.h"
#include "core/random_source.h"
#include "core/refusal.h"

namespace parvolo {

inline constexpr std::string_view kLowerAboveUpper = "Lower Limit > Upper Limit";
// Shown instead of a list whose limits lie beyond what a double can hold.
inline constexpr std::string_view kLimitOutOfRange = "Limit out of range";

// Why a run between these limits makes no list (kLowerAboveUpper or
// kLimitOutOfRange), or nothing when it makes one.
[[nodiscard]] std::optional<std::string_view> RefuseLimits(double lower, double upper);

// A fraction 0.ddd... of `digits` (at most 15) drawn decimal digits, correctly rounded.
[[nodiscard]] double DrawFraction(RandomSource& random, int digits);

// `quantity` numbers u * (upper - lower) + lower, each from a ten-digit
// fraction u and rounded to a whole number; or the one-line message
// kLowerAboveUpper (nothing drawn) or kLimitOutOfRange. A custom seed's
// numbers, kept for ever: the limits come out half as often as the numbers
// between them, and a negative number rounded to zero is written "-0".
[[nodiscard]] std::string GenerateLimitedNumbers(double lower, double upper, RandomSource& random,
                                                 int quantity);

// `quantity` whole numbers from the rounded lower limit to the rounded upper
// limit (halves away from zero), every one equally likely however wide the
// range, zero always written "0"; or the message of RefuseLimits. A run
// without a custom seed makes its numbers so.
[[nodiscard]] std::string GenerateUniformNumbers(double lower, double upper, RandomSource& random,
                                                 int quantity);

// Whether GenerateUniformNumbers draws between these limits in machine
// words (accepted limits a span below 10^18 apart); then its numbers can be
// written to `out` as they are drawn, with the same draws.
[[nodiscard]] bool UniformNumbersInWords(double lower, double upper);
void WriteUniformNumbersInWords(double lower, double upper, RandomSource& random, int quantity,
                                ListOutput& out);

// How many whole numbers GenerateUniformNumbers draws from between limits
// that RefuseLimits accepts; beyond 2^53 the nearest double.
[[nodiscard]] double WholeNumbersBetween(double lower, double upper);

// The seed a limited-numbers run gets, handed over as a double: truncated
// toward zero to 64 bits, of which the low 32 are the seed.
[[nodiscard]] std::int32_t SeedFromDouble(double seed);

// `quantity` raw values of the random source (0...32767).
[[nodiscard]] std::string GenerateIntRandList(RandomSource& random, int quantity);

struct NumberKind;

// Strings of `length` characters of `digits` (which may hold any
// characters: the numeric string); below length 1 the items are empty.
struct NumberDigits {
    std::string digits = "0123456789";
    int length = 10;
};
// Whole numbers between the limits, both included.
struct NumbersBetween {
    double lower = 0.0;
    double upper = 0.0;
};
// The values of the random source itself, 0...32767.
struct NumberRawValues {};

// One run of numbers: digit strings, whole numbers between two limits, or
// the random source's own values.
struct NumberRecipe {
    using Kind = NumberKind;
    using Digits = NumberDigits;
    using Between = NumbersBetween;
    using RawValues = NumberRawValues;

    std::variant<Digits, Between, RawValues> draw;
    // Every item written as 0.N. It applies to the whole list a caller
    // shows (a window adds its items to earlier ones first), so the caller
    // applies it: SetZeroPoint.
    bool zeroPoint = false;
};

// How a number recipe is checked, drawn and counted.
struct NumberKind {
    using Recipe = NumberRecipe;
    struct Prepared {
        using Kind = NumberKind;
        NumberRecipe recipe;
    };

    [[nodiscard]] static std::variant<Prepared, Refusal> Prepare(const Recipe& recipe);
    [[nodiscard]] static std::string Draw(const Prepared& prepared, int quantity,
                                          const RunSeed& seed, RandomSources& sources);
    [[nodiscard]] static double Bits(const Prepared& prepared);
    // How many different items there are to draw (beyond 2^53 the nearest
    // double): what exactly N different items need.
    [[nodiscard]] static double Distinct(const Prepared& prepared);
};

}  // namespace parvolo
