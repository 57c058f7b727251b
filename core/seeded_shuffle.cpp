// The shuffle that a number seed gives: n rounds, each moving the first item
// to a drawn position.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/item_index.h"
#include "core/list_ops.h"

namespace parvolo {
namespace {

// The set bits of a word. std::popcount becomes a library call where the
// build may not assume the processor's own instruction; this stays inline.
constexpr unsigned Ones(std::uint64_t bits) {
    bits = bits - ((bits >> 1) & 0x5555555555555555u);
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<unsigned>((bits * 0x0101010101010101u) >> 56);
}

// Slots that are taken one by one, each the j-th free one from some slot
// on: a bit for every slot (set while it is free), with the free slots
// counted in a tree of fan-out 8 above the words. A search starts at its
// word and climbs only as far as the slot it looks for is away, so takes
// that stay near each other keep to a small part of memory.
class FreeSlots {
  public:
    explicit FreeSlots(std::size_t count) : words_((count + 63) / 64, ~std::uint64_t{0}) {
        if (count % 64 != 0) {
            words_.back() = (std::uint64_t{1} << (count % 64)) - 1;
        }
        std::size_t below = words_.size();
        for (std::size_t level = 0; level == 0 || below > 1; ++level) {
            std::vector<std::uint32_t> counts((below + kFanOut - 1) / kFanOut, 0);
            for (std::size_t i = 0; i < below; ++i) {
                counts[i / kFanOut] += Count(level, i);
            }
            below = counts.size();
            levels_.push_back(std::move(counts));
        }
    }

    // Takes the j-th (0-based) free slot at or after `from`; there must be one.
    std::size_t TakeFrom(std::size_t from, std::size_t j) {
        std::size_t index = from / 64;
        std::uint64_t bits = words_[index] & (~std::uint64_t{0} << (from % 64));
        std::size_t free = static_cast<std::size_t>(Ones(bits));
        if (j >= free) {
            j -= free;
            // Up from the word until a later sibling holds it...
            std::size_t level = 0;
            for (;;) {
                const std::size_t end = std::min((index / kFanOut + 1) * kFanOut, Size(level));
                bool found = false;
                for (++index; index < end; ++index) {
                    free = Count(level, index);
                    if (j < free) {
                        found = true;
                        break;
                    }
                    j -= free;
                }
                if (found) {
                    break;
                }
                index = (index - 1) / kFanOut;
                if (++level > levels_.size()) {
                    throw std::out_of_range("no such free slot");
                }
            }
            // ...and down again to its word.
            while (level > 0) {
                --level;
                for (index *= kFanOut;; ++index) {
                    free = Count(level, index);
                    if (j < free) {
                        break;
                    }
                    j -= free;
                }
            }
            bits = words_[index];
        }
        const unsigned bit = Select(bits, static_cast<unsigned>(j));
        words_[index] &= ~(std::uint64_t{1} << bit);
        for (std::size_t level = 0, at = index; level < levels_.size(); ++level) {
            at /= kFanOut;
            --levels_[level][at];
        }
        return index * 64 + bit;
    }

    // Once the takes are done: how many slots before each word are taken.
    [[nodiscard]] std::vector<std::uint32_t> TakenBeforeEachWord() const {
        std::vector<std::uint32_t> before(words_.size());
        std::uint32_t taken = 0;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            before[i] = taken;
            taken += 64 - Ones(words_[i]);
        }
        return before;
    }
    [[nodiscard]] bool IsFree(std::size_t slot) const {
        return ((words_[slot / 64] >> (slot % 64)) & 1u) != 0;
    }
    // How many slots before `slot` are taken, with TakenBeforeEachWord's counts.
    [[nodiscard]] std::size_t TakenBefore(std::size_t slot,
                                          const std::vector<std::uint32_t>& before) const {
        const std::uint64_t lower = (std::uint64_t{1} << (slot % 64)) - 1;
        return before[slot / 64] + static_cast<std::size_t>(Ones(~words_[slot / 64] & lower));
    }

  private:
    static constexpr std::size_t kFanOut = 8;

