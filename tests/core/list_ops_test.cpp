/*
 * Checks that the fast list operations give byte for byte the text of their literal forms in
 * `reference`, over seeded random lists and over hand-picked cases with known results. Random
 * lists come from item makers, one per kind of item, and hold CR LF ended items, some with an
 * unended tail. `RandomTexts` builds these lists once and keeps them in a static, so every test
 * that walks them sees the same lists. The shuffle tests also check that both sides make the same
 * draws, that draws pinned at the ends give the same order, and that an unseeded shuffle spreads
 * items fairly. The last tests cover `SortList`'s choice of order, the pattern command numbering,
 * and `SelectionSortOrder` against a selection sort done by hand.
 */
#include "core/list_ops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "core/ordering.h"
#include "core/random_source.h"
#include "tests/reference/reference_ops.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

// Ends every item with CR LF, so no item is left unended: {"a", "b"} gives "a\r\nb\r\n" and an
// empty vector gives "".
std::string List(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += item;
        text += "\r\n";
    }
    return text;
}

// A random text list and what went into it, for tracing a failure back.
struct RandomText {
    // Kind, round, item count and whether a tail was added, shown by SCOPED_TRACE when a check
    // fails.
    std::string label;
    std::string text;
};

// Makes one item of a random list.
using ItemMaker = std::function<std::string(std::mt19937&)>;

// The length is drawn from 0 to maxLength inclusive, then each byte uniformly from the alphabet.
// The alphabet is moved into the lambda, so it lives as long as the maker does, and it must not be
// empty because its size is a divisor.
ItemMaker FromAlphabet(std::string alphabet, std::size_t maxLength) {
    return [alphabet = std::move(alphabet), maxLength](std::mt19937& rng) {
        std::string item(rng() % (maxLength + 1), ' ');
        for (char& c : item) {
            c = alphabet[rng() % alphabet.size()];
        }
        return item;
    };
}

// Zero to six bytes of any value, CR and LF among them. An item can therefore split into more
// items, but both sides get the same text, so the comparison still holds.
std::string AnyBytes(std::mt19937& rng) {
    std::string item(rng() % 7, ' ');
    for (char& c : item) {
        c = static_cast<char>(rng() % 256);
    }
    return item;
}

// Texts that read as numbers, nearly numbers, and not at all, with many
// values that compare equal but are written differently ("-0" and "0.0").
std::string NumberLike(std::mt19937& rng) {
    static const std::vector<std::string> kFixed = {
        "0",   "-0",   "0.0", "-0.0", "0.5",  "-0.25", "1e3", "1000",  "-3",     "12",
        "2.7", "3",    "2.5", "-2.5", "-0.2", "-0.45", "0.7", "9",     "10",     "0.123",
        "",    "x",    "-",   ".5",   "5.",   " 7",    "+8",  "1e999", "-1e999", "1e-999",
        "1e",  "0x10", "inf", "nan",  "-0.4", "0.4",   "007", "1,5",   "12abc",  "-.5e1"};
    // Half of the items are fixed texts. The rest are built from an optional minus (one in three),
    // 0 to 3 digits, an optional point with 0 to 2 digits, and in one of eight an exponent. Texts
    // such as "-", "." or "" come up as well.
    if (rng() % 2 == 0) {
        return kFixed[rng() % kFixed.size()];
    }
    std::string item;
    if (rng() % 3 == 0) {
        item += '-';
    }
    const std::size_t whole = rng() % 4;
    for (std::size_t i = 0; i < whole; ++i) {
        item += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 2 == 0) {
        item += '.';
        const std::size_t fraction = rng() % 3;
        for (std::size_t i = 0; i < fraction; ++i) {
            item += static_cast<char>('0' + rng() % 10);
        }
    }
    if (rng() % 8 == 0) {
        item += 'e';
        // The draw is cast to int before 3 is subtracted, so exponents run from -3 to 3 and don't
        // wrap around as unsigned values.
        item += std::to_string(static_cast<int>(rng() % 7) - 3);
    }
    return item;
}

