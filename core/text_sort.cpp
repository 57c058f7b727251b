// Sorting items by their text: the pattern order, where the four classes
// rank as a pattern says, and decimal text, where bytes rank as themselves.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <vector>

#include "core/item_index.h"
#include "core/list_ops.h"
#include "core/ordering.h"
#include "core/ordering_selection.h"

namespace parvolo {
namespace {

// How the items are sorted a few symbols at a time: each symbol (a byte's
// rank) as a dense code of `bits` bits, `perKey` of them in one 32-bit key,
// followed by how many of them the item has from there (fewer past its
// end). The top bit is left free. Keys in the order of their numbers are in
// the order of the texts they begin, a shorter text first; items whose keys
// are equal and count `perKey` symbols are told apart by the next key.
struct KeyPacking {
    std::array<std::uint8_t, 256> code{};
    unsigned bits = 8;
    unsigned perKey = 3;
    unsigned countBits = 2;
};

// A packing for the bytes the text holds, where `rank` orders the bytes
// (equal ranks are equal symbols): the fewer distinct symbols, the more of
// them in a key. Digits and their signs take four bits, so seven of them.
KeyPacking PackingFor(std::string_view text, const std::array<std::uint8_t, 256>& rank) {
    std::array<bool, 256> present{};
    for (const char c : text) {
        present[static_cast<unsigned char>(c)] = true;
    }
    std::array<bool, 256> rankUsed{};
    for (std::size_t b = 0; b < 256; ++b) {
        if (present[b]) {
            rankUsed[rank[b]] = true;
        }
    }
    std::array<std::uint8_t, 256> codeOfRank{};
    unsigned count = 0;
    for (std::size_t r = 0; r < 256; ++r) {
        if (rankUsed[r]) {
            codeOfRank[r] = static_cast<std::uint8_t>(count++);
        }
    }
    KeyPacking packing;
    for (std::size_t b = 0; b < 256; ++b) {
        packing.code[b] = codeOfRank[rank[b]];
    }
    packing.bits = std::max(1u, static_cast<unsigned>(std::bit_width(count > 0 ? count - 1 : 0u)));
    packing.perKey = 1;
    while ((packing.perKey + 1) * packing.bits + std::bit_width(packing.perKey + 1) <= 31) {
        ++packing.perKey;
    }
    packing.countBits = static_cast<unsigned>(std::bit_width(packing.perKey));
    return packing;
}

constexpr std::uint32_t kTopBit = std::uint32_t{1} << 31;

// The key of the symbols of the item that is at `at`, from there on.
std::uint32_t KeyAt(ItemText in, const KeyPacking& packing, std::size_t at) {
    const auto* data = reinterpret_cast<const unsigned char*>(in.text.data());
    const std::size_t size = in.text.size();
    const bool crlf = in.end == ItemEnd::kCrLf;
    std::uint32_t key = 0;
    unsigned count = 0;
    for (; count < packing.perKey && at < size; ++count, ++at) {
        const unsigned char c = data[at];
        if (crlf ? c == '\r' && at + 1 < size && data[at + 1] == '\n' : c == '\n') {
            break;
        }
        key = (key << packing.bits) | packing.code[c];
    }
    key <<= packing.bits * (packing.perKey - count);
    return (key << packing.countBits) | count;
}

// An item's place in the text with the key it is sorted by: eight bytes
// while offsets take four.
template <typename Offset>
struct Entry;

template <>
struct Entry<std::uint32_t> {
    std::uint64_t packed;

    static Entry Make(std::uint32_t key, std::size_t start) {
        return {(std::uint64_t{key} << 32) | start};
    }
    [[nodiscard]] std::uint32_t Key() const { return static_cast<std::uint32_t>(packed >> 32); }
    [[nodiscard]] std::size_t Start() const { return static_cast<std::uint32_t>(packed); }
    void SetKey(std::uint32_t key) {
        packed = (std::uint64_t{key} << 32) | static_cast<std::uint32_t>(packed);
    }
    bool operator<(const Entry& other) const { return packed < other.packed; }
};

template <>
struct Entry<std::uint64_t> {
    std::uint32_t key;
    std::uint64_t start;

