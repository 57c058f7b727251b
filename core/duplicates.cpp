#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

#include "core/item_index.h"
#include "core/list_ops.h"

namespace parvolo {
namespace {

// The items kept so far, as an open-addressing set in one flat array of
// words: each slot holds where an item starts plus one (0 is an empty
// slot), and in the bits the text's offsets leave free, some bits of the
// item's hash, so that most slots of other items are passed without looking
// at their text. It is at most half full, and sized for the list rather than
// to a power of two: two slots of four bytes an item while the text is below
// 4 GiB.
template <typename Slot>
class SeenItems {
  public:
    SeenItems(ItemText in, std::size_t count)
        : in_(in),
          offsetBits_(static_cast<unsigned>(std::bit_width(in.text.size() + 1))),
          offsetMask_((Slot{1} << offsetBits_) - 1),
          slotCount_(2 * count + 1),
          slots_(static_cast<Slot*>(std::calloc(slotCount_, sizeof(Slot)))) {
        if (!slots_) {
            throw std::bad_alloc();
        }
    }

    [[nodiscard]] static std::uint64_t Hash(std::string_view item) {
        return std::hash<std::string_view>{}(item);
    }
    // Asks memory for the slot where the search for an item of this hash
    // starts, so that it is there when the item comes.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[SlotOf(hash)]); }

    // Whether `item` (starting at `start`, with this hash) is new; a new one is kept.
    bool Add(std::string_view item, std::size_t start, std::uint64_t hash) {
        const auto tag = static_cast<Slot>(static_cast<Slot>(hash) & ~offsetMask_);
        const Slot mine = tag | static_cast<Slot>(start + 1);
        std::size_t at = SlotOf(hash);
        for (;;) {
            Slot& slot = slots_[at];
            if (slot == 0) {
                slot = mine;
                return true;
            }
            if ((slot & ~offsetMask_) == tag && items::At(in_, (slot & offsetMask_) - 1) == item) {
                return false;
            }
            at = at + 1 == slotCount_ ? 0 : at + 1;
        }
    }

  private:
    // The upper bits choose the slot: the lower ones are the tag.
    [[nodiscard]] std::size_t SlotOf(std::uint64_t hash) const {
        return static_cast<std::size_t>(((hash >> 32) * slotCount_) >> 32);
    }

    ItemText in_;
    unsigned offsetBits_;
    Slot offsetMask_;
    std::size_t slotCount_;
    // Zeroed by the system as it hands out the pages: a list with many
    // repeats touches only the few pages its items land on.
    struct Free {
        void operator()(Slot* slots) const { std::free(slots); }
    };
    std::unique_ptr<Slot[], Free> slots_;
};

}  // namespace

void WriteExcludeDuplicates(ItemText in, ListOutput& out) {
    const auto write = [&](auto slotType) {
        using Seen = SeenItems<decltype(slotType)>;
        Seen seen(in, items::Count(in));
        // The items are hashed a few ahead of their turn, so that the
        // slots they look at first are on their way from memory meanwhile.
        constexpr std::size_t kAhead = 16;
        struct Ahead {
            std::size_t start;
            std::string_view item;
            std::uint64_t hash;
        };
        std::array<Ahead, kAhead> ahead{};
        items::Scanner scanner(in);
        std::size_t waiting = 0;
        std::size_t next = 0;
        for (bool more = true; more || waiting > 0;) {
            if (more) {
                Ahead& slot = ahead[(next + waiting) % kAhead];
                more = scanner.Next(slot.start, slot.item);
                if (more) {
                    slot.hash = Seen::Hash(slot.item);
                    seen.Prefetch(slot.hash);
                    ++waiting;
                }
            }
            if (waiting == kAhead || (!more && waiting > 0)) {
                const Ahead& turn = ahead[next];
                if (seen.Add(turn.item, turn.start, turn.hash)) {
                    out.AddItem(turn.item);
                }
                next = (next + 1) % kAhead;
                --waiting;
            }
        }
    };
    // Four-byte slots while the offsets leave room for a few bits of hash.
    if (std::bit_width(in.text.size() + 1) <= 30) {
        write(std::uint32_t{0});
    } else {
        write(std::uint64_t{0});
    }
}

std::string ExcludeDuplicates(std::string_view text) {
    return items::Whole(text,
                        [](ItemText in, ListOutput& out) { WriteExcludeDuplicates(in, out); });
}

}  // namespace parvolo