// Items that begin with one of three runs of eight bytes, cut short or
// followed by a few more bytes: many items share their first eight bytes and
// differ only later, and zero bytes stand where shorter items end.
std::string SharedLead(std::mt19937& rng) {
    // The count form of the constructor is needed because the leads hold zero bytes; built from
    // the literal alone, a lead would stop at its first zero.
    static const std::vector<std::string> kLeads = {std::string("-0\0a-0\0a", 8), "00000000",
                                                    std::string("a\0\0\0\0\0\0\0", 8)};
    static const std::string kTail("-0a\0", 4);
    // The prefix is 0 to 8 bytes long, and only a full 8-byte lead gets 0 to 4 more bytes from
    // kTail.
    std::string item = kLeads[rng() % kLeads.size()].substr(0, rng() % 9);
    if (item.size() == 8) {
        for (std::size_t i = rng() % 5; i > 0; --i) {
            item += kTail[rng() % kTail.size()];
        }
    }
    return item;
}

// Items that share long beginnings over a few symbols and differ late, if
// at all: they are told apart only many keys in, where a blank ranks like
// the first class character.
std::string LongSharedBeginnings(std::mt19937& rng) {
    // A 30-byte lead; items take 0 to 30 of it, then up to five of 'a', 'b', '0' and blank.
    static const std::string kLead = "ab0ab0ab0ab0ab0ab0ab0ab0ab0ab0";
    std::string item = kLead.substr(0, rng() % (kLead.size() + 1));
    for (std::size_t i = rng() % 6; i > 0; --i) {
        item += "ab0 "[rng() % 4];
    }
    return item;
}

// Items drawn from a handful of texts, so that most items are repeats.
std::string FewDistinct(std::mt19937& rng) {
    static const std::vector<std::string> kPool = {"a", "A", "", "a ", " a", "b\x80", "b\xff"};
    return kPool[rng() % kPool.size()];
}

// Random lists of 0 to 300 items of every kind, some with an unterminated
// last line. The same on every run.
const std::vector<RandomText>& RandomTexts() {
    // A function-local static set by a lambda that runs at once: it is built on first use and then
    // shared. That gives 7 kinds times 40 rounds, 280 lists.
    static const std::vector<RandomText> texts = [] {
        struct Kind {
            const char* name;
            ItemMaker item;
        };
        // The first alphabet is tiny and full of bytes that rank equal under
        // some or all patterns: the space, every byte above '~', control
        // characters and the first character of each class all rank 0 under
        // one pattern or another.
        const std::vector<Kind> kinds = {
            {"equal ranks", FromAlphabet(" !0Aa~\x7f\x80\xff\t", 3)},
            {"mixed classes", FromAlphabet("aBcZz09-#%~ \t\x01\x80\xc3\xff", 10)},
            {"shared first eight bytes", SharedLead},
            {"any bytes", AnyBytes},
            {"numbers", NumberLike},
            {"few distinct", FewDistinct},
            {"long shared beginnings", LongSharedBeginnings},
        };
        // With a fixed seed the lists are the same on every run. Every draw moves the ones after
        // it, so adding a kind or reordering the draws changes each later list.
        std::mt19937 rng(20240611);
        std::vector<RandomText> made;
        for (const Kind& kind : kinds) {
            for (int round = 0; round < 40; ++round) {
                // Rounds 0 to 3 give lists of exactly 0, 1, 2 and 3 items, so the small edges are
                // always tested; the other rounds have 0 to 300 items.
                const std::size_t count = round < 4 ? static_cast<std::size_t>(round) : rng() % 301;
                std::string text;
                for (std::size_t i = 0; i < count; ++i) {
                    text += kind.item(rng);
                    text += "\r\n";
                }
                std::string tail;
                // One list in four gets an unended tail, either a lone CR or an item plus "z". The
                // "z" keeps the tail non-empty even when the item is empty, so tail.empty() tells
                // whether one was added.
                if (rng() % 4 == 0) {
                    tail = rng() % 2 == 0 ? std::string("\r") : kind.item(rng) + "z";
                    text += tail;
                }
                made.push_back({std::string(kind.name) + " #" + std::to_string(round) + ", " +
                                    std::to_string(count) + " items" +
                                    (tail.empty() ? "" : " and a tail"),
                                text});
            }
        }
        return made;
    }();
    return texts;
}

