#include "core/line_draw.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "core/text_list.h"

namespace parvolo {

std::string DrawFromLine(std::string_view line, int length, int quantity, RandomSource& random) {
    std::string text;
    if (quantity > 0) {
        text.reserve(static_cast<std::size_t>(quantity) *
                     (static_cast<std::size_t>(std::max(length, 0)) + kItemEnd.size()));
    }
    ListOutput out(text, ItemEnd::kCrLf);
    WriteDrawnFromLine(line, length, quantity, random, out);
    return text;
}

void WriteDrawnFromLine(std::string_view line, int length, int quantity, RandomSource& random,
                        ListOutput& out) {
    // A length below 0 (kept from a damaged file) gives empty items.
    const auto size = static_cast<std::size_t>(std::max(length, 0));
    const std::string_view end = out.ItemTerminator();
    // Many items' characters are drawn in one call, in the order the items
    // take them, and laid out with their terminators as one piece.
    constexpr std::size_t kPiece = std::size_t{1} << 14;
    const std::size_t itemsAtOnce = std::max<std::size_t>(1, kPiece / (size + 1));
    std::string characters(itemsAtOnce * size, '\0');
    std::string piece;
    piece.reserve(itemsAtOnce * (size + end.size()));
    for (auto left = static_cast<std::size_t>(std::max(quantity, 0)); left > 0;) {
        const std::size_t count = std::min(left, itemsAtOnce);
        random.DrawCharacters(line, std::span<char>(characters.data(), count * size));
        piece.clear();
        for (std::size_t i = 0; i < count; ++i) {
            piece.append(characters, i * size, size);
            piece.append(end);
        }
        out.Add(piece);
        left -= count;
    }
}

}  // namespace parvolo
