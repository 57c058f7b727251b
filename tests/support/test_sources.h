#pragma once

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
