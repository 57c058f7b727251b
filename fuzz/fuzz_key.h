#pragma once

#include <array>
#include <cstdint>

#include "store/protected_database.h"

namespace parvolo::fuzz {

// The key that fuzz_protected opens every input with, and that the corpus's
// openable files are sealed under: deriving a key from a password for every
// input would leave the fuzzer no time for the readers.
inline MasterKey FuzzKey(const KeyParameters& parameters) {
    std::array<std::uint8_t, kKeySize> key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        key[i] = static_cast<std::uint8_t>(0xA5 ^ i);
    }
    return MasterKey::FromBytes(key, parameters);
}

}  // namespace parvolo::fuzz
