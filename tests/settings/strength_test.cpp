/*
 * Checks StrengthOf and StrengthText. StrengthOf estimates the bits of randomness per item that a
 * run's settings give, and StrengthText turns that figure into a line with a band. Inputs builds
 * RunInputs from the defaults plus one change, and StateOf reads the run parameters into a
 * RunState the way a run would. Each row gives the expected bits, worked out from set sizes and
 * LineEntropy, and the expected text; OnGenerate's own strength must give the same text. Settings
 * that make no list must fail in StrengthOf with the run's message, and StrengthText then gives an
 * empty line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "settings/window_run.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

// Inputs changed from the defaults (password from capitals, small letters
// and digits, length 10, no custom seed) by `change`.
RunInputs Inputs(const std::function<void(RunInputs&)>& change) {
    RunInputs in;
    change(in);
    return in;
}

// The state a run with these inputs works with.
RunState StateOf(const RunInputs& in) {
    RunState state;
    (void)ReadRunParameters(in, state);
    return state;
}

TEST(LineEntropy, RepeatedCharactersWeighMore) {
    // Empty and one-character lines carry no bits; four distinct characters give log2 4 = 2.
    EXPECT_EQ(LineEntropy(""), 0.0);
    EXPECT_EQ(LineEntropy("aaaa"), 0.0);
    EXPECT_EQ(LineEntropy("abcd"), 2.0);
    // p(a) = 2/3, p(b) = 1/3.
    EXPECT_DOUBLE_EQ(LineEntropy("aab"), 2.0 / 3 * std::log2(1.5) + 1.0 / 3 * std::log2(3.0));
}

TEST(StrengthOf, BitsPerItemOfEveryKind) {
    // Per-character bits: a capital is log2 26 ≈ 4.70 and a digit log2 10 ≈ 3.32. "aab" is about
    // 0.918, less than log2 2, because a is drawn twice as often as b.
    const double capitals = std::log2(26.0);
    const double digits = std::log2(10.0);
    const double aab = LineEntropy("aab");
    struct Case {
        const char* name;
        RunInputs in;
        double bits;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"password defaults", RunInputs{}, 10 * std::log2(62.0), "59.5 bits per item (Weak)"},
        {"a parent line with a repeated character", Inputs([](RunInputs& in) {
             in.password.line = "aab";
             // Three characters from "aab": 3 × 0.918 ≈ 2.75, shown as 2.8.
             in.lengthText = "3";
         }),
         3 * aab, "2.8 bits per item (Poor)"},
        {"all four classes, 16 characters", Inputs([](RunInputs& in) {
             in.password.line = std::string(94, ' ');
             for (std::size_t i = 0; i < 94; ++i) {
                 // '!' + i for i from 0 to 93 gives every printable ASCII character from '!' to
                 // '~'; 16 × log2 94 ≈ 104.9.
                 in.password.line[i] = static_cast<char>('!' + i);
             }
             in.lengthText = "16";
         }),
         16 * std::log2(94.0), "104.9 bits per item (Excellent)"},
        {"mask1 start-up positions: capitals, small letters, digits", Inputs([](RunInputs& in) {
             in.kind = kMask1;
             // Six default positions, four of capitals and two of digits by the expected bits: 4 ×
             // 4.70 + 2 × 3.32 ≈ 25.4.
             in.lengthText = "6";
         }),
         4 * capitals + 2 * digits, "25.4 bits per item (Poor)"},
        {"mask1 custom sets, the Custom entry draws from ***", Inputs([](RunInputs& in) {
             in.kind = kMask1;
             in.lengthText = "3";
             in.positions[1] = {kCustomSetEntry, "aab"};
             // Position 0 keeps capitals and position 1 draws from "aab". The Custom entry draws
             // from "***", one repeated character, which adds 0: 4.70 + 0.92 ≈ 5.6.
             in.positions[2] = {kCustomEntry, "Custom"};
         }),
         capitals + aab, "5.6 bits per item (Poor)"},
        {"mask2 EEE", Inputs([](RunInputs& in) {
             in.kind = kMask2;
             // By the expected bits each E draws from 62 characters: 3 × 5.95 ≈ 17.9.
             in.mask = "EEE";
         }),
         3 * std::log2(62.0), "17.9 bits per item (Poor)"},
        {"mask2 static text adds nothing, a choice is its own set", Inputs([](RunInputs& in) {
             in.kind = kMask2;
             // The expected bits are a capital, the line "aab" and a digit: 4.70 + 0.92 + 3.32 ≈
             // 8.9, with nothing added for the static text.
             in.mask = "A(-static-)<aab>\r\nS1";
         }),
         capitals + aab + digits, "8.9 bits per item (Poor)"},
        {"mask2 repeat counts", Inputs([](RunInputs& in) {
             in.kind = kMask2;
             // A{5} gives 5 × 4.70 = 23.5, the static (-){2} adds nothing, and <ab>{3} adds one
             // bit per draw: 26.5 in all.
             in.mask = "A{5}(-){2}<ab>{3}";
         }),
         5 * capitals + 3, "26.5 bits per item (Poor)"},
        {"mask2 rules shrink the sets, not the static text", Inputs([](RunInputs& in) {
             in.kind = kMask2;
             in.mask = "1{2}(0)<01234>";
             // Only the two 1 positions count, at six characters each: 2 × log2 6 ≈ 5.2. The rules
             // leave <01234> adding no bits, and the static (0) is kept as typed.
             in.mask2Rules = {"23", true};
         }),
         2 * std::log2(6.0), "5.2 bits per item (Poor)"},
        {"mask1 rules", Inputs([](RunInputs& in) {
             in.kind = kMask1;
             in.lengthText = "3";
             // Eight capitals excluded leave 18 for the first position, and the other two keep
             // capitals and digits: 4.17 + 4.70 + 3.32 ≈ 12.2.
             in.mask1Rules.exclude = "ABCDEFGH";
         }),
         std::log2(18.0) + capitals + digits, "12.2 bits per item (Poor)"},
        {"password exclusions", Inputs([](RunInputs& in) {
             in.password.line = "abcdef";
             in.password.rules.exclude = "ab";
             // Excluding a and b leaves four characters, 2 bits each over a length of 4: 8 bits.
             in.lengthText = "4";
         }),
         8.0, "8.0 bits per item (Poor)"},
        {"every class at least once, all four in four characters", Inputs([](RunInputs& in) {
             in.password.line = std::string(94, ' ');
             for (std::size_t i = 0; i < 94; ++i) {
                 in.password.line[i] = static_cast<char>('!' + i);
             }
             // 26 × 26 × 10 × 32 counts one capital, small letter, digit and special; the 32
             // specials are the 94 minus 62 letters and digits.
             in.password.everyClass = kCapitalsBit | kSmallLettersBit | kDigitsBit | kSpecialsBit;
             in.lengthText = "4";
         }),
         // Four characters of four classes: one of each, in any of 24 orders.
         std::log2(24.0 * 26 * 26 * 10 * 32), "22.3 bits per item (Poor)"},
        {"words, the built-in list", Inputs([](RunInputs& in) { in.kind = kWords; }),
         6 * std::log2(7776.0), "77.5 bits per item (Good)"},
        {"four words of sixteen", Inputs([](RunInputs& in) {
             in.kind = kWords;
             // Sixteen three-letter words, "aaa" to "ppp", give 4 bits a word, so four words give
             // 16.
             in.words.count = 4;
             std::vector<std::string> list;
             for (char c = 'a'; c < 'a' + 16; ++c) {
                 list.emplace_back(3, c);
             }
             in.words.list = std::make_shared<const std::vector<std::string>>(list);
         }),
         16.0, "16.0 bits per item (Poor)"},
        {"numbers between limits", Inputs([](RunInputs& in) {
             in.kind = kNumber;
             in.number.lowerOn = in.number.upperOn = true;
             in.number.lowerText = "1";
             // Whole numbers from 1 to 6 are six values: log2 6 ≈ 2.6.
             in.number.upperText = "6";
         }),
         std::log2(6.0), "2.6 bits per item (Poor)"},
        {"numbers up to an upper limit", Inputs([](RunInputs& in) {
             in.kind = kNumber;
             in.number.upperOn = true;
             // With only the upper limit ticked the range is 0 to 100, which is 101 values.
             in.number.upperText = "100";
         }),
         std::log2(101.0), "6.7 bits per item (Poor)"},
        {"numbers from a lower limit up to 10^length - 1", Inputs([](RunInputs& in) {
             in.kind = kNumber;
             in.number.lowerOn = true;
             in.number.lowerText = "0";
             // A lower limit of 0 and a length of 15 allow 0 to 10^15 − 1: 15 × 3.32 ≈ 49.8.
             in.lengthText = "15";
         }),
         15 * digits, "49.8 bits per item (Weak)"},
        {"raw values of the generator", Inputs([](RunInputs& in) {
             in.kind = kNumber;
             // Raw values count as 15 bits, which fits the 0 to 32767 upper text that intRand
             // gives in the run setup.
             in.number.intRand = true;
         }),
         15.0, "15.0 bits per item (Poor)"},
        {"a numeric string", Inputs([](RunInputs& in) {
             in.kind = kNumber;
             // Four draws from "aab": 4 × 0.918 ≈ 3.7.
             in.number.numericString = "aab";
             in.lengthText = "4";
         }),
         4 * aab, "3.7 bits per item (Poor)"},
        {"a custom seed caps the list at 31 bits", Inputs([](RunInputs& in) {
             // The measured bits stay 59.5, but the text caps the figure at 31.0 and adds the
             // note.
             in.seed = {-1, "2005"};
         }),
         10 * std::log2(62.0),
         "31.0 bits per item (Poor)\n"
         "A custom seed makes the list reproducible, so the whole list has at most 31 bits."},
        {"a custom seed below 31 bits", Inputs([](RunInputs& in) {
             // Selected entry 2 with a text is also a custom seed. At 15 bits the figure stays
             // under the cap, but the note still shows.
             in.seed = {2, "1055"};
             in.kind = kNumber;
             in.number.intRand = true;
         }),
         15.0,
         "15.0 bits per item (Poor)\n"
         "A custom seed makes the list reproducible, so the whole list has at most 31 bits."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // StateOf reads the state from the same inputs, as a run would before measuring.
        const Strength strength = StrengthOf(c.in, StateOf(c.in));
        EXPECT_FALSE(strength.failure);
        EXPECT_NEAR(strength.bits, c.bits, 1e-9);
        EXPECT_EQ(StrengthText(strength), c.text);
        // A run's own line, counted from what it drew from, says the same.
        test::TestSources s;
        // OnGenerate gets an empty RunState, yet it must arrive at the same strength line as the
        // one measured from StateOf.
        EXPECT_EQ(StrengthText(OnGenerate(c.in, RunState{}, s.sources).strength), c.text);
    }
}

TEST(StrengthOf, SettingsThatMakeNoListFailAsTheRunDoes) {
    struct Case {
        const char* name;
        RunInputs in;
        std::string failure;
    };
    const std::vector<Case> cases = {
        {"no parent line", Inputs([](RunInputs& in) { in.password.line.clear(); }),
         "Enter parent line!"},
        {"an unknown mask symbol", Inputs([](RunInputs& in) {
             in.kind = kMask2;
             in.mask = "AQ";
         }),
         "Unknown symbol 'Q'"},
        {"a mask set excluded", Inputs([](RunInputs& in) {
             in.kind = kMask2;
             in.mask = "<ab>";
             in.mask2Rules.exclude = "ab";
         }),
         "Every character of <ab> (position 1) is excluded"},
        {"a required class excluded", Inputs([](RunInputs& in) {
             in.password.everyClass = kDigitsBit;
             in.password.rules.exclude = "0123456789";
         }),
         "Every digit is excluded"},
        {"a word list that cannot be read", Inputs([](RunInputs& in) {
             in.kind = kWords;
             in.words.listFailure = "Cannot read the word list";
         }),
         "Cannot read the word list"},
        {"crossed limits", Inputs([](RunInputs& in) {
             in.kind = kNumber;
             in.number.lowerOn = in.number.upperOn = true;
             in.number.lowerText = "7";
             in.number.upperText = "6";
         }),
         "Lower Limit > Upper Limit"},
        {"a limit beyond a double", Inputs([](RunInputs& in) {
             in.kind = kNumber;
             in.number.upperOn = true;
             in.number.upperText = "1e999";
         }),
         "Limit out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Strength strength = StrengthOf(c.in, StateOf(c.in));
        EXPECT_EQ(strength.failure, c.failure);
        // A failed strength gives an empty line, not a figure.
        EXPECT_EQ(StrengthText(strength), "");
        test::TestSources s;
        const RunOutcome outcome = OnGenerate(c.in, RunState{}, s.sources);
        // The run must fail with the same message and also carry it in its strength.
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_EQ(outcome.strength.failure, c.failure);
    }
}

TEST(StrengthText, BandsGoWithTheFigureShown) {
    const struct {
        double bits;
        const char* text;
    } cases[] = {
        {0.0, "0.0 bits per item (Poor)"},
        {39.94, "39.9 bits per item (Poor)"},
        {39.96, "40.0 bits per item (Weak)"},
        {74.9, "74.9 bits per item (Weak)"},
        {75.0, "75.0 bits per item (Good)"},
        {99.95, "100.0 bits per item (Excellent)"},
        {1000.0, "1000.0 bits per item (Excellent)"},
    };
    // Bands follow the rounded figure: 39.96 shows as 40.0 and is Weak, and 99.95 shows as 100.0
    // and is Excellent. By these rows Weak starts at 40.0, Good at 75.0 and Excellent by 100.0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Strength strength;
        strength.bits = c.bits;
        EXPECT_EQ(StrengthText(strength), c.text);
    }
}

}  // namespace
}  // namespace parvolo