TEST(ListOpsMatchReference, ExcludeDuplicates) {
    for (const RandomText& t : RandomTexts()) {
        SCOPED_TRACE(t.label);
        EXPECT_EQ(ExcludeDuplicates(t.text), reference::ExcludeDuplicates(t.text));
    }
}

// Runs every pattern index from 0 to kPatternCount - 1, each labelled in the trace by its entry in
// kPatternLabels.
TEST(ListOpsMatchReference, SortByPatternUnderEveryPattern) {
    for (const RandomText& t : RandomTexts()) {
        SCOPED_TRACE(t.label);
        for (int index = 0; index < kPatternCount; ++index) {
            SCOPED_TRACE(kPatternLabels[static_cast<std::size_t>(index)]);
            EXPECT_EQ(SortByPattern(t.text, index), reference::SortByPattern(t.text, index));
        }
    }
}

TEST(ListOpsMatchReference, SortDecimalTextAndSortNumbers) {
    for (const RandomText& t : RandomTexts()) {
        SCOPED_TRACE(t.label);
        EXPECT_EQ(SortDecimalText(t.text), reference::SortDecimalText(t.text));
        EXPECT_EQ(SortNumbers(t.text), reference::SortNumbers(t.text));
    }
}

// Long lists of distinct items with a few that compare equal but are
// written differently, all through the list: where those end up depends on
// every item before them.
TEST(ListOpsMatchReference, AFewEqualButDifferentItemsInALongList) {
    std::mt19937 rng(515);
    // Letters, digits and punctuation, without blank, tab or any byte above '~', so the filler
    // words differ from the ties in the bytes that rank equal.
    const std::string classes =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-./"
        ":;<=>?@[]^_{|}~";
    const auto word = [&] {
        std::string item(1 + rng() % 10, ' ');
        for (char& c : item) {
            c = classes[rng() % classes.size()];
        }
        return item;
    };
    const auto number = [&] {
        // Values from 0 to 99999, negative half of the time, with ".5" added one time in three.
        const std::string digits = std::to_string(rng() % 100000);
        return (rng() % 2 == 0 ? "-" : "") + digits + (rng() % 3 == 0 ? ".5" : "");
    };
    const auto whole = [&] {
        const std::string digits = std::to_string(rng() % 100000);
        // Negative three times in four and never with a fraction, so the list mostly stays within
        // the whole-number form the cases below reach the edge of.
        return (rng() % 4 != 0 ? "-" : "") + digits;
    };
    const struct {
        const char* name;
        std::vector<std::string> ties;
        std::function<std::string()> item;
    } cases[] = {
        {"one pair of accented letters", {"caf\xe9", "caf\xe8"}, word},
        {"blanks and the first class character",
         {"a b", "a\tb", "a!b", "a b",
          "a\x7f"
          "b"},
         word},
        {"many pairs", {"x\x80", "x\x81", "y ", "y\t", "\x90", "\x91", "\x92"}, word},
        {"-0 and 0 among negative numbers", {"-0", "0", "-0", "0.0", "-0.4", "0"}, number},
        // Whole numbers down to -(2^31 - 1) are held in fewer bytes than the
        // others: both forms, and the edge between them.
        {"-0 and 0 among whole numbers", {"-0", "0", "-0", "-0.0", "0", "-2147483647"}, whole},
        {"-0 and 0 with a whole number below the narrow range", {"-0", "0", "-2147483648"}, whole},
        {"-0 and 0 where one number's decimals put another out of the narrow range",
         {"-0", "0", "-300000000", "-0.05"},
         whole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A short list and one long enough for a tie's place to depend on many items before it.
        for (const std::size_t count : {std::size_t{40}, std::size_t{1500}}) {
            std::vector<std::string> items;
            for (std::size_t i = 0; i < count; ++i) {
                items.push_back(c.item());
            }
            for (const std::string& tie : c.ties) {
                // Each tie goes in at a random index from 0 to size - 1, so it never lands after
                // the last item. At least 40 items are already there, which keeps the divisor
                // above zero.
                items.insert(items.begin() + static_cast<std::ptrdiff_t>(rng() % items.size()),
                             tie);
            }
            const std::string text = List(items);
            SCOPED_TRACE(std::to_string(items.size()) + " items");
            // One pattern led by each of the special, small-letter and digit classes.
            for (const char* pattern : {"%Aa1", "aA1%", "1aA%"}) {
                SCOPED_TRACE(pattern);
                const int index = PatternIndex(pattern).value();
                EXPECT_EQ(SortByPattern(text, index), reference::SortByPattern(text, index));
            }
            EXPECT_EQ(SortNumbers(text), reference::SortNumbers(text));
            EXPECT_EQ(SortDecimalText(text), reference::SortDecimalText(text));
        }
    }
}

// Items that rank equal and differ all through a long list, so that every
// item's place is played out, not only those of a few: each tenth word is
// followed by copies that differ from it in one place, with bytes there that
// rank equal to each other (and in some rows to the word's own byte).
TEST(ListOpsMatchReference, EqualButDifferentItemsAllThroughALongList) {
    const std::string classes =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-./"
        ":;<=>?@[]^_{|}~";
    const struct {
        const char* name;
        std::size_t length;
        std::size_t at;
        std::vector<std::string> twins;
    } cases[] = {
        {"a blank and a tab in the fifth place of ten", 10, 4, {" ", "\t"}},
        {"accented letters as their last bytes", 6, 5, {"\xc3", "\xe9", "\x80"}},
        {"the first class character, a blank and a byte above the classes",
         8,
         3,
         {"!", " ", "\xff"}},
        {"long shared beginnings, told apart late", 30, 26, {" ", "\t"}},
    };
    std::mt19937 rng(2718);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> items;
        // For lengths above 12, the word starts with length - 12 'q's. At length 30 that is 18
        // shared bytes before 12 random ones, which pushes the difference late.
        const std::string lead(c.length > 12 ? c.length - 12 : 0, 'q');
        for (std::size_t i = 0; i < 1800; ++i) {
            std::string word = lead;
            while (word.size() < c.length) {
                word += classes[rng() % classes.size()];
            }
            items.push_back(word);
            // After each tenth word (i = 9, 19, ...) come its twins. With 1800 words that is 180
            // groups: two twins make 2160 items, three make 2340.
            if (i % 10 == 9) {
                for (const std::string& twin : c.twins) {
                    // Replaces the byte at position at with the twin byte: "abcdefghij" with at 4
                    // and " " becomes "abcd fghij".
                    items.push_back(word.substr(0, c.at) + twin + word.substr(c.at + 1));
                }
            }
        }
        const std::string text = List(items);
        for (const char* pattern : {"%Aa1", "aA1%", "1aA%"}) {
            SCOPED_TRACE(pattern);
            const int index = PatternIndex(pattern).value();
            EXPECT_EQ(SortByPattern(text, index), reference::SortByPattern(text, index));
        }
    }
}

