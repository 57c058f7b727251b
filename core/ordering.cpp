#include "core/ordering.h"

#include <algorithm>
#include <bit>
#include <numeric>

#include "core/character_classes.h"
#include "core/number_text.h"
#include "core/text_list.h"

namespace parvolo {
namespace {

// Dense ranks of items under a strict weak order: equal items share a rank.
template <typename Less>
std::vector<std::uint32_t> DenseRanks(std::size_t count, Less less) {
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), less);
    std::vector<std::uint32_t> ranks(count);
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && less(order[i - 1], order[i])) {
            ++rank;
        }
        ranks[order[i]] = rank;
    }
    return ranks;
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
    // A tournament tree over positions: every node holds the position of the
    // smallest key below it, the lower position winning a tie, which is the
    // item each pass of selection sort picks. A pass swaps the winner with the
    // item at its own position, so two leaves change per pass.
    const std::size_t n = keys.size();
    std::vector<std::uint32_t> itemAt(n);
    std::iota(itemAt.begin(), itemAt.end(), 0u);
    if (n < 2) {
        return itemAt;
    }
    constexpr std::uint32_t kDone = UINT32_MAX;
    const std::size_t leaves = std::bit_ceil(n);
    std::vector<std::uint32_t> tree(2 * leaves, kDone);
    const auto better = [&](std::uint32_t p, std::uint32_t q) {
        if (p == kDone)
            return q;
        if (q == kDone)
            return p;
        const std::uint32_t kp = keys[itemAt[p]];
        const std::uint32_t kq = keys[itemAt[q]];
        return (kq < kp || (kq == kp && q < p)) ? q : p;
    };
    const auto update = [&](std::size_t node) {
        for (node /= 2; node > 0; node /= 2) {
            tree[node] = better(tree[2 * node], tree[2 * node + 1]);
        }
    };
    for (std::size_t p = 0; p < n; ++p) {
        tree[leaves + p] = static_cast<std::uint32_t>(p);
    }
    for (std::size_t node = leaves - 1; node > 0; --node) {
        tree[node] = better(tree[2 * node], tree[2 * node + 1]);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t at = tree[1];
        std::swap(itemAt[i], itemAt[at]);
        tree[leaves + i] = kDone;
        update(leaves + i);
        if (at != i) {
            update(leaves + at);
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
    const auto less = [&keys](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; };
    return JoinInOrder(items, SelectionSortOrder(DenseRanks(items.size(), less)));
}

std::string SortDecimalText(std::string_view text) {
    const std::vector<std::string_view> items = SplitItems(text);
    const auto less = [&items](std::uint32_t a, std::uint32_t b) {
        return DecimalGreater(items[b], items[a]);
    };
    return JoinInOrder(items, SelectionSortOrder(DenseRanks(items.size(), less)));
}

std::string SortNumbers(std::string_view text) {
    const std::vector<std::string_view> items = SplitItems(text);
    std::vector<double> values;
    values.reserve(items.size());
    for (const std::string_view item : items) {
        values.push_back(ReadDouble(item));
    }
    const auto less = [&values](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; };
    std::string sorted;
    sorted.reserve(text.size());
    for (const std::uint32_t index : SelectionSortOrder(DenseRanks(values.size(), less))) {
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
    std::vector<std::uint32_t> slotAt(2 * n);
    FreeSlots free(2 * n);
    for (std::size_t k = n; k-- > 0;) {
        slotAt[free.Take(static_cast<std::uint32_t>(k + 1 + draws[k]))] =
            static_cast<std::uint32_t>(n + k);
    }
    for (std::uint32_t original = 0; original < n; ++original) {
        slotAt[free.Take(0)] = original;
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
