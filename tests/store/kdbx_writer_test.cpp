/*
 * Tests WriteKdbx and its key helpers by writing databases into a temporary directory and reading
 * them back with two outside readers: the keepassxc-cli program, and pykeepass, whose results come
 * back as ExportEntry lists or as a JSON description of the file. WriteDatabase is the first step
 * of most tests: it encodes entries, with the cheap key unless a test passes its own, and writes
 * the bytes atomically. The checks cover field-by-field round trips, the header's recorded
 * parameters, fresh random values on each write, dates, password handling, a file of several
 * blocks, texts that are refused, and Argon2id validation, tuning and known answers.
 */
#include "store/kdbx_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "store/atomic_write.h"
#include "store/keepass_document.h"
#include "tests/store/awkward_entries.h"
#include "tests/store/password_manager_readers.h"

namespace parvolo {
namespace {

using test::AwkwardEntries;
using test::EntriesOf;
using test::KeePassXcCli;
using test::KeePassXcEntries;
using test::NamedEntry;
using test::PyKeePassEntries;
using test::ReadWithPyKeePass;
using test::TempDirectory;

// This is the password for every database written here; keepassxc-cli reads it from standard
// input, so callers append a line feed.
const std::string kKdbxPassword = "correct horse battery staple";

// Writes entries as a KDBX file named name under temp and returns its path. Failures are EXPECTs,
// because gtest's ASSERT cannot be used in a function that returns a value; the caller still gets
// the path, and its later reads fail visibly.
std::filesystem::path WriteDatabase(const TempDirectory& temp, const std::string& name,
                                    std::span<const ExportEntry> entries,
                                    const std::string& password,
                                    const KdbxKeyParameters& key = kCheapKdbxKey) {
    const ExportedFile file = WriteKdbx(entries, password, key);
    EXPECT_FALSE(file.error) << *file.error;
    const std::filesystem::path path = temp.Path() / name;
    EXPECT_TRUE(WriteFileAtomicallyOrError(path, file.bytes, ExistingFile::kKeep).Ok());
    return path;
}

// Gives a whole-number member's value, or -1 when the member is missing or not a whole number, so
// a missing field fails the comparison instead of dereferencing null.
std::int64_t Integer(const JsonValue& object, std::string_view name) {
    const JsonValue* value = object.Member(name);
    return value != nullptr && value->Integer() ? *value->Integer() : -1;
}

TEST(KdbxWriter, KeePassXcAndPyKeePassReadEveryField) {
    const TempDirectory temp;
    const std::vector<NamedEntry> named = AwkwardEntries();
    const std::vector<ExportEntry> entries = EntriesOf(named);
    const auto path = WriteDatabase(temp, "awkward.kdbx", entries, kKdbxPassword);

    // Both readers must return the entries in the order they were written, because they are
    // compared index by index against named.
    const std::vector<ExportEntry> keepassxc = KeePassXcEntries(temp, path, kKdbxPassword);
    const test::PyKeePassRead read = ReadWithPyKeePass(temp, path, &kKdbxPassword);
    ASSERT_EQ(read.status, 0) << read.err;
    const std::vector<ExportEntry> pykeepass = PyKeePassEntries(read);
    ASSERT_EQ(keepassxc.size(), entries.size());
    ASSERT_EQ(pykeepass.size(), entries.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE(named[i].name);
        EXPECT_EQ(keepassxc[i], entries[i]) << "KeePassXC";
        EXPECT_EQ(pykeepass[i], entries[i]) << "pykeepass";
    }

    // One password at a time, as a script would fetch it.
    for (const NamedEntry& n : named) {
        // An empty title names nothing, and a blank, tab or slash would split or reshape the entry
        // path the program is given; these entries are still covered by the comparisons above.
        if (n.entry.title.empty() || n.entry.title.find_first_of(" \t/") != std::string::npos) {
            continue;  // not a path keepassxc-cli can name
        }
        SCOPED_TRACE(n.name);
        // Shows only the Password attribute, unmasked, so the output must be the password followed
        // by one line feed.
        const test::ProgramRun show =
            KeePassXcCli(temp, {"show", "-s", "-a", "Password", path.string(), n.entry.title},
                         kKdbxPassword + "\n");
        EXPECT_EQ(show.status, 0) << show.err;
        EXPECT_EQ(show.out, n.entry.password + "\n");
    }
    const test::ProgramRun list = KeePassXcCli(temp, {"ls", path.string()}, kKdbxPassword + "\n");
    EXPECT_EQ(list.status, 0) << list.err;
    // ls lists the root group's entries one per line, so some entry listed as example.com must end
    // a line of the output.
    EXPECT_NE(list.out.find("example.com\n"), std::string::npos) << list.out;
}

// The header as pykeepass parses it, and as KeePassXC describes it: the
// cipher, the compression and every key parameter the file was written with.
TEST(KdbxWriter, TheHeaderRecordsChaCha20GzipAndArgon2idWithItsParameters) {
    const TempDirectory temp;
    // The parameters are 3 iterations, 2 MiB of memory (2 << 20 bytes) and 2 lanes; KeePassXC
    // reports memory in KiB, so these 2 MiB show as 2048 KB below.
    const KdbxKeyParameters key{3, std::uint64_t{2} << 20, 2};
    const std::vector<ExportEntry> entries{{"a", "b", "c", "", ""}};
    const auto path = WriteDatabase(temp, "header.kdbx", entries, kKdbxPassword, key);

    const test::PyKeePassRead read = ReadWithPyKeePass(temp, path, &kKdbxPassword);
    ASSERT_EQ(read.status, 0) << read.err;
    const JsonValue& file = read.file;
    const JsonValue* version = file.Member("version");
    ASSERT_NE(version, nullptr);
    // [4,0] is the KDBX major and minor version as pykeepass reports them.
    EXPECT_EQ(WriteJson(*version), "[4,0]");
    EXPECT_EQ(test::Text(file.Member("cipher")), "chacha20");
    EXPECT_EQ(WriteJson(*file.Member("compressed")), "true");
    // Binary header fields arrive as hexadecimal text at two characters a byte, so each expected
    // length is twice the byte count given beside it.
    EXPECT_EQ(test::Text(file.Member("master_seed")).size(), 64u) << "32 bytes in hexadecimal";
    EXPECT_EQ(test::Text(file.Member("iv")).size(), 24u) << "12 bytes";
    const JsonValue& kdf = *file.Member("kdf");
    EXPECT_EQ(test::Text(kdf.Member("$UUID")), "9e298b1956db4773b23dfc3ec6f0a1e6") << "Argon2id";
    EXPECT_EQ(test::Text(kdf.Member("S")).size(), 64u) << "a 32-byte salt";
    EXPECT_EQ(Integer(kdf, "I"), 3);
    EXPECT_EQ(Integer(kdf, "M"), 2 << 20);
    EXPECT_EQ(Integer(kdf, "P"), 2);
    // 0x13 is the Argon2 version number 1.3 as stored in the KDF parameters.
    EXPECT_EQ(Integer(kdf, "V"), 0x13);
    EXPECT_EQ(test::Text(file.Member("inner_stream")), "chacha20");
    EXPECT_EQ(test::Text(file.Member("inner_key")).size(), 128u) << "64 bytes";

    const test::ProgramRun info =
        KeePassXcCli(temp, {"db-info", path.string()}, kKdbxPassword + "\n");
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Cipher: ChaCha20 256-bit\n"), std::string::npos) << info.out;
    // "3 rounds" and "2048 KB" are the iterations and memory of key above, in KeePassXC's wording.
    EXPECT_NE(info.out.find("KDF: Argon2id (3 rounds, 2048 KB)\n"), std::string::npos) << info.out;
}

// Seeds, salts, nonces, keys and UUIDs are drawn anew for every file: two
// files of the same entries under the same password share none of them.
TEST(KdbxWriter, EveryWriteDrawsItsOwnSeedsKeysAndUuids) {
    const TempDirectory temp;
    // The contents and password are identical, so only random draws can make the two files differ;
    // two entries give two UUIDs per file.
    const std::vector<ExportEntry> entries{{"a", "", "p", "", ""}, {"b", "", "p", "", ""}};
    std::set<std::string> values;
    std::size_t expected = 0;
    for (const char* name : {"one.kdbx", "two.kdbx"}) {
        const test::PyKeePassRead read = ReadWithPyKeePass(
            temp, WriteDatabase(temp, name, entries, kKdbxPassword), &kKdbxPassword);
        ASSERT_EQ(read.status, 0) << read.err;
        for (const char* field : {"master_seed", "iv", "inner_key"}) {
            values.insert(test::Text(read.file.Member(field)));
        }
        values.insert(test::Text(read.file.Member("kdf")->Member("S")));
        for (const JsonValue& entry : read.file.Member("entries")->items) {
            const std::string uuid = test::Text(entry.Member("uuid"));
            ASSERT_EQ(uuid.size(), 36u);
            // In the 36-character text form, position 14 is the first digit of the third group,
            // which holds the UUID version.
            EXPECT_EQ(uuid[14], '4') << "a random UUID, version 4: " << uuid;
            values.insert(uuid);
        }
        // Each file adds four values (master_seed, iv, inner_key and the KDF salt) plus one UUID
        // per entry: 6 per file and 12 for both. The set drops repeats, so any value shared within
        // or across the files leaves its size short of expected.
        expected += 4 + entries.size();
    }
    EXPECT_EQ(values.size(), expected);
}

TEST(KdbxWriter, EntriesAreDatedWhenWrittenAndNeverExpire) {
    const TempDirectory temp;
    // Whole seconds since the Unix epoch, the unit in which the stored dates are compared below.
    const auto seconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // before and after bracket the write, so each stored date must fall between them; truncating
    // to whole seconds keeps a date from the same second as before within range.
    const std::int64_t before = seconds();
    const std::vector<ExportEntry> entries{{"dated", "", "p", "", ""}};
    const auto path = WriteDatabase(temp, "dated.kdbx", entries, kKdbxPassword);
    const std::int64_t after = seconds();
    const test::PyKeePassRead read = ReadWithPyKeePass(temp, path, &kKdbxPassword);
    ASSERT_EQ(read.status, 0) << read.err;
    const JsonValue& entry = read.file.Member("entries")->items.at(0);
    for (const char* field : {"created", "modified", "accessed"}) {
        SCOPED_TRACE(field);
        EXPECT_GE(Integer(entry, field), before);
        EXPECT_LE(Integer(entry, field), after);
    }
    EXPECT_EQ(WriteJson(*entry.Member("expires")), "false");
    // The entry sits in a single root group named Root that holds just this one entry.
    EXPECT_EQ(test::Text(read.file.Member("root_group")), "Root");
    EXPECT_EQ(Integer(read.file, "root_group_entries"), 1);
}

TEST(KdbxWriter, AWrongPasswordOpensNothing) {
    const TempDirectory temp;
    const std::vector<ExportEntry> entries{{"locked", "", "p", "", ""}};
    const auto path = WriteDatabase(temp, "locked.kdbx", entries, kKdbxPassword);
    // Given a wrong password on standard input, keepassxc-cli must fail and report invalid
    // credentials.
    const test::ProgramRun list = KeePassXcCli(temp, {"ls", path.string()}, "wrong\n");
    EXPECT_NE(list.status, 0);
    EXPECT_NE(list.err.find("Invalid credentials"), std::string::npos) << list.err;
    // A password that differs only by one trailing blank must not open the file, and the helper
    // must exit with 3.
    const std::string wrong = kKdbxPassword + " ";
    EXPECT_EQ(ReadWithPyKeePass(temp, path, &wrong).status, 3);
}

// KeePassXC and pykeepass both take an empty password as none at all.
TEST(KdbxWriter, AnEmptyPasswordIsNoPassword) {
    const TempDirectory temp;
    const std::vector<ExportEntry> entries{{"open", "", "p", "", ""}};
    const auto path = WriteDatabase(temp, "open.kdbx", entries, "");
    // --no-password stops the prompt, so standard input stays empty; the listing must be exactly
    // the one title.
    const test::ProgramRun list = KeePassXcCli(temp, {"ls", "--no-password", path.string()}, "");
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "open\n");
    // A null password pointer, rather than an empty string, must still open the file and return
    // the same entry.
    const test::PyKeePassRead read = ReadWithPyKeePass(temp, path, nullptr);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(PyKeePassEntries(read), entries);
}

// Large enough for several blocks of the HMAC block stream (1 MiB each):
// the notes are drawn so that they do not compress away.
TEST(KdbxWriter, TenThousandEntriesComeBackInBothReaders) {
    const TempDirectory temp;
    std::vector<ExportEntry> entries;
    // A linear congruential generator with a fixed seed, so every run writes the same notes. Each
    // character comes from bits 16 and up of the 32-bit state, modulo 94, offset from '!', which
    // gives printable ASCII '!' through '~'.
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<char>('!' + (state >> 16) % 94);
    };
    // The notes alone come to 10000 × 200 = 2,000,000 bytes; with the other fields and their XML,
    // the file must exceed the 2 MiB checked below.
    for (int i = 0; i < 10000; ++i) {
        const std::string n = std::to_string(i);
        std::string notes;
        for (int c = 0; c < 200; ++c) {
            notes += next();
        }
        // Each password holds its index and the first 16 characters of its notes, so every
        // password differs from the others.
        entries.push_back({"site" + n + ".example", "user" + n,
                           "pw-" + n + "-" + notes.substr(0, 16), "https://site" + n + ".example/",
                           notes});
    }
    const auto path = WriteDatabase(temp, "large.kdbx", entries, kKdbxPassword);
    // std::uintmax_t{2} << 20 is 2,097,152 bytes, more than two 1 MiB blocks.
    EXPECT_GT(std::filesystem::file_size(path), std::uintmax_t{2} << 20) << "several blocks";

