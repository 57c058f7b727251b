#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/list_ops.h"
#include "core/text_list.h"

namespace parvolo {

std::string ExcludeDuplicates(std::string_view text) {
    const std::vector<std::string_view> items = SplitItems(text);
    // An open-addressing set of the items kept so far, holding item numbers
    // plus one (0 is an empty slot) and at most half full: one flat array
    // instead of a node per item keeps long lists fast.
    const std::size_t capacity = std::bit_ceil(2 * items.size() + 2);
    const std::size_t mask = capacity - 1;
    std::vector<std::uint32_t> slots(capacity, 0);
    const std::hash<std::string_view> hash;
    std::vector<std::string_view> kept;
    kept.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::size_t at = hash(items[i]) & mask;
        while (slots[at] != 0 && items[slots[at] - 1] != items[i]) {
            at = (at + 1) & mask;
        }
        if (slots[at] == 0) {
            slots[at] = static_cast<std::uint32_t>(i + 1);
            kept.push_back(items[i]);
        }
    }
    return JoinItems(kept);
}

}  // namespace parvolo
