#include "core/ordering.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "core/character_classes.h"
#include "core/item_index.h"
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

// Finds the k-th free slot (0-based) among slots that are taken one by one:
// a bit for every slot, and the free slots of each word of 64 counted in a
// Fenwick tree, about a bit and a half of memory per slot.
class FreeSlots {
  public:
    explicit FreeSlots(std::size_t count)
        : words_((count + 63) / 64, ~std::uint64_t{0}), tree_(words_.size() + 1, 0) {
        if (count % 64 != 0) {
            words_.back() = (std::uint64_t{1} << (count % 64)) - 1;
        }
        for (std::size_t i = 1; i < tree_.size(); ++i) {
            tree_[i] += static_cast<std::uint32_t>(std::popcount(words_[i - 1]));
            const std::size_t parent = i + (i & (~i + 1));
            if (parent < tree_.size()) {
                tree_[parent] += tree_[i];
            }
        }
    }

    std::size_t Take(std::uint32_t k) {
        // The word that holds it, and how many free slots of that word come
        // before it.
        std::size_t word = 0;
        std::uint32_t before = k;
        for (std::size_t step = std::bit_floor(tree_.size() - 1); step > 0; step >>= 1) {
            const std::size_t next = word + step;
            if (next < tree_.size() && tree_[next] <= before) {
                word = next;
                before -= tree_[next];
            }
        }
        std::uint64_t bits = words_[word];
        unsigned bit = 0;
        for (;; bit += 8) {
            const auto inByte = static_cast<std::uint32_t>(std::popcount((bits >> bit) & 0xFFu));
            if (before < inByte) {
                break;
            }
            before -= inByte;
        }
        for (;; ++bit) {
            if (((bits >> bit) & 1u) != 0 && before-- == 0) {
                break;
            }
        }
        words_[word] &= ~(std::uint64_t{1} << bit);
        for (std::size_t i = word + 1; i < tree_.size(); i += i & (~i + 1)) {
            tree_[i] -= 1;
        }
        return word * 64 + bit;
    }

  private:
    std::vector<std::uint64_t> words_;
    std::vector<std::uint32_t> tree_;
};

// An item with the first bytes of its sorting key: the key that sorting
// compares first, and most often the only one it needs.
template <typename Offset>
struct KeyedItem {
    std::uint32_t high;
    std::uint32_t low;
    Offset start;
};

// `bytes` as the key of a KeyedItem.
template <typename Offset>
KeyedItem<Offset> Keyed(std::uint64_t bytes, std::size_t start) {
    return {static_cast<std::uint32_t>(bytes >> 32), static_cast<std::uint32_t>(bytes),
            static_cast<Offset>(start)};
}

// The items in the order `less` gives them, each with the leading key
// `leading` makes of it. When two items compare equal but are written
// differently (`tiesMayDiffer`), their order is the one selection sort leaves
// them in; items written the same can take each other's places.
template <typename Leading, typename Less>
void SortItems(ItemText in, ListOutput& out, Leading leading, Less less, bool tiesMayDiffer) {
    items::WithOffsets(in, [&](auto offsetType) {
        using Offset = decltype(offsetType);
        using Item = KeyedItem<Offset>;
        std::vector<Item> sorted;
        sorted.reserve(items::Count(in));
        items::Scanner scanner(in);
        std::size_t start = 0;
        std::string_view item;
        while (scanner.Next(start, item)) {
            sorted.push_back(Keyed<Offset>(leading(item), start));
        }
        const auto before = [&in, &less](const Item& a, const Item& b) {
            if (a.high != b.high) {
                return a.high < b.high;
            }
            if (a.low != b.low) {
                return a.low < b.low;
            }
            return less(items::At(in, a.start), items::At(in, b.start));
        };
        std::sort(sorted.begin(), sorted.end(), before);

        bool tiesDiffer = false;
        for (std::size_t i = 1; tiesMayDiffer && !tiesDiffer && i < sorted.size(); ++i) {
            const Item& a = sorted[i - 1];
            const Item& b = sorted[i];
            tiesDiffer = a.high == b.high && a.low == b.low && !before(a, b) &&
                         items::At(in, a.start) != items::At(in, b.start);
        }
        if (!tiesDiffer) {
            constexpr std::size_t kAhead = 16;
            for (std::size_t i = 0; i < sorted.size(); ++i) {
                if (i + kAhead < sorted.size()) {
                    __builtin_prefetch(in.text.data() + sorted[i + kAhead].start);
                }
                out.AddItem(items::At(in, sorted[i].start));
            }
            return;
        }
        // Equal items by their dense rank, which selection sort then places.
        const std::vector<Offset> starts = items::Starts<Offset>(in);
        std::vector<std::uint32_t> ranks(starts.size());
        std::uint32_t rank = 0;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            if (i > 0 && before(sorted[i - 1], sorted[i])) {
                ++rank;
            }
            const auto at = std::lower_bound(starts.begin(), starts.end(), sorted[i].start);
            ranks[static_cast<std::size_t>(at - starts.begin())] = rank;
        }
        std::vector<Item>().swap(sorted);
        for (const std::uint32_t index : SelectionSortOrder(ranks)) {
            out.AddItem(items::At(in, starts[index]));
        }
    });
}

