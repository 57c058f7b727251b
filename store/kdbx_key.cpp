/*
 * Derives the KDBX 4 master key from a password and checks the Argon2id parameters that go with
 * it. DeriveKdbxKey refuses any parameters that Valid rejects. TuneKdbxKey times DeriveKdbxKey
 * itself to choose an iteration count for a new database.
 */
#include "store/kdbx_key.h"

#include <argon2.h>
#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <thread>

namespace parvolo {
namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kLeastKiBPerLane = 8;
constexpr std::uint32_t kMostLanes = (1u << 24) - 1;

}  // namespace

bool Valid(const KdbxKeyParameters& parameters) {
    // Memory must be whole KiB and at least 8 KiB per lane: 64 MiB is 65536 KiB, far above the 32
    // needed by four lanes.
    const std::uint64_t kib = parameters.memoryBytes / kKiB;
    return parameters.iterations >= 1 &&
           parameters.iterations <= std::numeric_limits<std::uint32_t>::max() &&
           parameters.parallelism >= 1 && parameters.parallelism <= kMostLanes &&
           parameters.memoryBytes % kKiB == 0 && kib >= kLeastKiBPerLane * parameters.parallelism &&
           kib <= std::numeric_limits<std::uint32_t>::max();
}

std::uint32_t NewKdbxLanes() {
    const unsigned threads = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0, and the clamp turns that into one lane.
    return std::clamp<std::uint32_t>(threads, 1, kKdbxMostLanes);
}

GuardedBytes DeriveKdbxKey(std::string_view password, const KdbxSalt& salt,
                           const KdbxKeyParameters& parameters) {
    if (!Valid(parameters)) {
        throw std::invalid_argument("Argon2id parameters out of range");
    }
    if (!SodiumReady()) {
        throw std::bad_alloc();
    }
    // The composite key is the hash of its components' hashes: here the
    // password's alone, or none at all for an empty password.
    GuardedBytes composite(crypto_hash_sha256_BYTES);
    // An empty password is hashed only once, giving SHA-256 of nothing. Any other password is
    // hashed twice, the second time in place over the first hash.
    if (password.empty()) {
        ::crypto_hash_sha256(composite.Data(), nullptr, 0);
    } else {
        ::crypto_hash_sha256(composite.Data(),
                             reinterpret_cast<const unsigned char*>(password.data()),
                             password.size());
        ::crypto_hash_sha256(composite.Data(), composite.Data(), composite.Size());
    }

    GuardedBytes key(kKdbxKeySize);
    argon2_context context{};
    context.out = key.Data();
    context.outlen = static_cast<std::uint32_t>(key.Size());
    context.pwd = composite.Data();
    context.pwdlen = static_cast<std::uint32_t>(composite.Size());
    // Argon2 only reads the salt; its interface is not const-correct.
    context.salt = const_cast<std::uint8_t*>(salt.data());
    context.saltlen = static_cast<std::uint32_t>(salt.size());
    context.t_cost = static_cast<std::uint32_t>(parameters.iterations);
    // Argon2 takes memory in KiB. Valid has already bounded every value, so these casts lose
    // nothing.
    context.m_cost = static_cast<std::uint32_t>(parameters.memoryBytes / kKiB);
    context.lanes = parameters.parallelism;
    context.threads = parameters.parallelism;
    context.version = ARGON2_VERSION_13;
    context.flags = ARGON2_DEFAULT_FLAGS;
    const int result = ::argon2_ctx(&context, Argon2_id);
    // Failures to get memory or threads surface as bad_alloc, and every other error as
    // invalid_argument with Argon2's own message.
    if (result == ARGON2_MEMORY_ALLOCATION_ERROR || result == ARGON2_THREAD_FAIL) {
        throw std::bad_alloc();
    }
    if (result != ARGON2_OK) {
        throw std::invalid_argument(::argon2_error_message(result));
    }
    return key;
}

KdbxKeyParameters TuneKdbxKey(std::chrono::milliseconds time) {
    KdbxKeyParameters parameters{1, kKdbxMemoryBytes, NewKdbxLanes()};
    // Only the time is wanted, so a zero salt and a fixed password serve.
    const KdbxSalt salt{};
    const auto seconds = [&parameters, &salt](std::uint64_t iterations) {
        parameters.iterations = iterations;
        const auto start = std::chrono::steady_clock::now();
        const GuardedBytes key = DeriveKdbxKey("a password to time", salt, parameters);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Filling and wiping the memory costs as much as several passes over
    // it: the difference of two derivations is the cost of the passes alone.
    const double one = seconds(1);
    const double three = seconds(3);
    // The floor of 1e-6 keeps the division below finite and positive when noisy timings make three
    // no slower than one.
    const double perIteration = std::max((three - one) / 2, 1e-6);
    const double fixed = std::max(one - perIteration, 0.0);
    const double target = std::chrono::duration<double>(time).count();
    // For example, one = 0.5 s and three = 0.9 s give 0.2 s per iteration and 0.3 s fixed. With a
    // one-second target this is round(0.7 / 0.2) = round(3.5) = 4 iterations.
    parameters.iterations = static_cast<std::uint64_t>(
        std::clamp(std::round((target - fixed) / perIteration), 1.0,
                   static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
    return parameters;
}

}  // namespace parvolo
