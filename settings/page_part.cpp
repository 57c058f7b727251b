/*
 * Hands the comparison to the kind's own part, looked up through KindPartOf.
 */
#include "settings/page_part.h"

#include "settings/kind_parts.h"

namespace parvolo {

bool SamePagePart(const SAll& a, const SAll& b, int kind) {
    const KindPart* part = KindPartOf(kind);
    return part == nullptr || part->samePage(a, b);
}

}  // namespace parvolo
