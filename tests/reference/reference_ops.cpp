/*
 * Gives plain reference versions of list operations on items that each end in "\r\n": removing
 * duplicates, sorting by pattern, by decimal text or by number value, reversing and shuffling.
 * Each one splits the text into items, works on a vector and joins the result with "\r\n" after
 * every item, so trailing text without "\r\n" is dropped. The sorts are selection sorts driven by
 * PatternGreater, DecimalGreater or by values read with ReadDouble.
 */
#include "tests/reference/reference_ops.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/number_text.h"
#include "core/ordering.h"

namespace parvolo::reference {
namespace {

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> items;
    std::string item;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the pair ends an item, and a lone \r or \n stays inside it, e.g. "a\rb\r\nc" gives
        // the one item "a\rb" and drops "c".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            items.push_back(item);
            item.clear();
            ++i;
        } else {
            item.push_back(text[i]);
        }
    }
    // Whatever is left in `item` had no "\r\n" after it: not an item.
    return items;
}

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += item;
        text += "\r\n";
    }
    return text;
}

// Selection sort of `items`, where greater(a, b) tells whether a is greater than b.
template <typename Greater>
std::string SelectionSort(std::string_view text, Greater greater) {
    std::vector<std::string> items = Split(text);
    const std::size_t n = items.size();
    if (n == 0) {
        return "";
    }
    // Each position takes the least remaining item and swaps it in. `best` changes only when
    // greater() says it is larger, so among equal least items the earliest is picked.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::string best = items[i];
        std::size_t at = i;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (greater(best, items[j])) {
                best = items[j];
                at = j;
            }
        }
        items[at] = items[i];
        items[i] = best;
    }
    return Join(items);
}

}  // namespace

std::string ExcludeDuplicates(std::string_view text) {
    std::vector<std::string> items = Split(text);
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::size_t j = i + 1;
        // `j` advances only when nothing was erased, because erasing moves the next item into
        // place `j`; the first copy of each item stays, in order.
        while (j < items.size()) {
            if (items[j] == items[i]) {
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
    return Join(items);
}

std::string SortByPattern(std::string_view text, int index) {
    const PatternRanks ranks = MakePatternRanks(index);
    return SelectionSort(text, [&ranks](const std::string& a, const std::string& b) {
        return PatternGreater(a, b, ranks);
    });
}

std::string SortDecimalText(std::string_view text) {
    return SelectionSort(
        text, [](const std::string& a, const std::string& b) { return DecimalGreater(a, b); });
}

// Items are read as doubles and written back with FormatFixed(value, 0), so the output is the
// sorted values with zero decimals, not the original text.
std::string SortNumbers(std::string_view text) {
    const std::vector<std::string> items = Split(text);
    std::vector<double> values;
    for (const std::string& item : items) {
        values.push_back(ReadDouble(item));
    }
    const std::size_t n = values.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double best = values[i];
        std::size_t at = i;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (best > values[j]) {
                best = values[j];
                at = j;
            }
        }
        values[at] = values[i];
        values[i] = best;
    }
    std::string sorted;
    for (const double value : values) {
        sorted += FormatFixed(value, 0);
        sorted += "\r\n";
    }
    return sorted;
}

std::string ReverseList(std::string_view text) {
    const std::vector<std::string> items = Split(text);
    std::vector<std::string> reversed;
    for (std::size_t i = items.size(); i > 0; --i) {
        reversed.push_back(items[i - 1]);
    }
    return Join(reversed);
}

std::string ShuffleList(std::string_view text, RandomSource& random) {
    std::vector<std::string> items = Split(text);
    const std::size_t n = items.size();
    // Each of the n rounds draws Below(n) once and inserts the front item at position 1 to n
    // before erasing the front. For [a, b, c], a draw of 2 gives [a, b, c, a] and then [b, c, a],
    // while a draw of 0 leaves the order unchanged. With no items the loop never reads items[0].
    for (std::size_t round = 0; round < n; ++round) {
        const std::string first = items[0];
        const std::size_t position = random.Below(static_cast<std::uint32_t>(n)) + 1;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(position), first);
        items.erase(items.begin());
    }
    return Join(items);
}

}  // namespace parvolo::reference
