#include "core/ordering.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "core/character_classes.h"
#include "core/item_index.h"
#include "core/number_text.h"
#include "core/ordering_selection.h"
#include "core/text_list.h"

namespace parvolo {
namespace {

// The set bits of a word. std::popcount becomes a library call where the
// build may not assume the processor's own instruction; this stays inline.
constexpr unsigned Ones(std::uint64_t bits) {
    bits = bits - ((bits >> 1) & 0x5555555555555555u);
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<unsigned>((bits * 0x0101010101010101u) >> 56);
}

// Slots that are taken one by one, each the j-th free one from some slot
// on: a bit for every slot (set while it is free), with the free slots
// counted in a tree of fan-out 8 above the words. A search starts at its
// word and climbs only as far as the slot it looks for is away, so takes
// that stay near each other keep to a small part of memory.
class FreeSlots {
  public:
    explicit FreeSlots(std::size_t count) : words_((count + 63) / 64, ~std::uint64_t{0}) {
        if (count % 64 != 0) {
            words_.back() = (std::uint64_t{1} << (count % 64)) - 1;
        }
        std::size_t below = words_.size();
        for (std::size_t level = 0; level == 0 || below > 1; ++level) {
            std::vector<std::uint32_t> counts((below + kFanOut - 1) / kFanOut, 0);
            for (std::size_t i = 0; i < below; ++i) {
                counts[i / kFanOut] += Count(level, i);
            }
            below = counts.size();
            levels_.push_back(std::move(counts));
        }
    }

    // Takes the j-th (0-based) free slot at or after `from`; there must be one.
    std::size_t TakeFrom(std::size_t from, std::size_t j) {
        std::size_t index = from / 64;
        std::uint64_t bits = words_[index] & (~std::uint64_t{0} << (from % 64));
        std::size_t free = static_cast<std::size_t>(Ones(bits));
        if (j >= free) {
            j -= free;
            // Up from the word until a later sibling holds it...
            std::size_t level = 0;
            for (;;) {
                const std::size_t end = std::min((index / kFanOut + 1) * kFanOut, Size(level));
                bool found = false;
                for (++index; index < end; ++index) {
                    free = Count(level, index);
                    if (j < free) {
                        found = true;
                        break;
                    }
                    j -= free;
                }
                if (found) {
                    break;
                }
                index = (index - 1) / kFanOut;
                if (++level > levels_.size()) {
                    throw std::out_of_range("no such free slot");
                }
            }
            // ...and down again to its word.
            while (level > 0) {
                --level;
                for (index *= kFanOut;; ++index) {
                    free = Count(level, index);
                    if (j < free) {
                        break;
                    }
                    j -= free;
                }
            }
            bits = words_[index];
        }
        const unsigned bit = Select(bits, static_cast<unsigned>(j));
        words_[index] &= ~(std::uint64_t{1} << bit);
        for (std::size_t level = 0, at = index; level < levels_.size(); ++level) {
            at /= kFanOut;
            --levels_[level][at];
        }
        return index * 64 + bit;
    }

    // Once the takes are done: how many slots before each word are taken.
    [[nodiscard]] std::vector<std::uint32_t> TakenBeforeEachWord() const {
        std::vector<std::uint32_t> before(words_.size());
        std::uint32_t taken = 0;
        for (std::size_t i = 0; i < words_.size(); ++i) {
            before[i] = taken;
            taken += 64 - Ones(words_[i]);
        }
        return before;
    }
    [[nodiscard]] bool IsFree(std::size_t slot) const {
        return ((words_[slot / 64] >> (slot % 64)) & 1u) != 0;
    }
    // How many slots before `slot` are taken, with TakenBeforeEachWord's counts.
    [[nodiscard]] std::size_t TakenBefore(std::size_t slot,
                                          const std::vector<std::uint32_t>& before) const {
        const std::uint64_t lower = (std::uint64_t{1} << (slot % 64)) - 1;
        return before[slot / 64] + static_cast<std::size_t>(Ones(~words_[slot / 64] & lower));
    }

  private:
    static constexpr std::size_t kFanOut = 8;