// The key of a number: the bits of a double, with the sign bit flipped for
// positive values and all bits for negative ones, are in the order of the
// values, -0 just below 0.
std::uint64_t NumberKey(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}

double NumberOfKey(std::uint64_t key) {
    return std::bit_cast<double>((key >> 63) != 0 ? key & ~(std::uint64_t{1} << 63) : ~key);
}

// SortNumbers where -0 and 0 both occur: they compare equal but are written
// differently, so where each ends up is where selection sort puts it.
void SortNumbersWithSignedZeros(ItemText in, ListOutput& out) {
    std::vector<double> values;
    values.reserve(items::Count(in));
    items::Scanner scanner(in);
    std::size_t start = 0;
    std::string_view item;
    while (scanner.Next(start, item)) {
        values.push_back(ReadDouble(item));
    }
    std::vector<std::uint64_t> prefixes;
    prefixes.reserve(values.size());
    for (const double value : values) {
        prefixes.push_back(NumberKey(value + 0.0));
    }
    const auto less = [&values](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; };
    const std::vector<std::uint32_t> ranks = DenseRanks(prefixes, less);
    std::vector<std::uint64_t>().swap(prefixes);
    for (const std::uint32_t index : SelectionSortOrder(ranks)) {
        out.AddItem(FormatFixed(values[index], 0));
    }
}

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

void WriteSortByPattern(ItemText in, int index, ListOutput& out) {
    const PatternRanks ranks = MakePatternRanks(index);
    // The ranks of the first eight bytes, zeros past the item's end. Every
    // other byte ranks 0 like the first class character, so items that are
    // written differently can be equal.
    const auto leading = [&ranks](std::string_view item) {
        std::uint64_t bytes = 0;
        for (std::size_t i = 0; i < 8; ++i) {
            bytes =
                (bytes << 8) | (i < item.size() ? ranks[static_cast<unsigned char>(item[i])] : 0u);
        }
        return bytes;
    };
    const auto less = [&ranks](std::string_view a, std::string_view b) {
        return PatternGreater(b, a, ranks);
    };
    SortItems(in, out, leading, less, true);
}

void WriteSortDecimalText(ItemText in, ListOutput& out) {
    // Negative texts below the rest: the top bit tells them apart, and the
    // leading bytes below it are reversed for them. Equal texts are written
    // the same.
    constexpr std::uint64_t kSevenBytes = (std::uint64_t{1} << 56) - 1;
    const auto leading = [](std::string_view item) {
        const std::uint64_t bytes = LeadingBytes(item) >> 8;
        return item.starts_with('-') ? ~bytes & kSevenBytes : (std::uint64_t{1} << 63) | bytes;
    };
    const auto less = [](std::string_view a, std::string_view b) { return DecimalGreater(b, a); };
    SortItems(in, out, leading, less, false);
}

