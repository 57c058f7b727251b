#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/item_text.h"
#include "core/random_source.h"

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

}  // namespace parvolo