TEST(ListOpsMatchReference, ReverseList) {
    for (const RandomText& t : RandomTexts()) {
        SCOPED_TRACE(t.label);
        EXPECT_EQ(ReverseList(t.text), reference::ReverseList(t.text));
    }
}

TEST(ListOpsMatchReference, ShuffleListDrawsTheSameAndPlacesTheSame) {
    std::int32_t seed = -7;
    for (const RandomText& t : RandomTexts()) {
        SCOPED_TRACE(t.label);
        // Each list gets a fresh seed, seed * 31 + 12345 taken modulo 2^32. It is computed
        // unsigned so that it wraps rather than overflowing as a signed value.
        seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) * 31u + 12345u);
        Lcg fast;
        fast.Seed(seed);
        Lcg literal;
        literal.Seed(seed);
        EXPECT_EQ(ShuffleList(t.text, fast), reference::ShuffleList(t.text, literal));
        // Equal states after the shuffle show that both sides made the same number of draws, not
        // only that they reached the same order.
        EXPECT_EQ(fast.State(), literal.State());
    }
}

// Draws that always land at one end, or alternate between the ends.
class FixedDraws final : public RandomSource {
  public:
    enum class Kind { kFirst, kLast, kAlternate };
    explicit FixedDraws(Kind kind) : kind_(kind) {}
    // kFirst always returns 0 and kLast always returns n - 1. kAlternate flips odd_ before it
    // decides, so its first draw is n - 1, then 0, then n - 1 again.
    std::uint32_t Below(std::uint32_t n) override {
        odd_ = !odd_;
        const bool last = kind_ == Kind::kLast || (kind_ == Kind::kAlternate && odd_);
        return last ? n - 1 : 0;
    }