    EXPECT_EQ(KeePassXcEntries(temp, path, kKdbxPassword), entries);
    const test::PyKeePassRead read = ReadWithPyKeePass(temp, path, &kKdbxPassword);
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(PyKeePassEntries(read), entries);
}

// The password is stored encrypted (base64 of bytes), so it may hold any
// character; every other field is XML text, where most control characters
// cannot be written at all. Rather than drop them, the writer refuses.
TEST(KdbxWriter, RefusesTextsXmlCannotCarryAndNamesTheEntry) {
    // The case's entry is placed after a plain first entry, so every message must name entry 2,
    // counting from 1, along with the field.
    struct Case {
        const char* name;
        ExportEntry second;
        const char* error;  // nullptr: written
    };
    const Case cases[] = {
        {"control character in the notes",
         {"t", "u", "p", "", "bell\a"},
         "entry 2, Notes: the character U+0007, which XML cannot hold"},
        {"not UTF-8 in the title",
         {"caf\xE9", "u", "p", "", ""},
         "entry 2, Title: a byte that is not UTF-8"},
        {"a non-character in the URL",
         {"t", "u", "p", "https://x.example/\xEF\xBF\xBE", ""},
         "entry 2, URL: the character U+FFFE, which XML cannot hold"},
        {"control character in the password", {"t", "u", "p\x01q", "", ""}, nullptr},
        {"not UTF-8 in the password",
         {"t", "u", "p\xFF", "", ""},
         "entry 2, Password: a byte that is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ExportEntry> entries{{"first", "", "", "", ""}, c.second};
        // Called directly rather than through WriteDatabase, so a refusal is compared here instead
        // of failing the helper's expectation.
        const ExportedFile file = WriteKdbx(entries, kKdbxPassword, kCheapKdbxKey);
        // A written case must give bytes and no error; a refused case must give an error and no
        // bytes at all, so nothing partial can reach a file.
        if (c.error == nullptr) {
            EXPECT_FALSE(file.error) << *file.error;
            EXPECT_FALSE(file.bytes.empty());
        } else {
            ASSERT_TRUE(file.error);
            EXPECT_EQ(*file.error, c.error);
            EXPECT_TRUE(file.bytes.empty());
        }
    }
}

TEST(KdbxWriter, APasswordWithAControlCharacterOpensInKeePassXc) {
    const TempDirectory temp;
    // A bell and U+0001 in the password are written, because the password is stored encrypted
    // rather than as XML text, and KeePassXC must return them byte for byte.
    const std::vector<ExportEntry> entries{{"bell", "", "ring\a\x01", "", ""}};
    const auto path = WriteDatabase(temp, "bell.kdbx", entries, kKdbxPassword);
    const test::ProgramRun show = KeePassXcCli(
        temp, {"show", "-s", "-a", "Password", path.string(), "bell"}, kKdbxPassword + "\n");
    EXPECT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.out, "ring\a\x01\n");
}

