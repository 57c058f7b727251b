/*
 * Tests the text and number conversions: ReadInt and ReadDouble, which read a leading number and
 * give 0 when none is there, FormatFixed, which writes a double with a given number of decimals,
 * and Power. WholeFromSeventeenDigits is a reference built only on snprintf's 17-significant-digit
 * form; FormatFixed with zero decimals is compared with it over random values and the halves next
 * to them.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace parvolo {
namespace {

// Leading whitespace and one sign are skipped, reading stops at the first non-digit, text with no
// digits gives 0, and values past the int32 range clamp to its ends instead of wrapping.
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

// Only a decimal mantissa with an optional point is read; an exponent counts only when digits
// follow it ("1e+" gives 1), hex, inf and nan give 0, a comma ends the number, overflow gives an
// infinity and underflow 0.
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
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of zero is checked with signbit.
    EXPECT_TRUE(std::signbit(ReadDouble("-0")));
}

// Negatives that round to zero keep their sign ("-0"), NaN is written as "0", and digits past the
// seventeenth significant one are written as zeros.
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

// Rounding to a whole number written the long way: the 17-digit form from
// the C library, then decimal rounding on its digits.
std::string WholeFromSeventeenDigits(double value) {
    char buffer[40];
    // For |value| = 2.5 this gives "2.5000000000000000e+00": buffer[0] is the first digit, buffer
    // + 2 holds the sixteen after the point, and buffer + 19 is the signed exponent read by atoi.
    std::snprintf(buffer, sizeof buffer, "%.16e", std::fabs(value));
    // Built in place: GCC 12 takes a sum of two strings here for a copy past
    // the end of the first (a false -Warray-bounds).
    std::string digits(1, buffer[0]);
    digits.append(buffer + 2, 16);
    // kept is how many of the 17 digits lie left of the decimal point: exponent 0 for 2.5 gives 1.
    const int kept = std::atoi(buffer + 19) + 1;
    std::string whole = "0";
    // With 17 or more whole digits nothing is left to round, so zeros pad the digits out to the
    // full length.
    if (kept >= 17) {
        whole = digits + std::string(static_cast<std::size_t>(kept - 17), '0');
    } else if (kept >= 0) {
        whole += digits.substr(0, static_cast<std::size_t>(kept));
        if (digits[static_cast<std::size_t>(kept)] >= '5') {
            std::size_t at = whole.size() - 1;
            for (; whole[at] == '9'; --at) {
                whole[at] = '0';
            }
            ++whole[at];
        }
        // Leading zeros are dropped but one character is kept: for "0", find_first_not_of gives
        // npos and the min keeps index 0.
        whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    }
    // The sign comes from signbit, so -0.0 and negatives that round to zero give "-0", as
    // FormatFixed does.
    return (std::signbit(value) ? "-" : "") + whole;
}

TEST(FormatFixed, WholeNumbersMatchTheLongWayEverywhere) {
    std::mt19937_64 rng(5);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) {
        // 53 random bits scaled by 2^-53 give a fraction in [0, 1), scaled by a power of ten from
        // 10^-4 to 10^19.
        const double magnitude = std::ldexp(static_cast<double>(rng() >> 11), -53) *
                                 std::pow(10.0, static_cast<double>(rng() % 24) - 4);
        const double base = (rng() % 2 == 0 ? -1.0 : 1.0) * magnitude;
        values.push_back(base);
        // Halves and their nearest neighbours, where the two roundings could part.
        const double half = std::trunc(base) + (base < 0 ? -0.5 : 0.5);
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 2 * half));
        values.push_back(half + 1.1e-7);
        values.push_back(half - 0.9e-7);
    }
    for (const double value : {1234567.49999999996, 999999999.5, 999999999.49999994, 1e9 - 0.5,
                               0.5 - 1e-17, -0.0, 0.0}) {
        values.push_back(value);
    }
    for (const double value : values) {
        // hexfloat prints the exact failing value.
        ASSERT_EQ(FormatFixed(value, 0), WholeFromSeventeenDigits(value)) << std::hexfloat << value;
    }
}

TEST(FormatFixed, WritesSeventeenSignificantDigitsThenZeros) {
    // 10^99 built by repeated multiplication is not the double nearest 10^99;
    // its 17-digit form decides the text.
    const std::string text = FormatFixed(Power(10.0, 99) - 1.0, 0);
    // The text keeps the 17 significant digits and pads with 83 zeros to 100 digits.
    EXPECT_EQ(text, "10000000000000006" + std::string(83, '0'));
}

TEST(Power, MultipliesRepeatedly) {
    // A negative exponent gives 1.0, as no multiplication happens; 10^6 and 10^10 are exact, so
    // subtracting one gives exact whole numbers.
    EXPECT_EQ(Power(10.0, 6) - 1.0, 999999.0);
    EXPECT_EQ(Power(10.0, 0), 1.0);
    EXPECT_EQ(Power(10.0, -3), 1.0);
    EXPECT_EQ(FormatFixed(Power(10.0, 10) - 1.0, 0), "9999999999");
}

}  // namespace
}  // namespace parvolo
