// Phrase seeds: the list a phrase makes is fixed for ever, on every machine.
// The key streams, the password and mask lists and the shuffled order below
// were worked out with an independent Argon2id, ChaCha20 and sampler, not
// with this code; the numbers are this code's own, frozen.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/list_ops.h"
#include "core/random_source.h"
#include "settings/window_run.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

using test::Items;

// Two phrases one letter apart; the tests below expect different streams and different lists from
// them.
constexpr const char* kStaple = "correct horse battery staple";
constexpr const char* kStaplf = "correct horse battery staplf";

// Draws bytes values of Below(256) and writes each one as lower-case hex, so 32 draws are compared
// with a 64-character string.
std::string StreamStart(PhraseRandom& random, std::size_t bytes) {
    std::string hex;
    for (std::size_t i = 0; i < bytes; ++i) {
        char byte[3];
        // %02x pads each value to two digits; the three-char buffer holds the two digits and the
        // terminator.
        std::snprintf(byte, sizeof byte, "%02x", random.Below(256));
        hex += byte;
    }
    return hex;
}

// Inputs for three items of the given kind with a typed seed. Selected -1 marks the text as typed,
// not picked from the box.
RunInputs WithSeed(int kind, std::string seed) {
    RunInputs in;
    in.kind = kind;
    in.quantityText = "3";
    in.seed = {-1, std::move(seed)};
    return in;
}

TEST(PhraseRandom, KeyStreamsAreKnown) {
    struct Case {
        const char* name;
        const char* phrase;
        const char* first32;
    };
    const Case cases[] = {
        {"the phrase", kStaple, "ceaa98858d1a03869b83bc32b9721e9deed42deba45b086fd0427664d448886b"},
        {"one letter changed", kStaplf,
         "b6c7ec5e505cd72a87b78620f7e4d441c5124f486e7077ca8b3e43a21b006595"},
        {"Cyrillic, as UTF-8", "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
         "0e4fde13ceed4bdc5dfa24b8633815df185aefc178f171d7935de6969a0b74b6"},
    };
    // One PhraseRandom serves every row, so each Start must set it up afresh; the expected streams
    // are those of a first start.
    PhraseRandom random;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        random.Start(c.phrase);
        EXPECT_EQ(StreamStart(random, 32), c.first32);
    }
}

TEST(PhraseRandom, StartingAgainRestartsTheStream) {
    PhraseRandom random;
    random.Start(kStaple);
    const std::string first = StreamStart(random, 20000);  // past the first block
    random.Start(kStaplf);
    (void)random.Below(256);
    random.Start(kStaple);
    // The restarted stream must match byte for byte across all 20000 bytes, not just its start.
    EXPECT_EQ(StreamStart(random, 20000), first);
}

TEST(OnGenerate, PhraseSeedsGiveKnownLists) {
    struct Case {
        const char* name;
        RunInputs in;
        std::vector<std::string> items;
    };
    RunInputs mask = WithSeed(kMask2, kStaple);
    mask.mask = "AAA(-)111";
    RunInputs limits = WithSeed(kNumber, kStaple);
    limits.number.lowerOn = limits.number.upperOn = true;
    limits.number.lowerText = "1";
    limits.number.upperText = "6";
    RunInputs wide = WithSeed(kNumber, kStaple);
    wide.lengthText = "15";
    wide.number.lowerOn = true;
    const Case cases[] = {
        {"password", WithSeed(kPassword, kStaple), {"xpkgiGAglf", "tMsbH5zK4n", "WBayPcYzRg"}},
        {"another phrase",
         WithSeed(kPassword, kStaplf),
         {"sw5WTW0Kgs", "gH73zPvETR", "abcwhQnGYk"}},
        {"mask", mask, {"URP-550", "NPN-717", "LPY-819"}},
        {"numbers between limits", limits, {"5", "4", "4"}},
        {"fifteen digits", wide, {"521860523484858", "198188613745851", "918668433721282"}},
    };
    test::TestSources s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row runs twice with a fresh RunState. Both outputs must match, so the phrase alone
        // fixes the list whatever the sources hold.
        const RunOutcome outcome = OnGenerate(c.in, RunState{}, s.sources);
        EXPECT_EQ(Items(outcome.output), c.items);
        EXPECT_EQ(OnGenerate(c.in, RunState{}, s.sources).output, outcome.output);
    }
}

TEST(ShuffleList, APhraseGivesAKnownUniformOrder) {
    test::TestSources s;
    const std::string text = "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\n";
    // RunSeed::Phrase carries the phrase into ShuffleList. The result must equal ShuffleUniform
    // over a PhraseRandom started from the same phrase, which ties the list operation to that
    // sampler.
    const std::string shuffled = ShuffleList(text, s.sources, RunSeed::Phrase(kStaple));
    EXPECT_EQ(shuffled, "b\r\nf\r\na\r\nh\r\nc\r\nd\r\ne\r\ng\r\n");
    PhraseRandom same;
    same.Start(kStaple);
    EXPECT_EQ(shuffled, ShuffleUniform(text, same));
}

TEST(OnGenerate, APhraseIsNeverTheListOfSeedZero) {
    // Before phrase seeds, a text without digits was read as the seed 0.
    test::TestSources s;
    // "0" typed as the seed; both phrase lists must differ from it and from each other.
    const std::string zero = OnGenerate(WithSeed(kPassword, "0"), RunState{}, s.sources).output;
    const std::string staple =
        OnGenerate(WithSeed(kPassword, kStaple), RunState{}, s.sources).output;
    const std::string staplf =
        OnGenerate(WithSeed(kPassword, kStaplf), RunState{}, s.sources).output;
    EXPECT_NE(staple, zero);
    EXPECT_NE(staplf, zero);
    EXPECT_NE(staple, staplf);
}

TEST(StrengthText, SaysWhatEachSeedMeans) {
    struct Case {
        const char* name;
        RunSeed::Kind seed;
        const char* text;
    };
    const Case cases[] = {
        {"random", RunSeed::Kind::kRandom, "59.5 bits per item (Weak)"},
        {"number", RunSeed::Kind::kNumber,
         "31.0 bits per item (Poor)\nA custom seed makes the list reproducible, so the whole "
         "list has at most 31 bits."},
        {"phrase", RunSeed::Kind::kPhrase,
         "59.5 bits per item (Weak)\nA phrase seed makes the list reproducible: it is only as "
         "strong as the phrase."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Strength strength;
        // 59.54 shows as 59.5. With a number seed the expected text shows 31.0 instead and adds
        // the note; a phrase seed keeps the figure and adds its own note.
        strength.bits = 59.54;
        strength.seed = c.seed;
        EXPECT_EQ(StrengthText(strength), c.text);
    }
}

}  // namespace
}  // namespace parvolo
