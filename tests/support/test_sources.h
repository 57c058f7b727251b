#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/random_source.h"
#include "core/text_list.h"

namespace parvolo::test {

// A run's random sources for tests: the program's generator and, standing in
// for the system source, a second generator, so that "random" runs can be
// checked too.
struct TestSources {
    Lcg lcg;
    Lcg system;
    RandomSources sources{lcg, system};
};

// A repeatable byte stream (SplitMix64) for driving BlockRandom in tests.
inline BlockRandom::Fill SplitMixFill(std::uint64_t seed) {
    return [state = seed](std::span<std::uint8_t> bytes) mutable {
        for (std::uint8_t& byte : bytes) {
            state += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = state;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            byte = static_cast<std::uint8_t>(z ^ (z >> 31));
        }
    };
}

// The system source's unbiased sampler over a fixed byte stream: statistical
// tests of the unseeded runs come out the same every time.
class FixedSeedRandom final : public BlockRandom {
  public:
    explicit FixedSeedRandom(std::uint64_t seed) : BlockRandom(SplitMixFill(seed)) {}
};

// A run's random sources with that sampler standing in for the system source.
struct UniformTestSources {
    explicit UniformTestSources(std::uint64_t seed) : system(seed) {}
    Lcg lcg;
    FixedSeedRandom system;
    RandomSources sources{lcg, system};
};

// The items of a text list as strings.
inline std::vector<std::string> Items(std::string_view text) {
    std::vector<std::string> items;
    for (const std::string_view item : SplitItems(text)) {
        items.emplace_back(item);
    }
    return items;
}

// The generator's state after `draws` draws from `seed`.
inline std::uint32_t StateAfter(std::int32_t seed, int draws) {
    Lcg lcg;
    lcg.Seed(seed);
    for (int i = 0; i < draws; ++i) {
        (void)lcg.Next();
    }
    return lcg.State();
}

}  // namespace parvolo::test