    // The position of the j-th set bit of `bits`, which has more than j:
    // the byte that holds it from the running counts of the bytes, all
    // made at once, then the bit within the byte.
    static unsigned Select(std::uint64_t bits, unsigned j) {
        std::uint64_t counts = bits - ((bits >> 1) & 0x5555555555555555u);
        counts = (counts & 0x3333333333333333u) + ((counts >> 2) & 0x3333333333333333u);
        counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
        const std::uint64_t upTo = counts * 0x0101010101010101u;
        unsigned byte = 0;
        while (((upTo >> (8 * byte)) & 0xFFu) <= j) {
            ++byte;
        }
        if (byte > 0) {
            j -= static_cast<unsigned>((upTo >> (8 * (byte - 1))) & 0xFFu);
        }
        std::uint64_t inByte = (bits >> (8 * byte)) & 0xFFu;
        for (; j > 0; --j) {
            inByte &= inByte - 1;
        }
        return 8 * byte + static_cast<unsigned>(std::countr_zero(inByte));
    }
    // Level 0 is the words, level L the counts of levels_[L - 1].
    [[nodiscard]] std::size_t Size(std::size_t level) const {
        return level == 0 ? words_.size() : levels_[level - 1].size();
    }
    [[nodiscard]] std::uint32_t Count(std::size_t level, std::size_t index) const {
        return level == 0 ? static_cast<std::uint32_t>(Ones(words_[index]))
                          : levels_[level - 1][index];
    }

    std::vector<std::uint64_t> words_;
    std::vector<std::vector<std::uint32_t>> levels_;
};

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

