#include "core/text_list.h"

namespace parvolo {

std::vector<std::string_view> SplitItems(std::string_view text) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(kItemEnd, start);
        if (end == std::string_view::npos) {
            break;
        }
        items.push_back(text.substr(start, end - start));
        start = end + kItemEnd.size();
    }
    return items;
}

std::string JoinItems(const std::vector<std::string_view>& items) {
    std::size_t size = 0;
    for (const std::string_view item : items) {
        size += item.size() + kItemEnd.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view item : items) {
        text.append(item);
        text.append(kItemEnd);
    }
    return text;
}

}  // namespace parvolo