    static Entry Make(std::uint32_t key, std::size_t start) { return {key, start}; }
    [[nodiscard]] std::uint32_t Key() const { return key; }
    [[nodiscard]] std::size_t Start() const { return start; }
    void SetKey(std::uint32_t newKey) { key = newKey; }
    bool operator<(const Entry& other) const {
        return key != other.key ? key < other.key : start < other.start;
    }
};

// Sorts `entries` by their symbols, the items' places last, so equal items
// stay in the order of the list. Each key is followed only where items share
// it; `groups(first, last)` is told every run of two or more items whose
// symbols are all equal, in the order of the runs. `reversed(entry)` tells
// the items whose keys are complemented (in reverse order); their count of
// symbols is read back through the complement.
template <typename Offset, typename Reversed, typename Groups>
void SortBySymbols(ItemText in, const KeyPacking& packing, std::vector<Entry<Offset>>& entries,
                   Reversed reversed, Groups groups) {
    std::sort(entries.begin(), entries.end());
    const std::uint32_t countMask = (std::uint32_t{1} << packing.countBits) - 1;
    struct Range {
        std::size_t cursor;
        std::size_t last;
        std::size_t depth;
    };
    // Depth first, so that the runs come in order; a run that ends its
    // range takes the range's place, so long shared beginnings do not pile up.
    std::vector<Range> ranges{{0, entries.size(), 0}};
    // The items of the outermost range that share their key are all over
    // the text: the symbols that follow are asked of memory a few items
    // before they are read. Nested ranges read on where their items were
    // just read.
    constexpr std::size_t kAhead = 16;
    std::size_t asked = 0;
    const auto sharesKey = [&entries](std::size_t i, const Range& range) {
        const std::uint32_t key = entries[i].Key();
        return (i + 1 < range.last && entries[i + 1].Key() == key) ||
               (i > range.cursor && entries[i - 1].Key() == key);
    };
    while (!ranges.empty()) {
        Range& range = ranges.back();
        if (range.cursor >= range.last) {
            ranges.pop_back();
            continue;
        }
        const std::size_t first = range.cursor;
        const std::uint32_t key = entries[first].Key();
        std::size_t last = first + 1;
        while (last < range.last && entries[last].Key() == key) {
            ++last;
        }
        range.cursor = last;
        if (ranges.size() == 1) {
            const std::size_t next = range.depth + packing.perKey;
            for (asked = std::max(asked, last); asked < std::min(last + kAhead, range.last);
                 ++asked) {
                if (sharesKey(asked, range)) {
                    __builtin_prefetch(in.text.data() +
                                       std::min(entries[asked].Start() + next, in.text.size()));
                }
            }
        }
        if (last - first < 2) {
            continue;
        }
        const bool flipped = reversed(entries[first]);
        if (((flipped ? ~key : key) & countMask) != packing.perKey) {
            groups(first, last);
            continue;
        }
        const std::size_t depth = range.depth + packing.perKey;
        for (std::size_t i = first; i < last; ++i) {
            const std::uint32_t next = KeyAt(in, packing, entries[i].Start() + depth);
            entries[i].SetKey(flipped ? ~next & ~kTopBit : next | (key & kTopBit));
        }
        std::sort(entries.begin() + static_cast<std::ptrdiff_t>(first),
                  entries.begin() + static_cast<std::ptrdiff_t>(last));
        if (last == range.last) {
            range = {first, last, depth};
        } else {
            ranges.push_back({first, last, depth});
        }
    }
}

// The index of the item that starts at an offset: how many items end
// before every 128 bytes of the text, and the rest counted in the text.
class ItemNumbers {
  public:
    explicit ItemNumbers(ItemText in) : in_(in), before_(in.text.size() / kBlock + 1, 0) {
        std::uint32_t count = 0;
        for (std::size_t block = 0; block < before_.size(); ++block) {
            before_[block] = count;
            const std::size_t from = block * kBlock;
            count += Ends(from, std::min(from + kBlock, in.text.size()));
        }
    }

    // `start` must be where an item starts.
    [[nodiscard]] std::uint32_t Of(std::size_t start) const {
        const std::size_t block = start / kBlock;
        return before_[block] + Ends(block * kBlock, start);
    }

    // Asks memory for what Of(start) reads, its block's count and the text
    // from the block's start to `start`, and for the item's first bytes.
    void Prefetch(std::size_t start) const {
        const std::size_t block = start / kBlock;
        __builtin_prefetch(&before_[block]);
        const char* text = in_.text.data();
        for (std::size_t at = block * kBlock; at < start; at += 64) {
            __builtin_prefetch(text + at);
        }
        __builtin_prefetch(text + start);
    }

  private:
    static constexpr std::size_t kBlock = 128;

    // How many items' terminators end in [from, to): their LFs there.
    [[nodiscard]] std::uint32_t Ends(std::size_t from, std::size_t to) const {
        const std::string_view text = in_.text;
        std::uint32_t count = 0;
        if (in_.end == ItemEnd::kLf) {
            for (std::size_t i = from; i < to; ++i) {
                count += text[i] == '\n' ? 1u : 0u;
            }
        } else {
            for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i) {
                count += text[i] == '\n' && text[i - 1] == '\r' ? 1u : 0u;
            }
        }
        return count;
    }

