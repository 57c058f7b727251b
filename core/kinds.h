#pragma once

// Declared after RunSeed, whose enumerator kNumber would otherwise shadow the
// kind of that name.
#include <array>
#include <string_view>

#include "core/random_source.h"

namespace parvolo {

// The generator kinds, numbered as the data files store them. They are also
// the order of the alternatives of Recipe (core/generator.h).
inline constexpr int kNumber = 0;
inline constexpr int kPassword = 1;
inline constexpr int kMask1 = 2;
inline constexpr int kMask2 = 3;
inline constexpr int kWords = 4;
inline constexpr int kKindCount = 5;

// What each kind is called, in the order of their numbers: the title of its
// page in the Properties window, and the word parvolo-cli's --kind takes.
struct KindNames {
    std::string_view title;
    std::string_view word;
};
inline constexpr std::array<KindNames, kKindCount> kKindNames{{{"Number", "number"},
                                                               {"Password", "password"},
                                                               {"Mask1", "mask1"},
                                                               {"Mask2", "mask2"},
                                                               {"Words", "words"}}};

}  // namespace parvolo
