// Every list operation on a million items, and each fast operation next to its
// literal form from the tests at 20,000 items. The literal ones are quadratic
// and take seconds there.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "core/character_classes.h"
#include "core/list_ops.h"
#include "core/numbers.h"
#include "core/ordering.h"
#include "core/random_source.h"
#include "tests/reference/reference_ops.h"

namespace {

using parvolo::kDefaultPatternCommand;
using parvolo::kFirstPatternCommand;
namespace reference = parvolo::reference;

constexpr std::int64_t kMillion = 1'000'000;
constexpr std::int64_t kSideBySide = 20'000;
constexpr int kPattern = kDefaultPatternCommand - kFirstPatternCommand;

// Words and numbers as below; the words with every tenth one also written
// with a blank and with a tab in its fifth place (pairs that rank equal but
// differ), the numbers with -0 and 0 among every thousand.
enum class Items { kWords, kNumbers, kWordsWithTies, kNumbersWithZeros };

// `count` random items of 10 characters: words from all four character
// classes, or signed numbers with two decimals ("-1234567.89" without the
// sign). Made once per size and kind, always the same.
const std::string& List(Items kind, std::size_t count) {
    static std::map<std::pair<Items, std::size_t>, std::string> made;
    std::string& text = made[{kind, count}];
    if (!text.empty() || count == 0) {
        return text;
    }
    const std::string symbols = std::string(parvolo::kCapitals) +
                                std::string(parvolo::kSmallLetters) +
                                std::string(parvolo::kDigits) + std::string(parvolo::kSpecials);
    const bool words = kind == Items::kWords || kind == Items::kWordsWithTies;
    std::mt19937_64 rng(count * 2 + (words ? 0 : 1));
    text.reserve(count * 15);
    for (std::size_t i = 0; i < count; ++i) {
        if (kind == Items::kNumbersWithZeros && i % 500 == 0) {
            text += i % 1000 == 0 ? "-0\r\n" : "0\r\n";
        }
        if (words) {
            std::string word;
            for (int c = 0; c < 10; ++c) {
                word += symbols[rng() % symbols.size()];
            }
            if (kind == Items::kWordsWithTies && i % 10 == 0) {
                text += word.substr(0, 4) + " " + word.substr(5) + "\r\n";
                text += word.substr(0, 4) + "\t" + word.substr(5) + "\r\n";
            }
            text += word;
        } else {
            if (rng() % 2 == 0) {
                text += '-';
            }
            const std::string digits = std::to_string(rng() % 1'000'000'000);
            text += std::string(9 - digits.size(), '0') + digits;
            text.insert(text.size() - 2, 1, '.');
        }
        text += "\r\n";
    }
    return text;
}

using ListOp = std::string (*)(std::string_view);

void Run(benchmark::State& state, ListOp op, Items kind) {
    const std::string& text = List(kind, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string result = op(text);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::string FastPattern(std::string_view text) {
    return parvolo::SortByPattern(text, kPattern);
}
std::string LiteralPattern(std::string_view text) {
    return reference::SortByPattern(text, kPattern);
}

// A freshly seeded generator draws the same positions every time, and its
// draws never reach past 32767. Without a seed the list is shuffled
// uniformly from the system source.
std::string FastShuffleSeeded(std::string_view text) {
    parvolo::Lcg lcg;
    lcg.Seed(1);
    return parvolo::ShuffleList(text, lcg);
}
std::string LiteralShuffleSeeded(std::string_view text) {
    parvolo::Lcg lcg;
    lcg.Seed(1);
    return reference::ShuffleList(text, lcg);
}
std::string FastShuffleSystem(std::string_view text) {
    parvolo::SystemRandom random;
    return parvolo::ShuffleUniform(text, random);
}

std::string ZeroPointOn(std::string_view text) {
    return parvolo::SetZeroPoint(text, true);
}

}  // namespace

// A million items.
BENCHMARK_CAPTURE(Run, ExcludeDuplicates, parvolo::ExcludeDuplicates, Items::kWords)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortByPattern, FastPattern, Items::kWords)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortByPattern_ties, FastPattern, Items::kWordsWithTies)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortDecimalText, parvolo::SortDecimalText, Items::kNumbers)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortNumbers_zeros, parvolo::SortNumbers, Items::kNumbersWithZeros)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortNumbers, parvolo::SortNumbers, Items::kNumbers)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, ReverseList, parvolo::ReverseList, Items::kWords)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, ShuffleList_seeded, FastShuffleSeeded, Items::kWords)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, ShuffleUniform_system, FastShuffleSystem, Items::kWords)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SetZeroPoint, ZeroPointOn, Items::kNumbers)
    ->Arg(kMillion)
    ->Unit(benchmark::kMillisecond);

// Fast and literal side by side.
BENCHMARK_CAPTURE(Run, ExcludeDuplicates, parvolo::ExcludeDuplicates, Items::kWords)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, ExcludeDuplicates_literal, reference::ExcludeDuplicates, Items::kWords)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortByPattern, FastPattern, Items::kWords)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortByPattern_literal, LiteralPattern, Items::kWords)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortDecimalText, parvolo::SortDecimalText, Items::kNumbers)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortDecimalText_literal, reference::SortDecimalText, Items::kNumbers)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortNumbers, parvolo::SortNumbers, Items::kNumbers)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, SortNumbers_literal, reference::SortNumbers, Items::kNumbers)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, ReverseList, parvolo::ReverseList, Items::kWords)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, ReverseList_literal, reference::ReverseList, Items::kWords)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, ShuffleList_seeded, FastShuffleSeeded, Items::kWords)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Run, ShuffleList_seeded_literal, LiteralShuffleSeeded, Items::kWords)
    ->Arg(kSideBySide)
    ->Unit(benchmark::kMillisecond);
