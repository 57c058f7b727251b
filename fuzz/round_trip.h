#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string_view>

#include "store/archive.h"

// What every fuzz target shares: a reader may refuse its input, but only with
// the errors its callers handle, and whatever it accepts must survive being
// written and read again.
namespace parvolo::fuzz {

inline std::string_view AsBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The decoded value, or nothing when the input was refused as damaged. Any
// other exception escapes and ends the run as a crash.
template <typename Decode>
auto DecodeOrNothing(Decode decode) -> std::optional<decltype(decode())> {
    try {
        return decode();
    } catch (const ReadError&) {
    } catch (const std::bad_alloc&) {
    }
    return std::nullopt;
}

// Stops the run with a message: the fuzzer keeps the input that led here.
inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "round trip failed: %s\n", what);
        std::abort();
    }
}

}  // namespace parvolo::fuzz