  private:
    Kind kind_;
    bool odd_ = false;
};

TEST(ListOpsMatchReference, ShuffleListWithDrawsAtTheEnds) {
    const struct {
        const char* name;
        FixedDraws::Kind kind;
    } cases[] = {
        {"always first", FixedDraws::Kind::kFirst},
        {"always last", FixedDraws::Kind::kLast},
        {"alternating", FixedDraws::Kind::kAlternate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const RandomText& t : RandomTexts()) {
            SCOPED_TRACE(t.label);
            // Two separate instances, so both sides start the alternation from the same state.
            FixedDraws fast(c.kind);
            FixedDraws literal(c.kind);
            EXPECT_EQ(ShuffleList(t.text, fast), reference::ShuffleList(t.text, literal));
        }
    }
}

// The items 0...count-1 as a text list.
std::string Counting(int count) {
    // Each item is its own index, "0\r\n1\r\n...", so any item's first place can be read off the
    // item itself.
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::to_string(i);
        text += "\r\n";
    }
    return text;
}

TEST(Shuffle, WithoutASeedTheLastTenthSpreadsOverTheList) {
    // A fair shuffle puts a tenth of the last tenth into the first tenth; the
    // seeded order leaves nearly all of them near the end.
    constexpr int kCount = 100000;
    // kTenth is 10000. A fair shuffle puts on average 1000 of the items 90000 to 99999 into the
    // first 10000 places, a share of 0.10, and the check allows 0.09 to 0.11.
    constexpr int kTenth = kCount / 10;
    test::UniformTestSources uniform(1);
    // An empty RunSeed takes the unseeded path, which the test below shows draws from the system
    // source.
    const std::vector<std::string> shuffled =
        test::Items(ShuffleList(Counting(kCount), uniform.sources, RunSeed{}));
    ASSERT_EQ(shuffled.size(), static_cast<std::size_t>(kCount));
    int moved = 0;
    for (int i = 0; i < kTenth; ++i) {
        moved += std::stoi(shuffled[static_cast<std::size_t>(i)]) >= kCount - kTenth ? 1 : 0;
    }
    const double share = static_cast<double>(moved) / kTenth;
    EXPECT_GE(share, 0.09);
    EXPECT_LE(share, 0.11);
}

TEST(Shuffle, EveryOrderOfThreeItemsEquallyOften) {
    // Catches a Fisher-Yates whose draw leaves an item in place too rarely or
    // never (which gives only the cyclic orders).
    constexpr int kRounds = 60000;
    test::FixedSeedRandom random(2);
    std::map<std::string, int> seen;
    for (int round = 0; round < kRounds; ++round) {
        // One generator serves all the rounds, so each round draws on from where the last left
        // off. 60000 rounds spread over 6 orders give about 10000 each, checked within 400.
        ++seen[ShuffleUniform(List({"a", "b", "c"}), random)];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, times] : seen) {
        SCOPED_TRACE(order);
        EXPECT_NEAR(times, kRounds / 6, 400);
    }
}

