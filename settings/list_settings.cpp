#include "settings/list_settings.h"

namespace parvolo {
namespace {

bool SameNumberPage(const NumberPage& a, const NumberPage& b) {
    return a.lowerOn == b.lowerOn && a.upperOn == b.upperOn && a.customLineOn == b.customLineOn &&
           a.intRand == b.intRand && a.zeroPoint == b.zeroPoint &&
           (!a.lowerOn || a.lowerText == b.lowerText) &&
           (!a.upperOn || a.upperText == b.upperText) &&
           (!a.customLineOn || a.numericString == b.numericString);
}

bool SamePositions(const PositionBoxes& a, const PositionBoxes& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].selected != b[i].selected || a[i].text != b[i].text) {
            return false;
        }
    }
    return true;
}

bool SameWordsPage(const WordsRecipe& a, const WordsRecipe& b) {
    return a.count == b.count && a.separator == b.separator && a.wordCase == b.wordCase &&
           a.list == b.list && a.listFailure == b.listFailure;
}

}  // namespace

bool SameListSettings(const RunInputs& a, const RunState& aState, const RunInputs& b,
                      const RunState& bState) {
    if (a.kind != b.kind || a.seed.selected != b.seed.selected || a.seed.text != b.seed.text ||
        aState.quantity != bState.quantity || a.excludeDuplicates != b.excludeDuplicates) {
        return false;
    }
    const bool lengthCounts = LengthApplies(a.kind, a.number.upperOn, a.number.intRand);
    if (lengthCounts && aState.length != bState.length) {
        return false;
    }
    switch (a.kind) {
        case kNumber:
            return SameNumberPage(a.number, b.number);
        case kPassword:
            return a.password == b.password;
        case kMask1:
            return SamePositions(a.positions, b.positions) && a.mask1Rules == b.mask1Rules;
        case kMask2:
            return a.mask == b.mask && a.mask2Rules == b.mask2Rules;
        case kWords:
            return SameWordsPage(a.words, b.words);
        default:
            return true;
    }
}

}  // namespace parvolo