void WriteSortNumbers(ItemText in, ListOutput& out) {
    // The values are all that is written, so only their keys are kept: equal
    // keys are equal values written the same.
    std::vector<std::uint64_t> keys;
    keys.reserve(items::Count(in));
    items::Scanner scanner(in);
    std::size_t start = 0;
    std::string_view item;
    while (scanner.Next(start, item)) {
        keys.push_back(NumberKey(ReadDouble(item)));
    }
    std::sort(keys.begin(), keys.end());
    const bool negativeZero = std::binary_search(keys.begin(), keys.end(), NumberKey(-0.0));
    const bool positiveZero = std::binary_search(keys.begin(), keys.end(), NumberKey(0.0));
    if (negativeZero && positiveZero) {
        std::vector<std::uint64_t>().swap(keys);
        SortNumbersWithSignedZeros(in, out);
        return;
    }
    for (const std::uint64_t key : keys) {
        out.AddItem(FormatFixed(NumberOfKey(key), 0));
    }
}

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

void WriteShuffleList(ItemText in, RandomSource& random, ListOutput& out) {
    // Each round takes the first item out and puts it back at the drawn
    // position. Leaving a placeholder where a taken item was keeps all
    // placeholders at the front, in the order the items were taken, so the
    // rounds become plain insertions into one growing sequence: round k puts a
    // new slot at index k + 1 + draw. Insertions at known indices can be laid
    // out backwards, the last one first, each in the k-th free place.
    items::WithOffsets(in, [&](auto offsetType) {
        using Offset = decltype(offsetType);
        const std::vector<Offset> starts = items::Starts<Offset>(in);
        const std::size_t n = starts.size();
        if (n > std::numeric_limits<std::uint32_t>::max() / 2) {
            throw std::length_error("too many items to shuffle");
        }
        // The draws, and once they are laid out, the item each new slot holds.
        std::vector<std::uint32_t> drawsThenItems(n);
        for (std::uint32_t& draw : drawsThenItems) {
            draw = random.Below(static_cast<std::uint32_t>(n));
        }
        constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();
        std::vector<std::uint32_t> slotAt(2 * n, kFree);
        {
            FreeSlots free(2 * n);
            for (std::size_t k = n; k-- > 0;) {
                slotAt[free.Take(static_cast<std::uint32_t>(k + 1 + drawsThenItems[k]))] =
                    static_cast<std::uint32_t>(n + k);
            }
        }
        // The original items fill the places left, in their order.
        std::uint32_t original = 0;
        for (std::uint32_t& slot : slotAt) {
            if (slot == kFree) {
                slot = original++;
            }
        }
        // The slot taken out in round k is the placeholder at index k; the slot
        // put back in that round holds the same item. A new slot at index k
        // was put there in an earlier round.
        const auto itemOf = [&drawsThenItems, n](std::uint32_t slot) {
            return slot < n ? slot : drawsThenItems[slot - n];
        };
        for (std::size_t k = 0; k < n; ++k) {
            drawsThenItems[k] = itemOf(slotAt[k]);
        }
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = n; i < 2 * n; ++i) {
            if (i + kAhead < 2 * n) {
                __builtin_prefetch(in.text.data() + starts[itemOf(slotAt[i + kAhead])]);
            }
            out.AddItem(items::At(in, starts[itemOf(slotAt[i])]));
        }
    });
}

std::string SortByPattern(std::string_view text, int index) {
    return items::Whole(
        text, [index](ItemText in, ListOutput& out) { WriteSortByPattern(in, index, out); });
}

std::string SortDecimalText(std::string_view text) {
    return items::Whole(text, [](ItemText in, ListOutput& out) { WriteSortDecimalText(in, out); });
}

std::string SortNumbers(std::string_view text) {
    return items::Whole(text, [](ItemText in, ListOutput& out) { WriteSortNumbers(in, out); });
}

std::string ReverseList(std::string_view text) {
    return items::Whole(text, [](ItemText in, ListOutput& out) { WriteReverseList(in, out); });
}

std::string ShuffleList(std::string_view text, RandomSource& random) {
    return items::Whole(
        text, [&random](ItemText in, ListOutput& out) { WriteShuffleList(in, random, out); });
}

}  // namespace parvolo
