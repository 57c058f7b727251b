/*
 * Tests the mask language end to end: which characters each symbol draws from, the rules the
 * symbol table must keep, where CheckMask and PrepareMask refuse a mask and with what message, and
 * what GenerateMasks writes for given masks, seeds and CharacterRules. Generation cases seed a
 * test::TestSources through RunSeed::Number and then compare its Lcg state with test::StateAfter,
 * so each case also fixes how many random draws one item costs. Every refusal is checked for its
 * position and for leaving the generator state as it was.
 */
#include "core/mask.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/character_classes.h"
#include "core/mask_symbols.h"
#include "core/text_list.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

using test::Items;
using Sources = test::TestSources;

// The combined letters B to L cover each pairing of two, three or all four classes, and each
// expects its classes joined in the fixed order capitals, small letters, digits, specials,
// whatever the pairing.
TEST(ClassSet, SymbolsJoinTheirClassesInOrder) {
    const std::string upper(kCapitals);
    const std::string lower(kSmallLetters);
    const std::string digits(kDigits);
    const std::string specials(kSpecials);
    // A space, a lone carriage return and an unlisted letter all expect the fallback "***"; the
    // blank and lone-return generation cases below draw from it.
    const std::map<char, std::string> expected{
        {'A', upper},
        {'a', lower},
        {'1', digits},
        {'%', specials},
        {'B', upper + lower},
        {'C', upper + digits},
        {'D', lower + digits},
        {'E', upper + lower + digits},
        {'F', upper + specials},
        {'G', lower + specials},
        {'H', digits + specials},
        {'I', upper + lower + specials},
        {'J', upper + digits + specials},
        {'K', lower + digits + specials},
        {'L', upper + lower + digits + specials},
        {' ', "***"},
        {'\r', "***"},
        {'Z', "***"},
    };
    // The map iterates in key order; SCOPED_TRACE names the symbol, so a failing row shows which
    // one it was.
    for (const auto& [symbol, set] : expected) {
        SCOPED_TRACE(std::string(1, symbol));
        EXPECT_EQ(ClassSet(symbol), set);
    }
}

// What a new row of the symbol table must keep to, for the language and the
// page built from it.
TEST(MaskSymbols, TheTableIsConsistent) {
    // insert().second is false for a value already present, which is how duplicate symbols and
    // shared button cells are caught.
    std::set<char> symbols;
    std::set<int> cells;
    for (const MaskSymbol& s : kMaskSymbols) {
        SCOPED_TRACE(std::string(1, s.symbol));
        EXPECT_TRUE(symbols.insert(s.symbol).second) << "listed twice";
        // A symbol may not also be a layout character, nor one of the group openers '(' and '<'.
        EXPECT_EQ(kMaskLayoutSymbols.find(s.symbol), std::string_view::npos);
        EXPECT_NE(s.symbol, '(');
        EXPECT_NE(s.symbol, '<');
        EXPECT_TRUE(s.capitals || s.smallLetters || s.digits || s.specials) << "draws from nothing";
        // Each symbol must pass CheckMask on its own, which ties the table to the checker.
        EXPECT_EQ(CheckMask(std::string(1, s.symbol)), std::nullopt);
        // Each list entry starts with its symbol and " - ", for example "A - " for A.
        EXPECT_EQ(s.listEntry.substr(0, 4), std::string(1, s.symbol) + " - ");
        // A negative buttonCell means the symbol has no button; one that has a button needs a cell
        // of its own, a text and a name.
        if (s.buttonCell >= 0) {
            EXPECT_TRUE(cells.insert(s.buttonCell).second) << "two buttons in one cell";
            EXPECT_FALSE(s.buttonText.empty());
            EXPECT_FALSE(s.buttonName.empty());
        }
    }
}