TEST(Shuffle, ACustomSeedKeepsItsOrderAndNoSeedDrawsFromTheSystemSource) {
    const std::string text = List({"a", "b", "c", "d", "e", "f", "g", "h"});
    test::UniformTestSources uniform(3);
    Lcg seeded;
    seeded.Seed(7);
    // A numeric RunSeed must shuffle as an Lcg seeded directly with that number does.
    EXPECT_EQ(ShuffleList(text, uniform.sources, RunSeed::Number(7)), ShuffleList(text, seeded));

    test::FixedSeedRandom same(3);
    // This equality holds only if the system source of UniformTestSources(3) draws as
    // FixedSeedRandom(3) does, so an unseeded shuffle equals ShuffleUniform with that source.
    EXPECT_EQ(ShuffleList(text, uniform.sources, RunSeed{}), ShuffleUniform(text, same));
    // same keeps drawing after the line above. An empty text stays empty, and an unended "b" is
    // dropped.
    EXPECT_EQ(ShuffleUniform("", same), "");
    EXPECT_EQ(ShuffleUniform("a\r\nb", same), List({"a"})) << "an unterminated line is dropped";
}

// An operation on a text list, with its literal form where there is one.
struct ListOp {
    // fast is the operation under test and literal its reference form; literal may be left empty.
    std::function<std::string(std::string_view)> fast;
    std::function<std::string(std::string_view)> literal;
};

ListOp Pattern(std::string_view label) {
    const int index = PatternIndex(label).value();
    return {[index](std::string_view text) { return SortByPattern(text, index); },
            [index](std::string_view text) { return reference::SortByPattern(text, index); }};
}

ListOp ShuffledFromSeed1() {
    return {[](std::string_view text) {
                Lcg lcg;
                lcg.Seed(1);
                return ShuffleList(text, lcg);
            },
            [](std::string_view text) {
                Lcg lcg;
                lcg.Seed(1);
                return reference::ShuffleList(text, lcg);
            }};
}

ListOp ZeroPoint(bool on) {
    // Has no literal form, so KnownResults checks only the fast result.
    return {[on](std::string_view text) { return SetZeroPoint(text, on); }, nullptr};
}

