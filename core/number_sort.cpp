// Sorting items by the numbers they read as.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/item_index.h"
#include "core/list_ops.h"
#include "core/number_text.h"
#include "core/ordering_selection.h"

namespace parvolo {
namespace {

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

// The numbers up to zero as SortNumbersWithSignedZeros holds them, each
// with one number beside it: where the item was in the list until Play keeps
// its own number there. A coding says how an entry orders the numbers (-0
// equal to 0), reads and sets that number, and gives the number to write.

// Any number: its key, in twelve bytes.
struct WideEntry {
    std::uint32_t high;
    std::uint32_t low;
    std::uint32_t originThenPick;
};

struct WideCoding {
    using Entry = WideEntry;

    static Entry Of(std::uint64_t key, std::uint32_t origin) {
        return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key), origin};
    }
    static std::uint64_t Key(const Entry& entry) {
        return (std::uint64_t{entry.high} << 32) | entry.low;
    }
    static std::uint64_t Value(const Entry& entry) {
        return Key(entry) == NumberKey(-0.0) ? NumberKey(0.0) : Key(entry);
    }
    static std::uint32_t Pick(const Entry& entry) { return entry.originThenPick; }
    // By value, then by where they were.
    static bool Before(const Entry& a, const Entry& b) {
        return Value(a) != Value(b) ? Value(a) < Value(b) : Pick(a) < Pick(b);
    }
    static void SetPick(Entry& entry, std::uint32_t pick) { entry.originThenPick = pick; }
    [[nodiscard]] double Number(const Entry& entry) const { return NumberOfKey(Key(entry)); }
};

constexpr std::int64_t kLowestScaled = -((std::int64_t{1} << 31) - 1);
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// `number` as a whole number of 10^-decimals, when it is one exactly and
// in range.
std::optional<std::int64_t> Scaled(double number, double factor) {
    const double scaled = std::round(number * factor);
    if (!(scaled >= static_cast<double>(kLowestScaled) && scaled <= 0.0) ||
        scaled / factor != number) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(scaled);
}

// A number that is a whole number of hundredths (or of another power of ten)
// from -(2^31 - 1) to 0, as lists of amounts are, in the eight bytes of its
// key: that whole number shifted up from 0, then the number beside it, then
// 1 for -0; so that their order as integers is the order Play wants.
struct ScaledCoding {
    using Entry = std::uint64_t;

    double factor;

    [[nodiscard]] Entry Of(std::uint64_t key, std::uint32_t origin) const {
        const auto shifted =
            static_cast<std::uint64_t>(*Scaled(NumberOfKey(key), factor) - kLowestScaled);
        return (shifted << 33) | (std::uint64_t{origin} << 1) | (key == NumberKey(-0.0) ? 1 : 0);
    }
    static std::uint64_t Value(Entry entry) { return entry >> 33; }
    static std::uint32_t Pick(Entry entry) { return static_cast<std::uint32_t>(entry >> 1); }
    // By value, then by where they were: as integers.
    static bool Before(Entry a, Entry b) { return a < b; }
    static void SetPick(Entry& entry, std::uint32_t pick) {
        entry = (entry & ~(std::uint64_t{0xFFFFFFFF} << 1)) | (std::uint64_t{pick} << 1);
    }
    [[nodiscard]] double Number(Entry entry) const {
        if ((entry & 1) != 0) {
            return -0.0;
        }
        return static_cast<double>(static_cast<std::int64_t>(entry >> 33) + kLowestScaled) / factor;
    }
};

// The coding in eight bytes for the numbers up to zero among `keys`, if
// they have one: the fewest decimals that write each of them exactly.
std::optional<ScaledCoding> ScaledCodingOf(const std::vector<std::uint64_t>& keys) {
    const std::uint64_t zero = NumberKey(0.0);
    std::size_t decimals = 0;
    for (const std::uint64_t key : keys) {
        while (key <= zero && !Scaled(NumberOfKey(key), kPowersOfTen[decimals])) {
            if (++decimals == std::size(kPowersOfTen)) {
                return std::nullopt;
            }
        }
    }
    // A number checked with fewer decimals is checked again with the final
    // ones (the range may no longer hold it).
    const double factor = kPowersOfTen[decimals];
    for (const std::uint64_t key : keys) {
        if (key <= zero && !Scaled(NumberOfKey(key), factor)) {
            return std::nullopt;
        }
    }
    return ScaledCoding{factor};
}

