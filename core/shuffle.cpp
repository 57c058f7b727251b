/*
 * Shuffles a text list by permuting the offsets where its items start, then writing the items in
 * that order. A number seed takes the round-based shuffle; any other seed takes a Fisher–Yates
 * pass from the last item down.
 */
#include <array>
#include <utility>
#include <vector>

#include "core/item_index.h"
#include "core/list_ops.h"

namespace parvolo {

void WriteShuffleUniform(ItemText in, RandomSource& random, ListOutput& out) {
    items::WithOffsets(in, [&](auto offsetType) {
        std::vector<decltype(offsetType)> starts = items::Starts<decltype(offsetType)>(in);
        // The draws are made a few steps ahead, in the same order, so that
        // the places they swap with are asked of memory before they are needed.
        constexpr std::size_t kAhead = 16;
        // A ring of pending draws. Slot i % kAhead holds the draw for step i until that step reads
        // it, then takes the draw for i - kAhead, which maps to the same slot.
        std::array<std::uint32_t, kAhead> ahead{};
        const auto draw = [&](std::size_t i) {
            const std::uint32_t j = random.Below(static_cast<std::uint32_t>(i));
            __builtin_prefetch(&starts[j], 1);
            ahead[i % kAhead] = j;
        };
        // Fills the ring with the first kAhead draws, stopping at i = 2. With 3 items, only the
        // draws for 3 and 2 are made.
        for (std::size_t i = starts.size(); i > 1 && i + kAhead > starts.size(); --i) {
            draw(i);
        }
        for (std::size_t i = starts.size(); i > 1; --i) {
            const std::uint32_t j = ahead[i % kAhead];
            // Draws stop once i - kAhead would reach 1, so the draws are those of a plain pass:
            // one for each i from the size down to 2.
            if (i > kAhead + 1) {
                draw(i - kAhead);
            }
            std::swap(starts[i - 1], starts[j]);
        }
        items::WriteAt(in, starts, out);
    });
}

std::string ShuffleUniform(std::string_view text, RandomSource& random) {
    return items::Whole(
        text, [&random](ItemText in, ListOutput& out) { WriteShuffleUniform(in, random, out); });
}

// Both branches draw from the source that RandomSources gives for this seed.
void WriteShuffleList(ItemText in, RandomSources& sources, const RunSeed& seed, ListOutput& out) {
    if (seed.IsNumber()) {
        WriteShuffleList(in, sources.For(seed), out);
    } else {
        WriteShuffleUniform(in, sources.For(seed), out);
    }
}

std::string ShuffleList(std::string_view text, RandomSources& sources, const RunSeed& seed) {
    return items::Whole(text, [&sources, &seed](ItemText in, ListOutput& out) {
        WriteShuffleList(in, sources, seed, out);
    });
}

}  // namespace parvolo
