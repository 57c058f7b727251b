#include "store/protected_database.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "store/files.h"
#include "tests/support/sample_records.h"

namespace parvolo {
namespace {

// A small protected database committed with the sources: made once, with the
// cheapest key cost, and never made again, so that every later version must
// still open it.
const std::filesystem::path kKnownAnswerFile =
    std::filesystem::path(PARVOLO_TEST_DATA_DIR) / "known-answer.protected";
constexpr std::string_view kKnownAnswerPassword = "correct horse battery staple";

Database KnownAnswerRecords() {
    return {{"https://mail.example.org/", "anna", "Tr0ub4dor&3", "work mail"},
            {"ftp.example.net", "b\xE9la", "", ""}};
}

// Bytes 0, 1, 2, ... of an array: the known file's salt and nonce.
template <std::size_t N>
std::array<std::uint8_t, N> Counting(std::uint8_t first) {
    std::array<std::uint8_t, N> bytes{};
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

std::string LittleEndian(std::uint64_t value, std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>(value >> (8 * i)));
    }
    return bytes;
}

std::string LengthPrefixed(std::string_view text) {
    return LittleEndian(text.size(), 4) + std::string(text);
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// A key given as it is, without the cost of deriving one.
MasterKey FixedKey(std::uint8_t fill = 7) {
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
    EXPECT_EQ(header.substr(0, 8), "PVLOCKDB");
    EXPECT_EQ(header.substr(8, 4), LittleEndian(1, 4));
    EXPECT_EQ(header.substr(12, 8), LittleEndian(kCheapestKeyCost.opsLimit, 8));
    EXPECT_EQ(header.substr(20, 8), LittleEndian(kCheapestKeyCost.memLimit, 8));
    const Salt salt = Counting<kSaltSize>(0);
    const Nonce nonce = Counting<kNonceSize>(0x10);
    EXPECT_TRUE(std::equal(salt.begin(), salt.end(), Bytes(header.substr(28, 16))));
    EXPECT_TRUE(std::equal(nonce.begin(), nonce.end(), Bytes(header.substr(44, 24))));
    EXPECT_EQ(header.substr(68, 8), LittleEndian(file.size() - kProtectedHeaderSize, 8));

    ASSERT_GE(sodium_init(), 0);
    std::array<unsigned char, kKeySize> key{};
    ASSERT_EQ(crypto_pwhash(key.data(), key.size(), kKnownAnswerPassword.data(),
                            kKnownAnswerPassword.size(), salt.data(), 1, 8192,
                            crypto_pwhash_ALG_ARGON2ID13),
              0);
    const std::string_view sealed = std::string_view(file).substr(kProtectedHeaderSize);
    std::string plain(sealed.size() - kTagSize, '\0');
    unsigned long long plainSize = 0;
    ASSERT_EQ(
        crypto_aead_xchacha20poly1305_ietf_decrypt(
            reinterpret_cast<unsigned char*>(plain.data()), &plainSize, nullptr, Bytes(sealed),
            sealed.size(), Bytes(header), header.size(), nonce.data(), key.data()),
        0);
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
    Database samples;
    MakeSampleDatabase(samples);
    Database many = test::WithUrls(std::vector<std::string>(500, "https://a.example/"));
    const Case cases[] = {
        {"no records", {}},
        {"the samples", samples},
        {"empty fields", {{"", "", "", ""}}},
        {"every byte value in every field", {{everyByte, everyByte, everyByte, everyByte}}},
        {"a long text", {{std::string(100'000, 'x'), "l", "p", "c"}}},
        {"many records", many},
    };
    const MasterKey key = FixedKey();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = SealDatabase(c.records, key);
        const ProtectedHeader header = ReadProtectedHeader(file);
        EXPECT_EQ(header.parameters, key.Parameters());
        EXPECT_EQ(UnsealDatabase(file, key), c.records);
        EXPECT_EQ(DecodeProtectedRecords(EncodeProtectedRecords(c.records).View()), c.records);
        // Each write has a nonce of its own.
        EXPECT_NE(ReadProtectedHeader(SealDatabase(c.records, key)).nonce, header.nonce);
        EXPECT_THROW(static_cast<void>(UnsealDatabase(file, FixedKey(8))), ReadError)
            << "another key";
    }
}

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
    EXPECT_FALSE(MasterKey::Derive("secret", {{0, 8192}, {}}));
}

// A protected file's header with its fields set one by one.
struct HeaderFields {
    std::string magic{kProtectedMagic};
    std::uint64_t version = kProtectedVersion;
    KeyCost cost = kCheapestKeyCost;
    std::uint64_t length = kTagSize;
    std::size_t following = kTagSize;

    [[nodiscard]] std::string Bytes() const {
        return magic + LittleEndian(version, 4) + LittleEndian(cost.opsLimit, 8) +
               LittleEndian(cost.memLimit, 8) + std::string(kSaltSize + kNonceSize, 'n') +
               LittleEndian(length, 8) + std::string(following, 'c');
    }
};

TEST(ProtectedDatabase, TheHeaderIsCheckedBeforeAnyKeyIsDerived) {
    struct Case {
        const char* name;
        HeaderFields fields;
        bool accepted;
    };
    const auto with = [](auto change) {
        HeaderFields fields;
        change(fields);
        return fields;
    };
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
        {"another version", with([](HeaderFields& f) { f.version = 2; }), false},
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.fields.Bytes();
        if (c.accepted) {
            EXPECT_EQ(ReadProtectedHeader(bytes).parameters.cost, c.fields.cost);
        } else {
            EXPECT_THROW(static_cast<void>(ReadProtectedHeader(bytes)), ReadError);
        }
        // Every cut of it ends early.
        for (std::size_t cut = 0; cut < kProtectedHeaderSize; ++cut) {
            EXPECT_THROW(static_cast<void>(ReadProtectedHeader(bytes.substr(0, cut))), ReadError)
                << "cut at " << cut;
        }
    }
}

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
    EXPECT_EQ(DecodeProtectedRecords(one), (Database{{"u", "l", "p", "c"}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(static_cast<void>(DecodeProtectedRecords(c.bytes)), ReadError);
    }
}

TEST(GuardedBytes, ClosedBytesCannotBeRead) {
    GuardedBytes secret(std::string_view("the key"));
    EXPECT_EQ(secret.View(), "the key");
    secret.Shrink(3);
    EXPECT_EQ(secret.View(), "the");
    secret.NoAccess();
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
