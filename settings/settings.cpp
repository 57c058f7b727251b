#include "settings/settings.h"

#include "settings/kind_parts.h"

namespace parvolo {

CharacterRules* PolicyOf(SAll& record) {
    const KindPart* part = KindPartOf(record.kind);
    return part != nullptr && part->policy != nullptr ? part->policy(record) : nullptr;
}

const CharacterRules* PolicyOf(const SAll& record) {
    // The part hands out the field where it is; nothing is changed here.
    return PolicyOf(const_cast<SAll&>(record));
}

}  // namespace parvolo
