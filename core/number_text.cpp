/*
 * Parses integers and decimal numbers from text and writes doubles in fixed-point form, none of it
 * depending on the locale. ReadInt clamps to the 32-bit range while it reads. ReadIntIfDigits
 * first checks that a digit follows the optional sign and then hands the text to ReadInt.
 * ReadDouble scans the longest number it recognises and passes only that slice to std::from_chars;
 * when the value is out of range, it uses LeadingExponent to choose between infinity and zero.
 * FormatFixed rounds whole numbers below 10^15 directly, and otherwise rounds the 17-digit
 * scientific form of the value as decimal text.
 */
#include "core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace parvolo {
namespace {

// The six ASCII white-space characters are tested directly, so the result cannot change with the
// locale as std::isspace can.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns the first index at or after `at` that is not white space, or text.size() when the rest
// is all white space.
std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    return at;
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// The decimal exponent of the leading non-zero digit of a number written as
// `mantissa` (digits with at most one point) and `exponent`; used only to tell
// an overflow from an underflow, so the exponent saturates.
long long LeadingExponent(std::string_view mantissa, std::string_view exponent) {
    // For "0.0012" with no exponent, point is 1, so there is one integer digit. The first non-zero
    // digit has index 3 when the point is skipped, giving 1 - 1 - 3 = -3, since 0.0012 is 1.2e-3.
    // A mantissa of only zeros leaves `leading` at 0.
    const std::size_t point = mantissa.find('.');
    const long long integerDigits =
        static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    long long index = 0;
    long long leading = 0;
    for (const char c : mantissa) {
        if (c == '.') {
            continue;
        }
        if (c != '0') {
            leading = integerDigits - 1 - index;
            break;
        }
        ++index;
    }
    long long power = 0;
    bool negative = false;
    std::size_t at = 0;
    if (at < exponent.size() && (exponent[at] == '+' || exponent[at] == '-')) {
        negative = exponent[at] == '-';
        ++at;
    }
    for (; at < exponent.size(); ++at) {
        // Clamping at 10^9 keeps long exponent strings from overflowing the accumulator; the
        // caller only asks whether the final sum is above zero.
        power = std::min(power * 10 + (exponent[at] - '0'), 1'000'000'000LL);
    }
    return leading + (negative ? -power : power);
}

}  // namespace

std::int32_t ReadInt(std::string_view text) {
    std::size_t at = SkipSpace(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    constexpr long long kMax = std::numeric_limits<std::int32_t>::max();
    constexpr long long kMin = std::numeric_limits<std::int32_t>::min();
    long long value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at) {
        // Stop growing once past either limit; the sign decides which one.
        value = std::min(value * 10 + (text[at] - '0'), kMax + 1);
    }
    // The cap kMax + 1 equals -kMin. So "-2147483648" and any longer negative come out as kMin,
    // while "3000000000" is held at 2147483648 and then lowered to kMax.
    if (negative) {
        return static_cast<std::int32_t>(std::max(-value, kMin));
    }
    return static_cast<std::int32_t>(std::min(value, kMax));
}

std::optional<std::int32_t> ReadIntIfDigits(std::string_view text) {
    std::size_t at = SkipSpace(text, 0);
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    // Only the first character after the sign is checked, and ReadInt then reads again from the
    // start. So " +5x" gives 5, while " -" and "x" give nothing.
    if (at < text.size() && IsDigit(text[at])) {
        return ReadInt(text);
    }
    return std::nullopt;
}

double ReadDouble(std::string_view text) {
    std::size_t at = SkipSpace(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t start = at;
    // The mantissa is the integer digits, then optionally a point and fraction digits. A point
    // with no digit on either side, as in "." or "-.e5", counts as no number and reads as 0.
    std::size_t end = SkipDigits(text, at);
    bool anyDigit = end > start;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        anyDigit = anyDigit || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!anyDigit) {
        return 0.0;
    }
    const std::string_view mantissa = text.substr(start, end - start);
    std::string_view exponent;
    // An exponent is taken only when at least one digit follows the 'e' and its optional sign.
    // Otherwise the number ends before the 'e', so "5e" and "5e+" read as 5.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t digits = end + 1;
        if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) {
            ++digits;
        }
        const std::size_t exponentEnd = SkipDigits(text, digits);
        if (exponentEnd > digits) {
            exponent = text.substr(end + 1, exponentEnd - end - 1);
            end = exponentEnd;
        }
    }
    // `number` starts after the sign, which is applied at the end, so from_chars only ever sees an
    // unsigned number.
    const std::string_view number = text.substr(start, end - start);
    double value = 0.0;
    const auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars leaves `value` untouched when the result is out of range, so the position of the
    // first non-zero digit decides instead. "1e400" has leading exponent 400 and becomes infinity;
    // "1e-400" has -400 and becomes 0.
    if (error == std::errc::result_out_of_range) {
        value =
            LeadingExponent(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{} || ptr != number.data() + number.size()) {
        // Any other error, or a slice that from_chars does not consume to its end, reads as 0.
        value = 0.0;
    }
    return negative ? -value : value;
}