// refused is the zero-based index of the refused character, or nullopt when the mask is accepted:
// "ABQ" is refused at 2 where Q stands, and an unclosed group at its opening bracket, so "(ab" at
// 0 and "A<ab" at 1.
TEST(CheckMask, RefusesTheFirstUnknownCharacter) {
    struct Case {
        const char* name;
        std::string mask;
        std::optional<std::size_t> refused;
    };
    const Case cases[] = {
        {"empty", "", std::nullopt},
        {"every accepted symbol", "a1%ABCDEFGHIJKLSP\r\n ", std::nullopt},
        {"groups hold anything", "(xyz)<?!\xE9>", std::nullopt},
        {"brackets of the other kind inside", "(a<b)<c(d>", std::nullopt},
        {"unknown letter", "ABQ", 2},
        {"unclosed static", "(ab", 0},
        {"unclosed choice", "A<ab", 1},
        {"stray closing bracket", "a)", 1},
        {"stray angle bracket", ">", 0},
        // The first group ends at the first ")", so the b after it is refused.
        {"nested groups", "((a)b)", 4},
        {"tab", "A\tB", 1},
        {"byte above 127", "A\xE9", 1},
        {"small letter other than a", "b", 0},
        {"digit other than 1", "2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = CheckMask(c.mask);
        // Only the position is compared here; the messages are checked in the tests below.
        EXPECT_EQ(refusal ? std::optional(refusal->at) : std::nullopt, c.refused);
    }
}

// A group with nothing in it would make a part of every item empty, or the
// whole item; a mask that makes empty items is refused as such.
TEST(PrepareMask, NothingToDrawIsRefusedWhereItStands) {
    // An empty group is refused at its opening bracket, even when a count follows it ("1<>{5}" at
    // 1), while "(<>)" passes because inside static text the brackets are text; kEmptyMask is
    // reported at 0 for a mask made only of placeholders and line breaks.
    struct Case {
        const char* name;
        std::string mask;
        std::optional<MaskRefusal> refusal;
    };
    const Case cases[] = {
        {"empty choice", "<>", MaskRefusal{0, "Nothing between < and >"}},
        {"empty static text", "A()", MaskRefusal{1, "Nothing between ( and )"}},
        {"repeated empty choice", "1<>{5}", MaskRefusal{1, "Nothing between < and >"}},
        {"the first of them", "A(x)<>()", MaskRefusal{4, "Nothing between < and >"}},
        {"brackets inside static text are text", "(<>)", std::nullopt},
        {"empty mask", "", MaskRefusal{0, std::string(kEmptyMask)}},
        {"only placeholders and line breaks", "SP\r\nS", MaskRefusal{0, std::string(kEmptyMask)}},
        {"a placeholder beside a symbol", "SA", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrepareMask(c.mask, {}).refusal, c.refusal);
    }
}

TEST(CheckMask, RepeatCountsFollowWhatTheyRepeat) {
    struct Case {
        const char* name;
        std::string mask;
        std::optional<MaskRefusal> refusal;
    };
    // Each malformed count below stands after an A at index 0, so all of them are refused at the
    // '{' at index 1 with the same message.
    const MaskRefusal badCount{1, "Repeat count must be 1...99"};
    // A count of 1 to 99, written in decimal digits with leading zeros allowed, may follow a
    // symbol, choice, static text or blank; a '{' with nothing before it to repeat is an unknown
    // symbol at its own index, for example 3 in "A\r\n{3}".
    const Case cases[] = {
        {"symbol", "A{5}", std::nullopt},
        {"both ends of the range", "a{1}1{99}", std::nullopt},
        {"a leading zero", "A{05}", std::nullopt},
        {"choice and static text", "<xyz>{3}(-){2}", std::nullopt},
        {"blank", " {2}", std::nullopt},
        {"braces inside groups are text", "(a{)<}>", std::nullopt},
        {"zero", "A{0}", badCount},
        {"above 99", "A{100}", badCount},
        {"empty", "A{}", badCount},
        {"not a number", "A{x}", badCount},
        {"a sign", "A{+5}", badCount},
        {"never closed", "A{5", badCount},
        {"closed by another bracket", "A{5)", badCount},
        {"at the start", "{3}", MaskRefusal{0, "Unknown symbol '{'"}},
        {"after a placeholder", "S{3}", MaskRefusal{1, "Unknown symbol '{'"}},
        {"after a line break", "A\r\n{3}", MaskRefusal{3, "Unknown symbol '{'"}},
        {"a count of a count", "A{2}{3}", MaskRefusal{4, "Unknown symbol '{'"}},
        {"a closing brace alone", "A}", MaskRefusal{1, "Unknown symbol '}'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckMask(c.mask), c.refusal);
    }
}

// draws is the number of random draws one item takes: one per class symbol, choice, blank or lone
// carriage return, none for static text, line breaks or placeholders, so "aaaa(-)1111" gives nine
// characters from eight draws.
TEST(GenerateMasks, ItemsFollowTheMask) {
    struct Case {
        const char* name;
        std::string mask;
        // Each item character's allowed set, or a literal when it has one character.
        std::vector<std::string> shape;
        int draws;
    };
    const std::string upper(kCapitals);
    const std::string digits(kDigits);
    const std::string lower(kSmallLetters);
    // In "A\r\r\n\n1" the inner "\r\n" goes first, and the CR and LF left around it then meet and
    // go too, leaving "A1".
    const Case cases[] = {
        {"class and digit", "A1", {upper, digits}, 2},
        {"static text",
         "aaaa(-)1111",
         {lower, lower, lower, lower, "-", digits, digits, digits, digits},
         8},
        {"choice", "<xyz>", {"xyz"}, 1},
        {"line break between symbols", "A1\r\nA", {upper, digits, upper}, 3},
        {"line break inside static text", "(ab\r\ncd)", {"a", "b", "c", "d"}, 0},
        {"pairs that meet once an inner pair goes", "A\r\r\n\n1", {upper, digits}, 2},
        {"lone carriage return draws from the fallback", "A\r", {upper, "*"}, 2},
        {"brackets inside groups", "(a<b)<c(d>", {"a", "<", "b", "c(d"}, 1},
        {"space", "A 1", {upper, "*", digits}, 3},
        {"typed placeholders yield nothing", "SAP", {upper}, 1},
        {"repeated symbols and text",
         "A{5}(-)1{3}",
         {upper, upper, upper, upper, upper, "-", digits, digits, digits},
         8},
        {"repeated choice", "<xyz>{3}", {"xyz", "xyz", "xyz"}, 3},
        {"repeated static text", "(-){2}A", {"-", "-", upper}, 1},
        {"repeated static text over a line break", "(a\r\nb){2}", {"a", "b", "a", "b"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sources s;
        // Five items from seed 77; test::Items splits the text into its lines.
        const MaskResult result = GenerateMasks(c.mask, 5, s.sources, RunSeed::Number(77));
        EXPECT_FALSE(result.refusedAt);
        const std::vector<std::string> items = Items(result.text);
        ASSERT_EQ(items.size(), 5u);
        for (const std::string& item : items) {
            ASSERT_EQ(item.size(), c.shape.size()) << item;
            for (std::size_t i = 0; i < item.size(); ++i) {
                EXPECT_NE(c.shape[i].find(item[i]), std::string::npos) << item;
            }
        }
        // The state must be the seed stepped 5 × draws times, for example 40 steps for
        // "aaaa(-)1111".
        EXPECT_EQ(s.lcg.State(), test::StateAfter(77, 5 * c.draws)) << "draws per item";
    }
}

TEST(GenerateMasks, KnownSeedAndLineBreaksChangeNothing) {
    Sources s;
    // With seed 1055 the mask "EEE" pins an exact item, which the text ends with "\r\n"; a line
    // break in the mask changes neither the draws nor the output.
    EXPECT_EQ(GenerateMasks("EEE", 1, s.sources, RunSeed::Number(1055)).text, "LMz\r\n");
    EXPECT_EQ(GenerateMasks("AB\r\nC", 4, s.sources, RunSeed::Number(5)).text,
              GenerateMasks("ABC", 4, s.sources, RunSeed::Number(5)).text);
}

TEST(GenerateMasks, RepeatedChoiceCharactersAreDrawnMoreOften) {
    Sources s;
    // In "<aab>" a is listed twice, so it should come up about twice as often as b; over 3000
    // one-character items the test accepts a ratio between 1.7 and 2.3.
    const std::string text = GenerateMasks("<aab>", 3000, s.sources, RunSeed::Number(3)).text;
    const auto a = std::count(text.begin(), text.end(), 'a');
    const auto b = std::count(text.begin(), text.end(), 'b');
    // Each item is one drawn character and the separators hold neither letter, so the counts sum
    // to the quantity.
    EXPECT_EQ(a + b, 3000);
    EXPECT_GT(a, 1.7 * static_cast<double>(b));
    EXPECT_LT(a, 2.3 * static_cast<double>(b));
}

TEST(GenerateMasks, RefusalNamesTheCharacterAndDrawsNothing) {
    Sources s;
    // The generator is set to 12345 first, so an unchanged state afterwards shows that no seed was
    // applied and nothing was drawn.
    s.lcg.Seed(12345);
    const MaskResult result = GenerateMasks("ABQ", 3, s.sources, RunSeed::Number(1055));
    EXPECT_EQ(result.text, "Unknown symbol 'Q'");
    EXPECT_EQ(result.refusedAt, 2u);
    EXPECT_EQ(s.lcg.State(), 12345u) << "no seed taken";

    // A byte above 127 is quoted raw in the message.
    EXPECT_EQ(GenerateMasks("A\xE9", 3, s.sources, RunSeed::Number(1055)).text,
              "Unknown symbol '\xE9'");
}

TEST(GenerateMasks, RulesTakeCharactersOutOfEverySetButNotOutOfText) {
    Sources s;
    const CharacterRules rules{"aeiouAEIOU-", true};
    const MaskResult result =
        GenerateMasks("L{20}<aeb0>(a-e)", 500, s.sources, RunSeed::Number(9), rules);
    ASSERT_FALSE(result.refusedAt);
    for (const std::string& item : Items(result.text)) {
        ASSERT_EQ(item.size(), 24u);
        // Each item is 20 drawn characters, then the choice at index 20, then the three characters
        // of the static text.
        EXPECT_EQ(item.substr(21), "a-e") << "static text stays as typed";
        // From <aeb0>, a and e are excluded and 0 goes under the flag, so only b is left.
        EXPECT_EQ(item[20], 'b') << "the choice keeps only b";
        for (const char c : item.substr(0, 20)) {
            EXPECT_EQ(std::string("aeiouAEIOU-0Oo1lI|").find(c), std::string::npos) << item;
        }
    }
}

TEST(GenerateMasks, ASetTheRulesEmptyIsRefusedWhereItStands) {
    struct Case {
        const char* name;
        std::string mask;
        CharacterRules rules;
        MaskRefusal refusal;
    };
    // The message quotes the symbol, or the whole choice, with a one-based position: '1' at index
    // 4 of "A(-)1" is position 5, and the choice at index 3 of "A\r\n<0oO>{2}" is position 4,
    // emptied by the flag alone.
    const Case cases[] = {
        {"a class symbol",
         "A(-)1",
         {"0123456789"},
         {4, "Every character of '1' (position 5) is excluded"}},
        {"a choice",
         "A\r\n<0oO>{2}",
         {"", true},
         {3, "Every character of <0oO> (position 4) is excluded"}},
        {"a blank draws from ***",
         "A B",
         {"*"},
         {1, "Every character of ' ' (position 2) is excluded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sources s;
        s.lcg.Seed(12345);
        const MaskResult result =
            GenerateMasks(c.mask, 3, s.sources, RunSeed::Number(1055), c.rules);
        EXPECT_EQ(result.text, c.refusal.message);
        EXPECT_EQ(result.refusedAt, c.refusal.at);
        EXPECT_EQ(s.lcg.State(), 12345u) << "no seed taken";
        // PrepareMask must give the same refusal without generating anything.
        EXPECT_EQ(PrepareMask(c.mask, c.rules).refusal, c.refusal);
    }
}

TEST(GenerateMasks, WithoutRulesOrCountsASeededListStaysAsItWas) {
    // Lists made before repeat counts and rules existed.
    Sources s;
    const std::string before =
        GenerateMasks("EEE(-)BAB(-)CDC(-)EBD", 3, s.sources, RunSeed::Number(6422)).text;
    // Passing no rules and passing empty CharacterRules must give the same text.
    EXPECT_EQ(GenerateMasks("EEE(-)BAB(-)CDC(-)EBD", 3, s.sources, RunSeed::Number(6422),
                            CharacterRules{})
                  .text,
              before);
    EXPECT_EQ(GenerateMasks("E{3}(-)BAB(-)CDC(-)EBD", 3, s.sources, RunSeed::Number(6422)).text,
              before)
        << "a count draws as the symbol written out";
}

}  // namespace
}  // namespace parvolo
