#include "core/duplicates.h"

#include <unordered_set>
#include <vector>

#include "core/text_list.h"

namespace parvolo {

std::string ExcludeDuplicates(std::string_view text) {
    const std::vector<std::string_view> items = SplitItems(text);
    std::unordered_set<std::string_view> seen;
    seen.reserve(items.size());
    std::vector<std::string_view> kept;
    kept.reserve(items.size());
    for (const std::string_view item : items) {
        if (seen.insert(item).second) {
            kept.push_back(item);
        }
    }
    return JoinItems(kept);
}

}  // namespace parvolo
