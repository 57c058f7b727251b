#include "core/ordering.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <numeric>

#include "core/character_classes.h"
#include "core/number_text.h"
#include "core/text_list.h"

namespace parvolo {
namespace {

// Dense ranks of items under a strict weak order: equal items share a rank.
// Each item comes with a prefix, a number that orders it coarsely: items
// whose prefixes differ are in the order of their prefixes. Sorting on the
// prefixes first leaves `less` only the items they cannot tell apart.
template <typename Less>
std::vector<std::uint32_t> DenseRanks(const std::vector<std::uint64_t>& prefixes, Less less) {
    struct Entry {
        std::uint64_t prefix;
        std::uint32_t item;
    };
    const std::size_t count = prefixes.size();
    std::vector<Entry> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = {prefixes[i], static_cast<std::uint32_t>(i)};
    }
    const auto before = [&less](const Entry& a, const Entry& b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : less(a.item, b.item);
    };
    std::sort(order.begin(), order.end(), before);
    std::vector<std::uint32_t> ranks(count);
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && before(order[i - 1], order[i])) {
            ++rank;
        }
        ranks[order[i].item] = rank;
    }
    return ranks;
}

// The first eight bytes of `text` as one number, zeros past its end. Texts
// whose leading bytes differ are in the byte order of the texts.
std::uint64_t LeadingBytes(std::string_view text) {
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        bytes = (bytes << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    }
    return bytes;
}

std::string JoinInOrder(const std::vector<std::string_view>& items,
                        const std::vector<std::uint32_t>& order) {
    std::vector<std::string_view> sorted;
    sorted.reserve(order.size());
    for (const std::uint32_t index : order) {
        sorted.push_back(items[index]);
    }
    return JoinItems(sorted);
}

// Finds the k-th free slot (0-based) among slots that are taken one by one.
class FreeSlots {
  public:
    explicit FreeSlots(std::size_t count) : tree_(count + 1, 0) {
        for (std::size_t i = 1; i <= count; ++i) {
            tree_[i] += 1;
            const std::size_t parent = i + (i & (~i + 1));
            if (parent <= count) {
                tree_[parent] += tree_[i];
            }
        }
    }

    std::size_t Take(std::uint32_t k) {
        std::size_t at = 0;
        std::uint32_t remaining = k + 1;
        for (std::size_t step = std::bit_floor(tree_.size() - 1); step > 0; step >>= 1) {
            const std::size_t next = at + step;
            if (next < tree_.size() && tree_[next] < remaining) {
                at = next;
                remaining -= tree_[next];
            }
        }
        for (std::size_t i = at + 1; i < tree_.size(); i += i & (~i + 1)) {
            tree_[i] -= 1;
        }
        return at;
    }

  private:
    std::vector<std::uint32_t> tree_;
};

}  // namespace

std::optional<int> PatternIndex(std::string_view label) {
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
            return ra > rb;
        }
    }
    return a.size() > b.size();
}

bool DecimalGreater(std::string_view a, std::string_view b) {
    const bool aNegative = a.starts_with('-');
    const bool bNegative = b.starts_with('-');
    if (aNegative != bNegative) {
        return bNegative;
    }
    // std::string_view compares bytes as unsigned characters.
    return aNegative ? a < b : a > b;
}

std::vector<std::uint32_t> SelectionSortOrder(const std::vector<std::uint32_t>& keys) {
    // Pass i picks, from position i on, the lowest position holding the
    // smallest key and swaps it with the item at position i. So keys come up in
    // increasing order, and the item put aside from position i has a larger key
    // than the pick (an equal one would have been the pick itself); it goes to
    // the picked position. Every key keeps a min-heap of the positions its
    // items hold: a pass takes the top of the smallest key's heap, and in the
    // heap of the item put aside, its top, position i, becomes the picked one.
    const std::size_t n = keys.size();
    std::vector<std::uint32_t> itemAt(n);
    std::iota(itemAt.begin(), itemAt.end(), 0u);
    if (n < 2) {
        return itemAt;
    }
    // Positions grouped by key, ascending within a group: each group a heap.
    // Group g spans groupStart[g] to groupStart[g + 1]; only the group being
    // picked from shrinks, from its end. The keys are dense ranks below n, so
    // counting them lays the groups out; an empty group is passed over.
    const std::uint64_t keyCount = std::uint64_t{*std::max_element(keys.begin(), keys.end())} + 1;
    if (keyCount > n) {
        // Not dense: rank them first.
        std::vector<std::uint32_t> sorted(keys);
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        std::vector<std::uint32_t> dense(n);
        for (std::size_t p = 0; p < n; ++p) {
            dense[p] = static_cast<std::uint32_t>(
                std::lower_bound(sorted.begin(), sorted.end(), keys[p]) - sorted.begin());
        }
        return SelectionSortOrder(dense);
    }
    std::vector<std::size_t> groupStart(keyCount + 1, 0);
    for (const std::uint32_t key : keys) {
        ++groupStart[key + 1];
    }
    std::partial_sum(groupStart.begin(), groupStart.end(), groupStart.begin());
    std::vector<std::uint32_t> positions(n);
    {
        std::vector<std::size_t> next(groupStart.begin(), groupStart.end() - 1);
        for (std::size_t p = 0; p < n; ++p) {
            positions[next[keys[p]]++] = static_cast<std::uint32_t>(p);
        }
    }
    const std::vector<std::uint32_t>& groupOf = keys;
    const auto at = [&positions](std::size_t k) {
        return positions.begin() + static_cast<std::ptrdiff_t>(k);
    };

    const std::greater<std::uint32_t> lowestOnTop;
    std::size_t i = 0;
    for (std::size_t group = 0; group + 1 < groupStart.size(); ++group) {
        const auto first = at(groupStart[group]);
        for (auto last = at(groupStart[group + 1]); last != first; --last, ++i) {
            std::pop_heap(first, last, lowestOnTop);
            const std::uint32_t picked = *(last - 1);
            if (picked == i) {
                continue;
            }
            const std::uint32_t other = groupOf[itemAt[i]];
            const auto otherFirst = at(groupStart[other]);
            const auto otherLast = at(groupStart[other + 1]);
            std::pop_heap(otherFirst, otherLast, lowestOnTop);
            *(otherLast - 1) = picked;
            std::push_heap(otherFirst, otherLast, lowestOnTop);
            std::swap(itemAt[i], itemAt[picked]);
        }
    }
    return itemAt;
}

