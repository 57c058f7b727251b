#include <utility>
#include <vector>

#include "core/item_index.h"
#include "core/list_ops.h"

namespace parvolo {

void WriteShuffleUniform(ItemText in, RandomSource& random, ListOutput& out) {
    items::WithOffsets(in, [&](auto offsetType) {
        std::vector<decltype(offsetType)> starts = items::Starts<decltype(offsetType)>(in);
        for (std::size_t i = starts.size(); i > 1; --i) {
            const std::uint32_t j = random.Below(static_cast<std::uint32_t>(i));
            std::swap(starts[i - 1], starts[j]);
        }
        for (const auto start : starts) {
            out.AddItem(items::At(in, start));
        }
    });
}

std::string ShuffleUniform(std::string_view text, RandomSource& random) {
    return items::Whole(
        text, [&random](ItemText in, ListOutput& out) { WriteShuffleUniform(in, random, out); });
}

void WriteShuffleList(ItemText in, RandomSources& sources, RunSeed seed, ListOutput& out) {
    if (seed) {
        WriteShuffleList(in, sources.For(seed), out);
    } else {
        WriteShuffleUniform(in, sources.system, out);
    }
}

std::string ShuffleList(std::string_view text, RandomSources& sources, RunSeed seed) {
    return items::Whole(text, [&sources, seed](ItemText in, ListOutput& out) {
        WriteShuffleList(in, sources, seed, out);
    });
}

}  // namespace parvolo
