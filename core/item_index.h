#pragma once

// Finding the items of an ItemText in place, for the list operations: an
// item is known by the offset where it starts, and its end is found again
// when it is needed. Offsets take four bytes while the text allows, which is
// most of the memory an operation needs beside the text itself.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/item_text.h"

namespace parvolo::items {

// The position of the first LF from `at` on, or npos. Most items are
// short: a few bytes are looked at before memchr is called.
[[nodiscard]] inline std::size_t NextLf(std::string_view text, std::size_t at) {
    const std::size_t quick = std::min(text.size(), at + 16);
    for (; at < quick; ++at) {
        if (text[at] == '\n') {
            return at;
        }
    }
    if (at >= text.size()) {
        return std::string_view::npos;
    }
    const void* found = std::memchr(text.data() + at, '\n', text.size() - at);
    return found == nullptr
               ? std::string_view::npos
               : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

// Where the item that starts at `start` ends (its last character's next
// position, before the terminator); the text's end for a last line without
// its LF.
[[nodiscard]] inline std::size_t EndFrom(ItemText in, std::size_t start) {
    for (std::size_t at = start;;) {
        const std::size_t lineEnd = NextLf(in.text, at);
        if (lineEnd == std::string_view::npos) {
            return in.text.size();
        }
        if (in.end == ItemEnd::kLf) {
            return lineEnd;
        }
        if (lineEnd > start && in.text[lineEnd - 1] == '\r') {
            return lineEnd - 1;
        }
        at = lineEnd + 1;
    }
}

// The item that starts at `start`.
[[nodiscard]] inline std::string_view At(ItemText in, std::size_t start) {
    return in.text.substr(start, EndFrom(in, start) - start);
}

// The items of a text from its start, one by one.
class Scanner {
  public:
    explicit Scanner(ItemText in) : in_(in) {}

    // The next item and where it starts; false after the last one.
    bool Next(std::size_t& start, std::string_view& item) {
        if (at_ >= in_.text.size()) {
            return false;
        }
        const std::size_t end = EndFrom(in_, at_);
        if (end == in_.text.size() && in_.end == ItemEnd::kCrLf) {
            // No CR LF after it: not an item.
            at_ = end;
            return false;
        }
        start = at_;
        item = in_.text.substr(at_, end - at_);
        at_ = end + Terminator(in_.end).size();
        return true;
    }

  private:
    ItemText in_;
    std::size_t at_ = 0;
};

[[nodiscard]] inline std::size_t Count(ItemText in) {
    // Every terminator counted in one plain pass, which the compiler
    // vectorizes; a last line without its LF is an item only in lines.
    const std::string_view text = in.text;
    std::size_t count = 0;
    if (in.end == ItemEnd::kLf) {
        for (const char c : text) {
            count += static_cast<std::size_t>(c == '\n');
        }
        return count + (!text.empty() && !text.ends_with('\n') ? 1 : 0);
    }
    for (std::size_t i = 1; i < text.size(); ++i) {
        count += static_cast<std::size_t>(static_cast<int>(text[i] == '\n') &
                                          static_cast<int>(text[i - 1] == '\r'));
    }
    return count;
}

// The start of every item, in order; a vector of exactly that size.
template <typename Offset>
[[nodiscard]] std::vector<Offset> Starts(ItemText in) {
    std::vector<Offset> starts;
    starts.reserve(Count(in));
    Scanner scanner(in);
    std::size_t start = 0;
    std::string_view item;
    while (scanner.Next(start, item)) {
        starts.push_back(static_cast<Offset>(start));
    }
    return starts;
}

// Writes the items that start at `starts`, in that order. Items in an order
// of their own are all over the text: each is asked of memory a few items
// before it is needed, so that waiting for them overlaps.
template <typename Offset>
void WriteAt(ItemText in, const std::vector<Offset>& starts, ListOutput& out) {
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (i + kAhead < starts.size()) {
            __builtin_prefetch(in.text.data() + starts[i + kAhead]);
        }
        out.AddItem(At(in, starts[i]));
    }
}

// Calls `work` with a zero of the narrowest offset type that holds every
// position of the text.
template <typename Work>
decltype(auto) WithOffsets(ItemText in, Work&& work) {
    if (in.text.size() <= std::numeric_limits<std::uint32_t>::max()) {
        return work(std::uint32_t{0});
    }
    return work(std::uint64_t{0});
}

// What `operation` writes for a window's list, as one text.
template <typename Operation>
[[nodiscard]] std::string Whole(std::string_view text, Operation operation) {
    std::string list;
    list.reserve(text.size());
    ListOutput out(list, ItemEnd::kCrLf);
    operation(ItemText{text, ItemEnd::kCrLf}, out);
    return list;
}

}  // namespace parvolo::items
