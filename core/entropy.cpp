#include "core/entropy.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace parvolo {

double LineEntropy(std::string_view line) {
    if (line.empty()) {
        return 0.0;
    }
    std::array<std::uint64_t, 256> counts{};
    for (const char c : line) {
        ++counts[static_cast<unsigned char>(c)];
    }
    // H = sum of p log2(1/p) = log2(n) - sum of c log2(c) / n, which is
    // exactly log2(n) for a line of n different characters.
    const auto n = static_cast<double>(line.size());
    double weighted = 0.0;
    for (const std::uint64_t count : counts) {
        if (count > 1) {
            const auto c = static_cast<double>(count);
            weighted += c * std::log2(c);
        }
    }
    return std::log2(n) - weighted / n;
}

std::size_t DistinctCharacters(std::string_view line) {
    std::array<bool, 256> seen{};
    std::size_t distinct = 0;
    for (const char c : line) {
        bool& was = seen[static_cast<unsigned char>(c)];
        distinct += was ? 0 : 1;
        was = true;
    }
    return distinct;
}

}  // namespace parvolo
