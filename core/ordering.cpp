/*
 * Compares and orders list items. It provides a label lookup for patterns, a byte-rank table built
 * from a pattern label, pattern and signed-decimal comparisons, and the final order that selection
 * sort produces. SortList sends numbers to the decimal-text or numeric sort and everything else to
 * the pattern sort. SelectionSortOrder packs each key with its position, sorts once, and hands
 * each group of equal keys to selection::Play to learn where selection sort leaves those items.
 */
#include "core/ordering.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/character_classes.h"
#include "core/list_ops.h"
#include "core/ordering_selection.h"

namespace parvolo {

std::optional<int> PatternIndex(std::string_view label) {
    // Finds the index of the first label equal to `label` by linear search, or nothing when no
    // label matches.
    const auto found = std::find(kPatternLabels.begin(), kPatternLabels.end(), label);
    if (found == kPatternLabels.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - kPatternLabels.begin());
}

std::string SortList(std::string_view text, const SortBasis& basis) {
    if (basis.kind == kNumber) {
        return basis.length >= 17 || basis.zeroPoint ? SortDecimalText(text) : SortNumbers(text);
    }
    return SortByPattern(text, PatternIndexOfCommand(basis.patternCommand));
}

PatternRanks MakePatternRanks(int index) {
    PatternRanks ranks{};
    std::uint8_t rank = 0;
    // at() throws std::out_of_range for an index outside the labels. Ranks count up across the
    // label's classes in the label's order, each class's characters in the order its string lists
    // them. The table starts zeroed, so bytes outside every class rank 0.
    for (const char symbol : kPatternLabels.at(static_cast<std::size_t>(index))) {
        std::string_view characters;
        switch (symbol) {
            case '%':
                characters = kSpecials;
                break;
            case '1':
                characters = kDigits;
                break;
            case 'A':
                characters = kCapitals;
                break;
            default:
                characters = kSmallLetters;
                break;
        }
        for (const char c : characters) {
            ranks[static_cast<unsigned char>(c)] = rank++;
        }
    }
    return ranks;
}

bool PatternGreater(std::string_view a, std::string_view b, const PatternRanks& ranks) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const std::uint8_t ra = ranks[static_cast<unsigned char>(a[i])];
        const std::uint8_t rb = ranks[static_cast<unsigned char>(b[i])];
        if (ra != rb) {
            // The first differing rank decides. When one text matches the start of the other rank
            // for rank, the longer one is greater.
            return ra > rb;
        }
    }
    return a.size() > b.size();
}

bool DecimalGreater(std::string_view a, std::string_view b) {
    const bool aNegative = a.starts_with('-');
    const bool bNegative = b.starts_with('-');
    // With different signs, the non-negative text is greater. Two negatives compare in reverse:
    // "-0.3" is bytewise above "-0.25", so it counts as smaller, which matches its value.
    if (aNegative != bNegative) {
        return bNegative;
    }
    // std::string_view compares bytes as unsigned characters.
    return aNegative ? a < b : a > b;
}

std::vector<std::uint32_t> SelectionSortOrder(const std::vector<std::uint32_t>& keys) {
    // Positions by key, then by position; each item's number beside it.
    const std::size_t n = keys.size();
    // The key fills the high 32 bits and the position the low 32, so one sort orders by key and
    // then by position. Positions must fit in 32 bits for this packing.
    std::vector<std::uint64_t> sorted(n);
    for (std::size_t p = 0; p < n; ++p) {
        sorted[p] = (std::uint64_t{keys[p]} << 32) | p;
    }
    std::sort(sorted.begin(), sorted.end());
    struct Item {
        std::uint32_t pick;
        std::uint32_t position;
    };
    std::vector<Item> items(n);
    for (std::size_t r = 0; r < n; ++r) {
        // Truncating the packed value to 32 bits keeps just the position.
        items[r] = {0, static_cast<std::uint32_t>(sorted[r])};
    }
    const auto groupEnd = [&sorted, n](std::size_t first) {
        std::size_t end = first + 1;
        while (end < n && (sorted[end] >> 32) == (sorted[first] >> 32)) {
            ++end;
        }
        return end;
    };
    std::vector<std::uint32_t> itemAt;
    itemAt.reserve(n);
    // Worked example with keys {2, 1, 1}. The group of key 1 holds items 1 and 2, both still at
    // their own positions, so it comes out as 1, 2. Item 0 was sent to position 1 by pass 0 and
    // then to 2 by pass 1, so it follows that chain to 2. The result is {1, 2, 0}, as selection
    // sort gives.
    selection::Play(
        n, groupEnd, [&items](std::size_t r) { return items[r].position; },
        [&items](std::size_t r) -> std::uint32_t& { return items[r].pick; },
        [&](std::size_t first, std::size_t end) {
            // The picks in a group are the distinct positions its items stand at, so even an
            // unstable sort gives a single order. itemAt grows by one whole group at a time.
            std::sort(items.begin() + static_cast<std::ptrdiff_t>(first),
                      items.begin() + static_cast<std::ptrdiff_t>(end),
                      [](const Item& a, const Item& b) { return a.pick < b.pick; });
            for (std::size_t r = first; r < end; ++r) {
                itemAt.push_back(items[r].position);
            }
        });
    return itemAt;
}

}  // namespace parvolo
