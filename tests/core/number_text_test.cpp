#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace parvolo {
namespace {

TEST(ReadInt, ReadsLikeTheIntegerBoxes) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"  -12ab", -12},
        {"+42", 42},
        {"\t\n 7", 7},
        {"- 5", 0},
        {"12.9", 12},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -2147483647 - 1},
        {"000000000000000000000000001", 1},
        {"\xB2"
         "5",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadInt(c.text), c.expected);
    }
}

TEST(ReadDouble, TakesOnlyDecimalNumbers) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"", 0.0},
        {"  -1.5e3x", -1500.0},
        {".5", 0.5},
        {"5.", 5.0},
        {".", 0.0},
        {"-", 0.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"2E-2", 0.02},
        {"+7", 7.0},
        {"0x10", 0.0},
        {"inf", 0.0},
        {"-infinity", 0.0},
        {"nan", 0.0},
        {"1,5", 1.0},
        {"12abc", 12.0},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0.0},
        {"0.000e999999", 0.0},
        {"0.3091591205", 0.3091591205},
        {"99999999999999999999", 1e20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadDouble(c.text), c.expected);
    }
    EXPECT_TRUE(std::signbit(ReadDouble("-0")));
}

TEST(FormatFixed, RoundsHalvesAwayFromZeroFromSeventeenDigits) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {0.5, 0, "1"},
        {-0.4, 0, "-0"},
        {-0.0, 0, "-0"},
        {0.0, 0, "0"},
        {30.0, 0, "30"},
        {32767.0, 0, "32767"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {1.5, 0, "2"},
        {0.49999999999999994, 0, "0"},
        {9.5, 0, "10"},
        {999999999.0, 0, "999999999"},
        {-999.0, 0, "-999"},
        {0.125, 2, "0.13"},
        {123.456, 6, "123.456000"},
        {0.001, 1, "0.0"},
        {0.05, 1, "0.1"},
        {1e20, 0, "100000000000000000000"},
        {123456789012345678901.0, 0, "123456789012345680000"},
        {std::nan(""), 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected);
    }
    // An infinity never reaches the text; the largest double stands for it.
    EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::infinity(), 0),
              "-17976931348623157" + std::string(292, '0'));
}

TEST(FormatFixed, WritesSeventeenSignificantDigitsThenZeros) {
    // 10^99 built by repeated multiplication is not the double nearest 10^99;
    // its 17-digit form decides the text.
    const std::string text = FormatFixed(Power(10.0, 99) - 1.0, 0);
    EXPECT_EQ(text, "10000000000000006" + std::string(83, '0'));
}

TEST(Power, MultipliesRepeatedly) {
    EXPECT_EQ(Power(10.0, 6) - 1.0, 999999.0);
    EXPECT_EQ(Power(10.0, 0), 1.0);
    EXPECT_EQ(Power(10.0, -3), 1.0);
    EXPECT_EQ(FormatFixed(Power(10.0, 10) - 1.0, 0), "9999999999");
}

}  // namespace
}  // namespace parvolo
