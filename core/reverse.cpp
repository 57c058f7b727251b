// The list from its last item to its first.

#include <cstring>
#include <string_view>

#include "core/item_index.h"
#include "core/list_ops.h"

namespace parvolo {

void WriteReverseList(ItemText in, ListOutput& out) {
    // From the end back to the start: no item needs to be remembered.
    const std::string_view text = in.text;
    const bool crlf = in.end == ItemEnd::kCrLf;
    // The terminator that ends at `end` (exclusive), searched backwards from
    // there: its first position, or npos.
    const auto terminatorBefore = [&text, crlf](std::size_t end) -> std::size_t {
        while (end > 0) {
            const void* found = ::memrchr(text.data(), '\n', end);
            if (found == nullptr) {
                return std::string_view::npos;
            }
            const auto lineEnd =
                static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
            if (!crlf) {
                return lineEnd;
            }
            if (lineEnd > 0 && text[lineEnd - 1] == '\r') {
                return lineEnd - 1;
            }
            end = lineEnd;
        }
        return std::string_view::npos;
    };
    std::size_t itemEnd = 0;
    if (crlf) {
        itemEnd = terminatorBefore(text.size());
        if (itemEnd == std::string_view::npos) {
            return;
        }
    } else {
        if (text.empty()) {
            return;
        }
        itemEnd = text.ends_with('\n') ? text.size() - 1 : text.size();
    }
    for (;;) {
        const std::size_t terminator = terminatorBefore(itemEnd);
        if (terminator == std::string_view::npos) {
            out.AddItem(text.substr(0, itemEnd));
            return;
        }
        const std::size_t itemStart = terminator + Terminator(in.end).size();
        out.AddItem(text.substr(itemStart, itemEnd - itemStart));
        itemEnd = terminator;
    }
}

std::string ReverseList(std::string_view text) {
    return items::Whole(text, [](ItemText in, ListOutput& out) { WriteReverseList(in, out); });
}

}  // namespace parvolo