TEST(ListOps, KnownResults) {
    // Plain function names are converted to std::function here. Among the cases below: decimal
    // text puts the negatives first in reverse ("-0.45" before "-0.2") and the rest in byte order
    // ("10" before "9"). Number sort writes each value as a whole ("2.7" becomes "3"). A seeded
    // shuffle drops a tail "e" and leaves the same order as without it.
    const ListOp excludeDuplicates{ExcludeDuplicates, reference::ExcludeDuplicates};
    const ListOp sortDecimalText{SortDecimalText, reference::SortDecimalText};
    const ListOp sortNumbers{SortNumbers, reference::SortNumbers};
    const ListOp reverseList{ReverseList, reference::ReverseList};
    const struct {
        const char* name;
        ListOp op;
        std::string text;
        std::string expected;
    } cases[] = {
        {"%Aa1: specials, capitals, small letters, digits", Pattern("%Aa1"),
         List({"b2", "B1", "a", "#x", "10", "Ab"}), List({"#x", "Ab", "B1", "a", "b2", "10"})},
        {"aA1%: small letters, capitals, digits, specials", Pattern("aA1%"),
         List({"b2", "B1", "a", "#x", "10", "Ab"}), List({"a", "b2", "Ab", "B1", "10", "#x"})},
        {"a text before the longer texts that begin with it", Pattern("1Aa%"),
         List({"abc", "a", "ab"}), List({"a", "ab", "abc"})},
        {"pattern sort of an empty text", Pattern("%Aa1"), "", ""},
        {"pattern sort of one item", Pattern("%Aa1"), List({"zZ9"}), List({"zZ9"})},
        {"pattern sort drops an unterminated line", Pattern("%Aa1"), "b\r\na\r\n0",
         List({"a", "b"})},

        {"decimal text: negatives reversed, below the rest in byte order", sortDecimalText,
         List({"0.5", "0.123", "-0.2", "-0.45", "0.7", "9", "10"}),
         List({"-0.45", "-0.2", "0.123", "0.5", "0.7", "10", "9"})},
        {"decimal text of an empty text", sortDecimalText, "", ""},
        {"decimal text of one item", sortDecimalText, List({"-x"}), List({"-x"})},
        {"decimal text drops an unterminated line", sortDecimalText, "2\r\n1\r\n0",
         List({"1", "2"})},

        {"numbers by value, written whole", sortNumbers, List({"12", "-3", "2.7"}),
         List({"-3", "3", "12"})},
        {"a non-number counts as 0", sortNumbers, List({"5", "abc", "-1"}), List({"-1", "0", "5"})},
        {"numbers of an empty text", sortNumbers, "", ""},
        {"numbers of one item", sortNumbers, List({"7"}), List({"7"})},
        {"numbers drop an unterminated line", sortNumbers, "2\r\n1\r\n0", List({"1", "2"})},

        {"first of each item stays in place", excludeDuplicates, List({"b", "a", "b", "c", "a"}),
         List({"b", "a", "c"})},
        {"one left of many", excludeDuplicates, List({"x", "x", "x"}), List({"x"})},
        {"case matters", excludeDuplicates, List({"a", "A"}), List({"a", "A"})},
        {"empty items are items", excludeDuplicates, List({"", "q", ""}), List({"", "q"})},
        {"duplicates of an empty text", excludeDuplicates, "", ""},
        {"duplicates drop an unterminated line", excludeDuplicates, "a\r\nb", List({"a"})},

        {"reverse", reverseList, List({"1", "2", "3"}), List({"3", "2", "1"})},
        {"reverse of an empty text", reverseList, "", ""},
        {"reverse of one item", reverseList, List({"1"}), List({"1"})},
        {"reverse drops an unterminated line", reverseList, "1\r\n2\r\n3", List({"2", "1"})},

        {"shuffle from seed 1", ShuffledFromSeed1(), List({"a", "b", "c", "d"}),
         List({"c", "d", "a", "b"})},
        {"shuffle of an empty text", ShuffledFromSeed1(), "", ""},
        {"shuffle of one item", ShuffledFromSeed1(), List({"a"}), List({"a"})},
        {"shuffle drops an unterminated line", ShuffledFromSeed1(), "a\r\nb\r\nc\r\nd\r\ne",
         List({"c", "d", "a", "b"})},

        {"zero point on", ZeroPoint(true), List({"123", "-45", "0.7", "-0.2"}),
         List({"0.123", "-0.45", "0.7", "-0.2"})},
        {"zero point off", ZeroPoint(false), List({"0.123", "-0.45", "0.7", "-0.2"}),
         List({"123", "-45", "7", "-2"})},
        {"zero point on an empty item", ZeroPoint(true), List({""}), List({"0."})},
        {"zero point off on an empty item", ZeroPoint(false), List({""}), List({""})},
        {"zero point of an empty text", ZeroPoint(true), "", ""},
        {"zero point on drops an unterminated line", ZeroPoint(true), "1\r\n2", List({"0.1"})},
        {"zero point off drops an unterminated line", ZeroPoint(false), "0.1\r\n0.2", List({"1"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.op.fast(c.text), c.expected);
        // The literal form is checked against the expected text only where there is one.
        if (c.op.literal) {
            EXPECT_EQ(c.op.literal(c.text), c.expected);
        }
    }
}

// Selection sort done literally on the item numbers: each pass picks the first
// item with the smallest key from the pass's position on.
std::vector<std::uint32_t> LiteralSelectionSort(const std::vector<std::uint32_t>& keys) {
    // Strict < keeps the earliest of equal keys, and the swap moves the displaced item away, so
    // equal keys can change order. For keys {1, 1, 0}, the first pass swaps items 0 and 2 and
    // gives [2, 1, 0], putting the two 1s in reverse.
    std::vector<std::uint32_t> items(keys.size());
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        items[i] = i;
    }
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        std::size_t at = i;
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (keys[items[j]] < keys[items[at]]) {
                at = j;
            }
        }
        std::swap(items[i], items[at]);
    }
    return items;
}

