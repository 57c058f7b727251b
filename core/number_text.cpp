#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace parvolo {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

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
    if (negative) {
        return static_cast<std::int32_t>(std::max(-value, kMin));
    }
    return static_cast<std::int32_t>(std::min(value, kMax));
}

double ReadDouble(std::string_view text) {
    std::size_t at = SkipSpace(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t start = at;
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
    const std::string_view number = text.substr(start, end - start);
    double value = 0.0;
    const auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        value =
            LeadingExponent(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{} || ptr != number.data() + number.size()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::string FormatFixed(double value, int decimals) {
    if (decimals < 0) {
        decimals = 0;
    }
    if (std::isnan(value)) {
        value = 0.0;
    } else if (std::isinf(value)) {
        value = std::copysign(std::numeric_limits<double>::max(), value);
    }
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);

    // The magnitude as 17 significant digits and the decimal exponent of the first one.
    std::string digits(17, '0');
    int exponent = 0;
    if (magnitude != 0.0) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                          std::chars_format::scientific, 16);
        const std::string_view written(buffer, static_cast<std::size_t>(result.ptr - buffer));
        digits[0] = written[0];
        written.copy(digits.data() + 1, 16, 2);
        const std::string_view power = written.substr(written.find('e') + 1);
        std::from_chars(power.data() + (power[0] == '+' ? 1 : 0), power.data() + power.size(),
                        exponent);
    } else {
        exponent = 0;
    }

    // The value times 10^decimals, rounded half away from zero, as a digit string.
    const long long kept = static_cast<long long>(exponent) + 1 + decimals;
    std::string scaled;
    if (magnitude == 0.0 || kept < 0) {
        scaled = "0";
    } else if (kept >= 17) {
        scaled = digits + std::string(static_cast<std::size_t>(kept - 17), '0');
    } else {
        const auto keep = static_cast<std::size_t>(kept);
        scaled = digits.substr(0, keep);
        if (digits[keep] >= '5') {
            std::size_t at = scaled.size();
            while (at > 0 && scaled[at - 1] == '9') {
                scaled[--at] = '0';
            }
            if (at == 0) {
                scaled.insert(scaled.begin(), '1');
            } else {
                ++scaled[at - 1];
            }
        }
        if (scaled.empty()) {
            scaled = "0";
        }
    }

    const auto fraction = static_cast<std::size_t>(decimals);
    if (scaled.size() < fraction + 1) {
        scaled.insert(0, fraction + 1 - scaled.size(), '0');
    }
    std::string text;
    text.reserve(scaled.size() + 2);
    if (negative) {
        text.push_back('-');
    }
    text.append(scaled, 0, scaled.size() - fraction);
    if (fraction > 0) {
        text.push_back('.');
        text.append(scaled, scaled.size() - fraction, fraction);
    }
    return text;
}

double Power(double base, int exponent) {
    double result = 1.0;
    for (int i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

}  // namespace parvolo
