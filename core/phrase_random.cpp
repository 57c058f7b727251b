#include <sodium.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "core/random_source.h"

namespace parvolo {
namespace {

// Everything below decides the list a phrase makes, on every machine and in
// every version: changing any of it would change every phrase-seeded list.
//
// The phrase is stretched with Argon2id (version 1.3) into 32 bytes, with
// 3 passes over 64 MiB of memory and one lane, and the 16-byte salt below.
// The salt is the same for everyone on purpose: the list must follow from the
// phrase alone. Those 32 bytes are the key of ChaCha20 (the original variant,
// 64-bit block counter) with an all-zero nonce, and the key stream from block
// 0 on is the stream of random bytes.
constexpr unsigned long long kPasses = 3;
constexpr std::size_t kMemoryBytes = std::size_t{64} << 20;
constexpr unsigned char kSalt[crypto_pwhash_SALTBYTES] = {'p', 'a', 'r', 'v', 'o', 'l', 'o', '-',
                                                          'p', 'h', 'r', 'a', 's', 'e', '-', '1'};
constexpr unsigned char kNonce[crypto_stream_chacha20_NONCEBYTES] = {};
constexpr std::size_t kStreamBlockBytes = 64;

static_assert(crypto_stream_chacha20_KEYBYTES == 32);

void NeedSodium() {
    if (sodium_init() < 0) {
        throw std::runtime_error("the cryptography library could not start");
    }
}

}  // namespace

PhraseRandom::PhraseRandom()
    : BlockRandom([this](std::span<std::uint8_t> bytes) { FillStream(bytes); }) {}

PhraseRandom::~PhraseRandom() {
    sodium_memzero(key_.data(), key_.size());
}

void PhraseRandom::Start(std::string_view phrase) {
    NeedSodium();
    const auto* phraseBytes = reinterpret_cast<const unsigned char*>(phrase.data());
    std::array<std::uint8_t, 32> digest{};
    crypto_generichash(digest.data(), digest.size(), phraseBytes, phrase.size(), nullptr, 0);
    if (!haveKey_ || sodium_memcmp(digest.data(), keyFor_.data(), digest.size()) != 0) {
        haveKey_ = false;
        if (crypto_pwhash(key_.data(), key_.size(), phrase.data(), phrase.size(), kSalt, kPasses,
                          kMemoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
            throw std::bad_alloc();
        }
        keyFor_ = digest;
        haveKey_ = true;
    }
    nextBlock_ = 0;
    DropBlock();
}

void PhraseRandom::FillStream(std::span<std::uint8_t> bytes) {
    // The stream is whole blocks of the cipher, and the sampler's block a
    // whole number of them.
    if (bytes.size() % kStreamBlockBytes != 0) {
        throw std::logic_error("a phrase stream is read in whole cipher blocks");
    }
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    crypto_stream_chacha20_xor_ic(bytes.data(), bytes.data(), bytes.size(), kNonce, nextBlock_,
                                  key_.data());
    nextBlock_ += bytes.size() / kStreamBlockBytes;
}

}  // namespace parvolo
