#include "core/numbers.h"

#include <cmath>
#include <cstdint>

#include "core/list_ops.h"
#include "core/number_text.h"
#include "core/text_list.h"

namespace parvolo {

double DrawFraction(RandomSource& random, int digits) {
    // "0.ddd..." read as a number is the whole number its digits spell divided
    // by 10^digits; with both exact, one IEEE division rounds as reading would.
    std::uint64_t numerator = 0;
    double denominator = 1.0;
    for (int i = 0; i < digits; ++i) {
        numerator = numerator * 10 + random.Below(10);
        denominator *= 10.0;
    }
    return static_cast<double>(numerator) / denominator;
}

std::int32_t SeedFromDouble(double seed) {
    if (!std::isfinite(seed) || std::fabs(seed) >= 9.2e18) {
        return 0;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(seed)));
}

std::optional<std::string_view> RefuseLimits(double lower, double upper) {
    if (upper < lower) {
        return kLowerAboveUpper;
    }
    if (!std::isfinite(upper - lower)) {
        return kLimitOutOfRange;
    }
    return std::nullopt;
}

std::string GenerateLimitedNumbers(double lower, double upper, RandomSource& random, int quantity) {
    if (const auto refused = RefuseLimits(lower, upper)) {
        return std::string(*refused);
    }
    const double range = upper - lower;
    std::string text;
    for (int i = 0; i < quantity; ++i) {
        const double u = DrawFraction(random, 10);
        const double scaled = u * range;
        text += FormatFixed(scaled + lower, 0);
        text += kItemEnd;
    }
    return text;
}

std::string GenerateIntRandList(RandomSource& random, int quantity) {
    std::string text;
    for (int i = 0; i < quantity; ++i) {
        text += std::to_string(random.Below(Lcg::kRandMax + 1));
        text += kItemEnd;
    }
    return text;
}

std::string SetZeroPoint(std::string_view text, bool on) {
    std::string result;
    result.reserve(text.size() + (on ? text.size() / 4 : 0));
    for (std::string_view item : SplitItems(text)) {
        if (on) {
            if (item.starts_with("0.") || item.starts_with("-0.")) {
                result += item;
            } else if (item.starts_with('-')) {
                result += "-0.";
                result += item.substr(1);
            } else {
                result += "0.";
                result += item;
            }
        } else if (item.starts_with("-0.")) {
            result += '-';
            result += item.substr(3);
        } else {
            result += item.starts_with("0.") ? item.substr(2) : item;
        }
        result += kItemEnd;
    }
    return result;
}

}  // namespace parvolo
