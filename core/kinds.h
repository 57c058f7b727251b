#pragma once

// Declared after RunSeed, whose enumerator kNumber would otherwise shadow the
// kind of that name.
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

}  // namespace parvolo
