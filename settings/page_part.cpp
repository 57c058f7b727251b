#include "settings/page_part.h"

#include "settings/window_run.h"

namespace parvolo {

bool SamePagePart(const SAll& a, const SAll& b, int kind) {
    switch (kind) {
        case kNumber: {
            const SNumberOptions& x = a.number;
            const SNumberOptions& y = b.number;
            return x.lowerOn == y.lowerOn && x.upperOn == y.upperOn &&
                   x.parentLineOn == y.parentLineOn && x.intRand == y.intRand &&
                   x.zeroPoint == y.zeroPoint && (!x.lowerOn || x.lower == y.lower) &&
                   (!x.upperOn || x.upper == y.upper) &&
                   (!x.parentLineOn || x.parentLine == y.parentLine);
        }
        case kPassword:
            return a.capitals == b.capitals && a.smallLetters == b.smallLetters &&
                   a.digits == b.digits && a.specials == b.specials &&
                   a.customLineOn == b.customLineOn &&
                   (!a.customLineOn || a.customLine == b.customLine) && a.rules == b.rules &&
                   a.everyClass == b.everyClass;
        case kMask1:
            return a.positionClass == b.positionClass && a.positionText == b.positionText &&
                   a.rules == b.rules;
        case kMask2:
            return a.mask == b.mask && a.rules == b.rules;
        case kWords:
            return a.words == b.words;
        default:
            return true;
    }
}

}  // namespace parvolo
