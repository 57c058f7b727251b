/*
 * Checks the protected database format: a header naming the format, its version, the Argon2id key
 * cost, salt, nonce and sealed length, followed by the records sealed with XChaCha20-Poly1305
 * under a key derived from the password. Two files committed with the sources pin the layout, and
 * the first is opened with libsodium alone. Both are resealed byte for byte with their own key and
 * nonce. Other tests cover header and record checks on damaged input, the choice between version 1
 * (code page) and version 2 (UTF-8) texts, key derivation and its limits, and the guarded memory
 * that holds secrets.
 */
#include "store/protected_database.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/code_page.h"
#include "store/files.h"
#include "tests/support/sample_records.h"

namespace parvolo {
namespace {

// A small protected database committed with the sources: made once, with the
// cheapest key cost, and never made again, so that every later version must
// still open it.
const std::filesystem::path kKnownAnswerFile =
    std::filesystem::path(PARVOLO_TEST_DATA_DIR) / "known-answer.protected";
// The password both committed files were made with; the first known-file test also derives its key
// directly from it.
constexpr std::string_view kKnownAnswerPassword = "correct horse battery staple";

// In memory the records are UTF-8; the file keeps them in the code page
// (0xE9 the e acute), as version 1 always has.
Database KnownAnswerRecords() {
    // Fields run URL, login, password, comment, the order in which the sealed text keeps them. The
    // second record has an empty password and an empty comment.
    return {{"https://mail.example.org/", "anna", "Tr0ub4dor&3", "work mail"},
            {"ftp.example.net", "b\u00E9la", "", ""}};
}

// The same file's sibling in version 2, made once as well: texts beyond the
// code page, in UTF-8.
const std::filesystem::path kKnownUnicodeFile =
    std::filesystem::path(PARVOLO_TEST_DATA_DIR) / "known-answer-unicode.protected";

// Every field of the first record holds a character the code page lacks, which makes this a
// version 2 file. The second record is the same as in the version 1 file.
Database KnownUnicodeRecords() {
    return {{"https://\u0142\u00F3d\u017A.example/", "\u0141ukasz", "za\u017C\u00F3\u0142\u0107",
             "\u65E5\u672C \U0001F511"},
            {"ftp.example.net", "b\u00E9la", "", ""}};
}

// Bytes 0, 1, 2, ... of an array: the known file's salt and nonce.
template <std::size_t N>
std::array<std::uint8_t, N> Counting(std::uint8_t first) {
    // Counting<4>(0x10) gives the bytes 10 11 12 13 in hex. The 24-byte nonce starting at 0x10
    // stays well below the point where a byte would wrap.
    std::array<std::uint8_t, N> bytes{};
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Lowest byte first, cut to `size` bytes, so LittleEndian(258, 4) is 02 01 00 00 in hex. Higher
// bytes of the value are dropped.
std::string LittleEndian(std::uint64_t value, std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
    return bytes;
}

// A 4-byte little-endian length followed by the bytes, the way the sealed records keep every text:
// "anna" becomes 04 00 00 00 followed by anna.
std::string LengthPrefixed(std::string_view text) {
    return LittleEndian(text.size(), 4) + std::string(text);
}

const unsigned char* BytePointer(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// A key given as it is, without the cost of deriving one.
MasterKey FixedKey(std::uint8_t fill = 7) {
    // Fills the key with `fill` and pairs it with the cheapest cost and the counting salt, with no
    // Argon2 work. Two fills give two different keys with equal parameters, which the wrong-key
    // checks rely on.
    std::array<std::uint8_t, kKeySize> bytes{};
    bytes.fill(fill);
    return MasterKey::FromBytes(bytes, KeyParameters{kCheapestKeyCost, Counting<kSaltSize>(0)});
}

TEST(ProtectedDatabase, TheKnownFileOpensByItsDocumentedLayout) {
    const std::string file = ReadWholeFile(kKnownAnswerFile).value();
    ASSERT_GT(file.size(), kProtectedHeaderSize);

    // Field by field, as the format's description says, and opened with
    // libsodium alone.
    const std::string_view header(file.data(), kProtectedHeaderSize);
    // Offset by offset: an 8-byte magic, a 4-byte version, 8-byte opsLimit and memLimit, a 16-byte
    // salt at 28, a 24-byte nonce at 44, and at 68 the 8-byte length of everything after the
    // header.
    EXPECT_EQ(header.substr(0, 8), "PVLOCKDB");
    EXPECT_EQ(header.substr(8, 4), LittleEndian(1, 4));
    EXPECT_EQ(header.substr(12, 8), LittleEndian(kCheapestKeyCost.opsLimit, 8));
    EXPECT_EQ(header.substr(20, 8), LittleEndian(kCheapestKeyCost.memLimit, 8));
    const Salt salt = Counting<kSaltSize>(0);
    const Nonce nonce = Counting<kNonceSize>(0x10);
    EXPECT_TRUE(std::equal(salt.begin(), salt.end(), BytePointer(header.substr(28, 16))));
    EXPECT_TRUE(std::equal(nonce.begin(), nonce.end(), BytePointer(header.substr(44, 24))));
    EXPECT_EQ(header.substr(68, 8), LittleEndian(file.size() - kProtectedHeaderSize, 8));

    // The key is derived with libsodium's Argon2id directly, from the literal cost of 1 pass and
    // 8192 bytes rather than from the program's constants. This derivation therefore stays fixed
    // whatever those constants become.
    ASSERT_GE(sodium_init(), 0);
    std::array<unsigned char, kKeySize> key{};
    ASSERT_EQ(crypto_pwhash(key.data(), key.size(), kKnownAnswerPassword.data(),
                            kKnownAnswerPassword.size(), salt.data(), 1, 8192,
                            crypto_pwhash_ALG_ARGON2ID13),
              0);
    const std::string_view sealed = std::string_view(file).substr(kProtectedHeaderSize);
    // The tag follows the ciphertext, so the plain text is kTagSize bytes shorter. The whole
    // header is passed as additional data, so a change to any header byte makes decryption fail.
    std::string plain(sealed.size() - kTagSize, '\0');
    unsigned long long plainSize = 0;
    ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt(
                  reinterpret_cast<unsigned char*>(plain.data()), &plainSize, nullptr,
                  BytePointer(sealed), sealed.size(), BytePointer(header), header.size(),
                  nonce.data(), key.data()),
              0);
    // Version 1's plain text is the record count followed by four length-prefixed texts per
    // record. The login's e acute is kept as a single code-page byte.
    const std::string expectedPlain =
        LittleEndian(2, 4) + LengthPrefixed("https://mail.example.org/") + LengthPrefixed("anna") +
        LengthPrefixed("Tr0ub4dor&3") + LengthPrefixed("work mail") +
        LengthPrefixed("ftp.example.net") + LengthPrefixed("b\xE9la") + LengthPrefixed("") +
        LengthPrefixed("");
    EXPECT_EQ(plain, expectedPlain);

    // The program's own reader, and its writer with the same key and nonce.
    const std::optional<UnlockedDatabase> unlocked = UnlockDatabase(file, kKnownAnswerPassword);
    ASSERT_TRUE(unlocked.has_value());
    EXPECT_EQ(unlocked->records, KnownAnswerRecords());
    EXPECT_EQ(unlocked->key->Parameters(), (KeyParameters{kCheapestKeyCost, salt}));
    EXPECT_EQ(SealDatabase(KnownAnswerRecords(), *unlocked->key, nonce), file);

    // A password one character short and an empty one both return no database; neither throws.
    EXPECT_FALSE(UnlockDatabase(file, "correct horse battery stapl").has_value());
    EXPECT_FALSE(UnlockDatabase(file, "").has_value());
}

TEST(ProtectedDatabase, RecordsComeBackByteForByte) {
    struct Case {
        const char* name;
        Database records;
    };
    std::string everyByte(256, '\0');
    std::iota(everyByte.begin(), everyByte.end(), '\0');
    // Reads bytes 0 to 255 through the code page, giving as UTF-8 every character version 1 can
    // hold.
    const std::string everyCharacter = CodePageToUtf8(everyByte);
    const std::string beyond = "\u0142 \u03A9 \u4E2D \U0001F600 \u00E9\u20AC";
    Database samples;
    MakeSampleDatabase(samples);
    Database many = test::WithUrls(std::vector<std::string>(500, "https://a.example/"));
    const Case cases[] = {
        {"no records", {}},
        {"the samples", samples},
        {"empty fields", {{"", "", "", ""}}},
        {"every character of the code page in every field",
         {{everyCharacter, everyCharacter, everyCharacter, everyCharacter}}},
        {"characters beyond the code page in every field", {{beyond, beyond, beyond, beyond}}},
        {"one character beyond it among many records",
         [&many] {
             // A single character outside the code page, in record 250 of 500, must lift the whole
             // database to version 2.
             Database records = many;
             records[250].comment = "\u0142";
             return records;
         }()},
        {"a long text", {{std::string(100'000, 'x'), "l", "p", "c"}}},
        {"many records", many},
    };
    const MasterKey key = FixedKey();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For each case the file is checked at three levels: the header's parameters and version,
        // the full unseal, and the record encoding alone without encryption.
        const std::string file = SealDatabase(c.records, key);
        const ProtectedHeader header = ReadProtectedHeader(file);
        EXPECT_EQ(header.parameters, key.Parameters());
        EXPECT_EQ(UnsealDatabase(file, key), c.records);
        const std::uint32_t version = ProtectedVersionFor(c.records);
        EXPECT_EQ(header.version, version);
        EXPECT_EQ(
            DecodeProtectedRecords(EncodeProtectedRecords(c.records, version).View(), version),
            c.records);
        // Each write has a nonce of its own.
        EXPECT_NE(ReadProtectedHeader(SealDatabase(c.records, key)).nonce, header.nonce);
        // The same file under a key of other bytes but equal parameters must throw ReadError and
        // must not return other records.
        EXPECT_THROW(static_cast<void>(UnsealDatabase(file, FixedKey(8))), ReadError)
            << "another key";
    }
}

// A password changed by one letter, a salt with one bit flipped and a higher pass count must each
// derive a different key.
TEST(ProtectedDatabase, APasswordGivesItsKeyOnlyWithTheSameParameters) {
    const KeyParameters parameters{kCheapestKeyCost, Counting<kSaltSize>(0)};
    KeyParameters otherSalt = parameters;
    otherSalt.salt[0] ^= 1;
    KeyParameters moreWork = parameters;
    moreWork.cost.opsLimit = 2;
    const std::optional<MasterKey> key = MasterKey::Derive("secret", parameters);
    ASSERT_TRUE(key.has_value());
    EXPECT_TRUE(key->SameKey(*MasterKey::Derive("secret", parameters)));
    EXPECT_FALSE(key->SameKey(*MasterKey::Derive("secreT", parameters)));
    EXPECT_FALSE(key->SameKey(*MasterKey::Derive("secret", otherSalt)));
    EXPECT_FALSE(key->SameKey(*MasterKey::Derive("secret", moreWork)));

    // A new key's salt is random.
    EXPECT_NE(NewKeyParameters(kCheapestKeyCost).salt, NewKeyParameters(kCheapestKeyCost).salt);
    // A cost beyond the limits derives nothing: a damaged header must not
    // keep the program busy for hours.
    EXPECT_FALSE(MasterKey::Derive("secret", {{kMostKeyCost.opsLimit + 1, 8192}, {}}));
    EXPECT_FALSE(MasterKey::Derive("secret", {{1, kMostKeyCost.memLimit + 1}, {}}));
    // Zero passes is refused as well as too many.
    EXPECT_FALSE(MasterKey::Derive("secret", {{0, 8192}, {}}));
}

// A protected file's header with its fields set one by one.
struct HeaderFields {
    // The defaults form a well-formed header whose sealed part is only a tag: `length` and
    // `following` are both kTagSize.
    std::string magic{kProtectedMagic};
    std::uint64_t version = kProtectedVersion;
    KeyCost cost = kCheapestKeyCost;
    std::uint64_t length = kTagSize;
    std::size_t following = kTagSize;

    // Salt and nonce are filler, since only the header's shape is read. `following` counts the
    // bytes really appended, so it can disagree with `length`.
    [[nodiscard]] std::string Bytes() const {
        return magic + LittleEndian(version, 4) + LittleEndian(cost.opsLimit, 8) +
               LittleEndian(cost.memLimit, 8) + std::string(kSaltSize + kNonceSize, 'n') +
               LittleEndian(length, 8) + std::string(following, 'c');
    }
};

// ReadProtectedHeader must refuse a bad header from its bytes alone, before any Argon2 work
// starts.
TEST(ProtectedDatabase, TheHeaderIsCheckedBeforeAnyKeyIsDerived) {
    struct Case {
        const char* name;
        HeaderFields fields;
        bool accepted;
    };
    // Starts from the default header and applies one change, so each case differs from a good
    // header in one field only.
    const auto with = [](auto change) {
        HeaderFields fields;
        change(fields);
        return fields;
    };
    // The accepted extremes show that the cost is not checked field by field alone. kMostKeyCost
    // itself, the most passes together with the most memory, is refused, as are 64 passes over 1
    // GiB.
    const Case cases[] = {
        {"the least", {}, true},
        {"the most passes", with([](HeaderFields& f) {
             f.cost = {12, kNewKeyCost.memLimit};
         }),
         true},
        {"the most memory", with([](HeaderFields& f) {
             f.cost = {3, std::uint64_t{640} << 20};
         }),
         true},
        {"the most passes over the most memory",
         with([](HeaderFields& f) { f.cost = kMostKeyCost; }), false},
        {"64 passes over 1 GiB", with([](HeaderFields& f) {
             f.cost = {64, std::uint64_t{1} << 30};
         }),
         false},
        {"a longer ciphertext", with([](HeaderFields& f) { f.length = f.following = 1000; }), true},
        {"another magic", with([](HeaderFields& f) { f.magic[7] = 'C'; }), false},
        {"version 2", with([](HeaderFields& f) { f.version = 2; }), true},
        {"a later version", with([](HeaderFields& f) { f.version = 3; }), false},
        {"version 0", with([](HeaderFields& f) { f.version = 0; }), false},
        {"no work", with([](HeaderFields& f) { f.cost.opsLimit = 0; }), false},
        {"too much work",
         with([](HeaderFields& f) { f.cost.opsLimit = kMostKeyCost.opsLimit + 1; }), false},
        {"too little memory", with([](HeaderFields& f) { f.cost.memLimit = 8191; }), false},
        {"too much memory",
         with([](HeaderFields& f) { f.cost.memLimit = kMostKeyCost.memLimit + 1; }), false},
        {"all ones", with([](HeaderFields& f) {
             f.cost = {~std::uint64_t{0}, ~std::uint64_t{0}};
         }),
         false},
        {"shorter than its tag", with([](HeaderFields& f) { f.length = f.following = 15; }), false},
        {"a length beyond the bytes", with([](HeaderFields& f) { f.length = 17; }), false},
        {"a length of all ones", with([](HeaderFields& f) { f.length = ~std::uint64_t{0}; }),
         false},
        {"bytes after the ciphertext", with([](HeaderFields& f) { f.following = 17; }), false},
    };
    // The length must be at least the tag and must equal the bytes that follow, as the length-15,
    // length-17 and following-17 cases show. Versions 0 and 3 are refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.fields.Bytes();
        if (c.accepted) {
            EXPECT_EQ(ReadProtectedHeader(bytes).parameters.cost, c.fields.cost);
            EXPECT_EQ(ReadProtectedHeader(bytes).version, c.fields.version);
        } else {
            EXPECT_THROW(static_cast<void>(ReadProtectedHeader(bytes)), ReadError);
        }
        // Every cut of it ends early.
        for (std::size_t cut = 0; cut < kProtectedHeaderSize; ++cut) {
            // Every length short of the full header throws, the empty string included, so no field
            // is read past the end.
            EXPECT_THROW(static_cast<void>(ReadProtectedHeader(bytes.substr(0, cut))), ReadError)
                << "cut at " << cut;
        }
    }
}

// DecodeProtectedRecords must check each count and each length against the bytes that remain and
// throw ReadError on any mismatch, trailing bytes included. A count of 0xFFFFFFFF with nothing
// after it must fail the same way.
TEST(ProtectedDatabase, TheSealedRecordsAreCheckedAgainstTheBytesThatRemain) {
    const std::string one = LittleEndian(1, 4) + LengthPrefixed("u") + LengthPrefixed("l") +
                            LengthPrefixed("p") + LengthPrefixed("c");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"nothing", ""},
        {"a count cut short", LittleEndian(0, 3)},
        {"more records than bytes", LittleEndian(2, 4) + one.substr(4)},
        {"a huge count", LittleEndian(0xFFFFFFFF, 4)},
        {"a text longer than the rest", LittleEndian(1, 4) + LittleEndian(5, 4) + "abcd"},
        {"a record cut short", one.substr(0, one.size() - 1)},
        {"a byte after the last record", one + "x"},
    };
    // Both versions share this framing, so each damaged case must fail under either one.
    for (const std::uint32_t version : {kProtectedVersion, kProtectedUnicodeVersion}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(DecodeProtectedRecords(one, version), (Database{{"u", "l", "p", "c"}}));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_THROW(static_cast<void>(DecodeProtectedRecords(c.bytes, version)), ReadError);
        }
    }
}

// Version 1 keeps the code page, where every byte is a character; version 2
// keeps UTF-8 and refuses what is not.
TEST(ProtectedDatabase, EachVersionReadsItsOwnEncoding) {
    struct Case {
        const char* name;
        std::string sealed;
        std::optional<std::string> version1;
        std::optional<std::string> version2;
    };
    // Version 1 maps each byte through the code page, so any byte sequence reads; C5 82, for
    // example, becomes two characters. Version 2 takes the bytes as UTF-8 and throws on an
    // overlong form, a surrogate or a cut sequence.
    const Case cases[] = {
        {"ASCII", "abc", "abc", "abc"},
        {"e acute", "\xE9", "\u00E9", std::nullopt},
        {"the euro sign's byte", "\x80", "\u20AC", std::nullopt},
        {"a byte the code page leaves undefined", "\x81", "\u0081", std::nullopt},
        {"l with stroke in UTF-8", "\xC5\x82", "\u00C5\u201A", "\u0142"},
        {"a character outside the basic plane", "\xF0\x9F\x94\x91", "\u00F0\u0178\u201D\u2018",
         "\U0001F511"},
        {"an overlong slash", "\xC0\xAF", "\u00C0\u00AF", std::nullopt},
        {"a surrogate", "\xED\xA0\x80", "\u00ED\u00A0\u20AC", std::nullopt},
        {"a sequence cut short", "\xE2\x82", "\u00E2\u201A", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = LittleEndian(1, 4) + LengthPrefixed("u") + LengthPrefixed("l") +
                                  LengthPrefixed(c.sealed) + LengthPrefixed("c");
        for (const auto& [version, expected] : {std::pair{kProtectedVersion, c.version1},
                                                std::pair{kProtectedUnicodeVersion, c.version2}}) {
            SCOPED_TRACE(version);
            if (expected) {
                const Database records = DecodeProtectedRecords(bytes, version);
                ASSERT_EQ(records.size(), 1u);
                EXPECT_EQ(records[0].password, *expected);
                // Encoding the decoded records again must give back the same bytes, so reading and
                // writing in either version are exact inverses on these texts.
                EXPECT_EQ(EncodeProtectedRecords(records, version).View(), bytes);
            } else {
                EXPECT_THROW(static_cast<void>(DecodeProtectedRecords(bytes, version)), ReadError);
            }
        }
    }
}

// A database whose texts the code page holds is written as it always was, so
// that a reader of version 1 opens it; only text beyond the code page makes
// a version 2 file.
TEST(ProtectedDatabase, VersionOneWheneverTheCodePageHoldsEveryText) {
    struct Case {
        const char* name;
        Database records;
        std::uint32_t version;
    };
    const Case cases[] = {
        {"no records", {}, kProtectedVersion},
        {"ASCII", {{"u", "l", "p", "c"}}, kProtectedVersion},
        {"the code page's letters and signs",
         {{"caf\u00E9", "\u00FF", "\u20AC\u2122", "\u0160\u017D\u0153"}},
         kProtectedVersion},
        {"l with stroke in a login", {{"u", "\u0141ukasz", "p", "c"}}, kProtectedUnicodeVersion},
        {"a key in a comment", {{"u", "l", "p", "\U0001F511"}}, kProtectedUnicodeVersion},
        {"Greek in a URL", {{"\u03A9", "l", "p", "c"}}, kProtectedUnicodeVersion},
    };
    const MasterKey key = FixedKey();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The version ProtectedVersionFor picks is the one that lands at offset 8 of the sealed
        // file, and the file must still unseal to the same records.
        EXPECT_EQ(ProtectedVersionFor(c.records), c.version);
        const std::string file = SealDatabase(c.records, key);
        EXPECT_EQ(file.substr(8, 4), LittleEndian(c.version, 4));
        EXPECT_EQ(UnsealDatabase(file, key), c.records);
    }
    // Version 1 never keeps a character as another.
    EXPECT_THROW(static_cast<void>(
                     EncodeProtectedRecords({{"u", "\u0141ukasz", "p", "c"}}, kProtectedVersion)),
                 std::invalid_argument);
}

TEST(ProtectedDatabase, TheKnownVersionTwoFileOpens) {
    // The version 2 file likewise opens with the known password and reseals byte for byte with the
    // counting nonce that starts at 0x10.
    const std::string file = ReadWholeFile(kKnownUnicodeFile).value();
    EXPECT_EQ(file.substr(8, 4), LittleEndian(2, 4));
    const std::optional<UnlockedDatabase> unlocked = UnlockDatabase(file, kKnownAnswerPassword);
    ASSERT_TRUE(unlocked.has_value());
    EXPECT_EQ(unlocked->records, KnownUnicodeRecords());
    EXPECT_EQ(SealDatabase(KnownUnicodeRecords(), *unlocked->key, Counting<kNonceSize>(0x10)),
              file);

    // The sealed texts are the records' UTF-8, as they are.
    const std::string plain{
        EncodeProtectedRecords(KnownUnicodeRecords(), kProtectedUnicodeVersion).View()};
    EXPECT_NE(plain.find(LengthPrefixed("\u0141ukasz")), std::string::npos);
    EXPECT_NE(plain.find(LengthPrefixed("b\u00E9la")), std::string::npos);
}

// After NoAccess any read of the secret kills the process, which EXPECT_DEATH checks in a child
// process. ReadOnly makes the same bytes readable again.
TEST(GuardedBytes, ClosedBytesCannotBeRead) {
    GuardedBytes secret(std::string_view("the key"));
    EXPECT_EQ(secret.View(), "the key");
    // Shrink keeps the leading bytes: cutting the 7 bytes to 3 leaves "the".
    secret.Shrink(3);
    EXPECT_EQ(secret.View(), "the");
    secret.NoAccess();
    // The volatile read cannot be removed by the optimizer, so the access to the closed memory
    // really happens.
    EXPECT_DEATH(
        {
            volatile const unsigned char first = secret.Data()[0];
            static_cast<void>(first);
        },
        "");
    secret.ReadOnly();
    EXPECT_EQ(secret.View(), "the");
}

}  // namespace
}  // namespace parvolo
