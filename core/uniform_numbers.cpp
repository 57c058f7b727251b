// Whole numbers between two limits, every one equally likely. The limits may
// be any doubles whose difference is finite, so the range can be far wider
// than 64 bits: the numbers are worked on exactly, as base 10^9 digits, which
// also makes writing them out plain.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/numbers.h"
#include "core/text_list.h"

namespace parvolo {
namespace {

constexpr std::uint32_t kBase = 1'000'000'000;
constexpr int kBaseDigits = 9;
// The sum of two doubles' magnitudes has at most 309 digits.
constexpr std::size_t kLimbs = 36;

// A whole number of at least 0, lowest limb first, without leading zero
// limbs: zero has none.
struct Whole {
    std::array<std::uint32_t, kLimbs> limb{};
    std::size_t size = 0;

    void Trim() {
        while (size > 0 && limb[size - 1] == 0) {
            --size;
        }
    }
};

// `magnitude` must be whole, finite and at least 0.
Whole FromDouble(double magnitude) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    // magnitude = mantissa * 2^exponent, with a mantissa of 53 bits.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    if (exponent < 0) {
        // The bits shifted out are zeros: the magnitude is whole.
        mantissa = exponent > -64 ? mantissa >> -exponent : 0;
        exponent = 0;
    }
    Whole whole;
    for (; mantissa != 0; mantissa /= kBase) {
        whole.limb[whole.size++] = static_cast<std::uint32_t>(mantissa % kBase);
    }
    while (exponent > 0) {
        const int shift = std::min(exponent, 32);
        exponent -= shift;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < whole.size; ++i) {
            const std::uint64_t product = (std::uint64_t{whole.limb[i]} << shift) + carry;
            whole.limb[i] = static_cast<std::uint32_t>(product % kBase);
            carry = product / kBase;
        }
        for (; carry != 0; carry /= kBase) {
            whole.limb[whole.size++] = static_cast<std::uint32_t>(carry % kBase);
        }
    }
    return whole;
}

int Compare(const Whole& a, const Whole& b) {
    if (a.size != b.size) {
        return a.size < b.size ? -1 : 1;
    }
    for (std::size_t i = a.size; i-- > 0;) {
        if (a.limb[i] != b.limb[i]) {
            return a.limb[i] < b.limb[i] ? -1 : 1;
        }
    }
    return 0;
}

Whole Add(const Whole& a, const Whole& b) {
    Whole sum;
    sum.size = std::max(a.size, b.size);
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < sum.size; ++i) {
        const std::uint32_t digit = a.limb[i] + b.limb[i] + carry;
        carry = digit >= kBase ? 1 : 0;
        sum.limb[i] = digit - carry * kBase;
    }
    if (carry != 0) {
        sum.limb[sum.size++] = carry;
    }
    return sum;
}

// a - b, where a >= b.
Whole Subtract(const Whole& a, const Whole& b) {
    Whole difference;
    difference.size = a.size;
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < a.size; ++i) {
        const std::uint32_t taken = b.limb[i] + borrow;
        borrow = a.limb[i] < taken ? 1 : 0;
        difference.limb[i] = a.limb[i] + borrow * kBase - taken;
    }
    difference.Trim();
    return difference;
}

void AppendDecimal(std::string& text, const Whole& whole) {
    if (whole.size == 0) {
        text += '0';
        return;
    }
    char digits[kBaseDigits];
    const auto append = [&text, &digits](std::uint32_t limb, bool padded) {
        const char* end = std::to_chars(digits, digits + kBaseDigits, limb).ptr;
        const auto count = static_cast<std::size_t>(end - digits);
        if (padded) {
            text.append(static_cast<std::size_t>(kBaseDigits) - count, '0');
        }
        text.append(digits, count);
    };
    append(whole.limb[whole.size - 1], false);
    for (std::size_t i = whole.size - 1; i-- > 0;) {
        append(whole.limb[i], true);
    }
}

// A number from 0 to `most`, every one equally likely: the top limb is drawn
// below its own bound plus one and every other limb below 10^9, and a number
// above `most` is drawn again. Each draw is kept with a chance of at least a
// half, since the top limb is at least 1.
Whole DrawUpTo(const Whole& most, RandomSource& random) {
    if (most.size == 0) {
        return most;
    }
    for (;;) {
        Whole drawn;
        drawn.size = most.size;
        drawn.limb[most.size - 1] = random.Below(most.limb[most.size - 1] + 1);
        for (std::size_t i = most.size - 1; i-- > 0;) {
            drawn.limb[i] = random.Below(kBase);
        }
        drawn.Trim();
        if (Compare(drawn, most) <= 0) {
            return drawn;
        }
    }
}