std::string SortByPattern(std::string_view text, int index) {
    const PatternRanks ranks = MakePatternRanks(index);
    const std::vector<std::string_view> items = SplitItems(text);
    // Items as rank strings, so that comparing two is a plain byte comparison.
    std::string ranked;
    ranked.reserve(text.size());
    std::vector<std::string_view> keys;
    keys.reserve(items.size());
    for (const std::string_view item : items) {
        for (const char c : item) {
            ranked.push_back(static_cast<char>(ranks[static_cast<unsigned char>(c)]));
        }
    }
    std::size_t offset = 0;
    for (const std::string_view item : items) {
        keys.push_back(std::string_view(ranked).substr(offset, item.size()));
        offset += item.size();
    }
    std::vector<std::uint64_t> prefixes;
    prefixes.reserve(keys.size());
    for (const std::string_view key : keys) {
        prefixes.push_back(LeadingBytes(key));
    }
    const auto less = [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; };
    return JoinInOrder(items, SelectionSortOrder(DenseRanks(prefixes, less)));
}

std::string SortDecimalText(std::string_view text) {
    const std::vector<std::string_view> items = SplitItems(text);
    // Negative texts below the rest: the top bit tells them apart, and the
    // leading bytes below it are reversed for them.
    constexpr std::uint64_t kSevenBytes = (std::uint64_t{1} << 56) - 1;
    std::vector<std::uint64_t> prefixes;
    prefixes.reserve(items.size());
    for (const std::string_view item : items) {
        const std::uint64_t leading = LeadingBytes(item) >> 8;
        prefixes.push_back(item.starts_with('-') ? ~leading & kSevenBytes
                                                 : (std::uint64_t{1} << 63) | leading);
    }
    const auto less = [&items](std::uint32_t a, std::uint32_t b) {
        return DecimalGreater(items[b], items[a]);
    };
    return JoinInOrder(items, SelectionSortOrder(DenseRanks(prefixes, less)));
}

std::string SortNumbers(std::string_view text) {
    const std::vector<std::string_view> items = SplitItems(text);
    std::vector<double> values;
    values.reserve(items.size());
    for (const std::string_view item : items) {
        values.push_back(ReadDouble(item));
    }
    // The bits of a double, with the sign bit flipped for positive values and
    // all bits for negative ones, are in the order of the values; -0 counts as 0.
    std::vector<std::uint64_t> prefixes;
    prefixes.reserve(values.size());
    for (const double value : values) {
        const auto bits = std::bit_cast<std::uint64_t>(value + 0.0);
        prefixes.push_back((bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63));
    }
    const auto less = [&values](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; };
    std::string sorted;
    sorted.reserve(text.size());
    for (const std::uint32_t index : SelectionSortOrder(DenseRanks(prefixes, less))) {
        sorted += FormatFixed(values[index], 0);
        sorted += kItemEnd;
    }
    return sorted;
}

std::string ReverseList(std::string_view text) {
    std::vector<std::string_view> items = SplitItems(text);
    std::reverse(items.begin(), items.end());
    return JoinItems(items);
}

std::string ShuffleList(std::string_view text, RandomSource& random) {
    // Each round takes the first item out and puts it back at the drawn
    // position. Leaving a placeholder where a taken item was keeps all
    // placeholders at the front, in the order the items were taken, so the
    // rounds become plain insertions into one growing sequence: round k puts a
    // new slot at index k + 1 + draw. Insertions at known indices can be laid
    // out backwards, the last one first, each in the k-th free place.
    const std::vector<std::string_view> items = SplitItems(text);
    const std::size_t n = items.size();
    std::vector<std::uint32_t> draws(n);
    for (std::uint32_t& draw : draws) {
        draw = random.Below(static_cast<std::uint32_t>(n));
    }
    constexpr std::uint32_t kFree = UINT32_MAX;
    std::vector<std::uint32_t> slotAt(2 * n, kFree);
    FreeSlots free(2 * n);
    for (std::size_t k = n; k-- > 0;) {
        slotAt[free.Take(static_cast<std::uint32_t>(k + 1 + draws[k]))] =
            static_cast<std::uint32_t>(n + k);
    }
    // The original items fill the places left, in their order.
    std::uint32_t original = 0;
    for (std::uint32_t& slot : slotAt) {
        if (slot == kFree) {
            slot = original++;
        }
    }
    // The slot taken out in round k is the placeholder at index k; the slot
    // put back in that round holds the same item.
    std::vector<std::uint32_t> itemOf(2 * n);
    std::iota(itemOf.begin(), itemOf.begin() + static_cast<std::ptrdiff_t>(n), 0u);
    for (std::size_t k = 0; k < n; ++k) {
        itemOf[n + k] = itemOf[slotAt[k]];
    }
    std::vector<std::string_view> shuffled;
    shuffled.reserve(n);
    for (std::size_t i = n; i < 2 * n; ++i) {
        shuffled.push_back(items[itemOf[slotAt[i]]]);
    }
    return JoinItems(shuffled);
}

}  // namespace parvolo
