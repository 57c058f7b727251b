#pragma once

// Passphrases: items of whole words drawn from a word list.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/random_source.h"
#include "core/refusal.h"

namespace parvolo {

inline constexpr int kMinWords = 1;
inline constexpr int kMaxWords = 20;
inline constexpr int kDefaultWords = 6;
inline constexpr std::string_view kWordsRange = "Number of words must be 1...20";
inline constexpr std::string_view kTooFewWords = "The word list needs at least two different words";

// How the words of an item are written; the stored value of each is its
// number. Every letter of the code page that has the other case changes
// (A to Z, the accented letters, Š, Œ, Ž and Ÿ); ß has no capital there.
enum class WordCase { kLower = 0, kUpper = 1, kTitle = 2 };

// The built-in list: the EFF large word list (Electronic Frontier
// Foundation, CC BY 3.0 US), 7776 different words in small letters.
[[nodiscard]] std::span<const std::string_view> BuiltInWords();

// The words of a word list file: one a line (lines end in LF, CR LF or CR),
// blanks (and byte order marks) trimmed at both ends, empty lines skipped
// and every later copy of a word dropped. A line in the dice form of such
// lists ("11111<tab>abacus": a number, blanks, one word) gives the word after
// the number, so a published list can be used as it comes.
[[nodiscard]] std::vector<std::string> ParseWordList(std::string_view text);

struct WordsKind;

// One run of passphrases.
struct WordsRecipe {
    using Kind = WordsKind;

    int count = kDefaultWords;
    std::string separator = "-";
    WordCase wordCase = WordCase::kLower;
    // The words of the user's list file; none for the built-in list.
    std::shared_ptr<const std::vector<std::string>> list;
    // Why the user's list file gives no words: a run shows it instead of a list.
    std::optional<std::string> listFailure;
};

// The words a run draws from, each written in the recipe's case; a word that
// the case makes a copy of an earlier one is dropped, so that every item
// text is as likely as any other. Or the message of a run that cannot go
// ahead.
struct PreparedWords {
    std::vector<std::string> words;
    std::optional<std::string> refusal;
};
[[nodiscard]] PreparedWords PrepareWords(const WordsRecipe& recipe);

// An index below `n` from `random`. The seeded generator's draws stop at
// 32767, so a longer list is drawn in two parts, the index rejected when it
// falls beyond the list: every word stays reachable, and with the system
// source equally likely.
[[nodiscard]] std::uint32_t DrawWordIndex(RandomSource& random, std::uint32_t n);

// `quantity` items of `count` words from `words` joined by `separator`.
[[nodiscard]] std::string GenerateWords(const std::vector<std::string>& words, int count,
                                        std::string_view separator, int quantity,
                                        RandomSource& random);

// How a Words recipe is checked, drawn and counted.
struct WordsKind {
    using Recipe = WordsRecipe;
    struct Prepared {
        using Kind = WordsKind;
        std::vector<std::string> words;
        int count = kDefaultWords;
        std::string separator;
    };

    [[nodiscard]] static std::variant<Prepared, Refusal> Prepare(const Recipe& recipe);
    [[nodiscard]] static std::string Draw(const Prepared& prepared, int quantity,
                                          const RunSeed& seed, RandomSources& sources);
    // Every word as likely as any other: log2 of the list's size per word.
    [[nodiscard]] static double Bits(const Prepared& prepared);
    // How many different items there are to draw (beyond 2^53 the nearest
    // double): what exactly N different items need.
    [[nodiscard]] static double Distinct(const Prepared& prepared);
};

}  // namespace parvolo
