/*
 * Tests the word-list side of the core. BuiltInWords gives the built-in list, and ParseWordList
 * reads a text into words. PrepareWords turns a WordsRecipe (list, case, count, separator, read
 * failure) into words or a refusal. GenerateWords joins drawn words into items, and DrawWordIndex
 * picks an index from a source. A run prepares the words first and then generates items from them,
 * and the seeded tests pin the exact output.
 */
#include "core/words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

using test::Items;

TEST(BuiltInWords, IsTheEffLargeWordList) {
    const auto words = BuiltInWords();
    ASSERT_EQ(words.size(), 7776u);
    EXPECT_EQ(words.front(), "abacus");
    EXPECT_EQ(words.back(), "zoom");
    // The set is as large as the list, so no word appears twice.
    EXPECT_EQ(std::set<std::string_view>(words.begin(), words.end()).size(), 7776u);
    for (const std::string_view word : words) {
        EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string_view::npos)
            << word;
    }
}

TEST(ParseWordList, OneWordALine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> words;
    };
    // A line ends at \n, \r\n or a lone \r. Each line is trimmed of blanks, empty lines are
    // skipped, and a repeat of an earlier word is dropped. A leading number is dropped only when a
    // single word follows it ("2 x" gives "x"); alone or before a phrase it stays. A byte order
    // mark counts as a blank wherever it appears.
    const Case cases[] = {
        {"empty", "", {}},
        {"lines", "one\ntwo\nthree", {"one", "two", "three"}},
        {"CR LF and a last line break", "one\r\ntwo\r\n", {"one", "two"}},
        {"a carriage return alone ends a line", "one\rtwo\r", {"one", "two"}},
        {"blanks trimmed, empty lines skipped", "  one \t\n\n \t \ntwo", {"one", "two"}},
        {"blanks inside stay", "ice cream\n", {"ice cream"}},
        {"copies dropped, first kept", "b\na\nb\n a\n", {"b", "a"}},
        {"case tells words apart", "Word\nword\n", {"Word", "word"}},
        {"dice numbers dropped", "11111\tabacus\n11112 abdomen\n", {"abacus", "abdomen"}},
        {"a number alone is a word", "2024\n", {"2024"}},
        {"a number before a phrase is part of it", "1 2 x\n2 x\n", {"1 2 x", "x"}},
        {"digits in a word stay", "4wheel\n", {"4wheel"}},
        {"byte order mark", "\xEF\xBB\xBFone\n", {"one"}},
        {"byte order marks around a word are blanks",
         "\xEF\xBB\xBF\xEF\xBB\xBF\ntwo\xEF\xBB\xBF\n",
         {"two"}},
        {"bytes above 127", "caf\xE9\n", {"caf\xE9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseWordList(c.text), c.words);
    }
}

// The list sits behind a shared pointer to const, so copies of the recipe share one list.
WordsRecipe RecipeOf(std::vector<std::string> words) {
    WordsRecipe recipe;
    recipe.list = std::make_shared<const std::vector<std::string>>(std::move(words));
    return recipe;
}

TEST(PrepareWords, WordsInTheirCaseWithoutCopies) {
    struct Case {
        const char* name;
        std::vector<std::string> list;
        WordCase wordCase;
        std::vector<std::string> words;
    };
    // Case mapping works byte by byte in a single-byte code page. Bytes above 127 have their own
    // upper and lower forms, some bytes stay the same in both cases, and hyphens and digits pass
    // through. Title case raises only the first byte and lowers the rest ("aPPLE" becomes
    // "Apple"). Copies are removed after the case is applied, and the first one is kept.
    const Case cases[] = {
        {"lower", {"Apple", "pear", "t-shirt"}, WordCase::kLower, {"apple", "pear", "t-shirt"}},
        {"upper", {"Apple", "pear", "caf\xE9"}, WordCase::kUpper, {"APPLE", "PEAR", "CAF\xC9"}},
        // The code page's accented letters and its four that stand apart.
        {"upper beyond A to Z",
         {"\xE9lan", "\xF6konom",
          "\x9A"
          "e\x9C\x9E\xFF",
          "stra\xDF"
          "e",
          "\xF7\xB5"},
         WordCase::kUpper,
         {"\xC9LAN", "\xD6KONOM",
          "\x8A"
          "E\x8C\x8E\x9F",
          "STRA\xDF"
          "E",
          "\xF7\xB5"}},
        {"title of an accented word",
         {"\xF1"
          "and\xFA",
          "x"},
         WordCase::kTitle,
         {"\xD1"
          "and\xFA",
          "X"}},
        {"lower", {"\xC9LAN", "\x8A\xD7"}, WordCase::kLower, {"\xE9lan", "\x9A\xD7"}},
        {"title", {"aPPLE", "t-shirt", "4x4"}, WordCase::kTitle, {"Apple", "T-shirt", "4x4"}},
        {"a case that makes copies keeps the first",
         {"Pear", "apple", "pear"},
         WordCase::kLower,
         {"pear", "apple"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WordsRecipe recipe = RecipeOf(c.list);
        recipe.wordCase = c.wordCase;
        const PreparedWords prepared = PrepareWords(recipe);
        EXPECT_FALSE(prepared.refusal);
        EXPECT_EQ(prepared.words, c.words);
    }
    // A default recipe falls back to the built-in list and keeps all of its words.
    EXPECT_EQ(PrepareWords(WordsRecipe{}).words.size(), 7776u);
}

TEST(PrepareWords, RefusesWhatCannotMakeAList) {
    struct Case {
        const char* name;
        WordsRecipe recipe;
        std::string refusal;
    };
    // Each recipe changes one field from the default, so each case meets one cause of refusal.
    WordsRecipe none;
    none.count = 0;
    WordsRecipe many;
    many.count = 21;
    WordsRecipe lineBreak;
    lineBreak.separator = "-\n";
    WordsRecipe one = RecipeOf({"only"});
    // "Word" and "word" are two words as read, but they become one after the default case, so too
    // few words remain.
    WordsRecipe sameInCase = RecipeOf({"Word", "word"});
    WordsRecipe unreadable;
    unreadable.listFailure = "Cannot read the word list";
    const Case cases[] = {
        {"no words", none, "Number of words must be 1...20"},
        {"more than 20", many, "Number of words must be 1...20"},
        {"a line break in the separator", lineBreak, "The separator cannot hold a line break"},
        {"one word", one, "The word list needs at least two different words"},
        {"one word once in its case", sameInCase,
         "The word list needs at least two different words"},
        {"the list file", unreadable, "Cannot read the word list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PreparedWords prepared = PrepareWords(c.recipe);
        EXPECT_EQ(prepared.refusal, c.refusal);
        // A refused recipe yields no words.
        EXPECT_TRUE(prepared.words.empty());
    }
}

TEST(GenerateWords, ItemsOfWordsJoinedByTheSeparator) {
    const std::vector<std::string> words{"alpha", "beta", "gamma"};
    test::TestSources s;
    for (const std::string separator : {"-", "", " ", "::"}) {
        SCOPED_TRACE(separator);
        // Each of the 50 items must hold 4 words, and each item is parsed back by matching words
        // from the front.
        const std::vector<std::string> items = Items(GenerateWords(words, 4, separator, 50, s.lcg));
        ASSERT_EQ(items.size(), 50u);
        for (const std::string& item : items) {
            std::string rebuilt;
            std::string_view rest = item;
            for (int w = 0; w < 4; ++w) {
                bool found = false;
                // None of the three words is a prefix of another, so taking the first match cannot
                // split an item wrongly.
                for (const std::string& word : words) {
                    if (rest.starts_with(word)) {
                        rest.remove_prefix(word.size());
                        found = true;
                        break;
                    }
                }
                ASSERT_TRUE(found) << item;
                if (w < 3) {
                    ASSERT_TRUE(rest.starts_with(separator)) << item;
                    rest.remove_prefix(separator.size());
                }
            }
            // Nothing may follow the fourth word, because the separator goes only between words.
            EXPECT_TRUE(rest.empty()) << item;
        }
    }
}

TEST(GenerateWords, ASeededListIsTheSameEveryTime) {
    const PreparedWords built = PrepareWords(WordsRecipe{});
    Lcg lcg;
    lcg.Seed(2005);
    // The seed fixes the whole list, including the "\r\n" after each item.
    EXPECT_EQ(GenerateWords(built.words, 4, "-", 2, lcg),
              "suspend-stipulate-ambush-unfitted\r\nrefried-quarters-unwary-reliant\r\n");
}

// The seeded generator stops at 32767: a longer list still reaches its last
// words, and with the system source every word is alike.
TEST(DrawWordIndex, ReachesEveryWordOfALongList) {
    constexpr std::uint32_t kSize = 100'000;
    Lcg lcg;
    lcg.Seed(7);
    std::uint32_t highest = 0;
    for (int i = 0; i < 200'000; ++i) {
        // 100000 is above what one Lcg value reaches, so indices above 99000 show that the top of
        // the list is still drawn.
        const std::uint32_t index = DrawWordIndex(lcg, kSize);
        ASSERT_LT(index, kSize);
        highest = std::max(highest, index);
    }
    EXPECT_GT(highest, 99'000u);

    test::FixedSeedRandom random(3);
    std::vector<int> quarters(4, 0);
    for (int i = 0; i < 40'000; ++i) {
        // Each quarter should get 10000 of the 40000 draws; the standard deviation is about 87, so
        // 400 is more than four of them.
        ++quarters[DrawWordIndex(random, kSize) / (kSize / 4)];
    }
    for (const int count : quarters) {
        EXPECT_NEAR(count, 10'000, 400);
    }
    Lcg small;
    small.Seed(7);
    Lcg same;
    same.Seed(7);
    // A list of 7776 words fits one Lcg value, so DrawWordIndex must give exactly Below(7776) from
    // the same seed.
    EXPECT_EQ(DrawWordIndex(small, 7776), same.Below(7776)) << "a short list is one draw";
}

}  // namespace
}  // namespace parvolo
