#pragma once

// The key of a KeePass database (KDBX 4) protected by a password alone: the
// composite key SHA-256(SHA-256(password)), transformed by Argon2id
// (version 1.3) with the database's salt and parameters. An empty password
// is no password at all, as KeePassXC and pykeepass take it: the composite
// key is then SHA-256 of nothing.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/guarded_bytes.h"

namespace parvolo {

inline constexpr std::size_t kKdbxSaltSize = 32;
inline constexpr std::size_t kKdbxKeySize = 32;

using KdbxSalt = std::array<std::uint8_t, kKdbxSaltSize>;

// What Argon2id spends on the key; a database records them in its header.
struct KdbxKeyParameters {
    std::uint64_t iterations = 0;
    std::uint64_t memoryBytes = 0;
    std::uint32_t parallelism = 0;

    bool operator==(const KdbxKeyParameters&) const = default;
};

// What KeePassXC gives a new database: 64 MiB, and one lane per processor
// thread up to four; the iterations are tuned so that opening takes about a
// second on the machine that writes the file.
inline constexpr std::uint64_t kKdbxMemoryBytes = std::uint64_t{64} << 20;
inline constexpr std::uint32_t kKdbxMostLanes = 4;
inline constexpr std::chrono::milliseconds kKdbxKeyTime{1000};
// Next to nothing: for tests, which must not wait on the key.
inline constexpr KdbxKeyParameters kCheapKdbxKey{1, std::uint64_t{1} << 20, 1};

// Whether Argon2id takes the parameters: iterations from 1 to 2^32 - 1, whole
// KiB of memory, at least 8 KiB a lane and less than 4 TiB, 1 to 2^24 - 1 lanes.
[[nodiscard]] bool Valid(const KdbxKeyParameters& parameters);

// The lanes of a new database on this machine.
[[nodiscard]] std::uint32_t NewKdbxLanes();

// 64 MiB, NewKdbxLanes(), and as many iterations as take about `time` here,
// at least one. Derivations of one and of three iterations are timed: their
// difference is what an iteration costs, and the rest what the memory costs
// whatever the iterations (a good part of a second on a small machine).
[[nodiscard]] KdbxKeyParameters TuneKdbxKey(std::chrono::milliseconds time = kKdbxKeyTime);

// The transformed key of `password` (UTF-8), in guarded memory. Throws
// std::invalid_argument for parameters that are not Valid, std::bad_alloc
// when Argon2id cannot have its memory.
[[nodiscard]] GuardedBytes DeriveKdbxKey(std::string_view password, const KdbxSalt& salt,
                                         const KdbxKeyParameters& parameters);

}  // namespace parvolo
