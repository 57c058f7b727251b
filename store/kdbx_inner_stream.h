#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/guarded_bytes.h"

namespace parvolo {

// The stream that protects values inside a KDBX 4 document (inner random
// stream 3, ChaCha20): SHA-512 of the 64-byte key from the inner header gives
// the ChaCha20 key (its first 32 bytes) and nonce (the next 12); the protected
// values are XORed with its bytes one after the other, in document order.
class KdbxInnerStream {
  public:
    static constexpr std::uint32_t kId = 3;
    static constexpr std::size_t kKeySize = 64;

    // `key` is kKeySize bytes.
    explicit KdbxInnerStream(std::string_view key);

    // XORs the bytes with the stream's next ones.
    void Apply(unsigned char* bytes, std::size_t size);

  private:
    static constexpr std::size_t kBlockSize = 64;

    // The ChaCha20 key, its nonce, and the current block of the stream.
    GuardedBytes state_;
    std::uint32_t nextBlock_ = 0;
    std::size_t used_ = kBlockSize;
};

}  // namespace parvolo
