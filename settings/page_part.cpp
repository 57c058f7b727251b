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
            return a.password.InEffect() == b.password.InEffect();
        case kMask1:
            return a.mask1 == b.mask1;
        case kMask2:
            return a.mask2 == b.mask2;
        case kWords:
            return a.words == b.words;
        default:
            return true;
    }
}

}  // namespace parvolo
