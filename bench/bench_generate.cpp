#include <benchmark/benchmark.h>

#include <string>

#include "core/character_classes.h"
#include "settings/window_run.h"

namespace parvolo {
namespace {

// A whole press of Generate at the window's largest list: 999 items of 99
// characters (30 for Mask1, whose positions stop there).
RunInputs LargestRun(int kind) {
    RunInputs in;
    in.kind = kind;
    in.lengthText = kind == kMask1 ? "30" : "99";
    in.quantityText = "999";
    in.mask = std::string(99, 'L');
    return in;
}

enum class Seed { kSystem, kCustom, kPhrase };

void Generate(benchmark::State& state, RunInputs in, Seed seed) {
    if (seed == Seed::kCustom) {
        in.seed = {-1, "1055"};
    } else if (seed == Seed::kPhrase) {
        // The phrase is stretched once; every later run reuses its key.
        in.seed = {-1, "correct horse battery staple"};
    }
    Lcg lcg;
    SystemRandom system;
    RandomSources sources{lcg, system};
    for (auto _ : state) {
        RunOutcome outcome = OnGenerate(in, RunState{}, sources);
        benchmark::DoNotOptimize(outcome.output.data());
    }
}

RunInputs WithNumberPage(bool lower, bool upper, bool intRand) {
    RunInputs in = LargestRun(kNumber);
    in.number.lowerOn = lower;
    in.number.upperOn = upper;
    in.number.intRand = intRand;
    in.number.lowerText = "-1000000";
    in.number.upperText = "1000000";
    return in;
}

// From the lower limit up to 10^99 - 1: numbers of eleven base 10^9 digits.
RunInputs WideLimitedNumbers() {
    RunInputs in = WithNumberPage(true, false, false);
    in.number.lowerText = "0";
    return in;
}

// The first run with a new phrase: stretching the phrase is nearly all of it.
void StretchPhrase(benchmark::State& state) {
    PhraseRandom random;
    int n = 0;
    for (auto _ : state) {
        random.Start("phrase " + std::to_string(n++));
        benchmark::DoNotOptimize(random.Below(256));
    }
}

// Every class at least once: four classes in the shortest items that can
// hold them, where the most whole items are drawn again.
RunInputs EveryClassRun(const char* length) {
    RunInputs in = LargestRun(kPassword);
    in.password.line = std::string(kCapitals) + std::string(kSmallLetters) + std::string(kDigits) +
                       std::string(kSpecials);
    in.password.everyClass = kCapitalsBit | kSmallLettersBit | kDigitsBit | kSpecialsBit;
    in.lengthText = length;
    return in;
}

RunInputs ExcludingRun() {
    RunInputs in = LargestRun(kPassword);
    in.password.rules = {"aeiouAEIOU", true};
    return in;
}

// 999 passphrases of 20 words of the built-in list.
RunInputs WordsRun() {
    RunInputs in = LargestRun(kWords);
    in.words.count = kMaxWords;
    return in;
}

}  // namespace

BENCHMARK(StretchPhrase)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Generate, PasswordSystem, LargestRun(kPassword), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, PasswordCustomSeed, LargestRun(kPassword), Seed::kCustom);
BENCHMARK_CAPTURE(Generate, PasswordPhraseSeed, LargestRun(kPassword), Seed::kPhrase);
BENCHMARK_CAPTURE(Generate, NumericStringSystem, LargestRun(kNumber), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, LimitedNumbersSystem, WithNumberPage(true, true, false), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, LimitedNumbersCustomSeed, WithNumberPage(true, true, false),
                  Seed::kCustom);
BENCHMARK_CAPTURE(Generate, WideLimitedNumbersSystem, WideLimitedNumbers(), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, IntRandSystem, WithNumberPage(false, false, true), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, Mask1System, LargestRun(kMask1), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, Mask2System, LargestRun(kMask2), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, Mask2CustomSeed, LargestRun(kMask2), Seed::kCustom);
BENCHMARK_CAPTURE(Generate, ExcludingSystem, ExcludingRun(), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, EveryClassLength4System, EveryClassRun("4"), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, EveryClassLength99System, EveryClassRun("99"), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, EveryClassLength4CustomSeed, EveryClassRun("4"), Seed::kCustom);
BENCHMARK_CAPTURE(Generate, WordsSystem, WordsRun(), Seed::kSystem);
BENCHMARK_CAPTURE(Generate, WordsCustomSeed, WordsRun(), Seed::kCustom);

}  // namespace parvolo
