/*
 * Produces the numeric lists: digit strings drawn from a line, whole numbers between two limits,
 * and raw random-source values; it also adds or strips the "0." prefix on items. NumberKind ties
 * these together. Prepare refuses an empty digit line or bad limits before anything is drawn. Draw
 * chooses the generator by the recipe's variant and gets its random source from the run seed. Bits
 * and Distinct count the possible items of the same recipe. For limits, a number seed is passed
 * through SeedFromDouble and leads to GenerateLimitedNumbers; any other seed uses
 * GenerateUniformNumbers.
 */
#include "core/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/entropy.h"
#include "core/item_index.h"
#include "core/line_draw.h"
#include "core/list_ops.h"
#include "core/number_text.h"
#include "core/text_list.h"

namespace parvolo {

double DrawFraction(RandomSource& random, int digits) {
    // "0.ddd..." read as a number is the whole number its digits spell divided
    // by 10^digits; with both exact, one IEEE division rounds as reading would.
    std::uint64_t numerator = 0;
    // Drawn digits 4, 0, 7 give 407 / 1000, which is 0.407. With at most 15 digits the numerator
    // stays below 2^53, so it converts to a double exactly.
    double denominator = 1.0;
    for (int i = 0; i < digits; ++i) {
        numerator = numerator * 10 + random.Below(10);
        denominator *= 10.0;
    }
    return static_cast<double>(numerator) / denominator;
}

std::int32_t SeedFromDouble(double seed) {
    // 9.2e18 lies just under 2^63, so the conversion to int64 below stays in range. Only the low
    // 32 bits become the seed, so 4294967297.0 gives 1.
    if (!std::isfinite(seed) || std::fabs(seed) >= 9.2e18) {
        return 0;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(seed)));
}

std::optional<std::string_view> RefuseLimits(double lower, double upper) {
    // A NaN limit passes the first test but makes upper - lower NaN, so it is refused as out of
    // range. Limits such as -1e308 and 1e308 are refused because their difference overflows to
    // infinity.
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
        // FormatFixed with no decimals rounds halves away from zero. With limits 1 and 3 and u =
        // 0.25, the value is 1.5, written "2".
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

void WriteSetZeroPoint(ItemText in, bool on, ListOutput& out) {
    items::Scanner scanner(in);
    std::size_t start = 0;
    std::string_view item;
    while (scanner.Next(start, item)) {
        // With `on`, "12" becomes "0.12" and "-12" becomes "-0.12". Items already starting with
        // "0." or "-0." pass unchanged, so applying it twice adds nothing. Without `on`, the
        // prefix is removed: "-0.12" gives "-12" and "0.12" gives "12".
        if (on) {
            if (item.starts_with("0.") || item.starts_with("-0.")) {
                out.AddItem(item);
            } else if (item.starts_with('-')) {
                out.Add("-0.");
                out.AddItem(item.substr(1));
            } else {
                out.Add("0.");
                out.AddItem(item);
            }
        } else if (item.starts_with("-0.")) {
            out.Add("-");
            out.AddItem(item.substr(3));
        } else {
            out.AddItem(item.starts_with("0.") ? item.substr(2) : item);
        }
    }
}

std::string SetZeroPoint(std::string_view text, bool on) {
    return items::Whole(text,
                        [on](ItemText in, ListOutput& out) { WriteSetZeroPoint(in, on, out); });
}

std::variant<NumberKind::Prepared, Refusal> NumberKind::Prepare(const Recipe& recipe) {
    // An empty digit line is refused before any drawing, limits are checked by RefuseLimits, and
    // raw values need no check.
    if (const auto* digits = std::get_if<Recipe::Digits>(&recipe.draw);
        digits != nullptr && digits->digits.empty()) {
        return Refusal{std::string(kEnterParentLine), std::nullopt};
    }
    if (const auto* between = std::get_if<Recipe::Between>(&recipe.draw)) {
        if (const auto refused = RefuseLimits(between->lower, between->upper)) {
            return Refusal{std::string(*refused), std::nullopt};
        }
    }
    return Prepared{recipe};
}

std::string NumberKind::Draw(const Prepared& prepared, int quantity, const RunSeed& seed,
                             RandomSources& sources) {
    const Recipe& recipe = prepared.recipe;
    if (const auto* digits = std::get_if<Recipe::Digits>(&recipe.draw)) {
        return DrawFromLine(digits->digits, digits->length, quantity, sources.For(seed));
    }
    if (const auto* between = std::get_if<Recipe::Between>(&recipe.draw)) {
        if (seed.IsNumber()) {
            // The seed travels as a double and is truncated back, as the
            // limits always had it.
            const auto numberSeed =
                RunSeed::Number(SeedFromDouble(static_cast<double>(seed.number)));
            return GenerateLimitedNumbers(between->lower, between->upper, sources.For(numberSeed),
                                          quantity);
        }
        return GenerateUniformNumbers(between->lower, between->upper, sources.For(seed), quantity);
    }
    return GenerateIntRandList(sources.For(seed), quantity);
}

double NumberKind::Bits(const Prepared& prepared) {
    const Recipe& recipe = prepared.recipe;
    if (const auto* digits = std::get_if<Recipe::Digits>(&recipe.draw)) {
        // Each of the `length` characters adds the line's entropy, and a negative length counts as
        // 0.
        return static_cast<double>(std::max(digits->length, 0)) * LineEntropy(digits->digits);
    }
    if (const auto* between = std::get_if<Recipe::Between>(&recipe.draw)) {
        return std::log2(WholeNumbersBetween(between->lower, between->upper));
    }
    // This is log2(kRandMax + 1): 15 bits for the range 0...32767.
    return std::log2(static_cast<double>(Lcg::kRandMax) + 1.0);
}

double NumberKind::Distinct(const Prepared& prepared) {
    const Recipe& recipe = prepared.recipe;
    if (const auto* digits = std::get_if<Recipe::Digits>(&recipe.draw)) {
        // Each position can hold any distinct character of the line, so ten digits at length 10
        // give 10^10. A negative length gives pow(x, 0) = 1.
        return std::pow(static_cast<double>(DistinctCharacters(digits->digits)),
                        static_cast<double>(std::max(digits->length, 0)));
    }
    if (const auto* between = std::get_if<Recipe::Between>(&recipe.draw)) {
        return WholeNumbersBetween(between->lower, between->upper);
    }
    return static_cast<double>(Lcg::kRandMax) + 1.0;
}

}  // namespace parvolo
