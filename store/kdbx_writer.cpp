/*
 * Builds a password-protected KDBX 4 database in memory. WriteKdbx writes the signatures and outer
 * header, then derives the cipher and HMAC keys from the Argon2id-transformed password and a
 * random master seed, and appends the header's SHA-256 and HMAC. The payload then passes through a
 * pipeline. The document writer emits XML text into PayloadSink, which stages it and hands each
 * stage to GuardedGzip. GuardedGzip's compressed output feeds BlockStream, which encrypts each 1
 * MiB block with ChaCha20 and appends it, with its HMAC, to the same file string. The pipeline
 * must be drained in that order, sink then gzip then blocks, before the bytes form a whole file.
 */
#include "store/kdbx_writer.h"

#include <sodium.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "store/guarded_bytes.h"
#include "store/guarded_gzip.h"
#include "store/kdbx_inner_stream.h"
#include "store/keepass_document.h"

namespace parvolo {
namespace {

// The two signature words and the format version open the file, each written as 4 little-endian
// bytes.
constexpr std::uint32_t kSignature1 = 0x9AA2D903;
constexpr std::uint32_t kSignature2 = 0xB54BFB67;
constexpr std::uint32_t kVersion4 = 0x00040000;

// Identifiers stored verbatim: the cipher's in outer header field 2, the KDF's under "$UUID" in
// the KDF dictionary.
constexpr std::array<std::uint8_t, 16> kChaCha20Cipher{
    0xD6, 0x03, 0x8A, 0x2B, 0x8B, 0x6F, 0x4C, 0xB5, 0xA5, 0x24, 0x33, 0x9A, 0x31, 0xDB, 0xB5, 0x9A};
constexpr std::array<std::uint8_t, 16> kArgon2idKdf{0x9E, 0x29, 0x8B, 0x19, 0x56, 0xDB, 0x47, 0x73,
                                                    0xB2, 0x3D, 0xFC, 0x3E, 0xC6, 0xF0, 0xA1, 0xE6};
// Argon2 version, written under "V" in the KDF dictionary.
constexpr std::uint32_t kArgon2Version13 = 0x13;

// Type bytes of the outer header fields, each written just before the field's 4-byte size.
enum HeaderField : std::uint8_t {
    kEndOfHeader = 0,
    kCipherId = 2,
    kCompressionFlags = 3,
    kMasterSeed = 4,
    kEncryptionIv = 7,
    kKdfParameters = 11,
};
// Type bytes of the inner header, which opens the compressed plaintext ahead of the XML.
enum InnerHeaderField : std::uint8_t {
    kInnerEnd = 0,
    kInnerStreamId = 1,
    kInnerStreamKey = 2,
};
// Compression flag written in field 3, matching the GZip that GuardedGzip applies to the payload.
constexpr std::uint32_t kGzip = 1;

// Written as the dictionary's first 2 bytes, 00 01 in little-endian order.
constexpr std::uint16_t kVariantDictionaryVersion = 0x0100;
// Value type bytes of dictionary entries: 32-bit and 64-bit unsigned integers, and raw bytes.
enum VariantType : std::uint8_t {
    kVariantEnd = 0,
    kUInt32 = 0x04,
    kUInt64 = 0x05,
    kByteArray = 0x42,
};

constexpr std::size_t kMasterSeedSize = 32;
// libsodium's IETF ChaCha20 nonce size, so the random IV goes straight to the cipher.
constexpr std::size_t kIvSize = crypto_stream_chacha20_ietf_NONCEBYTES;
// The HMAC base and each per-block HMAC key are whole SHA-512 outputs, 64 bytes.
constexpr std::size_t kHmacKeySize = crypto_hash_sha512_BYTES;
// KeePass's block size; a multiple of ChaCha20's 64-byte block, so that each
// HMAC block starts at a whole ChaCha20 block.
constexpr std::size_t kHmacBlockSize = std::size_t{1} << 20;
constexpr std::size_t kChaChaBlock = 64;
// Breaks the build if the block size stops being a whole number of ChaCha20 blocks, which Flush's
// counter arithmetic relies on.
static_assert(kHmacBlockSize % kChaChaBlock == 0);
constexpr std::uint64_t kHeaderBlockIndex = ~std::uint64_t{0};
// A text staged before compression: the document comes in small pieces.
constexpr std::size_t kStageSize = std::size_t{64} << 10;

// Emits the low `size` bytes of `value`, least significant first; e.g. 0x00040000 with size 4
// gives 00 00 04 00. Bytes above `size` are not written.
void AppendLittleEndian(std::string& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i)));
    }
}

