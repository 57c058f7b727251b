/*
 * Tests the password side of the core. ApplyRules filters a character set by typed exclusions and
 * look-alikes. PreparePassword turns a parent line, rules, required class bits and a length into
 * either a prepared password or a refusal message. DrawPassword then writes a list of items from
 * that prepared password using a random source, so every draw test prepares first and draws
 * second. EveryClassBits is checked against CountByHand, which walks every string over the line.
 */
#include "core/password.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/character_classes.h"
#include "core/character_rules.h"
#include "core/refusal.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

using test::Items;

// The bits of the four classes ORed together, passed where every class must appear at least once.
constexpr ClassBits kAllClasses = kCapitalsBit | kSmallLettersBit | kDigitsBit | kSpecialsBit;

TEST(ApplyRules, TakesOutTypedCharactersAndLookAlikesInPlace) {
    struct Case {
        const char* name;
        std::string set;
        CharacterRules rules;
        std::string kept;
    };
    // Kept characters stay in input order with their repeats, e.g. "abcdeabcde" without "ace"
    // keeps b, d, b, d in their places.
    const Case cases[] = {
        {"no rules", "aAb0", {}, "aAb0"},
        {"typed characters", "abcdeabcde", {"ace"}, "bdbd"},
        {"a repeated character stays repeated", "aab", {"x"}, "aab"},
        {"look-alikes", "0O o1lI|!", {"", true}, " !"},
        {"both", "Oxy0z", {"z", true}, "xy"},
        {"bytes above 127", "\xE9\xE8x", {"\xE9"}, "\xE8x"},
        {"everything", "abc", {"cba"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ApplyRules(c.set, c.rules), c.kept);
        // Active() must be true exactly when something is excluded or look-alikes are dropped, so
        // the empty rules of the first case are inactive.
        EXPECT_EQ(c.rules.Active(), !c.rules.exclude.empty() || c.rules.noLookAlikes);
    }
}

TEST(LookAlikes, HoldTheCharactersMostOftenConfused) {
    // Only membership is checked, so kLookAlikes may hold more than these seven characters.
    for (const char c : std::string("0Oo1lI|")) {
        EXPECT_NE(kLookAlikes.find(c), std::string_view::npos) << c;
    }
}

TEST(PreparePassword, RefusesWhatCannotMakeAList) {
    const std::string classes = std::string(kCapitals) + std::string(kSmallLetters) +
                                std::string(kDigits) + std::string(kSpecials);
    struct Case {
        const char* name;
        std::string line;
        CharacterRules rules;
        ClassBits everyClass;
        int length;
        std::optional<std::string> refusal;
    };
    // Refusal texts are compared exactly, and std::nullopt means a list can be made. Four required
    // classes need a length of at least 4, so 3 is refused and 4 accepted. A class that is
    // excluded but not required does not cause a refusal.
    const Case cases[] = {
        {"no line", "", {}, 0, 10, "Enter parent line!"},
        {"every character excluded",
         "abc",
         {"abc"},
         0,
         10,
         "Every character of the parent line is excluded"},
        {"a required class excluded",
         classes,
         {std::string(kDigits)},
         kAllClasses,
         10,
         "Every digit is excluded"},
        {"a length below the classes",
         classes,
         {},
         kAllClasses,
         3,
         "Every class at least once needs a length of at least 4"},
        {"a length of exactly the classes", classes, {}, kAllClasses, 4, std::nullopt},
        {"a class not required may go",
         classes,
         {std::string(kSpecials)},
         kCapitalsBit | kDigitsBit,
         2,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the refusal is checked here; the draw tests check what a prepared password yields.
        EXPECT_EQ(PreparePassword(c.line, c.rules, c.everyClass, c.length).refusal, c.refusal);
    }
}

TEST(DrawPassword, EveryItemHoldsEveryRequiredClass) {
    const std::string line = std::string(kCapitals) + std::string(kSmallLetters) +
                             std::string(kDigits) + std::string(kSpecials);
    // Length 4 with four required classes is the shortest length accepted, so each item must hold
    // exactly one character of each class.
    const PreparedPassword password = PreparePassword(line, {"aeiou", true}, kAllClasses, 4);
    ASSERT_FALSE(password.refusal);
    test::TestSources s;
    // DrawPassword returns one text, and Items splits it back into its 10000 items.
    const std::vector<std::string> items = Items(DrawPassword(password, 4, 10000, s.lcg));
    ASSERT_EQ(items.size(), 10000u);
    for (const std::string& item : items) {
        ASSERT_EQ(item.size(), 4u);
        for (const CharacterClass& c : kCharacterClasses) {
            EXPECT_NE(item.find_first_of(c.characters), std::string::npos) << item;
        }
        // Neither the typed vowels nor the look-alikes tested above may appear in any item.
        EXPECT_EQ(item.find_first_of("aeiou0Oo1lI|"), std::string::npos) << item;
    }
}

// Placing one character of each class and shuffling makes "Aab" likelier
// than "AAa"; drawing whole items and rejecting makes all 18 alike.
TEST(DrawPassword, EveryAcceptedItemIsEquallyLikely) {
    // Of the 27 strings of length 3 over {A, a, b}, 8 have no capital and only "AAA" has no small
    // letter, which leaves the 18 accepted items.
    const PreparedPassword password =
        PreparePassword("Aab", {}, kCapitalsBit | kSmallLettersBit, 3);
    // The fixed seed gives the same counts on every run, so the bounds cannot fail by chance.
    test::FixedSeedRandom random(14);
    std::map<std::string, int> counts;
    for (const std::string& item : Items(DrawPassword(password, 3, 18000, random))) {
        ++counts[item];
    }
    // All 18 accepted strings must appear, and no rejected one.
    EXPECT_EQ(counts.size(), 18u);
    for (const auto& [item, count] : counts) {
        SCOPED_TRACE(item);
        // 1000 expected; the standard deviation is about 31.
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST(DrawPassword, ASeededListIsTheSameEveryTime) {
    const std::string line = std::string(kCapitals) + std::string(kSmallLetters) +
                             std::string(kDigits) + std::string(kSpecials);
    const PreparedPassword password = PreparePassword(line, {"x"}, kAllClasses, 6);
    Lcg lcg;
    lcg.Seed(2005);
    // The seed fixes the whole list, so any change to the draw order or the "\r\n" item ending
    // changes this text.
    EXPECT_EQ(DrawPassword(password, 6, 3, lcg), "'yqL*9\r\n!a5>qJ\r\n+=8P:i\r\n");
}

// The number of strings of `length` over `line` that hold a character of
// each class, counted one by one.
double CountByHand(const std::string& line, ClassBits classes, int length) {
    const PreparedPassword password = PreparePassword(line, {}, classes, length);
    // `digits` is an odometer of indices into `line`, least significant first, so every one of
    // line.size() to the power `length` strings is built once; "ABCab" at length 3 takes 125
    // passes.
    std::vector<std::size_t> digits(static_cast<std::size_t>(length), 0);
    double count = 0;
    for (;;) {
        std::string item;
        for (const std::size_t d : digits) {
            item += line[d];
        }
        bool every = true;
        // Bit i of `classes` marks kCharacterClasses[i] as required, and a string fails if it
        // lacks any required class.
        for (std::size_t i = 0; i < kCharacterClasses.size(); ++i) {
            if ((classes & (ClassBits{1} << i)) &&
                item.find_first_of(kCharacterClasses[i].characters) == std::string::npos) {
                every = false;
            }
        }
        count += every ? 1 : 0;
        // Each position that wraps past the last character resets to 0 and carries into the next
        // one.
        std::size_t p = 0;
        while (p < digits.size() && ++digits[p] == line.size()) {
            digits[p++] = 0;
        }
        // A carry out of the last position means every string has been visited.
        if (p == digits.size()) {
            return count;
        }
    }
}

TEST(EveryClassBits, CountsTheAcceptedItemsExactly) {
    struct Case {
        const char* name;
        std::string line;
        ClassBits classes;
        int length;
    };
    // In the last case 'a' and '1' belong to classes that are not required: strings may hold them
    // but must still hold 'A', giving 3^4 − 2^4 = 65 accepted strings.
    const Case cases[] = {
        {"two classes", "ABCab", kCapitalsBit | kSmallLettersBit, 3},
        {"four classes, as long as their number", "ABab01!?", kAllClasses, 4},
        {"four classes, longer", "ABCab0!", kAllClasses, 6},
        {"a character of no required class", "Aa1", kCapitalsBit, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PreparedPassword password = PreparePassword(c.line, {}, c.classes, c.length);
        ASSERT_FALSE(password.refusal);
        // EveryClassBits is compared in bits, as log2 of the exact count, within 1e-9.
        EXPECT_NEAR(EveryClassBits(password, c.length),
                    std::log2(CountByHand(c.line, c.classes, c.length)), 1e-9);
    }
}

}  // namespace
}  // namespace parvolo
