#include <utility>
#include <vector>

#include "core/list_ops.h"
#include "core/text_list.h"

namespace parvolo {

std::string ShuffleUniform(std::string_view text, RandomSource& random) {
    std::vector<std::string_view> items = SplitItems(text);
    for (std::size_t i = items.size(); i > 1; --i) {
        const std::uint32_t j = random.Below(static_cast<std::uint32_t>(i));
        std::swap(items[i - 1], items[j]);
    }
    return JoinItems(items);
}

std::string ShuffleList(std::string_view text, RandomSources& sources, const RunSeed& seed) {
    if (seed.IsNumber()) {
        return ShuffleList(text, sources.For(seed));
    }
    return ShuffleUniform(text, sources.For(seed));
}

}  // namespace parvolo
