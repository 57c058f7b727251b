#include "settings/settings.h"

#include "core/kinds.h"

namespace parvolo {
namespace {

// For a record and a record that may not be changed alike.
template <typename Record>
auto PolicyIn(Record& record) -> decltype(&record.password.rules) {
    switch (record.kind) {
        case kPassword:
            return &record.password.rules;
        case kMask1:
            return &record.mask1.rules;
        case kMask2:
            return &record.mask2.rules;
        default:
            return nullptr;
    }
}

}  // namespace

const CharacterRules* PolicyOf(const SAll& record) {
    return PolicyIn(record);
}

CharacterRules* PolicyOf(SAll& record) {
    return PolicyIn(record);
}

}  // namespace parvolo
