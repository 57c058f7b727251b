#pragma once

// A list held as one text, its items views into it, and where the list
// operations write their lists.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace parvolo {

// How the items of a text end. The window's lists end every item in CR LF,
// and whatever follows the last CR LF is not an item. Lines end in LF, and a
// last line without its LF is an item all the same.
enum class ItemEnd { kCrLf, kLf };

[[nodiscard]] constexpr std::string_view Terminator(ItemEnd end) {
    return end == ItemEnd::kCrLf ? std::string_view("\r\n") : std::string_view("\n");
}

struct ItemText {
    std::string_view text;
    ItemEnd end = ItemEnd::kCrLf;
};

// Where a list operation writes its list, item by item: appended to `text`.
// With a drain, the text is handed to it and emptied whenever it grows past
// kDrainSize, so that a long list never has to be whole in memory; the
// operations have made every allocation they need before they write.
class ListOutput {
  public:
    using Drain = std::function<void(std::string_view)>;
    static constexpr std::size_t kDrainSize = std::size_t{1} << 16;

    ListOutput(std::string& text, ItemEnd end, Drain drain = {});

    // The item followed by the terminator of the list.
    void AddItem(std::string_view item) {
        Add(item);
        Add(terminator_);
    }
    // Text as it is, part of an item.
    void Add(std::string_view piece) {
        if (drain_ && text_.size() + piece.size() > kDrainSize) {
            Spill(piece);
        } else {
            text_.append(piece);
        }
    }

    // What ends every item.
    [[nodiscard]] std::string_view ItemTerminator() const { return terminator_; }

  private:
    void Spill(std::string_view piece);

    std::string& text_;
    std::string_view terminator_;
    Drain drain_;
};

}  // namespace parvolo
