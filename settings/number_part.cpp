// The Number page's part of the settings: its limits, numeric string and
// flags, shown as the page's box texts.

#include <optional>

#include "core/number_text.h"
#include "settings/kind_parts.h"

namespace parvolo {
namespace {
// Every kind's part names its functions alike; a unity build compiles
// several parts as one file.
namespace number_part {

void SetUp(const SAll& record, RunSetup& setup) {
    const SNumberOptions& number = record.number;
    NumberPage& page = setup.inputs.number;
    page.lowerOn = number.lowerOn;
    page.upperOn = number.upperOn;
    page.customLineOn = number.parentLineOn;
    page.intRand = number.intRand;
    page.zeroPoint = number.zeroPoint;
    page.lowerText = number.lowerOn ? FormatFixed(number.lower, 0) : "0";
    page.numericString = number.parentLineOn ? number.parentLine : "0123456789";
    if (number.intRand) {
        page.upperText = "32767";
    } else if (number.upperOn) {
        page.upperText = FormatFixed(number.upper, 0);
    } else {
        page.upperText = UpperFromLength(record.main.length);
    }
}

// The limits a run draws whole numbers between, when it does: both boxes,
// the lower one up to 10^length - 1, or the upper one from 0.
struct NumberLimits {
    double lower;
    double upper;
};

std::optional<NumberLimits> LimitsOf(const NumberPage& page, int length) {
    if (page.lowerOn && page.upperOn) {
        return NumberLimits{ReadDouble(page.lowerText), ReadDouble(page.upperText)};
    }
    if (page.lowerOn) {
        // The default upper limit, 10^length - 1, is a whole number and so
        // comes back unchanged from its six-decimal text form.
        return NumberLimits{ReadDouble(page.lowerText), Power(10.0, length) - 1.0};
    }
    if (page.upperOn) {
        return NumberLimits{0.0, ReadDouble(page.upperText)};
    }
    return std::nullopt;
}

Recipe RecipeFrom(const RunInputs& in, const RunState& state) {
    NumberRecipe recipe;
    recipe.zeroPoint = in.number.zeroPoint;
    if (const auto limits = LimitsOf(in.number, state.length)) {
        recipe.draw = NumberRecipe::Between{limits->lower, limits->upper};
    } else if (in.number.intRand) {
        recipe.draw = NumberRecipe::RawValues{};
    } else {
        recipe.draw = NumberRecipe::Digits{in.number.numericString, state.length};
    }
    return recipe;
}

// A limit or the numeric string counts only while its box is ticked.
bool SameRun(const RunInputs& x, const RunInputs& y) {
    const NumberPage& a = x.number;
    const NumberPage& b = y.number;
    return a.lowerOn == b.lowerOn && a.upperOn == b.upperOn && a.customLineOn == b.customLineOn &&
           a.intRand == b.intRand && a.zeroPoint == b.zeroPoint &&
           (!a.lowerOn || a.lowerText == b.lowerText) &&
           (!a.upperOn || a.upperText == b.upperText) &&
           (!a.customLineOn || a.numericString == b.numericString);
}

bool SamePage(const SAll& a, const SAll& b) {
    const SNumberOptions& x = a.number;
    const SNumberOptions& y = b.number;
    return x.lowerOn == y.lowerOn && x.upperOn == y.upperOn && x.parentLineOn == y.parentLineOn &&
           x.intRand == y.intRand && x.zeroPoint == y.zeroPoint &&
           (!x.lowerOn || x.lower == y.lower) && (!x.upperOn || x.upper == y.upper) &&
           (!x.parentLineOn || x.parentLine == y.parentLine);
}

}  // namespace number_part
}  // namespace

const KindPart kNumberPart{number_part::SetUp, number_part::RecipeFrom, number_part::SameRun,
                           number_part::SamePage, nullptr};

}  // namespace parvolo