        std::size_t written = 0;
        if (differingEnd > 0) {
            const ItemNumbers numbers(in);
            const auto groupEnd = [&groupStarts, n](std::size_t first) {
                std::size_t at = first + 1;
                while (at < n && ((groupStarts[at / 64] >> (at % 64)) & 1u) == 0) {
                    ++at;
                }
                return at;
            };
            // Once sorted, the keys are spent: they hold the engine's numbers.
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
                [&](std::size_t r) { return numbers.Of(entries[r].Start()); },
                [&entries](std::size_t r) { return Pick{entries[r]}; },
                [&](std::size_t first, std::size_t end) {
                    std::sort(entries.begin() + static_cast<std::ptrdiff_t>(first),
                              entries.begin() + static_cast<std::ptrdiff_t>(end));
                    for (std::size_t r = first; r < end; ++r) {
                        out.AddItem(items::At(in, entries[r].Start()));
                    }
                });
            written = differingEnd;
        }
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = written; i < n; ++i) {
            if (i + kAhead < n) {
                __builtin_prefetch(in.text.data() + entries[i + kAhead].Start());
            }
            out.AddItem(items::At(in, entries[i].Start()));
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
// differently, so where each ends up is where selection sort puts them. Only
// the numbers up to zero are played, and then the larger ones follow in
// order; each kind is read from the text in its turn, so that only one of
// them is held at a time.
void SortNumbersWithSignedZeros(ItemText in, ListOutput& out) {
    const std::uint64_t zero = NumberKey(0.0);
    const std::uint64_t negativeZero = NumberKey(-0.0);
    // Twelve bytes: a number's key, and where it was in the list until
    // Play keeps its own number there.
    struct UpToZero {
        std::uint32_t high;
        std::uint32_t low;
        std::uint32_t originThenPick;

        [[nodiscard]] std::uint64_t Key() const { return (std::uint64_t{high} << 32) | low; }
    };
    const auto value = [zero, negativeZero](std::uint64_t key) {
        return key == negativeZero ? zero : key;
    };
    std::size_t larger = 0;
    {
        // Added to a piece at a time, as many as there are.
        std::deque<UpToZero> upToZero;
        items::Scanner scanner(in);
        std::size_t start = 0;
        std::string_view item;
        for (std::uint32_t origin = 0; scanner.Next(start, item); ++origin) {
            const std::uint64_t key = NumberKey(ReadDouble(item));
            if (key <= zero) {
                upToZero.push_back({static_cast<std::uint32_t>(key >> 32),
                                    static_cast<std::uint32_t>(key), origin});
            } else {
                ++larger;
            }
        }
        std::sort(upToZero.begin(), upToZero.end(), [&value](const UpToZero& a, const UpToZero& b) {
            const std::uint64_t va = value(a.Key());
            const std::uint64_t vb = value(b.Key());
            return va != vb ? va < vb : a.originThenPick < b.originThenPick;
        });
        const auto groupEnd = [&](std::size_t first) {
            std::size_t end = first + 1;
            while (end < upToZero.size() &&
                   value(upToZero[end].Key()) == value(upToZero[first].Key())) {
                ++end;
            }
            return end;
        };
        const auto slot = [&upToZero](std::size_t r) -> std::uint32_t& {
            return upToZero[r].originThenPick;
        };
        selection::Play(upToZero.size(), groupEnd, slot, slot,
                        [&](std::size_t first, std::size_t end) {
                            std::sort(upToZero.begin() + static_cast<std::ptrdiff_t>(first),
                                      upToZero.begin() + static_cast<std::ptrdiff_t>(end),
                                      [](const UpToZero& a, const UpToZero& b) {
                                          return a.originThenPick < b.originThenPick;
                                      });
                            for (std::size_t r = first; r < end; ++r) {
                                out.AddItem(FormatFixed(NumberOfKey(upToZero[r].Key()), 0));
                            }
                        });
    }
    std::vector<std::uint64_t> keys;
    keys.reserve(larger);
    items::Scanner scanner(in);
    std::size_t start = 0;
    std::string_view item;
    while (scanner.Next(start, item)) {
        const std::uint64_t key = NumberKey(ReadDouble(item));
        if (key > zero) {
            keys.push_back(key);
        }
    }
    std::sort(keys.begin(), keys.end());
    for (const std::uint64_t key : keys) {
        out.AddItem(FormatFixed(NumberOfKey(key), 0));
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
    // Positions by key, then by position; each item's number beside it.
    const std::size_t n = keys.size();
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
    selection::Play(
        n, groupEnd, [&items](std::size_t r) { return items[r].position; },
        [&items](std::size_t r) -> std::uint32_t& { return items[r].pick; },
        [&](std::size_t first, std::size_t end) {
            std::sort(items.begin() + static_cast<std::ptrdiff_t>(first),
                      items.begin() + static_cast<std::ptrdiff_t>(end),
                      [](const Item& a, const Item& b) { return a.pick < b.pick; });
            for (std::size_t r = first; r < end; ++r) {
                itemAt.push_back(items[r].position);
            }
        });
    return itemAt;
}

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

void WriteSortNumbers(ItemText in, ListOutput& out) {
    // The values are all that is written, so only their keys are kept: equal
    // keys are equal values written the same.
    std::vector<std::uint64_t> keys;
    keys.reserve(items::Count(in));
    items::Scanner scanner(in);
    std::size_t start = 0;
    std::string_view item;
    bool negativeZero = false;
    bool positiveZero = false;
    while (scanner.Next(start, item)) {
        const std::uint64_t key = NumberKey(ReadDouble(item));
        negativeZero = negativeZero || key == NumberKey(-0.0);
        positiveZero = positiveZero || key == NumberKey(0.0);
        keys.push_back(key);
    }
    if (negativeZero && positiveZero) {
        std::vector<std::uint64_t>().swap(keys);
        SortNumbersWithSignedZeros(in, out);
        return;
    }
    std::sort(keys.begin(), keys.end());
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
    // rounds become plain insertions into one growing sequence of 2n slots:
    // round k puts a new slot at index k + 1 + draw, and the last n slots are
    // the list. Insertions at known indices can be laid out backwards, the
    // last one first, each in the (k + 1 + draw)-th free slot; no slot up to
    // k + 1 is taken then, so that is the draw-th free one from k + 1 on. The
    // generator's draws are below 32768, so these takes stay near each other.
    items::WithOffsets(in, [&](auto offsetType) {
        using Offset = decltype(offsetType);
        const std::size_t n = items::Count(in);
        if (n > std::numeric_limits<std::uint32_t>::max() / 2) {
            throw std::length_error("too many items to shuffle");
        }
        // Round k's draw, then the slot its new slot is laid in, then where
        // the item it took starts.
        std::vector<Offset> ofRound(n);
        for (Offset& draw : ofRound) {
            draw = random.Below(static_cast<std::uint32_t>(n));
        }
        FreeSlots free(2 * n);
        for (std::size_t k = n; k-- > 0;) {
            ofRound[k] = static_cast<Offset>(free.TakeFrom(k + 1, ofRound[k]));
        }
        // The round of each new slot, in the order of the slots.
        const std::vector<std::uint32_t> takenBefore = free.TakenBeforeEachWord();
        std::vector<std::uint32_t> roundOfNewSlot(n);
        for (std::size_t k = 0; k < n; ++k) {
            roundOfNewSlot[free.TakenBefore(ofRound[k], takenBefore)] =
                static_cast<std::uint32_t>(k);
        }
        // The original items fill the slots left, in their order. The slot
        // taken out in round k is the placeholder at index k, and a new slot
        // there was put there in an earlier round, holding the item that
        // round took.
        items::Scanner originals(in);
        std::size_t start = 0;
        std::string_view item;
        std::size_t newSlots = 0;
        for (std::size_t k = 0; k < n; ++k) {
            if (free.IsFree(k)) {
                originals.Next(start, item);
            } else {
                start = ofRound[roundOfNewSlot[newSlots++]];
            }
            ofRound[k] = static_cast<Offset>(start);
        }
        for (std::size_t slot = n; slot < 2 * n; ++slot) {
            if (free.IsFree(slot)) {
                originals.Next(start, item);
                out.AddItem(item);
            } else {
                out.AddItem(items::At(in, ofRound[roundOfNewSlot[newSlots++]]));
            }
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