// Views libsodium's unsigned bytes as chars so they can be appended to std::string or hashed as a
// string_view.
std::string_view AsChars(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

template <std::size_t N>
std::string_view AsChars(const std::array<std::uint8_t, N>& bytes) {
    return AsChars(bytes.data(), N);
}

// Shared by outer and inner headers: id byte, 4-byte little-endian length, then the data.
void AppendHeaderField(std::string& out, std::uint8_t id, std::string_view data) {
    out.push_back(static_cast<char>(id));
    AppendLittleEndian(out, data.size(), 4);
    out.append(data);
}

// Type byte, then key length and key, then value length and value, both lengths 4-byte
// little-endian; e.g. "P" with 2 lanes gives 04, 01 00 00 00, 'P', 04 00 00 00, 02 00 00 00.
void AppendVariant(std::string& out, VariantType type, std::string_view key,
                   std::string_view value) {
    out.push_back(static_cast<char>(type));
    AppendLittleEndian(out, key.size(), 4);
    out.append(key);
    AppendLittleEndian(out, value.size(), 4);
    out.append(value);
}

std::string LittleEndian(std::uint64_t value, std::size_t size) {
    std::string bytes;
    AppendLittleEndian(bytes, value, size);
    return bytes;
}

// The salt written here must be the one passed to DeriveKdbxKey, as WriteKdbx does, because the
// key is rederived from the salt stored in the file.
std::string KdfParameters(const KdbxSalt& salt, const KdbxKeyParameters& parameters) {
    std::string dictionary = LittleEndian(kVariantDictionaryVersion, 2);
    AppendVariant(dictionary, kByteArray, "$UUID", AsChars(kArgon2idKdf));
    AppendVariant(dictionary, kByteArray, "S", AsChars(salt));
    AppendVariant(dictionary, kUInt32, "P", LittleEndian(parameters.parallelism, 4));
    AppendVariant(dictionary, kUInt64, "M", LittleEndian(parameters.memoryBytes, 8));
    AppendVariant(dictionary, kUInt64, "I", LittleEndian(parameters.iterations, 8));
    AppendVariant(dictionary, kUInt32, "V", LittleEndian(kArgon2Version13, 4));
    // A zero type byte ends the dictionary.
    dictionary.push_back(static_cast<char>(kVariantEnd));
    return dictionary;
}

// The keys that follow from the transformed key and the master seed.
struct PayloadKeys {
    // A 32-byte ChaCha20 key and the 64-byte base from which every block's HMAC key is hashed,
    // both in GuardedBytes.
    GuardedBytes cipher{crypto_stream_chacha20_ietf_KEYBYTES};
    GuardedBytes hmacBase{kHmacKeySize};
};

// One guarded buffer holds seed || transformed key || one spare byte. The cipher key hashes it
// without the spare byte; then the byte is set to 0x01 and the HMAC base hashes all of it, so no
// second copy of the secrets is needed. For a 32-byte transformed key the buffer is 65 bytes:
// SHA-256 over 64, SHA-512 over 65.
PayloadKeys DerivePayloadKeys(const std::array<std::uint8_t, kMasterSeedSize>& masterSeed,
                              const GuardedBytes& transformed) {
    PayloadKeys keys;
    GuardedBytes joined(masterSeed.size() + transformed.Size() + 1);
    std::copy(masterSeed.begin(), masterSeed.end(), joined.Data());
    std::copy(transformed.Data(), transformed.Data() + transformed.Size(),
              joined.Data() + masterSeed.size());
    ::crypto_hash_sha256(keys.cipher.Data(), joined.Data(), joined.Size() - 1);
    // The spare byte is read only by the SHA-512 below, so whatever it held before never reaches
    // the cipher key.
    joined.Data()[joined.Size() - 1] = 0x01;
    ::crypto_hash_sha512(keys.hmacBase.Data(), joined.Data(), joined.Size());
    return keys;
}

// HMAC-SHA-256 of `parts` under the key of block `index`.
std::array<unsigned char, crypto_auth_hmacsha256_BYTES> BlockHmac(
    const GuardedBytes& hmacBase, std::uint64_t index,
    std::initializer_list<std::string_view> parts) {
    // The per-block key and keyInput live in GuardedBytes; keyInput goes out of scope once the key
    // is hashed.
    GuardedBytes key(kHmacKeySize);
    {
        GuardedBytes keyInput(8 + kHmacKeySize);
        for (std::size_t i = 0; i < 8; ++i) {
            keyInput.Data()[i] = static_cast<unsigned char>(index >> (8 * i));
        }
        std::copy(hmacBase.Data(), hmacBase.Data() + kHmacKeySize, keyInput.Data() + 8);
        ::crypto_hash_sha512(key.Data(), keyInput.Data(), keyInput.Size());
    }
    // The HMAC state holds key-dependent hash state, so it is placed in guarded memory rather than
    // on the stack.
    GuardedBytes state(sizeof(crypto_auth_hmacsha256_state));
    auto* const hmac = reinterpret_cast<crypto_auth_hmacsha256_state*>(state.Data());
    ::crypto_auth_hmacsha256_init(hmac, key.Data(), key.Size());
    // The parts are fed in order as one message, so {index, size, data} is MACed as their
    // concatenation.
    for (const std::string_view part : parts) {
        ::crypto_auth_hmacsha256_update(hmac, reinterpret_cast<const unsigned char*>(part.data()),
                                        part.size());
    }
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
    ::crypto_auth_hmacsha256_final(hmac, mac.data());
    return mac;
}

// The encrypted payload as HMAC blocks appended to the file: the compressed
// bytes gather in a guarded block, which is encrypted in place when full.
class BlockStream {
  public:
    // Keeps references to file, keys and IV, so all three must outlive the stream; WriteKdbx keeps
    // them until it returns.
    BlockStream(std::string& file, const PayloadKeys& keys,
                const std::array<std::uint8_t, kIvSize>& iv)
        : file_(file), keys_(keys), iv_(iv), block_(kHmacBlockSize) {}

    // Splits input across blocks: 1.5 MiB written at once fills and flushes one 1 MiB block and
    // leaves 0.5 MiB in block_ for a later Write or Finish.
    void Write(const unsigned char* bytes, std::size_t size) {
        while (size > 0) {
            const std::size_t room = kHmacBlockSize - filled_;
            const std::size_t taken = std::min(room, size);
            std::copy(bytes, bytes + taken, block_.Data() + filled_);
            filled_ += taken;
            bytes += taken;
            size -= taken;
            if (filled_ == kHmacBlockSize) {
                Flush();
            }
        }
    }

    // When the payload ends exactly on a block boundary, Write has already flushed the last full
    // block, so only the empty terminator is written here. That zero-length block still carries an
    // HMAC over its index and a size of 0.
    void Finish() {
        if (filled_ > 0) {
            Flush();
        }
        Flush();  // the empty block that ends the stream
    }

  private:
    void Flush() {
        // The counter is bytes encrypted so far divided by 64. This is exact because every earlier
        // block was full, a whole number of ChaCha20 blocks; e.g. block index 2 starts at counter
        // 2 × 2^20 / 64 = 32768. The 32-bit counter caps the payload at 2^32 × 64 bytes, 256 GiB.
        const std::uint64_t chachaBlock = encrypted_ / kChaChaBlock;
        if (chachaBlock > UINT32_MAX) {
            throw std::length_error("a payload beyond ChaCha20's counter");
        }
        ::crypto_stream_chacha20_ietf_xor_ic(block_.Data(), block_.Data(), filled_, iv_.data(),
                                             static_cast<std::uint32_t>(chachaBlock),
                                             keys_.cipher.Data());
        encrypted_ += filled_;
        const std::string size = LittleEndian(filled_, 4);
        const std::string_view data = AsChars(block_.Data(), filled_);
        // The HMAC covers the ciphertext, since block_ was encrypted in place above, prefixed by
        // the 8-byte block index and the 4-byte size.
        const auto mac = BlockHmac(keys_.hmacBase, index_, {LittleEndian(index_, 8), size, data});
        // Each block in the file is the 32-byte HMAC, the size, then the encrypted bytes.
        file_.append(AsChars(mac.data(), mac.size()));
        file_.append(size);
        file_.append(data);
        ++index_;
        filled_ = 0;
    }

    std::string& file_;
    const PayloadKeys& keys_;
    const std::array<std::uint8_t, kIvSize>& iv_;
    // Plaintext of the current block until Flush encrypts it in place and resets filled_.
    GuardedBytes block_;
    std::size_t filled_ = 0;
    // encrypted_ sets the ChaCha20 counter; index_ feeds both the block's HMAC key and its MAC
    // message.
    std::uint64_t encrypted_ = 0;
    std::uint64_t index_ = 0;
};

// The plaintext as the document writer makes it, gathered in guarded memory
// and compressed a stage at a time.
class PayloadSink final : public TextSink {
  public:
    // Buffers document text in a 64 KiB guarded stage, so gzip sees large writes rather than every
    // small piece the writer appends.
    explicit PayloadSink(GuardedGzip& gzip) : gzip_(gzip), stage_(kStageSize) {}

    void Append(std::string_view text) override {
        while (!text.empty()) {
            const std::size_t taken = std::min(text.size(), kStageSize - staged_);
            std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(taken),
                      stage_.Data() + staged_);
            staged_ += taken;
            text.remove_prefix(taken);
            if (staged_ == kStageSize) {
                Flush();
            }
        }
    }

    // Public so WriteKdbx can push the last partial stage before finishing gzip, since the class
    // has no destructor that would do it. With nothing staged it writes an empty view.
    void Flush() {
        gzip_.Write(AsChars(stage_.Data(), staged_));
        staged_ = 0;
    }

  private:
    GuardedGzip& gzip_;
    GuardedBytes stage_;
    std::size_t staged_ = 0;
};

