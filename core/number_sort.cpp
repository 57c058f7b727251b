// Sorting items by the numbers they read as.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>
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

// The numbers up to zero as SortNumbersWithSignedZeros holds them: a
// value that orders them, with -0 equal to 0, the number to write, and one
// number beside: where the item was in the list until Play keeps its own
// number there.

// Any number: its key, in twelve bytes.
struct WideEntry {
    std::uint32_t high;
    std::uint32_t low;
    std::uint32_t originThenPick;

    [[nodiscard]] std::uint64_t Key() const { return (std::uint64_t{high} << 32) | low; }
    [[nodiscard]] std::uint64_t Value() const {
        return Key() == NumberKey(-0.0) ? NumberKey(0.0) : Key();
    }
};

struct WideCoding {
    [[nodiscard]] std::optional<WideEntry> Of(double number, std::uint32_t origin) const {
        const std::uint64_t key = NumberKey(number);
        return WideEntry{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key),
                         origin};
    }
    [[nodiscard]] double Number(const WideEntry& entry) const { return NumberOfKey(entry.Key()); }
};

// A number that is a whole number of hundredths (or of another power of ten)
// from -(2^31 - 1) to 0, as lists of amounts are, in eight bytes: that whole
// number shifted up from 0, doubled, and 1 more for -0.
struct ScaledEntry {
    std::uint32_t code;
    std::uint32_t originThenPick;

    [[nodiscard]] std::uint32_t Value() const { return code >> 1; }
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

struct ScaledCoding {
    double factor;

    [[nodiscard]] std::optional<ScaledEntry> Of(double number, std::uint32_t origin) const {
        const std::optional<std::int64_t> scaled = Scaled(number, factor);
        if (!scaled) {
            return std::nullopt;
        }
        const auto shifted = static_cast<std::uint32_t>(*scaled - kLowestScaled);
        const bool negativeZero = number == 0.0 && std::signbit(number);
        return ScaledEntry{(shifted << 1) | (negativeZero ? 1u : 0u), origin};
    }
    [[nodiscard]] double Number(const ScaledEntry& entry) const {
        if ((entry.code & 1) != 0) {
            return -0.0;
        }
        return static_cast<double>(std::int64_t{entry.code >> 1} + kLowestScaled) / factor;
    }
};

// How many numbers are up to zero, and the coding in eight bytes for them
// if they have one: the fewest decimals that write each of them exactly.
struct UpToZero {
    std::size_t count = 0;
    std::optional<ScaledCoding> scaled;
};

UpToZero NumbersUpToZero(ItemText in) {
    const std::uint64_t zero = NumberKey(0.0);
    UpToZero upToZero;
    std::size_t decimals = 0;
    bool scaled = true;
    items::Scanner scanner(in);
    std::size_t start = 0;
    std::string_view item;
    while (scanner.Next(start, item)) {
        const double number = ReadDouble(item);
        if (NumberKey(number) > zero) {
            continue;
        }
        ++upToZero.count;
        while (scaled && !Scaled(number, kPowersOfTen[decimals])) {
            scaled = ++decimals < std::size(kPowersOfTen);
        }
    }
    if (scaled) {
        upToZero.scaled = ScaledCoding{kPowersOfTen[decimals]};
    }
    return upToZero;
}

// SortNumbers where -0 and 0 both occur: they compare equal but are written
// differently, so where each ends up is where selection sort puts them. Only
// the numbers up to zero are played, and then the larger ones follow in
// order; each kind is read from the text in its turn, so that only one of
// them is held at a time.
// Nothing is written when `coding` cannot hold one of the numbers.
template <typename Coding>
bool SortNumbersWithSignedZeros(ItemText in, ListOutput& out, std::size_t count,
                                const Coding& coding) {
    using Entry = std::remove_reference_t<decltype(*coding.Of(0.0, 0))>;
    const std::uint64_t zero = NumberKey(0.0);
    std::size_t larger = 0;
    {
        std::vector<Entry> upToZero;
        upToZero.reserve(count);
        items::Scanner scanner(in);
        std::size_t start = 0;
        std::string_view item;
        for (std::uint32_t origin = 0; scanner.Next(start, item); ++origin) {
            const double number = ReadDouble(item);
            if (NumberKey(number) > zero) {
                ++larger;
            } else if (const std::optional<Entry> entry = coding.Of(number, origin)) {
                upToZero.push_back(*entry);
            } else {
                return false;
            }
        }
        std::sort(upToZero.begin(), upToZero.end(), [](const Entry& a, const Entry& b) {
            return a.Value() != b.Value() ? a.Value() < b.Value()
                                          : a.originThenPick < b.originThenPick;
        });
        const auto groupEnd = [&](std::size_t first) {
            std::size_t end = first + 1;
            while (end < upToZero.size() && upToZero[end].Value() == upToZero[first].Value()) {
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
                                      [](const Entry& a, const Entry& b) {
                                          return a.originThenPick < b.originThenPick;
                                      });
                            for (std::size_t r = first; r < end; ++r) {
                                out.AddItem(FormatFixed(coding.Number(upToZero[r]), 0));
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
    return true;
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
    while (scanner.Next(start, item)) {
        const std::uint64_t key = NumberKey(ReadDouble(item));
        negativeZero = negativeZero || key == NumberKey(-0.0);
        positiveZero = positiveZero || key == NumberKey(0.0);
        keys.push_back(key);
    }
    if (negativeZero && positiveZero) {
        std::vector<std::uint64_t>().swap(keys);
        // Eight bytes a number where they are whole numbers of some power of
        // ten, as they nearly always are; else twelve. A coding that meets
        // a number it cannot hold writes nothing.
        const UpToZero upToZero = NumbersUpToZero(in);
        if (!upToZero.scaled ||
            !SortNumbersWithSignedZeros(in, out, upToZero.count, *upToZero.scaled)) {
            static_cast<void>(SortNumbersWithSignedZeros(in, out, upToZero.count, WideCoding{}));
        }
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
