/*
 * Produces the ChaCha20 keystream that hides protected values. `state_` holds the key at byte 0,
 * the nonce at byte 32 and the current 64-byte block at byte 64. Because `used_` starts full, the
 * first Apply computes block 0, and each later call continues where the last one stopped, so the
 * calls must come in document order.
 */
#include "store/kdbx_inner_stream.h"

#include <sodium.h>

#include <stdexcept>

namespace parvolo {
namespace {

constexpr std::size_t kKeyAt = 0;
constexpr std::size_t kNonceAt = crypto_stream_chacha20_ietf_KEYBYTES;
constexpr std::size_t kBlockAt = crypto_hash_sha512_BYTES;

}  // namespace

static_assert(kNonceAt + crypto_stream_chacha20_ietf_NONCEBYTES <= kBlockAt);

KdbxInnerStream::KdbxInnerStream(std::string_view key) : state_(kBlockAt + kBlockSize) {
    if (key.size() != kKeySize) {
        throw std::invalid_argument("an inner stream key of 64 bytes");
    }
    ::crypto_hash_sha512(state_.Data(), reinterpret_cast<const unsigned char*>(key.data()),
                         key.size());
}

void KdbxInnerStream::Apply(unsigned char* bytes, std::size_t size) {
    unsigned char* const block = state_.Data() + kBlockAt;
    for (std::size_t i = 0; i < size; ++i) {
        if (used_ == kBlockSize) {
            // The block is zeroed first so that XORing it with the stream yields the plain
            // keystream for counter `nextBlock_`.
            Wipe(block, kBlockSize);
            ::crypto_stream_chacha20_ietf_xor_ic(block, block, kBlockSize, state_.Data() + kNonceAt,
                                                 nextBlock_++, state_.Data() + kKeyAt);
            used_ = 0;
        }
        bytes[i] ^= block[used_++];
    }
}

}  // namespace parvolo