TEST(KdbxKey, ValidParametersAreThoseArgon2idTakes) {
    struct Case {
        const char* name;
        KdbxKeyParameters parameters;
        bool valid;
    };
    // The cases sit on each side of every bound: 16 KiB over 2 lanes is 8 KiB a lane and passes,
    // 15 KiB over 2 lanes is 7.5 KiB and fails, 64 KiB plus 512 bytes is not a whole number of
    // KiB, and iterations must fit in 32 bits.
    const Case cases[] = {
        {"the cheap ones", kCheapKdbxKey, true},
        {"a new database's", {10, kKdbxMemoryBytes, 4}, true},
        {"no iterations", {0, kKdbxMemoryBytes, 1}, false},
        {"iterations beyond 32 bits", {std::uint64_t{1} << 32, kKdbxMemoryBytes, 1}, false},
        {"no lanes", {1, kKdbxMemoryBytes, 0}, false},
        {"8 KiB a lane", {1, 16 << 10, 2}, true},
        {"less than 8 KiB a lane", {1, 15 << 10, 2}, false},
        {"part of a KiB", {1, (64 << 10) + 512, 1}, false},
        {"4 TiB of memory", {1, std::uint64_t{4} << 40, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Valid(c.parameters), c.valid);
    }
    const std::vector<ExportEntry> entries{{"a", "", "", "", ""}};
    // Invalid parameters make WriteKdbx throw std::invalid_argument rather than return an error in
    // ExportedFile; the (void) discards a result that never arrives.
    EXPECT_THROW((void)WriteKdbx(entries, "x", {0, kKdbxMemoryBytes, 1}), std::invalid_argument);
}

// How long the tuned key takes is a figure of the benchmark (bench_kdbx);
// here, what tuning keeps of KeePassXC's defaults.
TEST(KdbxKey, TuningKeepsKeePassXcsMemoryAndLanes) {
    // hardware_concurrency may return 0 when the count is unknown, so at least 1 is used; the
    // lanes are that count capped at 4, so 8 threads give 4 and 2 give 2.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    EXPECT_EQ(NewKdbxLanes(), std::min(threads, 4u));
    // A 1 ms target is shorter than any single derivation, so tuning stops at one iteration while
    // keeping 64 MiB and the lane count.
    const KdbxKeyParameters tuned = TuneKdbxKey(std::chrono::milliseconds(1));
    EXPECT_EQ(tuned.memoryBytes, std::uint64_t{64} << 20);
    EXPECT_EQ(tuned.parallelism, NewKdbxLanes());
    EXPECT_EQ(tuned.iterations, 1u) << "a millisecond is less than any derivation";
    EXPECT_TRUE(Valid(tuned));
}

// Turns the bytes into lowercase hexadecimal, high half of each byte first, so a byte 0xa7 becomes
// "a7".
std::string Hex(const GuardedBytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < bytes.Size(); ++i) {
        hex += kDigits[bytes.Data()[i] >> 4];
        hex += kDigits[bytes.Data()[i] & 15];
    }
    return hex;
}

// Argon2id of the composite key, SHA-256(SHA-256(password)), or SHA-256 of
// nothing for no password: known answers worked out in Python with hashlib
// and argon2-cffi, the Argon2 pykeepass uses.
TEST(KdbxKey, DerivesArgon2idOfTheCompositeKey) {
    // The salt holds the bytes 0, 1, 2 and so on up to its size minus one, so the known answers
    // can be reproduced outside this code.
    KdbxSalt salt{};
    for (std::size_t i = 0; i < salt.size(); ++i) {
        salt[i] = static_cast<std::uint8_t>(i);
    }
    // The parameters are 2 iterations, 64 KiB and one lane, which keeps both derivations quick.
    const KdbxKeyParameters parameters{2, 64 << 10, 1};
    EXPECT_EQ(Hex(DeriveKdbxKey("password", salt, parameters)),
              "0d84615e3e9d89bf4f14963d13336945640e169c6de3c0840644598560f5ee88");
    // The empty password follows the other branch of the composite key, so it has a known answer
    // of its own.
    EXPECT_EQ(Hex(DeriveKdbxKey("", salt, parameters)),
              "90e54b014361d84e296b0903647072d13f4049f25734188ae90c16218ee1b2ad");
}

}  // namespace
}  // namespace parvolo
