/*
 * Tests the Generate action of the settings window. OnGenerate takes the RunInputs read from the
 * window's boxes, the RunState kept from the last run and a set of random sources, and returns a
 * RunOutcome holding the output text, messages, box updates, a failure flag and the next state.
 * Seeded builds inputs with a typed seed, so draws come from the test sources' seeded generator
 * and expected outputs can be written down. Inputs without a typed seed draw from the system
 * source instead. The cases cover seed parsing by SeedOf, the length and quantity ranges, each
 * generation kind, failures, and the order in which accumulation, zero point and duplicate
 * exclusion apply.
 */
#include "settings/window_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text_list.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

using test::Items;
using Sources = test::TestSources;

// A selected index of -1 means the seed was typed rather than picked from the list, so SeedOf
// reads the digits as a custom number seed.
RunInputs Seeded(int kind, std::int32_t seed) {
    RunInputs in;
    in.kind = kind;
    in.seed = {-1, std::to_string(seed)};
    return in;
}

TEST(SeedOf, ReadsTheSeedBox) {
    // A default RunSeed is the random seed that most cases below expect.
    const RunSeed random;
    struct Case {
        const char* name;
        int selected;
        const char* text;
        RunSeed expected;
    };
    // Entry 0 is random whatever its text. Typed text is also random when it is blank or when,
    // trimmed and in any case, it is "random" or the entry's own text. Optional blanks, a sign and
    // digits give a Number that is clamped to the int32 range, so eleven nines become 2147483647.
    // Anything else, even "randomly" or a lone sign, is kept verbatim as a phrase, blanks
    // included.
    const Case cases[] = {
        {"entry Random seed", 0, "Random seed", random},
        {"entry 0 whatever its text", 0, "1055", random},
        {"typed random", -1, "random", random},
        {"random in any case, with blanks", -1, " RaNdOm\t", random},
        {"the entry's text typed", -1, "random SEED", random},
        {"empty", -1, "", random},
        {"blank", -1, "  \t ", random},
        {"custom entry", 2, "1055", RunSeed::Number(1055)},
        {"spaces, sign, digits, letters", -1, "  -12ab", RunSeed::Number(-12)},
        {"eleven nines", -1, "99999999999", RunSeed::Number(2147483647)},
        {"far below", -1, "-99999999999", RunSeed::Number(-2147483647 - 1)},
        {"plus sign", -1, "+7", RunSeed::Number(7)},
        {"zero", -1, "0", RunSeed::Number(0)},
        {"words", -1, "my secret", RunSeed::Phrase("my secret")},
        {"digits after letters", -1, "abc123", RunSeed::Phrase("abc123")},
        {"a sign alone", -1, "-", RunSeed::Phrase("-")},
        {"blanks kept", -1, " hello ", RunSeed::Phrase(" hello ")},
        {"random with more", -1, "randomly", RunSeed::Phrase("randomly")},
        {"not Latin", -1, "\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
         RunSeed::Phrase("\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SeedBox pairs the selected index with the box text, just as the window reports them.
        EXPECT_EQ(SeedOf(SeedBox{c.selected, c.text}), c.expected);
    }
}

TEST(OnGenerate, PasswordsFromACustomSeedAreReproducible) {
    Sources s;
    RunInputs in = Seeded(kPassword, 1055);
    in.quantityText = "3";
    // RunState{} stands for a first run, with the state's default length and quantity.
    const RunOutcome first = OnGenerate(in, RunState{}, s.sources);
    const std::vector<std::string> items = Items(first.output);
    ASSERT_EQ(items.size(), 3u);
    // With the default length each item is ten characters plus the CR LF that ends it, so three
    // items make 3 × 12 = 36 bytes.
    EXPECT_EQ(first.output.size(), 3u * 12u);
    // Seed 1055 starts with the same three characters in the mask2 and system-source tests below,
    // which shows the kinds share one draw sequence.
    EXPECT_EQ(items[0].substr(0, 3), "LMz");
    EXPECT_TRUE(first.messages.empty());
    EXPECT_FALSE(first.failure);
    EXPECT_EQ(first.state.lastKind, kPassword);

    // A second run from a fresh state with the same seed must give byte-for-byte the same output.
    EXPECT_EQ(OnGenerate(in, RunState{}, s.sources).output, first.output);

    in.addToPrevious = true;
    in.previousOutput = first.output;
    // With addToPrevious the new items follow previousOutput unchanged, and caretToEnd asks the
    // window to move the caret past them.
    const RunOutcome doubled = OnGenerate(in, RunState{}, s.sources);
    EXPECT_EQ(doubled.output, first.output + first.output);
    EXPECT_TRUE(doubled.caretToEnd);
}

TEST(OnGenerate, LengthAndQuantityRanges) {
    struct Case {
        const char* name;
        int kind;
        const char* lengthText;
        const char* quantityText;
        int lengthBefore;
        std::vector<std::string_view> messages;
        std::optional<std::string> lengthBox;
        int length;
        int quantity;
    };
    // An out-of-range length gives a message and keeps the previous length, while an out-of-range
    // quantity silently keeps the kept quantity (15 here). Mask1 allows at most 30, so a kept 45
    // becomes 30 and the Length box is rewritten. A kept length of 2000000000 is clamped to 99,
    // but a kept -3 survives and yields empty items.
    const Case cases[] = {
        {"valid", kPassword, "12", "4", 10, {}, std::nullopt, 12, 4},
        {"length 0 keeps the last length",
         kPassword,
         "0",
         "4",
         7,
         {kLengthRange99},
         std::nullopt,
         7,
         4},
        {"length 100", kPassword, "100", "4", 7, {kLengthRange99}, std::nullopt, 7, 4},
        {"not a number", kPassword, "abc", "4", 7, {kLengthRange99}, std::nullopt, 7, 4},
        {"quantity 0 is ignored silently", kPassword, "5", "0", 10, {}, std::nullopt, 5, 15},
        {"quantity 1000 too", kPassword, "5", "1000", 10, {}, std::nullopt, 5, 15},
        {"mask1 clamps a long length", kMask1, "45", "2", 45, {kLengthRange30}, "30", 30, 2},
        {"mask1 keeps a short one", kMask1, "0", "2", 20, {kLengthRange30}, std::nullopt, 20, 2},
        {"mask1 within range", kMask1, "30", "2", 45, {}, std::nullopt, 30, 2},
        // Values a damaged settings file can leave behind.
        {"huge kept length",
         kPassword,
         "2000000000",
         "2",
         2000000000,
         {kLengthRange99},
         "99",
         99,
         2},
        {"negative kept length gives empty items",
         kPassword,
         "-3",
         "2",
         -3,
         {kLengthRange99},
         std::nullopt,
         -3,
         2},
        {"the same for a numeric string",
         kNumber,
         "x",
         "2",
         -3,
         {kLengthRange99},
         std::nullopt,
         -3,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sources s;
        // Seed 9 keeps each case reproducible; only the item counts and sizes are checked.
        RunInputs in = Seeded(c.kind, 9);
        in.lengthText = c.lengthText;
        in.quantityText = c.quantityText;
        RunState before;
        before.length = c.lengthBefore;
        const RunOutcome outcome = OnGenerate(in, before, s.sources);
        EXPECT_EQ(outcome.messages, c.messages);
        EXPECT_EQ(outcome.lengthBoxText, c.lengthBox);
        EXPECT_EQ(outcome.state.length, c.length);
        EXPECT_EQ(outcome.state.quantity, c.quantity);
        const std::vector<std::string> items = Items(outcome.output);
        ASSERT_EQ(items.size(), static_cast<std::size_t>(c.quantity));
        // std::max turns the negative kept length into the zero-length items that the run actually
        // produces.
        EXPECT_EQ(items[0].size(), static_cast<std::size_t>(std::max(c.length, 0)));
    }
}

// A kept quantity beyond kMaxQuantity is brought down to it. With length 1 each item is one
// character plus CR LF, so the output holds 3 × kMaxQuantity bytes.
TEST(OnGenerate, HugeKeptQuantityIsBroughtBackToTheLargest) {
    Sources s;
    RunInputs in = Seeded(kPassword, 1);
    in.lengthText = "1";
    in.quantityText = "2000000000";
    RunState before;
    before.quantity = 2000000000;
    const RunOutcome outcome = OnGenerate(in, before, s.sources);
    EXPECT_EQ(outcome.state.quantity, kMaxQuantity);
    EXPECT_EQ(outcome.output.size(), 3u * kMaxQuantity);
}

TEST(OnGenerate, EveryKindDrawsFromItsOwnSettings) {
    struct Case {
        const char* name;
        RunInputs in;
        std::string expected;
    };
    std::vector<Case> cases;
    {
        RunInputs in = Seeded(kMask1, 1055);
        in.lengthText = "3";
        in.quantityText = "1";
        // Left untouched, the mask1 positions still give a three-character item.
        cases.push_back({"mask1 start-up positions", in, "Zs9\r\n"});
    }
    {
        RunInputs in = Seeded(kMask1, 1055);
        in.lengthText = "3";
        in.quantityText = "1";
        // A typed position (-1) is taken literally as "q", and a custom-set position draws from
        // its own text, here only "7".
        in.positions[0] = {kCustomEntry, "Custom"};
        in.positions[1] = {-1, "q"};
        in.positions[2] = {kCustomSetEntry, "7"};
        cases.push_back({"mask1 custom, typed and custom set", in, "*q7\r\n"});
    }
    {
        RunInputs in = Seeded(kMask2, 1055);
        in.mask = "EEE";
        in.quantityText = "1";
        cases.push_back({"mask2", in, "LMz\r\n"});
    }
    {
        // intRand ignores the Length box, so the three numbers can have different numbers of
        // digits.
        RunInputs in = Seeded(kNumber, 1055);
        in.number.intRand = true;
        in.quantityText = "3";
        cases.push_back({"int rand", in, "3483\r\n9560\r\n26339\r\n"});
    }
    {
        RunInputs in = Seeded(kNumber, 1055);
        in.number.lowerOn = in.number.upperOn = true;
        in.number.lowerText = "1";
        in.number.upperText = "100";
        in.quantityText = "3";
        cases.push_back({"both limits", in, "32\r\n25\r\n10\r\n"});
    }
    {
        RunInputs in = Seeded(kNumber, 1055);
        in.number.upperOn = true;
        in.number.upperText = "100";
        in.quantityText = "3";
        // A separate Lcg seeded like the run draws the same stream, so the expected numbers are
        // computed instead of written out.
        Lcg lcg;
        lcg.Seed(1055);
        cases.push_back({"upper limit only", in, GenerateLimitedNumbers(0, 100, lcg, 3)});
    }
    {
        RunInputs in = Seeded(kNumber, 1055);
        in.number.lowerOn = true;
        in.number.lowerText = "5";
        // With only the lower limit on, the upper bound is 10^length - 1, which is 999 for length
        // 3.
        in.lengthText = "3";
        in.quantityText = "40";
        Lcg lcg;
        lcg.Seed(1055);
        cases.push_back({"lower limit only", in, GenerateLimitedNumbers(5, 999, lcg, 40)});
    }
    {
        RunInputs in = Seeded(kNumber, 1055);
        in.number.numericString = "x";
        in.lengthText = "4";
        in.quantityText = "2";
        cases.push_back({"numeric string", in, "xxxx\r\nxxxx\r\n"});
    }
    {
        // The password exclusions leave only 'a' of the line. The mask pages also exclude 'a', and
        // their rules must have no effect here.
        RunInputs in = Seeded(kPassword, 1055);
        in.password.line = "abcdef";
        in.password.rules.exclude = "bcdef";
        in.mask1Rules.exclude = "a";
        in.mask2Rules.exclude = "a";
        in.lengthText = "3";
        in.quantityText = "1";
        cases.push_back({"password rules, not those of the other pages", in, "aaa\r\n"});
    }
    {
        // Excluding x leaves y for the first position, and noLookAlikes leaves 2 for the second.
        // The password page's exclusion of y and 2 is ignored for mask1.
        RunInputs in = Seeded(kMask1, 1055);
        in.lengthText = "2";
        in.quantityText = "1";
        in.positions[0] = {kCustomSetEntry, "xy"};
        in.positions[1] = {kCustomSetEntry, "o2"};
        in.mask1Rules.exclude = "x";
        in.mask1Rules.noLookAlikes = true;
        in.password.rules.exclude = "y2";
        cases.push_back({"mask1 rules", in, "y2\r\n"});
    }
    {
        RunInputs in = Seeded(kMask2, 1055);
        // The mask draws three times from the set of x and y; since x is excluded, every draw is
        // y.
        in.mask = "<xy>{3}";
        in.quantityText = "1";
        in.mask2Rules.exclude = "x";
        cases.push_back({"mask2 rules", in, "yyy\r\n"});
    }
    {
        // Three words drawn from the list are joined by the separator and put in upper case, and
        // each item is ended by CR LF.
        RunInputs in = Seeded(kWords, 1055);
        in.words.list =
            std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"ab", "cd"});
        in.words.count = 3;
        in.words.separator = ".";
        in.words.wordCase = WordCase::kUpper;
        in.quantityText = "2";
        in.lengthText = "abc";  // the Length box has no say
        cases.push_back({"words", in, "CD.AB.CD\r\nCD.CD.CD\r\n"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sources s;
        EXPECT_EQ(OnGenerate(c.in, RunState{}, s.sources).output, c.expected);
    }
}

// Default RunInputs carry no typed seed, so the run uses s.system. The seeded generator's state
// stays at 1, its value on a fresh TestSources.
TEST(OnGenerate, RandomRunsUseTheSystemSourceAndLeaveTheGeneratorAlone) {
    Sources s;
    s.system.Seed(1055);
    RunInputs in;
    in.quantityText = "1";
    in.lengthText = "3";
    const RunOutcome outcome = OnGenerate(in, RunState{}, s.sources);
    EXPECT_EQ(outcome.output, "LMz\r\n");
    EXPECT_EQ(s.lcg.State(), 1u);
}

// In each case OnGenerate and GenerateUniformNumbers draw from sources seeded with 7, so the
// outputs must agree number for number. The generator must also stay untouched.
TEST(OnGenerate, RandomRunsBetweenLimitsDrawEveryNumberAlike) {
    struct Case {
        const char* name;
        bool lowerOn;
        bool upperOn;
        double lower;
        double upper;
    };
    const Case cases[] = {
        {"both limits", true, true, -6, 6},
        {"upper limit only", false, true, 0, 100},
        {"lower limit only: up to 10^length - 1", true, false, -6, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunInputs in;
        in.kind = kNumber;
        in.lengthText = "3";
        in.quantityText = "40";
        in.number.lowerOn = c.lowerOn;
        in.number.upperOn = c.upperOn;
        in.number.lowerText = "-6";
        // In the lower-only case the upper text "6" is ignored because upperOn is off, and the
        // bound falls back to 999 for length 3.
        in.number.upperText = c.lowerOn ? "6" : "100";
        test::UniformTestSources uniform(7);
        test::FixedSeedRandom same(7);
        EXPECT_EQ(OnGenerate(in, RunState{}, uniform.sources).output,
                  GenerateUniformNumbers(c.lower, c.upper, same, 40));
        EXPECT_EQ(uniform.lcg.State(), 1u);
    }
}

// Even with a single choice the generator advances once per character: 5 characters × 2 items = 10
// draws from seed 4.
TEST(OnGenerate, OneCharacterLineStillDrawsPerCharacter) {
    Sources s;
    RunInputs in = Seeded(kPassword, 4);
    in.password.line = "#";
    in.lengthText = "5";
    in.quantityText = "2";
    EXPECT_EQ(OnGenerate(in, RunState{}, s.sources).output, "#####\r\n#####\r\n");
    EXPECT_EQ(s.lcg.State(), test::StateAfter(4, 10));
}

TEST(OnGenerate, FailuresReplaceTheNewItems) {
    struct Case {
        const char* name;
        RunInputs in;
        std::string output;
        std::optional<std::size_t> refused;
    };
    // In each case the failure text replaces the new items. refusedMaskPosition is a zero-based
    // index into the mask, which the window can use to mark the symbol.
    std::vector<Case> cases;
    {
        RunInputs in = Seeded(kPassword, 1);
        in.password.line.clear();
        cases.push_back({"empty parent line", in, "Enter parent line!", std::nullopt});
    }
    {
        RunInputs in = Seeded(kNumber, 1);
        in.number.numericString.clear();
        // An empty numeric string reports the same message as an empty parent line.
        cases.push_back({"empty numeric string", in, "Enter parent line!", std::nullopt});
    }
    {
        RunInputs in = Seeded(kNumber, 1);
        in.number.lowerOn = in.number.upperOn = true;
        in.number.lowerText = "5";
        in.number.upperText = "4";
        cases.push_back({"limits crossed", in, "Lower Limit > Upper Limit", std::nullopt});
    }
    {
        RunInputs in = Seeded(kNumber, 1);
        in.number.upperOn = true;
        in.number.upperText = "1e999";
        cases.push_back({"limit beyond a double", in, "Limit out of range", std::nullopt});
    }
    {
        RunInputs in = Seeded(kMask2, 1);
        in.mask = "ABQ";
        cases.push_back({"unknown mask symbol", in, "Unknown symbol 'Q'", 2});
    }
    {
        RunInputs in = Seeded(kMask2, 1);
        in.mask = "AA{100}";
        cases.push_back({"repeat count out of range", in, "Repeat count must be 1...99", 2});
    }
    {
        RunInputs in = Seeded(kMask2, 1);
        in.mask = "A(-)1";
        in.mask2Rules.exclude = "0123456789";
        // The '1' sits at index 4 of "A(-)1", while the message counts from one and names position
        // 5.
        cases.push_back(
            {"mask2 set excluded", in, "Every character of '1' (position 5) is excluded", 4});
    }
    {
        RunInputs in = Seeded(kMask1, 1);
        in.lengthText = "3";
        in.mask1Rules.exclude = "0123456789";
        cases.push_back(
            {"mask1 position excluded", in, "Every character of position 3 is excluded", {}});
    }
    {
        RunInputs in = Seeded(kPassword, 1);
        in.password.rules.noLookAlikes = true;
        in.password.line = "0Oo1";
        cases.push_back(
            {"password line excluded", in, "Every character of the parent line is excluded", {}});
    }
    {
        RunInputs in = Seeded(kPassword, 1);
        in.lengthText = "2";
        // Three required classes cannot fit into two characters, so the message asks for a length
        // of at least 3.
        in.password.everyClass = kCapitalsBit | kSmallLettersBit | kDigitsBit;
        cases.push_back({"every class longer than the length",
                         in,
                         "Every class at least once needs a length of at least 3",
                         {}});
    }
    {
        RunInputs in = Seeded(kWords, 1);
        in.words.count = 21;
        cases.push_back({"too many words", in, "Number of words must be 1...20", {}});
    }
    {
        RunInputs in = Seeded(kPassword, 1);
        in.password.line.clear();
        in.addToPrevious = true;
        in.previousOutput = "k1\r\n";
        // The failure text follows the previous output just like new items would.
        cases.push_back(
            {"appended to the previous output", in, "k1\r\nEnter parent line!", std::nullopt});
    }
    {
        RunInputs in = Seeded(kPassword, 1);
        in.password.line.clear();
        // With duplicate exclusion on, the failure text is dropped and only the previous output
        // remains.
        in.addToPrevious = in.excludeDuplicates = true;
        in.previousOutput = "k1\r\n";
        cases.push_back({"dropped by exclusion", in, "k1\r\n", std::nullopt});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sources s;
        const RunOutcome outcome = OnGenerate(c.in, RunState{}, s.sources);
        EXPECT_EQ(outcome.output, c.output);
        EXPECT_TRUE(outcome.failure);
        EXPECT_EQ(outcome.refusedMaskPosition, c.refused);
    }
}

// Accumulation joins the previous output and the new items first; zero point then applies to the
// combined text, and exclusion comes last.
TEST(OnGenerate, AccumulationZeroPointAndExclusionInThatOrder) {
    struct Case {
        const char* name;
        RunInputs in;
        std::string output;
    };
    std::vector<Case> cases;
    RunInputs xx = Seeded(kPassword, 1);
    xx.password.line = "x";
    xx.lengthText = "2";
    xx.quantityText = "2";
    {
        RunInputs in = xx;
        in.addToPrevious = in.excludeDuplicates = true;
        // Both new "xx" items match an earlier line, so none of them is added.
        in.previousOutput = "k1\r\nxx\r\n";
        cases.push_back({"new items equal to earlier ones are dropped", in, "k1\r\nxx\r\n"});
    }
    {
        RunInputs in = xx;
        in.addToPrevious = true;
        // The previous text has no CR LF, so the first new item lands on the same line.
        in.previousOutput = "Enter parent line!";
        cases.push_back({"an unterminated previous line joins the first new item", in,
                         "Enter parent line!xx\r\nxx\r\n"});
    }
    {
        RunInputs in = Seeded(kNumber, 1055);
        in.number.intRand = in.number.zeroPoint = true;
        in.quantityText = "1";
        in.addToPrevious = true;
        in.previousOutput = "-5\r\n";
        // Zero point puts "0." before the digits of every number, previous ones included: -5
        // becomes -0.5 and 3483 becomes 0.3483.
        cases.push_back({"zero point covers the previous items", in, "-0.5\r\n0.3483\r\n"});
    }
    {
        RunInputs in = Seeded(kNumber, 1055);
        in.number.lowerOn = in.number.upperOn = in.number.zeroPoint = true;
        in.number.lowerText = "9";
        in.number.upperText = "1";
        in.addToPrevious = true;
        in.previousOutput = "5\r\n";
        // Lower 9 above upper 1 refuses the run; only the previous "5" is turned into 0.5, and no
        // message is added.
        cases.push_back({"a refused number run adds nothing under zero point", in, "0.5\r\n"});
    }
    {
        RunInputs in = xx;
        in.number.zeroPoint = true;
        // Zero point has no effect on a password run, even with numbers enabled in the inputs.
        cases.push_back({"zero point is for Number runs only", in, "xx\r\nxx\r\n"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sources s;
        EXPECT_EQ(OnGenerate(c.in, RunState{}, s.sources).output, c.output);
    }
}

// After a run the Upper Limit box is set to 10^length - 1, ten nines for length 10, but it is left
// alone when upperOn or intRand is set.
TEST(OnGenerate, UpdatesTheUpperLimitBoxUnlessItIsInUse) {
    Sources s;
    RunInputs in = Seeded(kPassword, 1);
    in.lengthText = "10";
    EXPECT_EQ(OnGenerate(in, RunState{}, s.sources).upperLimitText, "9999999999");
    in.number.upperOn = true;
    EXPECT_FALSE(OnGenerate(in, RunState{}, s.sources).upperLimitText);
    in.number.upperOn = false;
    in.number.intRand = true;
    EXPECT_FALSE(OnGenerate(in, RunState{}, s.sources).upperLimitText);
}

}  // namespace
}  // namespace parvolo
