/*
 * Compares the fields every kind shares, then leaves the kind's own page to its part from
 * kKindParts.
 */
#include "settings/list_settings.h"

#include "settings/kind_parts.h"

namespace parvolo {

bool SameListSettings(const RunInputs& a, const RunState& aState, const RunInputs& b,
                      const RunState& bState) {
    if (a.kind != b.kind || a.seed.selected != b.seed.selected || a.seed.text != b.seed.text ||
        aState.quantity != bState.quantity || a.excludeDuplicates != b.excludeDuplicates) {
        return false;
    }
    // Length is compared only where LengthApplies says it counts, judged from a's Number flags
    // alone.
    const bool lengthCounts = LengthApplies(a.kind, a.number.upperOn, a.number.intRand);
    if (lengthCounts && aState.length != bState.length) {
        return false;
    }
    // A kind number with no part, as from a damaged file, counts as the same once the shared
    // fields match.
    const KindPart* part = KindPartOf(a.kind);
    return part == nullptr || part->sameRun(a, b);
}

}  // namespace parvolo
