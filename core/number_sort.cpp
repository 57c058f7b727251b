// Sorting items by the numbers they read as.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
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

std::string SortNumbers(std::string_view text) {
    return items::Whole(text, [](ItemText in, ListOutput& out) { WriteSortNumbers(in, out); });
}

}  // namespace parvolo
