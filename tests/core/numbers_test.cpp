#include "core/numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "core/number_text.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

using test::StateAfter;

Lcg SeededLcg(std::int32_t seed) {
    Lcg lcg;
    lcg.Seed(seed);
    return lcg;
}

TEST(DrawFraction, ReadsTenDrawnDigitsAsAFraction) {
    Lcg lcg = SeededLcg(1);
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
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        seen.insert(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"-3", "-2", "-1", "-0", "0", "1", "2", "3"}));
}

TEST(SeedFromDouble, TruncatesAndKeepsTheLow32Bits) {
    EXPECT_EQ(SeedFromDouble(1055.0), 1055);
    EXPECT_EQ(SeedFromDouble(-1.0), -1);
    EXPECT_EQ(SeedFromDouble(-2.7), -2);
    EXPECT_EQ(SeedFromDouble(4294967297.0), 1);
    EXPECT_EQ(SeedFromDouble(1e30), 0);
}

TEST(GenerateIntRandList, RawValuesOfTheGenerator) {
    Lcg lcg = SeededLcg(1055);
    EXPECT_EQ(GenerateIntRandList(lcg, 3), "3483\r\n9560\r\n26339\r\n");
    lcg.Seed(1);
    EXPECT_EQ(GenerateIntRandList(lcg, 1), "41\r\n");
}

}  // namespace
}  // namespace parvolo
