/*
 * Tests the number lists: DrawFraction and GenerateLimitedNumbers on a seeded Lcg, where each
 * number takes ten draws and the exact lists are known, and GenerateUniformNumbers on any
 * RandomSource. Spelled feeds the uniform sampler chosen groups of nine digits so a case can name
 * the exact number it expects; test::FixedSeedRandom drives the tests of how evenly numbers
 * spread. A refusal comes back as message text and leaves the generator as it was.
 * WholeNumbersBetween, SeedFromDouble and GenerateIntRandList are checked on fixed values.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

using test::StateAfter;

// Each call returns a new Lcg at the given seed, so every case starts from the same state.
Lcg SeededLcg(std::int32_t seed) {
    Lcg lcg;
    lcg.Seed(seed);
    return lcg;
}

TEST(DrawFraction, ReadsTenDrawnDigitsAsAFraction) {
    Lcg lcg = SeededLcg(1);
    // Ten draws, one per digit, give exactly the double ReadDouble reads from those ten digits,
    // and move the state ten steps.
    EXPECT_EQ(DrawFraction(lcg, 10), ReadDouble("0.1740948824"));
    EXPECT_EQ(lcg.State(), StateAfter(1, 10));
}

TEST(GenerateLimitedNumbers, KnownLists) {
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        double lower;
        double upper;
        int quantity;
        const char* expected;
    };
    // Each number is a whole number ending in "\r\n"; limits round halves away from zero, so 0.5
    // gives 1, and a refusal is the message alone with no list.
    const Case cases[] = {
        {"1 to 100", 1, 100, 3, "32\r\n25\r\n10\r\n"},
        {"0 to 1", 0, 1, 3, "0\r\n0\r\n0\r\n"},
        {"-5 to 5", -5, 5, 3, "-2\r\n-3\r\n-4\r\n"},
        {"equal limits", 7, 7, 2, "7\r\n7\r\n"},
        {"fractional limits round", 0.5, 0.5, 1, "1\r\n"},
        {"upper below lower", 5, 4, 3, "Lower Limit > Upper Limit"},
        {"range beyond a double", -kMax, kMax, 3, "Limit out of range"},
        {"infinite limit", 0, std::numeric_limits<double>::infinity(), 3, "Limit out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lcg lcg = SeededLcg(1055);
        EXPECT_EQ(GenerateLimitedNumbers(c.lower, c.upper, lcg, c.quantity), c.expected);
    }
}

// Three numbers move the state 30 steps; the refused range moves it none.
TEST(GenerateLimitedNumbers, EachNumberCostsTenDrawsAndARefusalNone) {
    Lcg lcg = SeededLcg(1055);
    (void)GenerateLimitedNumbers(1, 100, lcg, 3);
    EXPECT_EQ(lcg.State(), StateAfter(1055, 30));

    lcg.Seed(1055);
    (void)GenerateLimitedNumbers(5, 4, lcg, 3);
    EXPECT_EQ(lcg.State(), 1055u);
}

TEST(GenerateLimitedNumbers, StaysWithinTheLimits) {
    Lcg lcg = SeededLcg(99);
    const std::string text = GenerateLimitedNumbers(-3, 3, lcg, 2000);
    std::set<std::string> seen;
    // Each item ends with "\r\n", so the last find lands two before the end and start then reaches
    // size.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        seen.insert(text.substr(start, end - start));
        start = end + 2;
    }
    // "-0" is expected beside "0" here, unlike the uniform numbers below.
    EXPECT_EQ(seen, (std::set<std::string>{"-3", "-2", "-1", "-0", "0", "1", "2", "3"}));
}

// Draws that spell out a whole number in groups of nine digits, highest
// first: what the uniform sampler must draw to reach exactly that number
// above the lower limit. The digits are as many as the range's width has.
class Spelled final : public RandomSource {
  public:
    // Digits are split into groups of nine from the right, so only the first group can be shorter:
    // "100000000000000007" gives 100000000 then 7, and an empty string gives no groups.
    explicit Spelled(std::string_view digits) {
        for (std::size_t end = digits.size(); end > 0;) {
            const std::size_t start = end > 9 ? end - 9 : 0;
            groups_.insert(groups_.begin(), static_cast<std::uint32_t>(std::stoul(
                                                std::string(digits.substr(start, end - start)))));
            end = start;
        }
    }
    // Each call hands out the next group and fails the test if the group is not below n or if no
    // group is left, in which case it returns 0.
    std::uint32_t Below(std::uint32_t n) override {
        EXPECT_LT(next_, groups_.size()) << "more draws than groups";
        const std::uint32_t group = next_ < groups_.size() ? groups_[next_++] : 0;
        EXPECT_LT(group, n);
        return group;
    }

    // True when the sampler used exactly as many draws as there are groups.
    [[nodiscard]] bool AllDrawn() const { return next_ == groups_.size(); }

  private:
    std::vector<std::uint32_t> groups_;
    std::size_t next_ = 0;
};

TEST(GenerateUniformNumbers, WritesExactlyTheNumberDrawn) {
    constexpr double kMax = std::numeric_limits<double>::max();
    const std::string kMaxDigits =
        "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
        "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
        "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
        "168738177180919299881250404026184124858368";
    const double twoTo100 = std::ldexp(1.0, 100);
    struct Case {
        const char* name;
        double lower;
        double upper;
        // The drawn offset above the rounded lower limit, in decimal digits.
        std::string drawn;
        std::string expected;
    };
    // Each expected number is the rounded lower limit plus the drawn offset: -2.5 rounds to -3,
    // and with offset 0 gives -3, while -1e9 plus 100000000000000007 gives 99999999000000007. For
    // -2^100 to 2^100 the width 2^101 + 1 has 31 digits, so offset 2^100 lands on 0. A range of
    // one number needs no draw.
    const Case cases[] = {
        {"a face of a die", 1, 6, "5", "6\r\n"},
        {"limits round halves away from zero", 0.5, 6.5, "6", "7\r\n"},
        {"a negative lower limit", -2.5, 2, "0", "-3\r\n"},
        {"zero from a negative lower limit is 0", -3, 3, "3", "0\r\n"},
        {"limits that round to zero give 0, never -0", -0.4, 0.4, "", "0\r\n"},
        {"a negative range", -7, -2, "5", "-2\r\n"},
        {"a range of two groups of nine digits", -1e9, 1e17, "100000000000000007",
         "99999999000000007\r\n"},
        {"the widest range drawn in machine words", -1, 999999999999999872.0, "999999999999999873",
         "999999999999999872\r\n"},
        {"the narrowest range drawn in three groups", 0, 1e18, "0000000001000000000",
         "1000000000\r\n"},
        {"the low end of a range past 2^64", -twoTo100, twoTo100, std::string(31, '0'),
         "-1267650600228229401496703205376\r\n"},
        {"zero in the middle of it", -twoTo100, twoTo100, "1267650600228229401496703205376",
         "0\r\n"},
        {"its high end", -twoTo100, twoTo100, "2535301200456458802993406410752",
         "1267650600228229401496703205376\r\n"},
        {"the largest double, exactly", 0, kMax, kMaxDigits, kMaxDigits + "\r\n"},
        {"the most negative one", -kMax, 0, std::string(kMaxDigits.size(), '0'),
         "-" + kMaxDigits + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spelled draws(c.drawn);
        EXPECT_EQ(GenerateUniformNumbers(c.lower, c.upper, draws, 1), c.expected);
        EXPECT_TRUE(draws.AllDrawn());
    }
}

// Each refusal must give the same text as the seeded generator and leave its own source at 1055.
TEST(GenerateUniformNumbers, RefusesAsTheSeededNumbersDoAndDrawsNothingThen) {
    constexpr double kMax = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        double lower;
        double upper;
    } cases[] = {
        {"upper below lower", 5, 4},
        {"range beyond a double", -kMax, kMax},
        {"infinite limit", 0, std::numeric_limits<double>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lcg seeded = SeededLcg(1055);
        Lcg unseeded = SeededLcg(1055);
        EXPECT_EQ(GenerateUniformNumbers(c.lower, c.upper, unseeded, 3),
                  GenerateLimitedNumbers(c.lower, c.upper, seeded, 3));
        EXPECT_EQ(unseeded.State(), 1055u);
    }
}

// The share of each item among `items`.
std::map<std::string, double> Shares(const std::vector<std::string>& items) {
    std::map<std::string, double> shares;
    for (const std::string& item : items) {
        // Each occurrence adds 1/size, so the shares sum to about one; an empty list gives an
        // empty map.
        shares[item] += 1.0 / static_cast<double>(items.size());
    }
    return shares;
}

TEST(GenerateUniformNumbers, EveryNumberAlikeTheLimitsToo) {
    test::FixedSeedRandom random(11);
    const std::map<std::string, double> shares =
        Shares(test::Items(GenerateUniformNumbers(-3, 3, random, 70000)));
    // Exactly seven strings means -0 never appears; each should have a seventh of the 70000 items,
    // within 0.01.
    ASSERT_EQ(shares.size(), 7u) << "-3...3 and no -0";
    for (const auto& [number, share] : shares) {
        SCOPED_TRACE(number);
        EXPECT_NEAR(share, 1.0 / 7, 0.01);
    }
}

TEST(GenerateUniformNumbers, WideRangesReachEveryDigit) {
    // Fifteen-digit numbers end in any five digits; a ten-digit fraction
    // scaled up left only 00000 and 99999.
    test::FixedSeedRandom random(12);
    const std::vector<std::string> items =
        test::Items(GenerateUniformNumbers(0, 999999999999999, random, 10000));
    std::set<std::string> endings;
    for (const std::string& item : items) {
        ASSERT_LE(item.size(), 15u) << item;
        // The last five characters, or the whole item when it has five or fewer.
        endings.insert(item.size() > 5 ? item.substr(item.size() - 5) : item);
    }
    // 10000 draws from 100000 endings give about 9516 different ones.
    EXPECT_GT(endings.size(), 9300u);

    // Past 2^64 the numbers still spread evenly: a tenth of 0...10^30 has
    // fewer than thirty digits.
    const std::vector<std::string> wide =
        test::Items(GenerateUniformNumbers(0, 1e30, random, 10000));
    const auto shorter = std::count_if(wide.begin(), wide.end(),
                                       [](const std::string& item) { return item.size() < 30; });
    EXPECT_NEAR(static_cast<double>(shorter) / 10000, 0.1, 0.01);
    for (const std::string& item : wide) {
        // Items of equal length compare like numbers, so no 31-digit item may pass the exact value
        // of the double 1e30 used as the upper limit.
        ASSERT_TRUE(item.size() < 31 || item <= "1000000000000000019884624838656") << item;
    }
}

TEST(WholeNumbersBetween, CountsTheRoundedRange) {
    EXPECT_EQ(WholeNumbersBetween(1, 6), 6.0);
    // Limits round halves away from zero before counting: 0.5 to 6.5 becomes 1 to 7, seven
    // numbers, and -0.4 to 0.4 leaves 0 alone.
    EXPECT_EQ(WholeNumbersBetween(0.5, 6.5), 7.0);
    EXPECT_EQ(WholeNumbersBetween(-0.4, 0.4), 1.0);
    EXPECT_EQ(WholeNumbersBetween(0, 999999999999999), 1e15);
}

TEST(SeedFromDouble, TruncatesAndKeepsTheLow32Bits) {
    // Truncation is toward zero and the low 32 bits are read as signed: 2^32 + 1 gives 1, and
    // 1e30, being a multiple of 2^32 as every double of that size is, gives 0.
    EXPECT_EQ(SeedFromDouble(1055.0), 1055);
    EXPECT_EQ(SeedFromDouble(-1.0), -1);
    EXPECT_EQ(SeedFromDouble(-2.7), -2);
    EXPECT_EQ(SeedFromDouble(4294967297.0), 1);
    EXPECT_EQ(SeedFromDouble(1e30), 0);
}

TEST(GenerateIntRandList, RawValuesOfTheGenerator) {
    Lcg lcg = SeededLcg(1055);
    // Raw generator values, one per line; reseeding restarts the sequence from the new seed.
    EXPECT_EQ(GenerateIntRandList(lcg, 3), "3483\r\n9560\r\n26339\r\n");
    lcg.Seed(1);
    EXPECT_EQ(GenerateIntRandList(lcg, 1), "41\r\n");
}

}  // namespace
}  // namespace parvolo
