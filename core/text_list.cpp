/*
 * Splits a text list into views of its items and joins items or lines back, each followed by its
 * separator.
 */
#include "core/text_list.h"

namespace parvolo {

std::vector<std::string_view> SplitItems(std::string_view text) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    for (;;) {
        // "a\r\nb" yields only "a", and an empty text yields no items.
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
    return JoinLines(items, kItemEnd);
}

std::string JoinLines(const std::vector<std::string_view>& lines, std::string_view separator) {
    // The exact size is reserved first, so the appends never grow the buffer again.
    std::size_t size = 0;
    for (const std::string_view line : lines) {
        size += line.size() + separator.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view line : lines) {
        text.append(line);
        text.append(separator);
    }
    return text;
}

}  // namespace parvolo
