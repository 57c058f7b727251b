#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace parvolo {

// Reads a decimal integer the way the program reads every integer box:
// leading white space, an optional sign, then digits up to the first other
// character. No digits gives 0; values beyond the 32-bit range give its limits.
[[nodiscard]] std::int32_t ReadInt(std::string_view text);

// ReadInt's value when it takes at least one digit, else nothing.
[[nodiscard]] std::optional<std::int32_t> ReadIntIfDigits(std::string_view text);

// Reads a decimal floating-point number: leading white space, sign, digits,
// decimal point, exponent, and nothing else (hexadecimal, "inf" and "nan" read
// as 0). No number gives 0. The value is correctly rounded and independent of
// the locale; a value too large for a double gives an infinity of its sign,
// one too small gives zero.
[[nodiscard]] double ReadDouble(std::string_view text);

// `value` in fixed-point notation with `decimals` decimals, rounded from its
// 17-significant-digit decimal form with halves away from zero, so 2.5 gives
// "3" and -0.4 gives "-0". Beyond 17 significant digits the digits are zeros.
// Infinities are written as the largest finite value of their sign and
// not-a-number as zero, so the result is always a number.
[[nodiscard]] std::string FormatFixed(double value, int decimals);

// 1 multiplied by `base`, `exponent` times, one rounding after each step;
// an exponent of 0 or below gives 1.
[[nodiscard]] double Power(double base, int exponent);

}  // namespace parvolo