// The inner header, written into the payload piece by piece so that the
// stream's key goes nowhere else.
void AppendInnerHeader(TextSink& payload, const GuardedBytes& streamKey) {
    std::string fields;
    AppendHeaderField(fields, kInnerStreamId, LittleEndian(KdbxInnerStream::kId, 4));
    // Field 2 is built by hand: only its id and length pass through `fields`, while the key goes
    // from guarded memory straight to the sink.
    fields.push_back(static_cast<char>(kInnerStreamKey));
    AppendLittleEndian(fields, streamKey.Size(), 4);
    payload.Append(fields);
    payload.Append(streamKey.View());
    // `fields` is reused for the terminating field, id 0 with empty data.
    fields.clear();
    AppendHeaderField(fields, kInnerEnd, {});
    payload.Append(fields);
}

}  // namespace

ExportedFile WriteKdbx(std::span<const ExportEntry> entries, std::string_view password,
                       const KdbxKeyParameters& parameters) {
    // Checks run in this order: parameters (throws), entry texts (returned in `error` without
    // throwing), then libsodium.
    if (!Valid(parameters)) {
        throw std::invalid_argument("Argon2id parameters out of range");
    }
    // true, because the passwords are encrypted by the inner stream and may hold characters XML
    // text cannot.
    if (std::optional<std::string> problem = KeePassEntriesProblem(entries, true)) {
        return {{}, std::move(problem)};
    }
    if (!SodiumReady()) {
        throw std::bad_alloc();
    }
    // Seed, IV, salt and inner stream key are drawn independently for every file.
    std::array<std::uint8_t, kMasterSeedSize> masterSeed{};
    std::array<std::uint8_t, kIvSize> iv{};
    KdbxSalt salt{};
    GuardedBytes streamKey(KdbxInnerStream::kKeySize);
    ::randombytes_buf(masterSeed.data(), masterSeed.size());
    ::randombytes_buf(iv.data(), iv.size());
    ::randombytes_buf(salt.data(), salt.size());
    ::randombytes_buf(streamKey.Data(), streamKey.Size());

    ExportedFile result;
    std::string& file = result.bytes;
    AppendLittleEndian(file, kSignature1, 4);
    AppendLittleEndian(file, kSignature2, 4);
    AppendLittleEndian(file, kVersion4, 4);
    AppendHeaderField(file, kCipherId, AsChars(kChaCha20Cipher));
    AppendHeaderField(file, kCompressionFlags, LittleEndian(kGzip, 4));
    AppendHeaderField(file, kMasterSeed, AsChars(masterSeed));
    AppendHeaderField(file, kEncryptionIv, AsChars(iv));
    AppendHeaderField(file, kKdfParameters, KdfParameters(salt, parameters));
    // The end-of-header field carries the four bytes "\r\n\r\n" as its data.
    AppendHeaderField(file, kEndOfHeader, "\r\n\r\n");

    // Argon2id runs here, after the header is complete; the transformed key is a temporary, gone
    // once the payload keys are derived.
    const PayloadKeys keys =
        DerivePayloadKeys(masterSeed, DeriveKdbxKey(password, salt, parameters));
    // Hash and HMAC cover every byte written so far, signatures through the end-of-header field,
    // and are taken before they themselves are appended.
    std::array<unsigned char, crypto_hash_sha256_BYTES> headerHash{};
    ::crypto_hash_sha256(headerHash.data(), reinterpret_cast<const unsigned char*>(file.data()),
                         file.size());
    // The header uses kHeaderBlockIndex, so its HMAC key differs from every payload block's.
    const auto headerMac = BlockHmac(keys.hmacBase, kHeaderBlockIndex, {file});
    file.append(AsChars(headerHash.data(), headerHash.size()));
    file.append(AsChars(headerMac.data(), headerMac.size()));

    // blocks must exist before gzip, whose callback captures it by reference, and payload is built
    // on gzip.
    BlockStream blocks(file, keys, iv);
    GuardedGzip gzip(
        [&blocks](const unsigned char* bytes, std::size_t size) { blocks.Write(bytes, size); });
    PayloadSink payload(gzip);
    // The inner header is written first into the compressed plaintext, ahead of the XML.
    AppendInnerHeader(payload, streamKey);
    // The stream is keyed with the same random key written into the inner header; the document
    // writer advances it over each password in turn.
    KdbxInnerStream stream(streamKey.View());
    // One timestamp, taken once, dates every time in the document.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    WriteKeePassDocument(payload, entries, now, &stream);
    // Drain order: the remaining staged text into gzip, gzip's final output into blocks, then the
    // last partial block and the empty terminator into file. Only after all three does result hold
    // a complete file.
    payload.Flush();
    gzip.Finish();
    blocks.Finish();
    return result;
}

}  // namespace parvolo
