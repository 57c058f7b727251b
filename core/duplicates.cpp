#include <cstdint>
#include <functional>
#include <vector>

#include "core/item_index.h"
#include "core/list_ops.h"

namespace parvolo {
namespace {

// The items kept so far, as an open-addressing set in one flat array: each
// slot holds 32 bits of an item's hash and where it starts plus one (0 is an
// empty slot). It is at most two thirds full, and sized for the list rather
// than to a power of two, so its room never comes near twice what it needs.
template <typename Offset>
class SeenItems {
  public:
    SeenItems(ItemText in, std::size_t count)
        : in_(in), slots_(count + count / 2 + 1, Slot{0, 0}) {}

    // Whether `item` (starting at `start`) is new; a new one is kept.
    bool Add(std::string_view item, std::size_t start) {
        const std::size_t hash = std::hash<std::string_view>{}(item);
        const auto tag = static_cast<std::uint32_t>(hash);
        // The upper bits choose the slot: the lower ones are the tag.
        const auto high = static_cast<std::uint64_t>(hash) >> 32;
        std::size_t at = static_cast<std::size_t>((high * slots_.size()) >> 32);
        for (;;) {
            Slot& slot = slots_[at];
            if (slot.startPlusOne == 0) {
                slot = {tag, static_cast<Offset>(start + 1)};
                return true;
            }
            if (slot.tag == tag && items::At(in_, slot.startPlusOne - 1) == item) {
                return false;
            }
            at = at + 1 == slots_.size() ? 0 : at + 1;
        }
    }

  private:
    struct Slot {
        std::uint32_t tag;
        Offset startPlusOne;
    };
    ItemText in_;
    std::vector<Slot> slots_;
};

}  // namespace

void WriteExcludeDuplicates(ItemText in, ListOutput& out) {
    items::WithOffsets(in, [&](auto offsetType) {
        SeenItems<decltype(offsetType)> seen(in, items::Count(in));
        items::Scanner scanner(in);
        std::size_t start = 0;
        std::string_view item;
        while (scanner.Next(start, item)) {
            if (seen.Add(item, start)) {
                out.AddItem(item);
            }
        }
    });
}

std::string ExcludeDuplicates(std::string_view text) {
    return items::Whole(text,
                        [](ItemText in, ListOutput& out) { WriteExcludeDuplicates(in, out); });
}

}  // namespace parvolo