    ItemText in_;
    std::vector<std::uint32_t> before_;
};

// The items in the order of the symbols `rank` gives their bytes, written
// to `out`. With `decimal`, the items that begin with "-" come first, in
// reverse order. Items whose symbols are all equal but that are written
// differently go where selection sort puts them; items written the same can
// take each other's places.
void SortItems(ItemText in, ListOutput& out, const std::array<std::uint8_t, 256>& rank,
               bool decimal) {
    items::WithOffsets(in, [&](auto offsetType) {
        using Offset = decltype(offsetType);
        const KeyPacking packing = PackingFor(in.text, rank);
        const std::size_t n = items::Count(in);
        std::vector<Entry<Offset>> entries;
        entries.reserve(n);
        items::Scanner scanner(in);
        std::size_t start = 0;
        std::string_view item;
        while (scanner.Next(start, item)) {
            const std::uint32_t key = KeyAt(in, packing, start);
            entries.push_back(Entry<Offset>::Make(!decimal                ? key
                                                  : item.starts_with('-') ? ~key & ~kTopBit
                                                                          : key | kTopBit,
                                                  start));
        }
        const auto reversed = [decimal](const Entry<Offset>& entry) {
            return decimal && (entry.Key() & kTopBit) == 0;
        };
        // Where each group of equal items starts (a bit for every item), and
        // the end of the last group whose items are written differently.
        std::vector<std::uint64_t> groupStarts;
        std::size_t differingEnd = 0;
        if (!decimal) {
            groupStarts.assign(n / 64 + 1, ~std::uint64_t{0});
        }
        const auto groups = [&](std::size_t first, std::size_t last) {
            if (decimal) {
                // Equal symbols are equal bytes.
                return;
            }
            const std::string_view one = items::At(in, entries[first].Start());
            for (std::size_t i = first + 1; i < last; ++i) {
                groupStarts[i / 64] &= ~(std::uint64_t{1} << (i % 64));
                if (in.text.substr(entries[i].Start(), one.size()) != one) {
                    differingEnd = last;
                }
            }
        };
        SortBySymbols<Offset>(in, packing, entries, reversed, groups);

        constexpr std::size_t kAhead = 16;
        std::size_t written = 0;
        if (differingEnd > 0) {
            // Once sorted, the keys are spent: each holds where its item was
            // in the list, and then the engine's numbers. Those places are
            // found all in one pass, each asked of memory a few items before
            // it is needed, since the items are all over the text.
            {
                const ItemNumbers numbers(in);
                for (std::size_t r = 0; r < differingEnd; ++r) {
                    if (r + kAhead < differingEnd) {
                        numbers.Prefetch(entries[r + kAhead].Start());
                    }
                    entries[r].SetKey(numbers.Of(entries[r].Start()));
                }
            }
            const auto groupEnd = [&groupStarts, n](std::size_t first) {
                std::size_t at = first + 1;
                while (at < n && ((groupStarts[at / 64] >> (at % 64)) & 1u) == 0) {
                    ++at;
                }
                return at;
            };
            struct Pick {
                Entry<Offset>& entry;
                Pick& operator=(std::uint32_t value) {
                    entry.SetKey(value);
                    return *this;
                }
                operator std::uint32_t() const { return entry.Key(); }
            };
            selection::Play(
                differingEnd, groupEnd,
                selection::OriginFetchingAhead(
                    differingEnd, [&entries](std::size_t r) { return entries[r].Key(); },
                    [&entries](std::size_t r) { return &entries[r]; }),
                [&entries](std::size_t r) { return Pick{entries[r]}; },
                [&](std::size_t first, std::size_t end) {
                    std::sort(entries.begin() + static_cast<std::ptrdiff_t>(first),
                              entries.begin() + static_cast<std::ptrdiff_t>(end));
                    for (std::size_t r = first; r < end; ++r) {
                        if (r + kAhead < n) {
                            __builtin_prefetch(in.text.data() + entries[r + kAhead].Start());
                        }
                        out.AddItem(items::At(in, entries[r].Start()));
                    }
                });
            written = differingEnd;
        }
        for (std::size_t i = written; i < n; ++i) {
            if (i + kAhead < n) {
                __builtin_prefetch(in.text.data() + entries[i + kAhead].Start());
            }
            out.AddItem(items::At(in, entries[i].Start()));
        }
    });
}

}  // namespace

void WriteSortByPattern(ItemText in, int index, ListOutput& out) {
    // Every byte outside the four classes ranks 0 like the first class
    // character, so items that are written differently can be equal.
    SortItems(in, out, MakePatternRanks(index), false);
}

void WriteSortDecimalText(ItemText in, ListOutput& out) {
    std::array<std::uint8_t, 256> bytes{};
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    SortItems(in, out, bytes, true);
}

std::string SortByPattern(std::string_view text, int index) {
    return items::Whole(
        text, [index](ItemText in, ListOutput& out) { WriteSortByPattern(in, index, out); });
}

std::string SortDecimalText(std::string_view text) {
    return items::Whole(text, [](ItemText in, ListOutput& out) { WriteSortDecimalText(in, out); });
}

}  // namespace parvolo
