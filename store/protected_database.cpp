/*
 * Seals a list of records into a protected file and opens it again. A master key is derived from a
 * password with Argon2id at a cost checked against fixed bounds, and is held in guarded memory
 * that is readable only while a KeyInUse is alive. The records are encoded into a length-prefixed
 * layout in guarded memory and encrypted with XChaCha20-Poly1305, with the whole fixed-size header
 * as associated data, so a changed header makes decryption fail. Version 1 keeps text in the code
 * page, one byte a character; the Unicode version keeps UTF-8, and ProtectedVersionFor picks
 * version 1 whenever every character fits.
 */
#include "store/protected_database.h"

#include <sodium.h>

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "core/code_page.h"
#include "store/archive.h"
#include "store/json_text.h"
#include "store/xml_text.h"

namespace parvolo {

// These tie the file layout's sizes to libsodium's, so a change in salt, nonce, key or tag size
// fails to compile.
static_assert(kSaltSize == crypto_pwhash_SALTBYTES);
static_assert(kNonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kKeySize == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
static_assert(kTagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kProtectedMagic.size() == 8);
// 8 magic + 4 version + 8 ops limit + 8 memory limit + 16 salt + 24 nonce + 8 length = 76, in the
// order ReadProtectedHeader reads them.
static_assert(kProtectedHeaderSize == 76);

// Opens a key for reading while it is in use, and closes it again after.
class KeyInUse {
  public:
    // The key becomes readable when this is made and is closed again when it goes out of scope;
    // copying is forbidden, so it is closed only once.
    explicit KeyInUse(const MasterKey& key) : key_(key.key_) { key_.ReadOnly(); }
    ~KeyInUse() { key_.NoAccess(); }
    KeyInUse(const KeyInUse&) = delete;
    KeyInUse& operator=(const KeyInUse&) = delete;

    [[nodiscard]] const unsigned char* Bytes() const { return key_.Data(); }

  private:
    GuardedBytes& key_;
};

namespace {

// The sealed records' integers: little-endian, 4 bytes.
constexpr std::size_t kLengthSize = 4;
constexpr std::size_t kFieldsPerRecord = 4;

// Writes the low `size` bytes of `value`, least significant first, and moves `at` past them: the
// value 3 in 4 bytes is 03 00 00 00.
void PutUnsigned(unsigned char*& at, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        *at++ = static_cast<unsigned char>(value >> (8 * i));
    }
}

void AppendUnsigned(std::string& bytes, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
}

// Reads a protected file's values, every one checked against the bytes that
// remain.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // Throws ReadError instead of reading past the end, so `at_` never passes the size of
    // `bytes_`.
    [[nodiscard]] std::string_view Take(std::size_t size) {
        if (size > Remaining()) {
            throw ReadError("the protected database ends early");
        }
        const std::string_view taken = bytes_.substr(at_, size);
        at_ += size;
        return taken;
    }
    [[nodiscard]] std::uint64_t Unsigned(std::size_t size) {
        const std::string_view bytes = Take(size);
        std::uint64_t value = 0;
        // Works from the last byte down, so 03 00 00 00 reads as 3.
        for (std::size_t i = size; i-- > 0;) {
            value = (value << 8) | static_cast<unsigned char>(bytes[i]);
        }
        return value;
    }
    template <std::size_t N>
    void Fill(std::array<std::uint8_t, N>& into) {
        const std::string_view bytes = Take(N);
        std::copy(bytes.begin(), bytes.end(), into.begin());
    }
    [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - at_; }
    [[nodiscard]] std::size_t Position() const { return at_; }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

std::string_view BytesAsChars(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace

// Each limit must lie within its own range. The product of the two must also stay within
// kMostKeyCostFactor times the new key's product, which bounds the total work even when each limit
// alone is allowed.
bool Acceptable(const KeyCost& cost) {
    if (cost.opsLimit < kCheapestKeyCost.opsLimit || cost.opsLimit > kMostKeyCost.opsLimit ||
        cost.memLimit < kCheapestKeyCost.memLimit || cost.memLimit > kMostKeyCost.memLimit) {
        return false;
    }
    // Both are bounded above, so the products cannot overflow.
    return cost.opsLimit * cost.memLimit <=
           kMostKeyCostFactor * kNewKeyCost.opsLimit * kNewKeyCost.memLimit;
}

KeyParameters NewKeyParameters(KeyCost cost) {
    // Without libsodium ready, no random salt can be made; this is reported as std::bad_alloc.
    if (!SodiumReady()) {
        throw std::bad_alloc();
    }
    KeyParameters parameters{cost, {}};
    ::randombytes_buf(parameters.salt.data(), parameters.salt.size());
    return parameters;
}

MasterKey::MasterKey(GuardedBytes key, const KeyParameters& parameters)
    : key_(std::move(key)), parameters_(parameters) {
    // The key is closed as soon as it is held; KeyInUse opens it for each use.
    key_.NoAccess();
}

std::optional<MasterKey> MasterKey::Derive(std::string_view password,
                                           const KeyParameters& parameters) {
    // Refused before any hashing, so a header cannot make the derivation run beyond the bounds.
    if (!Acceptable(parameters.cost)) {
        return std::nullopt;
    }
    GuardedBytes key(kKeySize);
    if (::crypto_pwhash(key.Data(), key.Size(), password.data(), password.size(),
                        parameters.salt.data(), parameters.cost.opsLimit,
                        static_cast<std::size_t>(parameters.cost.memLimit),
                        crypto_pwhash_ALG_ARGON2ID13) != 0) {
        // With limits libsodium accepts, only the allocation can fail.
        throw std::bad_alloc();
    }
    return MasterKey(std::move(key), parameters);
}

MasterKey MasterKey::FromBytes(std::span<const std::uint8_t, kKeySize> key,
                               const KeyParameters& parameters) {
    GuardedBytes bytes(kKeySize);
    std::copy(key.begin(), key.end(), bytes.Data());
    return MasterKey(std::move(bytes), parameters);
}

// Both keys are open only for the comparison, and sodium_memcmp takes the same time whatever the
// bytes are.
bool MasterKey::SameKey(const MasterKey& other) const {
    const KeyInUse mine(*this);
    const KeyInUse theirs(other);
    return ::sodium_memcmp(mine.Bytes(), theirs.Bytes(), kKeySize) == 0;
}

std::uint32_t ProtectedVersionFor(const Database& database) {
    return FirstCharacterBeyondCodePage(database) ? kProtectedUnicodeVersion : kProtectedVersion;
}

namespace {

// How many bytes `text` (UTF-8) takes in `version`: in the code page, one a
// character. Throws std::invalid_argument when version 1 cannot hold it.
std::size_t SealedSize(std::string_view text, std::uint32_t version) {
    // The Unicode version stores the UTF-8 bytes as they are; version 1 counts one byte a
    // character, so a two-byte UTF-8 character counts as one.
    if (version != kProtectedVersion) {
        return text.size();
    }
    std::size_t size = 0;
    while (!text.empty()) {
        const std::optional<Utf8Character> next = FirstUtf8Character(text);
        if (!next || !UnicodeToCodePage(next->character)) {
            throw std::invalid_argument("a text beyond the code page in version 1");
        }
        ++size;
        text.remove_prefix(next->length);
    }
    return size;
}

// Writes `text` (UTF-8) as `version` keeps it, a character at a time, so that
// no copy of it is made on the way; SealedSize checked it.
unsigned char* PutText(unsigned char* at, std::string_view text, std::uint32_t version) {
    if (version != kProtectedVersion) {
        return std::copy(text.begin(), text.end(), at);
    }
    while (!text.empty()) {
        // Dereferenced without a check, because SealedSize has already accepted this text.
        const Utf8Character next = *FirstUtf8Character(text);
        *at++ = *UnicodeToCodePage(next.character);
        text.remove_prefix(next.length);
    }
    return at;
}

// `bytes` of the code page in UTF-8, in a string of exactly its size: a
// string that grew would leave copies of the passwords in freed memory.
std::string CodePageTextAsUtf8(std::string_view bytes) {
    std::size_t size = 0;
    for (const char byte : bytes) {
        const char32_t c = CodePageToUnicode(static_cast<unsigned char>(byte));
        // Adds each character's UTF-8 length: one byte below 0x80, two below 0x800, and three
        // otherwise.
        size += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    std::string text;
    text.reserve(size);
    for (const char byte : bytes) {
        AppendUtf8(text, CodePageToUnicode(static_cast<unsigned char>(byte)));
    }
    return text;
}

}  // namespace

GuardedBytes EncodeProtectedRecords(const Database& database, std::uint32_t version) {
    // Sized exactly first: growing a buffer would leave copies of the
    // passwords behind in freed memory.
    std::size_t size = kLengthSize;
    // First pass, sizes only: 4 bytes for the count, then four 4-byte lengths and the texts for
    // each record. One record with four empty texts gives 4 + 16 = 20 bytes.
    for (const SData& record : database) {
        size += kFieldsPerRecord * kLengthSize;
        for (const std::string* text :
             {&record.url, &record.login, &record.password, &record.comment}) {
            size += SealedSize(*text, version);
        }
    }
    GuardedBytes bytes(size);
    unsigned char* at = bytes.Data();
    // Written as the count, then for each record the URL, login, password and comment, each as its
    // length and then its bytes. SealedSize runs a second time here and cannot throw, since the
    // first pass accepted every text.
    PutUnsigned(at, database.size(), kLengthSize);
    for (const SData& record : database) {
        for (const std::string* text :
             {&record.url, &record.login, &record.password, &record.comment}) {
            PutUnsigned(at, SealedSize(*text, version), kLengthSize);
            at = PutText(at, *text, version);
        }
    }
    return bytes;
}

Database DecodeProtectedRecords(std::string_view bytes, std::uint32_t version) {
    Reader in(bytes);
    const std::uint64_t count = in.Unsigned(kLengthSize);
    // Every record takes at least its four lengths.
    if (count > in.Remaining() / (kLengthSize * kFieldsPerRecord)) {
        throw ReadError("more records than bytes");
    }
    Database database(static_cast<std::size_t>(count));
    for (SData& record : database) {
        for (std::string* text : {&record.url, &record.login, &record.password, &record.comment}) {
            const std::uint64_t length = in.Unsigned(kLengthSize);
            // Take would refuse this too; checking first gives the message about texts.
            if (length > in.Remaining()) {
                throw ReadError("a text longer than the bytes left");
            }
            const std::string_view taken = in.Take(static_cast<std::size_t>(length));
            if (version == kProtectedVersion) {
                *text = CodePageTextAsUtf8(taken);
            } else if (WellFormedUtf8(taken)) {
                text->assign(taken.begin(), taken.end());
            } else {
                throw ReadError("a text that is not UTF-8");
            }
        }
    }
    // Trailing bytes make the whole decode fail instead of being ignored.
    if (in.Remaining() != 0) {
        throw ReadError("bytes after the last record");
    }
    return database;
}

ProtectedHeader ReadProtectedHeader(std::string_view file) {
    Reader in(file);
    // The fields are read in the order SealDatabase appends them.
    if (in.Take(kProtectedMagic.size()) != kProtectedMagic) {
        throw ReadError("not a protected database");
    }
    ProtectedHeader header;
    header.version = static_cast<std::uint32_t>(in.Unsigned(4));
    if (header.version != kProtectedVersion && header.version != kProtectedUnicodeVersion) {
        throw ReadError("a protected database of another version");
    }
    header.parameters.cost.opsLimit = in.Unsigned(8);
    header.parameters.cost.memLimit = in.Unsigned(8);
    if (!Acceptable(header.parameters.cost)) {
        throw ReadError("a key cost beyond the limits");
    }
    in.Fill(header.parameters.salt);
    in.Fill(header.nonce);
    const std::uint64_t length = in.Unsigned(8);
    // The length must be exactly the rest of the file and at least a tag, so UnsealDatabase can
    // subtract kTagSize without wrapping.
    if (length < kTagSize || length != in.Remaining()) {
        throw ReadError("a ciphertext of the wrong length");
    }
    return header;
}

bool SealedWith(std::string_view file, const KeyParameters& parameters) {
    try {
        // A header that cannot be read counts as sealed with other parameters.
        return ReadProtectedHeader(file).parameters == parameters;
    } catch (const ReadError&) {
        return false;
    }
}

std::string SealDatabase(const Database& database, const MasterKey& key) {
    if (!SodiumReady()) {
        throw std::bad_alloc();
    }
    Nonce nonce{};
    ::randombytes_buf(nonce.data(), nonce.size());
    return SealDatabase(database, key, nonce);
}

std::string SealDatabase(const Database& database, const MasterKey& key, const Nonce& nonce) {
    const std::uint32_t version = ProtectedVersionFor(database);
    const GuardedBytes plain = EncodeProtectedRecords(database, version);
    const std::size_t sealedSize = plain.Size() + kTagSize;
    std::string file;
    file.reserve(kProtectedHeaderSize + sealedSize);
    file.append(kProtectedMagic);
    AppendUnsigned(file, version, 4);
    const KeyParameters& parameters = key.Parameters();
    AppendUnsigned(file, parameters.cost.opsLimit, 8);
    AppendUnsigned(file, parameters.cost.memLimit, 8);
    file.append(BytesAsChars(parameters.salt.data(), parameters.salt.size()));
    file.append(BytesAsChars(nonce.data(), nonce.size()));
    AppendUnsigned(file, sealedSize, 8);
    // Makes room after the header for the ciphertext, which is written there in place. The 76
    // header bytes are passed as associated data: they are authenticated but not encrypted.
    file.resize(kProtectedHeaderSize + sealedSize);
    auto* const header = reinterpret_cast<const unsigned char*>(file.data());
    auto* const sealed = reinterpret_cast<unsigned char*>(file.data()) + kProtectedHeaderSize;
    // The key stays open only until the function returns.
    const KeyInUse open(key);
    unsigned long long written = 0;
    ::crypto_aead_xchacha20poly1305_ietf_encrypt(sealed, &written, plain.Data(), plain.Size(),
                                                 header, kProtectedHeaderSize, nullptr,
                                                 nonce.data(), open.Bytes());
    return file;
}

Database UnsealDatabase(std::string_view file, const MasterKey& key) {
    const ProtectedHeader header = ReadProtectedHeader(file);
    // ReadProtectedHeader checked the length, so `sealed` holds at least the tag and the
    // subtraction cannot wrap.
    const std::string_view sealed = file.substr(kProtectedHeaderSize);
    GuardedBytes plain(sealed.size() - kTagSize);
    unsigned long long opened = 0;
    {
        const KeyInUse open(key);
        // A wrong key and damaged bytes both fail the tag check, so the two cannot be told apart.
        if (::crypto_aead_xchacha20poly1305_ietf_decrypt(
                plain.Data(), &opened, nullptr,
                reinterpret_cast<const unsigned char*>(sealed.data()), sealed.size(),
                reinterpret_cast<const unsigned char*>(file.data()), kProtectedHeaderSize,
                header.nonce.data(), open.Bytes()) != 0) {
            throw ReadError("the protected database is damaged, or the key is wrong");
        }
    }
    // Cut to the number of bytes decryption produced.
    plain.Shrink(static_cast<std::size_t>(opened));
    return DecodeProtectedRecords(plain.View(), header.version);
}

// Every ReadError, whether a bad header, a wrong password or damaged records, gives nullopt, as
// does a cost beyond the bounds. The derived key is kept with the records it opened.
std::optional<UnlockedDatabase> UnlockDatabase(std::string_view file, std::string_view password) {
    try {
        const ProtectedHeader header = ReadProtectedHeader(file);
        std::optional<MasterKey> key = MasterKey::Derive(password, header.parameters);
        if (!key) {
            return std::nullopt;
        }
        auto shared = std::make_shared<const MasterKey>(std::move(*key));
        Database records = UnsealDatabase(file, *shared);
        return UnlockedDatabase{std::move(records), std::move(shared)};
    } catch (const ReadError&) {
        return std::nullopt;
    }
}

}  // namespace parvolo
