#include "core/letters.h"

#include <algorithm>

#include "core/character_classes.h"
#include "core/text_list.h"

namespace parvolo {

std::string_view GetPositionSet(const PositionBox& box) {
    constexpr std::string_view kUnknown = "***";
    switch (box.selected) {
        case 0:
            return kCapitals;
        case 1:
            return kSmallLetters;
        case 2:
            return kDigits;
        case 3:
            return kPositionSpecials;
        case kCustomSetEntry:
        case -1:
            return box.text.empty() ? kUnknown : std::string_view(box.text);
        default:
            return kUnknown;
    }
}

PositionSets RuledPositionSets(const PositionBoxes& boxes, int length,
                               const CharacterRules& rules) {
    PositionSets result;
    const int positions = std::clamp(length, 0, kPositionCount);
    result.sets.reserve(static_cast<std::size_t>(positions));
    for (int p = 0; p < positions; ++p) {
        const std::string_view set = GetPositionSet(boxes[static_cast<std::size_t>(p)]);
        result.sets.push_back(rules.Active() ? ApplyRules(set, rules) : std::string(set));
        if (result.sets.back().empty()) {
            result.refusal = EmptiedSetMessage("position " + std::to_string(p + 1));
            result.sets.clear();
            break;
        }
    }
    return result;
}

std::string GenerateLetters(const std::vector<std::string>& sets, int quantity,
                            RandomSource& random) {
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(quantity, 0)) * (sets.size() + kItemEnd.size()));
    for (int i = 0; i < quantity; ++i) {
        for (const std::string& set : sets) {
            text += set[random.Below(static_cast<std::uint32_t>(set.size()))];
        }
        text += kItemEnd;
    }
    return text;
}

}  // namespace parvolo