// An entry's number beside it, as Play reads and sets it.
template <typename Coding>
struct PickOf {
    typename Coding::Entry& entry;

    operator std::uint32_t() const { return Coding::Pick(entry); }
    PickOf& operator=(std::uint32_t pick) {
        Coding::SetPick(entry, pick);
        return *this;
    }
};

// Writes the numbers up to zero where selection sort puts them: sorted by
// value, equal ones in list order, then played out.
template <typename Coding>
void PlayAndWrite(std::span<typename Coding::Entry> entries, const Coding& coding,
                  ListOutput& out) {
    using Entry = typename Coding::Entry;
    std::sort(entries.begin(), entries.end(), Coding::Before);
    const auto groupEnd = [&](std::size_t first) {
        std::size_t end = first + 1;
        while (end < entries.size() &&
               Coding::Value(entries[end]) == Coding::Value(entries[first])) {
            ++end;
        }
        return end;
    };
    const auto pick = [&entries](std::size_t r) { return PickOf<Coding>{entries[r]}; };
    const auto origin = selection::OriginFetchingAhead(
        entries.size(), [&entries](std::size_t r) { return Coding::Pick(entries[r]); },
        [&entries](std::size_t r) { return &entries[r]; });
    selection::Play(
        entries.size(), groupEnd, origin, pick, [&](std::size_t first, std::size_t end) {
            std::sort(
                entries.begin() + static_cast<std::ptrdiff_t>(first),
                entries.begin() + static_cast<std::ptrdiff_t>(end),
                [](const Entry& a, const Entry& b) { return Coding::Pick(a) < Coding::Pick(b); });
            for (std::size_t r = first; r < end; ++r) {
                out.AddItem(FormatFixed(coding.Number(entries[r]), 0));
            }
        });
}

// SortNumbers where -0 and 0 both occur, from every item's key in list
// order: they compare equal but are written differently, so where each ends
// up is where selection sort puts them. Only the numbers up to zero are
// played, and then the larger ones follow in order, read again from the
// text, so that only one of the two kinds is held at a time.
void SortNumbersWithSignedZeros(ItemText in, ListOutput& out, std::vector<std::uint64_t> keys,
                                std::size_t upToZero) {
    const std::uint64_t zero = NumberKey(0.0);
    const std::size_t larger = keys.size() - upToZero;
    if (const std::optional<ScaledCoding> scaled = ScaledCodingOf(keys)) {
        // The keys become entries where they are, in list order: each is
        // read before its place is written.
        std::size_t placed = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] <= zero) {
                keys[placed++] = scaled->Of(keys[i], static_cast<std::uint32_t>(i));
            }
        }
        PlayAndWrite(std::span(keys.data(), placed), *scaled, out);
        keys.clear();
    } else {
        // Twelve bytes a number: read again once the keys are gone.
        std::vector<std::uint64_t>().swap(keys);
        std::vector<WideEntry> entries;
        entries.reserve(upToZero);
        items::Scanner scanner(in);
        std::size_t start = 0;
        std::string_view item;
        for (std::uint32_t origin = 0; scanner.Next(start, item); ++origin) {
            const std::uint64_t key = NumberKey(ReadDouble(item));
            if (key <= zero) {
                entries.push_back(WideCoding::Of(key, origin));
            }
        }
        PlayAndWrite(std::span(entries), WideCoding{}, out);
        std::vector<WideEntry>().swap(entries);
        keys.reserve(larger);
    }
    if (larger == 0) {
        return;
    }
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
    std::size_t upToZero = 0;
    while (scanner.Next(start, item)) {
        const std::uint64_t key = NumberKey(ReadDouble(item));
        negativeZero = negativeZero || key == NumberKey(-0.0);
        positiveZero = positiveZero || key == NumberKey(0.0);
        if (key <= NumberKey(0.0)) {
            ++upToZero;
        }
        keys.push_back(key);
    }
    if (negativeZero && positiveZero) {
        SortNumbersWithSignedZeros(in, out, std::move(keys), upToZero);
        return;
    }
    std::sort(keys.begin(), keys.end());
    for (const std::uint64_t key : keys) {
        out.AddItem(FormatFixed(NumberOfKey(key), 0));
    }
}

std::string SortNumbers(std::string_view text) {
    return items::Whole(text, [](ItemText in, ListOutput& out) { WriteSortNumbers(in, out); });
}

}  // namespace parvolo