std::string FormatFixed(double value, int decimals) {
    // Negative decimals count as 0. NaN becomes 0 and infinities become the largest finite double
    // of their sign, so the digit extraction below always gets a finite value.
    decimals = std::max(decimals, 0);
    if (std::isnan(value)) {
        value = 0.0;
    } else if (std::isinf(value)) {
        value = std::copysign(std::numeric_limits<double>::max(), value);
    }
    // signbit is used rather than value < 0, so -0.0 and negatives that round to zero keep their
    // '-'.
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // Whole numbers are mostly what gets written. While a value has fraction
    // digits in its 17-digit form, that form cannot carry it across a half:
    // the nearest doubles to a half are more than ten units of its last digit
    // away. So rounding the exact value gives the same number, and quicker.
    if (decimals == 0 && magnitude < 1e15) {
        const double whole = std::trunc(magnitude);
        // trunc keeps the integer part exact below 10^15. For 2.5, whole is 2 and the remainder
        // 0.5 reaches the half, so rounded is 3.
        const auto rounded = static_cast<long long>(whole) + (magnitude - whole >= 0.5 ? 1 : 0);
        char buffer[24];
        char* end = buffer;
        if (negative) {
            *end++ = '-';
        }
        end = std::to_chars(end, buffer + sizeof buffer, rounded).ptr;
        return std::string(buffer, end);
    }

    // The value times 10^decimals, rounded: the digits in `lead`, then `zeros` zeros.
    char lead[18];
    std::size_t leadCount = 0;
    long long zeros = 0;
    if (magnitude != 0.0) {
        // 17 significant digits d.dddddddddddddddde±x.
        char written[32];
        // Scientific form with precision 16 writes one digit, a point, 16 digits, 'e', a sign and
        // the exponent. So the 17 digits are at written[0] and written[2..17], and the exponent
        // starts at written[19].
        const auto end = std::to_chars(written, written + sizeof written, magnitude,
                                       std::chars_format::scientific, 16)
                             .ptr;
        char digits[17];
        digits[0] = written[0];
        std::copy(written + 2, written + 18, digits + 1);
        int exponent = 0;
        const char* power = written + 19;  // after "e"
        // std::from_chars for integers accepts a leading '-' but not '+', so a '+' is stepped
        // over.
        std::from_chars(power + (*power == '+' ? 1 : 0), end, exponent);

        // keep is how many of the 17 digits lie left of the rounding point. For 123.456 with 1
        // decimal, the exponent is 2 and keep is 4: the kept digits 1234 are rounded by the next
        // digit, 5, to 1235, which is written "123.5".
        const long long keep = static_cast<long long>(exponent) + 1 + decimals;
        if (keep >= 17) {
            leadCount = static_cast<std::size_t>(std::copy(digits, digits + 17, lead) - lead);
            zeros = keep - 17;
        } else if (keep >= 0) {
            leadCount = static_cast<std::size_t>(keep);
            std::copy(digits, digits + leadCount, lead + 1);
            lead[0] = '0';  // room for a carry out of the first digit
            // A carry runs left through nines into the spare leading '0'. For 9.96 with 1 decimal,
            // the kept 99 meets the next digit 6 and becomes 100, leadCount grows to 3, and the
            // result is "10.0". With keep 0 no digit is kept, so 0.006 with 2 decimals rounds up
            // to just "1", written "0.01".
            if (digits[leadCount] >= '5') {
                std::size_t at = leadCount;
                while (lead[at] == '9') {
                    lead[at--] = '0';
                }
                ++lead[at];
            }
            if (lead[0] == '0') {
                std::copy(lead + 1, lead + 1 + leadCount, lead);
            } else {
                ++leadCount;
            }
        }
    }
    // Zero, or a value whose rounding point lies left of all its digits without rounding up,
    // writes a single 0, which the padding below widens.
    if (leadCount == 0) {
        lead[0] = '0';
        leadCount = 1;
    }

    const auto fraction = static_cast<long long>(decimals);
    const long long digitCount = static_cast<long long>(leadCount) + zeros;
    // Padding adds leading zeros so that at least one digit comes before the point. Lead "1" with
    // 2 decimals gets padding 2 and total 3, giving "0.01".
    const long long padding = std::max(0LL, fraction + 1 - digitCount);
    const long long total = padding + digitCount;
    std::string text;
    text.reserve(static_cast<std::size_t>(total) + 2);
    if (negative) {
        text.push_back('-');
    }
    for (long long i = 0; i < total; ++i) {
        // The point goes before the last `fraction` digits. With no decimals its index would be
        // total, which the loop never reaches, so no point is written.
        if (i == total - fraction) {
            text.push_back('.');
        }
        const long long at = i - padding;
        text.push_back(at >= 0 && at < static_cast<long long>(leadCount) ? lead[at] : '0');
    }
    return text;
}

double Power(double base, int exponent) {
    double result = 1.0;
    // The loop runs `exponent` times, so the cost grows linearly with the exponent.
    for (int i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

}  // namespace parvolo
