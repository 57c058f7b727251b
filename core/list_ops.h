#pragma once

// The operations on a list: text whose items each end in CR LF (the main
// window's list, or parvolo-cli's input), turned into another such list.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/item_text.h"
#include "core/kinds.h"
#include "core/random_source.h"

namespace parvolo {

// Sort patterns are the 24 orders of the four character classes, in four
// groups of six by the class they start with. A pattern's command number is
// 10 plus its index.
inline constexpr int kPatternCount = 24;
inline constexpr int kPatternGroupSize = 6;
inline constexpr int kFirstPatternCommand = 10;
inline constexpr int kDefaultPatternCommand = 13;  // "%Aa1"

inline constexpr std::array<std::string_view, kPatternCount> kPatternLabels{
    "%1Aa", "%1aA", "%A1a", "%Aa1", "%a1A", "%aA1", "1%Aa", "1%aA", "1A%a", "1Aa%", "1a%A", "1aA%",
    "A%1a", "A%a1", "A1%a", "A1a%", "Aa%1", "Aa1%", "a%1A", "a%A1", "a1%A", "a1A%", "aA%1", "aA1%"};

[[nodiscard]] constexpr bool IsPatternCommand(int command) {
    return command >= kFirstPatternCommand && command < kFirstPatternCommand + kPatternCount;
}
[[nodiscard]] constexpr int PatternCommand(int index) {
    return kFirstPatternCommand + index;
}
[[nodiscard]] constexpr int PatternIndexOfCommand(int command) {
    return command - kFirstPatternCommand;
}
// The group of a pattern command: 0 for "%...", 1 "1...", 2 "A...", 3 "a...".
[[nodiscard]] constexpr int PatternGroup(int command) {
    return PatternIndexOfCommand(command) / kPatternGroupSize;
}
[[nodiscard]] constexpr std::string_view PatternLabel(int command) {
    return kPatternLabels[static_cast<std::size_t>(PatternIndexOfCommand(command))];
}

// The index of a pattern label, if it is one.
[[nodiscard]] std::optional<int> PatternIndex(std::string_view label);

// Every operation comes twice: on a window's list as one text, returning the
// new list, and on any list of items (lines, say), writing the new one to a
// ListOutput item by item with its terminator (Write...). Both give the same items.

// The list with every repeated item removed: the first occurrence of each
// item stays at its place. An unterminated last line is dropped.
[[nodiscard]] std::string ExcludeDuplicates(std::string_view text);
void WriteExcludeDuplicates(ItemText in, ListOutput& out);

// The list ordered by repeated selection of the smallest remaining item (the
// first one among equals), swapped into place. Items that compare equal end
// up exactly where that procedure puts them.
[[nodiscard]] std::string SortByPattern(std::string_view text, int index);
void WriteSortByPattern(ItemText in, int index, ListOutput& out);
[[nodiscard]] std::string SortDecimalText(std::string_view text);
void WriteSortDecimalText(ItemText in, ListOutput& out);
// Items read as numbers, ordered by value and written as whole numbers.
[[nodiscard]] std::string SortNumbers(std::string_view text);
void WriteSortNumbers(ItemText in, ListOutput& out);

// What a list came from, which decides how Sort orders it.
struct SortBasis {
    // The kind of the run that made the list; -1 before any run.
    int kind = -1;
    // The length of that run.
    int length = 10;
    // The Number page's "0." switch.
    bool zeroPoint = false;
    int patternCommand = kDefaultPatternCommand;
};

// Sort's order for a list: a Number list by value, as decimal text when its
// items may be longer than a double holds exactly (length 17 or more) or are
// fractions; any other list by the sort pattern.
[[nodiscard]] std::string SortList(std::string_view text, const SortBasis& basis);

[[nodiscard]] std::string ReverseList(std::string_view text);
void WriteReverseList(ItemText in, ListOutput& out);

// n times: the first item moves to position (draw below n). This is the
// order a custom seed gives, kept for ever; it is far from uniform (the last
// items mostly stay near the end).
[[nodiscard]] std::string ShuffleList(std::string_view text, RandomSource& random);
void WriteShuffleList(ItemText in, RandomSource& random, ListOutput& out);

// Fisher-Yates: every order is equally likely when `random` draws uniformly.
[[nodiscard]] std::string ShuffleUniform(std::string_view text, RandomSource& random);
void WriteShuffleUniform(ItemText in, RandomSource& random, ListOutput& out);

// Shuffle as the window and parvolo-cli do it: with a number seed the
// seeded generator's reproducible order, otherwise a uniform order from the
// system source or the phrase's stream.
[[nodiscard]] std::string ShuffleList(std::string_view text, RandomSources& sources,
                                      const RunSeed& seed);
void WriteShuffleList(ItemText in, RandomSources& sources, const RunSeed& seed, ListOutput& out);

// Puts "0." (or "-0." for a negative item) in front of every item that lacks
// it, or takes it away again.
[[nodiscard]] std::string SetZeroPoint(std::string_view text, bool on);
void WriteSetZeroPoint(ItemText in, bool on, ListOutput& out);

}  // namespace parvolo
