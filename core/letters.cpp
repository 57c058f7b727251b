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

std::string GenerateLetters(const PositionBoxes& boxes, int length, int quantity,
                            RandomSource& random) {
    const int positions = std::clamp(length, 0, kPositionCount);
    std::array<std::string_view, kPositionCount> sets;
    for (int p = 0; p < positions; ++p) {
        sets[static_cast<std::size_t>(p)] = GetPositionSet(boxes[static_cast<std::size_t>(p)]);
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(quantity, 0)) *
                 (static_cast<std::size_t>(positions) + kItemEnd.size()));
    for (int i = 0; i < quantity; ++i) {
        for (int p = 0; p < positions; ++p) {
            const std::string_view set = sets[static_cast<std::size_t>(p)];
            text += set[random.Below(static_cast<std::uint32_t>(set.size()))];
        }
        text += kItemEnd;
    }
    return text;
}

}  // namespace parvolo