// The basis is given by position: a kind, a number, a flag and a pattern command. For a number
// list, 17 in place of 3, or the flag set, switches from value order to decimal text order. A
// password list, and a basis whose kind is -1, sort by their pattern command.
TEST(SortList, TheRunThatMadeTheListChoosesTheOrder) {
    const std::string list = "20\r\n-3\r\n0.5\r\nb\r\n100\r\nA\r\n";
    const struct {
        const char* name;
        SortBasis basis;
        std::string expected;
    } cases[] = {
        {"numbers by value", {kNumber, 3, false, kDefaultPatternCommand}, SortNumbers(list)},
        {"long numbers as decimal text",
         {kNumber, 17, false, kDefaultPatternCommand},
         SortDecimalText(list)},
        {"fractions as decimal text",
         {kNumber, 3, true, kDefaultPatternCommand},
         SortDecimalText(list)},
        {"passwords by the pattern",
         {kPassword, 3, true, PatternCommand(17)},
         SortByPattern(list, 17)},
        {"before any run, by the pattern",
         {-1, 20, false, PatternCommand(0)},
         SortByPattern(list, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SortList(list, c.basis), c.expected);
    }
    // Makes sure the list tells the orders apart, so that no case above can pass by an accident of
    // equal results.
    EXPECT_NE(SortNumbers(list), SortDecimalText(list)) << "the cases tell the orders apart";
    EXPECT_NE(SortByPattern(list, 17), SortByPattern(list, 0));
}

TEST(SortPatterns, CommandsGroupsAndLabels) {
    EXPECT_EQ(PatternLabel(kDefaultPatternCommand), "%Aa1");
    EXPECT_EQ(PatternGroup(PatternCommand(0)), 0);
    // Pattern commands fall into four groups: the first pattern is in group 0 and the last in
    // group 3.
    EXPECT_EQ(PatternGroup(PatternCommand(kPatternCount - 1)), 3);
    for (int group = 0; group < 4; ++group) {
        SCOPED_TRACE(group);
        // A group's patterns all start with its class.
        const char first = PatternLabel(PatternCommand(group * kPatternGroupSize))[0];
        for (int i = 0; i < kPatternGroupSize; ++i) {
            const int command = PatternCommand(group * kPatternGroupSize + i);
            EXPECT_TRUE(IsPatternCommand(command));
            EXPECT_EQ(PatternGroup(command), group);
            EXPECT_EQ(PatternLabel(command)[0], first);
        }
    }
    // One below the first command and one past the last are not pattern commands.
    EXPECT_FALSE(IsPatternCommand(kFirstPatternCommand - 1));
    EXPECT_FALSE(IsPatternCommand(kFirstPatternCommand + kPatternCount));
}

TEST(SelectionSortOrder, MatchesLiteralSelectionSortAmongManyTies) {
    std::mt19937 rng(77);
    for (int round = 0; round < 400; ++round) {
        const std::size_t count = round < 20 ? static_cast<std::size_t>(round) : rng() % 600;
        // Every third round draws keys from at most 3 values, which gives heavy ties; the other
        // rounds draw from up to 40 values.
        const auto range = static_cast<std::uint32_t>(1 + rng() % (round % 3 == 0 ? 3 : 40));
        std::vector<std::uint32_t> keys(count);
        // Every fifth round spreads the keys over the whole 32 bits.
        const bool sparse = round % 5 == 4;
        for (std::uint32_t& key : keys) {
            key = static_cast<std::uint32_t>(rng() % range);
            if (sparse) {
                // 0 becomes UINT32_MAX and so moves from the lowest key to the highest. Other keys
                // are multiplied by 97000003, which keeps distinct keys distinct: 2 becomes
                // 194000006, and 39 becomes 3783000117, still below 2^32.
                key = key == 0 ? UINT32_MAX : key * 97'000'003u;
            }
        }
        SCOPED_TRACE(std::to_string(count) + " keys below " + std::to_string(range) +
                     (sparse ? ", spread" : ""));
        EXPECT_EQ(SelectionSortOrder(keys), LiteralSelectionSort(keys));
    }
}

}  // namespace
}  // namespace parvolo