// The whole number a limit stands for, as a list writes it: halves away from zero.
double RoundLimit(double limit) {
    return std::round(limit);
}

// The limits of the ranges drawn in 64 bits: a span below 10^18 is at most
// two limbs, so the draws are the limbs' and the result fits a long long.
constexpr double kMostInt64Limit = 4e18;
constexpr std::uint64_t kMostInt64Span = 1'000'000'000'000'000'000;

// The rounded limits, and whether the numbers between them are drawn in
// machine words: limits that fit in 64 bits with a span below 10^18, which
// is at most two limbs, so the draws are the limbs' and a result fits a long long.
struct WordRange {
    std::int64_t first = 0;
    std::uint64_t span = 0;
    bool fits = false;
};

WordRange InWords(double lower, double upper) {
    const double first = RoundLimit(lower);
    const double last = RoundLimit(upper);
    WordRange range;
    if (std::fabs(first) <= kMostInt64Limit && std::fabs(last) <= kMostInt64Limit) {
        range.first = static_cast<std::int64_t>(first);
        range.span = static_cast<std::uint64_t>(static_cast<std::int64_t>(last) - range.first);
        range.fits = range.span < kMostInt64Span;
    }
    return range;
}

}  // namespace

bool UniformNumbersInWords(double lower, double upper) {
    return !RefuseLimits(lower, upper) && InWords(lower, upper).fits;
}

void WriteUniformNumbersInWords(double lower, double upper, RandomSource& random, int quantity,
                                ListOutput& out) {
    // The same draws as DrawUpTo, made and added in machine words.
    const WordRange range = InWords(lower, upper);
    const std::uint64_t top = range.span / kBase;
    const auto low = static_cast<std::uint32_t>(range.span % kBase);
    const std::string_view end = out.ItemTerminator();
    // Numbers are written a few hundred at a time, as one piece.
    constexpr int kAtOnce = 512;
    std::string piece;
    piece.reserve(kAtOnce * (20 + end.size()));
    char buffer[24];
    for (int i = 0; i < quantity; ++i) {
        std::uint64_t drawn = 0;
        if (top == 0) {
            drawn = range.span == 0 ? 0 : random.Below(low + 1);
        } else {
            do {
                drawn = std::uint64_t{random.Below(static_cast<std::uint32_t>(top) + 1)} * kBase +
                        random.Below(kBase);
            } while (drawn > range.span);
        }
        const auto value =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(range.first) + drawn);
        piece.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        piece.append(end);
        if ((i + 1) % kAtOnce == 0 || i + 1 == quantity) {
            out.Add(piece);
            piece.clear();
        }
    }
}

std::string GenerateUniformNumbers(double lower, double upper, RandomSource& random, int quantity) {
    if (const auto refused = RefuseLimits(lower, upper)) {
        return std::string(*refused);
    }
    if (InWords(lower, upper).fits) {
        std::string text;
        text.reserve(static_cast<std::size_t>(std::max(quantity, 0)) * 8);
        ListOutput out(text, ItemEnd::kCrLf);
        WriteUniformNumbersInWords(lower, upper, random, quantity, out);
        return text;
    }
    const double first = RoundLimit(lower);
    const double last = RoundLimit(upper);
    // A number is first + drawn; the magnitudes are unsigned, so below a
    // negative first it is drawn - |first|, written with its sign.
    const bool negative = first < 0.0;
    const Whole offset = FromDouble(std::fabs(first));
    const Whole end = FromDouble(std::fabs(last));
    const Whole span = !negative    ? Subtract(end, offset)
                       : last < 0.0 ? Subtract(offset, end)
                                    : Add(offset, end);
    std::string text;
    for (int i = 0; i < quantity; ++i) {
        const Whole drawn = DrawUpTo(span, random);
        if (!negative) {
            AppendDecimal(text, Add(offset, drawn));
        } else if (Compare(drawn, offset) >= 0) {
            AppendDecimal(text, Subtract(drawn, offset));
        } else {
            text += '-';
            AppendDecimal(text, Subtract(offset, drawn));
        }
        text += kItemEnd;
    }
    return text;
}

double WholeNumbersBetween(double lower, double upper) {
    return RoundLimit(upper) - RoundLimit(lower) + 1.0;
}

}  // namespace parvolo