    // The position of the j-th set bit of `bits`, which has more than j:
    // the byte that holds it from the running counts of the bytes, all
    // made at once, then the bit within the byte.
    static unsigned Select(std::uint64_t bits, unsigned j) {
        std::uint64_t counts = bits - ((bits >> 1) & 0x5555555555555555u);
        counts = (counts & 0x3333333333333333u) + ((counts >> 2) & 0x3333333333333333u);
        counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        const std::uint64_t upTo = counts * 0x0101010101010101u;
        unsigned byte = 0;
        while (((upTo >> (8 * byte)) & 0xFFu) <= j) {
            ++byte;
        }
        if (byte > 0) {
            j -= static_cast<unsigned>((upTo >> (8 * (byte - 1))) & 0xFFu);
        }
        std::uint64_t inByte = (bits >> (8 * byte)) & 0xFFu;
        for (; j > 0; --j) {
            inByte &= inByte - 1;
        }
        return 8 * byte + static_cast<unsigned>(std::countr_zero(inByte));
    }
    // Level 0 is the words, level L the counts of levels_[L - 1].
    [[nodiscard]] std::size_t Size(std::size_t level) const {
        return level == 0 ? words_.size() : levels_[level - 1].size();
    }
    [[nodiscard]] std::uint32_t Count(std::size_t level, std::size_t index) const {
        return level == 0 ? static_cast<std::uint32_t>(Ones(words_[index]))
                          : levels_[level - 1][index];
    }

    std::vector<std::uint64_t> words_;
    std::vector<std::vector<std::uint32_t>> levels_;
};

}  // namespace

void WriteShuffleList(ItemText in, RandomSource& random, ListOutput& out) {
    // Each round takes the first item out and puts it back at the drawn
    // position. Leaving a placeholder where a taken item was keeps all
    // placeholders at the front, in the order the items were taken, so the
    // rounds become plain insertions into one growing sequence of 2n slots:
    // round k puts a new slot at index k + 1 + draw, and the last n slots are
    // the list. Insertions at known indices can be laid out backwards, the
    // last one first, each in the (k + 1 + draw)-th free slot; no slot up to
    // k + 1 is taken then, so that is the draw-th free one from k + 1 on. The
    // generator's draws are below 32768, so these takes stay near each other.
    items::WithOffsets(in, [&](auto offsetType) {
        using Offset = decltype(offsetType);
        const std::size_t n = items::Count(in);
        if (n > std::numeric_limits<std::uint32_t>::max() / 2) {
            throw std::length_error("too many items to shuffle");
        }
        // Round k's draw, then the slot its new slot is laid in, then where
        // the item it took starts.
        std::vector<Offset> ofRound(n);
        for (Offset& draw : ofRound) {
            draw = random.Below(static_cast<std::uint32_t>(n));
        }
        FreeSlots free(2 * n);
        for (std::size_t k = n; k-- > 0;) {
            ofRound[k] = static_cast<Offset>(free.TakeFrom(k + 1, ofRound[k]));
        }
        // The round of each new slot, in the order of the slots.
        const std::vector<std::uint32_t> takenBefore = free.TakenBeforeEachWord();
        std::vector<std::uint32_t> roundOfNewSlot(n);
        for (std::size_t k = 0; k < n; ++k) {
            roundOfNewSlot[free.TakenBefore(ofRound[k], takenBefore)] =
                static_cast<std::uint32_t>(k);
        }
        // The original items fill the slots left, in their order. The slot
        // taken out in round k is the placeholder at index k, and a new slot
        // there was put there in an earlier round, holding the item that
        // round took.
        items::Scanner originals(in);
        std::size_t start = 0;
        std::string_view item;
        std::size_t newSlots = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (free.IsFree(k)) {
                originals.Next(start, item);
            } else {
                start = ofRound[roundOfNewSlot[newSlots++]];
            }
            ofRound[k] = static_cast<Offset>(start);
        }
        for (std::size_t slot = n; slot < 2 * n; ++slot) {
            if (free.IsFree(slot)) {
                originals.Next(start, item);
                out.AddItem(item);
            } else {
                out.AddItem(items::At(in, ofRound[roundOfNewSlot[newSlots++]]));
            }
        }
    });
}

std::string ShuffleList(std::string_view text, RandomSource& random) {
    return items::Whole(
        text, [&random](ItemText in, ListOutput& out) { WriteShuffleList(in, random, out); });
}

}  // namespace parvolo
