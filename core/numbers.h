#pragma once

#include <string>
#include <string_view>

#include "core/random_source.h"

namespace parvolo {

inline constexpr std::string_view kLowerAboveUpper = "Lower Limit > Upper Limit";
// Shown instead of a list whose limits lie beyond what a double can hold.
inline constexpr std::string_view kLimitOutOfRange = "Limit out of range";

// A fraction 0.ddd... of `digits` (at most 15) drawn decimal digits, correctly rounded.
[[nodiscard]] double DrawFraction(RandomSource& random, int digits);

// `quantity` numbers u * (upper - lower) + lower, each from a ten-digit
// fraction u and rounded to a whole number; or the one-line message
// kLowerAboveUpper (nothing drawn) or kLimitOutOfRange.
[[nodiscard]] std::string GenerateLimitedNumbers(double lower, double upper, RandomSource& random,
                                                 int quantity);

// The seed a limited-numbers run gets, handed over as a double: truncated
// toward zero to 64 bits, of which the low 32 are the seed.
[[nodiscard]] std::int32_t SeedFromDouble(double seed);

// `quantity` raw values of the random source (0...32767).
[[nodiscard]] std::string GenerateIntRandList(RandomSource& random, int quantity);

}  // namespace parvolo
