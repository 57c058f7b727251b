#include "core/words.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "core/text_list.h"

namespace parvolo {
namespace {

constexpr std::uint32_t kGeneratorValues = 32768;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A zero width no-break space shows as nothing: around a word it is a blank.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
    for (;;) {
        if (!text.empty() && IsBlank(text.front())) {
            text.remove_prefix(1);
        } else if (text.starts_with(kByteOrderMark)) {
            text.remove_prefix(kByteOrderMark.size());
        } else {
            break;
        }
    }
    for (;;) {
        if (!text.empty() && IsBlank(text.back())) {
            text.remove_suffix(1);
        } else if (text.ends_with(kByteOrderMark)) {
            text.remove_suffix(kByteOrderMark.size());
        } else {
            break;
        }
    }
    return text;
}

// The word of a line "11111<blanks>word"; the line itself when it is not in
// that form. The word after the number is one word: a line "1 2 x" is a
// phrase of its own, or else the word "2 x" read back from a list written
// one word a line would lose its "2".
std::string_view WithoutDiceNumber(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
        ++digits;
    }
    if (digits == 0 || digits == line.size() || !IsBlank(line[digits])) {
        return line;
    }
    const std::string_view word = Trim(line.substr(digits));
    return word.empty() || word.find_first_of(" \t") != std::string_view::npos ? line : word;
}

// Letter case in the code page, Windows-1252: A-Z, the accented letters
// from 0xC0 (but the signs 0xD7 and 0xF7, and ß, which has no capital
// there), and Š, Œ, Ž and Ÿ, which stand apart.
constexpr std::pair<unsigned char, unsigned char> kCasePairsApart[] = {
    {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8E, 0x9E}, {0x9F, 0xFF}};

char Lower(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
        return static_cast<char>(byte + 0x20);
    }
    for (const auto& [upper, lower] : kCasePairsApart) {
        if (byte == upper) {
            return static_cast<char>(lower);
        }
    }
    return c;
}

char Upper(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)) {
        return static_cast<char>(byte - 0x20);
    }
    for (const auto& [upper, lower] : kCasePairsApart) {
        if (byte == lower) {
            return static_cast<char>(upper);
        }
    }
    return c;
}

std::string InCase(std::string_view word, WordCase wordCase) {
    std::string written(word);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const bool upper = wordCase == WordCase::kUpper || (wordCase == WordCase::kTitle && i == 0);
        written[i] = upper ? Upper(written[i]) : Lower(written[i]);
    }
    return written;
}

template <typename Words>
std::vector<std::string> DistinctInCase(const Words& source, WordCase wordCase) {
    std::vector<std::string> words;
    words.reserve(source.size());
    std::unordered_set<std::string> seen;
    seen.reserve(source.size());
    for (const auto& word : source) {
        std::string written = InCase(word, wordCase);
        if (seen.insert(written).second) {
            words.push_back(std::move(written));
        }
    }
    return words;
}

}  // namespace

std::vector<std::string> ParseWordList(std::string_view text) {
    std::vector<std::string> words;
    std::unordered_set<std::string_view> seen;
    std::size_t start = 0;
    while (start < text.size()) {
        // A carriage return alone ends a line too: inside a word it would
        // end an item early.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view word = WithoutDiceNumber(Trim(text.substr(start, end - start)));
        if (!word.empty() && seen.insert(word).second) {
            words.emplace_back(word);
        }
        start = end + 1;
    }
    return words;
}

PreparedWords PrepareWords(const WordsRecipe& recipe) {
    PreparedWords prepared;
    if (recipe.listFailure) {
        prepared.refusal = *recipe.listFailure;
        return prepared;
    }
    if (recipe.count < kMinWords || recipe.count > kMaxWords) {
        prepared.refusal = std::string(kWordsRange);
        return prepared;
    }
    if (recipe.separator.find_first_of("\r\n") != std::string::npos) {
        prepared.refusal = "The separator cannot hold a line break";
        return prepared;
    }
    prepared.words = recipe.list ? DistinctInCase(*recipe.list, recipe.wordCase)
                                 : DistinctInCase(BuiltInWords(), recipe.wordCase);
    if (prepared.words.size() < 2) {
        prepared.words.clear();
        prepared.refusal = std::string(kTooFewWords);
    }
    return prepared;
}

std::uint32_t DrawWordIndex(RandomSource& random, std::uint32_t n) {
    if (n <= kGeneratorValues) {
        return random.Below(n);
    }
    const std::uint32_t parts = (n - 1) / kGeneratorValues + 1;
    for (;;) {
        const std::uint32_t index =
            random.Below(parts) * kGeneratorValues + random.Below(kGeneratorValues);
        if (index < n) {
            return index;
        }
    }
}

std::string GenerateWords(const std::vector<std::string>& words, int count,
                          std::string_view separator, int quantity, RandomSource& random) {
    const auto size = static_cast<std::uint32_t>(words.size());
    std::string text;
    for (int i = 0; i < quantity; ++i) {
        for (int w = 0; w < count; ++w) {
            if (w > 0) {
                text += separator;
            }
            text += words[DrawWordIndex(random, size)];
        }
        text += kItemEnd;
    }
    return text;
}

std::variant<WordsKind::Prepared, Refusal> WordsKind::Prepare(const Recipe& recipe) {
    PreparedWords words = PrepareWords(recipe);
    if (words.refusal) {
        return Refusal{*words.refusal, std::nullopt};
    }
    return Prepared{std::move(words.words), recipe.count, recipe.separator};
}

std::string WordsKind::Draw(const Prepared& prepared, int quantity, const RunSeed& seed,
                            RandomSources& sources) {
    return GenerateWords(prepared.words, prepared.count, prepared.separator, quantity,
                         sources.For(seed));
}

double WordsKind::Bits(const Prepared& prepared) {
    return static_cast<double>(prepared.count) *
           std::log2(static_cast<double>(prepared.words.size()));
}

double WordsKind::Distinct(const Prepared& prepared) {
    // Without a separator two draws can make one text, so this is at most.
    return std::pow(static_cast<double>(prepared.words.size()), prepared.count);
}

}  // namespace parvolo
