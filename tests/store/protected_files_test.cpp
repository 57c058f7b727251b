// The protected database among the data files: turning protection on and
// off, opening it with its password, and what stays on disk meanwhile.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "store/database_unsaved.h"
#include "store/files.h"
#include "tests/support/file_mode.h"
#include "tests/support/sample_records.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::FileMode;
using test::FilesIn;
using test::RecordingReporter;
using test::TempDirectory;
using test::WithUrls;

// The one password these tests protect with. The refusals below try it with one character added
// and as the empty string, and the password change replaces it with "new words".
constexpr std::string_view kMasterPassword = "open sesame";

// Every file of the directory with its bytes.
std::map<std::string, std::string> Contents(const fs::path& directory) {
    // Keyed by file name, so two snapshots are equal only when the same names hold the same bytes.
    // A file that cannot be read is kept with a placeholder rather than dropped, so it still
    // counts in a comparison.
    std::map<std::string, std::string> contents;
    for (const std::string& name : FilesIn(directory)) {
        contents[name] = ReadWholeFile(directory / name).value_or("<unreadable>");
    }
    return contents;
}

// Whether any file of the directory holds `text`, as it is or scrambled with
// `key`.
bool AnyFileHolds(const fs::path& directory, const std::string& text, const StoreKey& key) {
    // Each file is searched both for the plain text and for the text as key.Scramble turns it,
    // since dbs.dat keeps its texts scrambled; a protected file must show neither form.
    for (const auto& [name, bytes] : Contents(directory)) {
        if (bytes.find(text) != std::string::npos ||
            bytes.find(key.Scramble(text)) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A data directory with an unprotected database of a few records, opened by
// one run.
struct Directory {
    // Writes the records to dbs.dat unprotected first and only then loads them, so the session
    // starts out based on that file, just as a run that opened it would.
    Directory() {
        EXPECT_TRUE(SaveDatabase(data.Path() / kDatabaseFile, records, key).Ok());
        files.LoadDatabase(session, reporter);
    }

    [[nodiscard]] fs::path Protected() const { return data.Path() / kProtectedDatabaseFile; }
    [[nodiscard]] fs::path Scrambled() const { return data.Path() / kDatabaseFile; }

    // data and key are declared above files because files is built from them, and members are
    // initialised in declaration order; every member is ready before the constructor body runs.
    TempDirectory data;
    StoreKey key = StoreKey::FromSetting("wxyz");
    DataFiles files{data.Path(), key, kCheapestKeyCost};
    Database records = WithUrls({"alpha.example", "beta.example"});
    RecordingReporter reporter;
    DatabaseSession session;
};

TEST(ProtectedFiles, ProtectionReplacesTheScrambledFileAndOnlyThePasswordOpensIt) {
    Directory d;
    ASSERT_FALSE(d.files.DatabaseProtected());
    // Protecting takes a key made from the password and marks both the session and the directory
    // as protected.
    ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
    EXPECT_TRUE(d.session.Protected());
    EXPECT_TRUE(d.files.DatabaseProtected());
    // dbs.dat is gone: the protected file replaces the scrambled one instead of sitting beside it,
    // and no other file is left.
    EXPECT_EQ(FilesIn(d.data.Path()), (std::vector<std::string>{"dbs.lock", "dbs.protected"}));
    // Only the owner may read or write the protected file.
    EXPECT_EQ(FileMode(d.Protected()), 0600u);
    // No field of any record may appear in any file, either as typed or in the scrambled form
    // dbs.dat would hold.
    for (const SData& record : d.records) {
        for (const std::string* text :
             {&record.url, &record.login, &record.password, &record.comment}) {
            EXPECT_FALSE(AnyFileHolds(d.data.Path(), *text, d.key)) << *text;
        }
    }
    EXPECT_FALSE(d.files.DatabaseChangedElsewhere(d.session)) << "its own write";

    // The next run: nothing is loaded or written without the password.
    const auto before = Contents(d.data.Path());
    // A fresh session stands for the next run of the program.
    DatabaseSession next;
    d.files.LoadDatabase(next, d.reporter);
    // Loading a protected directory without the password leaves the session unloaded.
    EXPECT_FALSE(next.loaded);
    // Both wrong passwords are refused. Neither loads anything, marks the session protected or
    // touches a file.
    EXPECT_EQ(d.files.UnlockDatabase(next, "open sesame!"), DataFiles::UnlockStatus::kRefused);
    EXPECT_EQ(d.files.UnlockDatabase(next, ""), DataFiles::UnlockStatus::kRefused);
    EXPECT_FALSE(next.loaded);
    EXPECT_TRUE(next.records.empty());
    EXPECT_FALSE(next.Protected());
    EXPECT_EQ(Contents(d.data.Path()), before) << "a failed attempt changes nothing";
    // Only the exact password unlocks; the session then holds the same records and is itself
    // protected.
    ASSERT_EQ(d.files.UnlockDatabase(next, kMasterPassword), DataFiles::UnlockStatus::kUnlocked);
    EXPECT_TRUE(next.loaded);
    EXPECT_TRUE(next.Protected());
    EXPECT_EQ(next.records, d.records);
    // Unlocking bases the session on the file it read, so that file counts as its own, and reading
    // alone rewrites nothing.
    EXPECT_FALSE(d.files.DatabaseChangedElsewhere(next));
    EXPECT_EQ(Contents(d.data.Path()), before);
    // The reporter received nothing from either load: neither the unprotected one in Directory nor
    // this one of a protected directory.
    EXPECT_TRUE(d.reporter.messages.empty());

    // Its saves stay protected.
    next.records.push_back({"gamma.example", "g", "secret g", ""});
    // A save by the unlocked session writes the protected file again; dbs.dat does not come back,
    // and the new password is not readable in any form.
    ASSERT_TRUE(d.files.SaveDatabase(next).Ok());
    EXPECT_EQ(FilesIn(d.data.Path()), (std::vector<std::string>{"dbs.lock", "dbs.protected"}));
    EXPECT_FALSE(AnyFileHolds(d.data.Path(), "secret g", d.key));
    // A third run with the password reads the record that the second run added.
    DatabaseSession third;
    ASSERT_EQ(d.files.UnlockDatabase(third, kMasterPassword), DataFiles::UnlockStatus::kUnlocked);
    EXPECT_EQ(third.records, next.records);
}

TEST(ProtectedFiles, AReaderOfTheOriginalFormatStartingAfreshHarmsNothing) {
    Directory d;
    ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
    // A snapshot of the protected file, used below to show that the save rewrites it.
    const std::string sealed = ReadWholeFile(d.Protected()).value();
    // It finds no dbs.dat and writes its samples there.
    Database samples;
    MakeSampleDatabase(samples);
    // Another program, finding no dbs.dat, writes its sample records there under the same key, so
    // the directory now holds both files.
    ASSERT_TRUE(SaveDatabase(d.Scrambled(), samples, d.key).Ok());
    const std::string theirs = ReadWholeFile(d.Scrambled()).value();

    DatabaseSession next;
    d.files.LoadDatabase(next, d.reporter);
    EXPECT_FALSE(next.loaded) << "the protected database comes first";
    // The password opens the protected records, not the samples now in dbs.dat.
    ASSERT_EQ(d.files.UnlockDatabase(next, kMasterPassword), DataFiles::UnlockStatus::kUnlocked);
    EXPECT_EQ(next.records, d.records);
    // The save goes to the protected file only; dbs.dat keeps the other program's bytes.
    ASSERT_TRUE(d.files.SaveDatabase(next).Ok());
    EXPECT_EQ(ReadWholeFile(d.Scrambled()), theirs) << "their file is theirs";
    EXPECT_NE(ReadWholeFile(d.Protected()), sealed);
}

TEST(ProtectedFiles, ChangingThePasswordKeepsTheRecords) {
    Directory d;
    ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
    // The old key's parameters, kept to compare salts after the change.
    const KeyParameters old = d.session.key->Parameters();
    // The change rewrites the file under a key from the new password and replaces the session's
    // key; the file still counts as the session's own.
    ASSERT_TRUE(d.files.ChangeDatabasePassword(d.session, d.files.NewKey("new words")).Ok());
    EXPECT_NE(d.session.key->Parameters().salt, old.salt) << "a new salt";
    EXPECT_FALSE(d.files.DatabaseChangedElsewhere(d.session));

    DatabaseSession next;
    // The old password no longer opens the file.
    EXPECT_EQ(d.files.UnlockDatabase(next, kMasterPassword), DataFiles::UnlockStatus::kRefused);
    ASSERT_EQ(d.files.UnlockDatabase(next, "new words"), DataFiles::UnlockStatus::kUnlocked);
    EXPECT_EQ(next.records, d.records);

    // A change that cannot be written keeps the old key with the old file.
    const std::string before = ReadWholeFile(d.Protected()).value();
    // With the file made read-only, the change fails with the system's reason and the file keeps
    // its bytes.
    fs::permissions(d.Protected(), fs::perms::owner_read);
    EXPECT_EQ(d.files.ChangeDatabasePassword(next, d.files.NewKey("third")).failure.Reason(),
              "Permission denied");
    EXPECT_EQ(ReadWholeFile(d.Protected()), before);
    // With write permission restored, a save of the session succeeds and a third run still unlocks
    // with "new words", so the failed change left the session on its old key.
    fs::permissions(d.Protected(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(d.files.SaveDatabase(next).Ok());
    DatabaseSession third;
    EXPECT_EQ(d.files.UnlockDatabase(third, "new words"), DataFiles::UnlockStatus::kUnlocked);
}

TEST(ProtectedFiles, RemovingProtectionWritesTheScrambledFileAgain) {
    Directory d;
    ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
    // One record is dropped before the removal, so the dbs.dat written must follow the session's
    // records, not those sealed in the protected file.
    d.session.records.pop_back();
    ASSERT_TRUE(d.files.RemoveDatabaseProtection(d.session).Ok());
    EXPECT_FALSE(d.session.Protected());
    EXPECT_FALSE(d.files.DatabaseProtected());
    // The protected file goes away and dbs.dat comes back, with no other file left.
    EXPECT_EQ(FilesIn(d.data.Path()), (std::vector<std::string>{"dbs.dat", "dbs.lock"}));
    // Byte for byte what the unprotected writer makes of the session's records under the
    // directory's key.
    EXPECT_EQ(ReadWholeFile(d.Scrambled()), EncodeDatabase(d.session.records, d.key));
    EXPECT_FALSE(d.files.DatabaseChangedElsewhere(d.session));
    DatabaseSession next;
    // The next run loads it with no password at all.
    d.files.LoadDatabase(next, d.reporter);
    EXPECT_EQ(next.records, d.session.records);
}

// Text beyond the code page lives in the protected database only: it comes
// back in the next run, and neither a save nor the removal of the protection
// ever puts it into dbs.dat as something else.
TEST(ProtectedFiles, TextBeyondTheCodePageStaysInTheProtectedDatabase) {
    Directory d;
    // The URL, login and comment hold characters outside the code page; the comment's character
    // lies beyond the basic plane.
    const SData polish{"https://\u0142\u00F3d\u017A.example/", "\u0141ukasz", "p", "\U0001F511"};

    // Not protected: nothing is written, and the session may still be saved
    // once the record is gone.
    const std::map<std::string, std::string> before = Contents(d.data.Path());
    d.session.records.push_back(polish);
    // The unprotected save refuses the whole database and names the first such character.
    const DatabaseChange plain = d.files.SaveDatabase(d.session);
    EXPECT_EQ(plain.status, DatabaseChange::Status::kBeyondCodePage);
    EXPECT_EQ(plain.character, U'\u0142');
    EXPECT_EQ(Contents(d.data.Path()), before);

    // Protected: written, and read back by the next run.
    ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
    // Protecting succeeded with that record in the session, and the protected save keeps the text.
    ASSERT_TRUE(d.files.SaveDatabase(d.session).Ok());
    DatabaseSession next;
    ASSERT_EQ(d.files.UnlockDatabase(next, kMasterPassword), DataFiles::UnlockStatus::kUnlocked);
    EXPECT_EQ(next.records.back(), polish);

    // Removing the protection would lose it: refused, nothing changed.
    const std::map<std::string, std::string> protectedFiles = Contents(d.data.Path());
    // Removal would have to write dbs.dat, so it is refused with the same character. The session,
    // the directory and every file stay protected and unchanged.
    const DatabaseChange removed = d.files.RemoveDatabaseProtection(next);
    EXPECT_EQ(removed.status, DatabaseChange::Status::kBeyondCodePage);
    EXPECT_EQ(removed.character, U'\u0142');
    EXPECT_TRUE(next.Protected());
    EXPECT_TRUE(d.files.DatabaseProtected());
    EXPECT_EQ(Contents(d.data.Path()), protectedFiles);

    // Without that record it goes as ever, in version 1 of the code page.
    next.records.pop_back();
    // With only code-page text left, removal succeeds, and dbs.dat equals the encoding of the
    // directory's original records, which the session holds again.
    ASSERT_TRUE(d.files.RemoveDatabaseProtection(next).Ok());
    EXPECT_EQ(ReadWholeFile(d.Scrambled()), EncodeDatabase(d.records, d.key));
}

TEST(ProtectedFiles, ALinkedScrambledFileGoesWithTheFileItLeadsTo) {
    Directory d;
    const TempDirectory synchronised;
    // dbs.dat is moved into another directory, and a symbolic link to it is put in its place.
    const fs::path shared = synchronised.Path() / "dbs.dat";
    fs::rename(d.Scrambled(), shared);
    fs::create_symlink(shared, d.Scrambled());
    ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
    // symlink_status looks at the link itself, so even a dangling link would count as existing;
    // protecting removed both the link and the file it led to.
    EXPECT_FALSE(fs::exists(fs::symlink_status(d.Scrambled())));
    EXPECT_FALSE(fs::exists(shared));
}

// A disk that fills up half-way through the write: the file size limit makes
// the write itself fail, as a full disk would.
template <typename Write>
void WithWritesCutAt(std::size_t bytes, Write write) {
    // Only the soft limit is lowered, so the saved limits can be set back afterwards. Past the
    // limit a write raises SIGXFSZ, which would end the process; with the signal ignored, the
    // write fails instead. Both the limit and the handler are restored once the write returns.
    struct rlimit oldLimit {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = oldLimit;
    small.rlim_cur = bytes;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    write();
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);
}

TEST(ProtectedFiles, AWriteCutShortLeavesTheOldFilesAsTheyWere) {
    // Records large enough to be cut half-way.
    const Database large = {{"big.example", "l", std::string(20'000, 'p'), "c"}};

    {
        SCOPED_TRACE("turning protection on");
        Directory d;
        // The 20,000-byte password goes into the session before protecting, so the 10,000-byte cut
        // falls in the first protected write.
        d.session.records = large;
        const auto before = Contents(d.data.Path());
        WithWritesCutAt(10'000, [&] {
            EXPECT_FALSE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
        });
        EXPECT_EQ(Contents(d.data.Path()), before) << "dbs.dat stays when its successor is not";
        // The session stays unprotected and still counts the untouched dbs.dat as its own.
        EXPECT_FALSE(d.session.Protected());
        EXPECT_FALSE(d.files.DatabaseChangedElsewhere(d.session));
    }
    {
        SCOPED_TRACE("a save of the protected database");
        Directory d;
        // Protected with the small records first, so the cut falls in the later save of the large
        // one.
        ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
        const auto before = Contents(d.data.Path());
        d.session.records = large;
        WithWritesCutAt(10'000, [&] { EXPECT_FALSE(d.files.SaveDatabase(d.session).Ok()); });
        EXPECT_EQ(Contents(d.data.Path()), before);
        DatabaseSession next;
        // The password still opens the protected file and gives the records of the last good
        // write.
        ASSERT_EQ(d.files.UnlockDatabase(next, kMasterPassword),
                  DataFiles::UnlockStatus::kUnlocked);
        EXPECT_EQ(next.records, d.records);
    }
    {
        SCOPED_TRACE("removing protection");
        Directory d;
        d.session.records = large;
        // Here the large record is sealed before the cut, so the cut falls while writing dbs.dat
        // back.
        ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
        const auto before = Contents(d.data.Path());
        WithWritesCutAt(10'000,
                        [&] { EXPECT_FALSE(d.files.RemoveDatabaseProtection(d.session).Ok()); });
        EXPECT_EQ(Contents(d.data.Path()), before);
        // The failed removal leaves the session protected.
        EXPECT_TRUE(d.session.Protected());
    }
}

TEST(ProtectedFiles, EveryChangedByteIsRefusedAndLeavesTheFileAlone) {
    Directory d;
    // One record of four one-character texts keeps the file small enough to damage every byte in
    // turn.
    d.session.records = {{"u", "l", "p", "c"}};
    ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
    const std::string sealed = ReadWholeFile(d.Protected()).value();
    // The sealed size is the header, a four-byte count, four texts of five bytes each as sealed,
    // and the tag.
    ASSERT_EQ(sealed.size(), kProtectedHeaderSize + 4 + 4 * 5 + kTagSize);

    // Every byte changed in its lowest and highest bit, every cut, and one
    // byte more.
    std::vector<std::pair<std::string, std::string>> damaged;
    // For a file of n bytes this gives 3n + 1 variants: two flips of each byte, every cut from the
    // empty file to one byte short, and one byte appended.
    for (std::size_t at = 0; at < sealed.size(); ++at) {
        for (const int flip : {0x01, 0x80}) {
            std::string bytes = sealed;
            bytes[at] = static_cast<char>(static_cast<unsigned char>(bytes[at]) ^ flip);
            damaged.emplace_back("byte " + std::to_string(at) + " ^ " + std::to_string(flip),
                                 bytes);
        }
        damaged.emplace_back("cut at " + std::to_string(at), sealed.substr(0, at));
    }
    damaged.emplace_back("a byte appended", sealed + '\0');

    for (const auto& [name, bytes] : damaged) {
        SCOPED_TRACE(name);
        // Each variant is written over the protected file. The right password must still be
        // refused, nothing loaded, the damaged bytes left as they are, and no file added.
        test::WriteRaw(d.Protected(), bytes);
        DatabaseSession next;
        ASSERT_EQ(d.files.UnlockDatabase(next, kMasterPassword), DataFiles::UnlockStatus::kRefused);
        EXPECT_FALSE(next.loaded);
        EXPECT_TRUE(next.records.empty());
        EXPECT_EQ(ReadWholeFile(d.Protected()), bytes);
        EXPECT_EQ(FilesIn(d.data.Path()), (std::vector<std::string>{"dbs.lock", "dbs.protected"}));
    }
    // Putting the sealed bytes back makes the file unlock again, so the refusals came from the
    // damage alone.
    test::WriteRaw(d.Protected(), sealed);
    DatabaseSession next;
    EXPECT_EQ(d.files.UnlockDatabase(next, kMasterPassword), DataFiles::UnlockStatus::kUnlocked);
    EXPECT_TRUE(d.reporter.messages.empty());
}

TEST(ProtectedFiles, AFileThatCannotBeReadIsNotTakenForAWrongPassword) {
    Directory d;
    ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
    // A directory in its place: opened, but never read, whoever the user is.
    fs::remove(d.Protected());
    // The path still exists, so the directory counts as protected, but unlocking answers
    // kUnreadable rather than kRefused; the failure is not reported as a wrong password.
    fs::create_directory(d.Protected());
    DatabaseSession next;
    EXPECT_TRUE(d.files.DatabaseProtected());
    EXPECT_EQ(d.files.UnlockDatabase(next, kMasterPassword), DataFiles::UnlockStatus::kUnreadable);
    EXPECT_FALSE(next.loaded);
}

// A header that asks for more work than this program ever gives a key is
// refused before any key is derived: in a process whose memory would not
// hold the key's Argon2id, the answer is still "damaged, or the password is
// wrong", never "out of memory" (and never minutes of work).
TEST(ProtectedFiles, AKeyCostFarBeyondANewKeysIsRefusedWithoutDeriving) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    // Each case is a cost written into the header; the last is one pass past kMostKeyCost, with
    // kNewKeyCost's memory.
    struct Case {
        const char* name;
        KeyCost cost;
    };
    const Case cases[] = {
        {"64 passes over 1 GiB", {64, std::uint64_t{1} << 30}},
        {"the most passes over the most memory", kMostKeyCost},
        {"one pass more than the most", {kMostKeyCost.opsLimit + 1, kNewKeyCost.memLimit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Directory d;
        // The file is sealed with a key built directly from bytes and parameters, so writing it
        // derives nothing at the large cost; only the header carries that cost.
        const std::array<std::uint8_t, kKeySize> bytes{};
        const MasterKey key = MasterKey::FromBytes(bytes, KeyParameters{c.cost, {}});
        test::WriteRaw(d.Protected(), SealDatabase(d.records, key));
        // The memory limit is set in a forked child, so it binds only the unlock. The child exits
        // with 0 only for kRefused; any other status, an abort or a kill by a signal fails the
        // check in the parent.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // 256 MiB of address space, as both the soft and the hard limit.
            const rlimit small{std::uint64_t{256} << 20, std::uint64_t{256} << 20};
            ::setrlimit(RLIMIT_AS, &small);
            DatabaseSession session;
            // The child ends with _exit, which skips the atexit handlers and static destructors it
            // inherited from the parent.
            const DataFiles::UnlockStatus status = d.files.UnlockDatabase(session, kMasterPassword);
            ::_exit(status == DataFiles::UnlockStatus::kRefused ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

// Two runs with the database open, as the database window's OK sees them.
TEST(ProtectedFiles, ARunNoticesWhatAnotherRunWrote) {
    Directory d;
    ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
    // Two sessions unlock the same file, each based on what it read.
    DatabaseSession first;
    DatabaseSession second;
    ASSERT_EQ(d.files.UnlockDatabase(first, kMasterPassword), DataFiles::UnlockStatus::kUnlocked);
    ASSERT_EQ(d.files.UnlockDatabase(second, kMasterPassword), DataFiles::UnlockStatus::kUnlocked);
    first.records.pop_back();
    // After the first saves, only the second sees the file as changed elsewhere, and its save is
    // refused with kChangedElsewhere.
    ASSERT_TRUE(d.files.SaveDatabase(first).Ok());
    EXPECT_FALSE(d.files.DatabaseChangedElsewhere(first));
    EXPECT_TRUE(d.files.DatabaseChangedElsewhere(second));
    EXPECT_EQ(d.files.SaveDatabase(second).status, DatabaseChange::Status::kChangedElsewhere);
    // BaseOnCurrentFile takes the file as it now is as the second session's base. Its next save
    // then replaces the first session's write, and it is the first that now sees a change
    // elsewhere.
    d.files.BaseOnCurrentFile(second);
    ASSERT_TRUE(d.files.SaveDatabase(second).Ok()) << "when the user agrees to replace";
    EXPECT_FALSE(d.files.DatabaseChangedElsewhere(second));
    EXPECT_TRUE(d.files.DatabaseChangedElsewhere(first));
}

TEST(ProtectedFiles, ARunThatReadTheScrambledFileNeverWritesItOnceAnotherProtectedIt) {
    Directory d;
    // This session reads dbs.dat before the other session protects the directory.
    DatabaseSession other;
    d.files.LoadDatabase(other, d.reporter);
    ASSERT_TRUE(other.loaded);
    ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
    const auto before = Contents(d.data.Path());

    // Protecting counts as a change elsewhere for the session that read dbs.dat.
    EXPECT_TRUE(d.files.DatabaseChangedElsewhere(other));
    // Even where a reader of the original format has made dbs.dat again.
    for (const bool remade : {false, true}) {
        SCOPED_TRACE(remade ? "dbs.dat made again" : "no dbs.dat");
        auto expected = before;
        if (remade) {
            // The remade dbs.dat holds the same records, under the same key, that the other
            // session read, yet its save is still refused.
            ASSERT_TRUE(SaveDatabase(d.Scrambled(), d.records, d.key).Ok());
            expected = Contents(d.data.Path());
        }
        // A record is added each round, so the save has something to write.
        other.records.push_back({"x", "y", "z", ""});
        EXPECT_TRUE(d.files.DatabaseChangedElsewhere(other));
        // The save is refused as kProtectedElsewhere and no file changes, whether or not dbs.dat
        // exists.
        EXPECT_EQ(d.files.SaveDatabase(other).status, DatabaseChange::Status::kProtectedElsewhere);
        EXPECT_EQ(Contents(d.data.Path()), expected);
    }
}

TEST(UnsavedDatabase, ChangesAreUnsavedUntilTheFileHoldsThem) {
    // Runs once with the scrambled file and once with the protected one; the answers must match.
    for (const bool protect : {false, true}) {
        SCOPED_TRACE(protect ? "protected" : "scrambled");
        Directory d;
        if (protect) {
            ASSERT_TRUE(d.files.ProtectDatabase(d.session, d.files.NewKey(kMasterPassword)).Ok());
        }
        EXPECT_FALSE(DatabaseHasUnsavedChanges(d.session, d.key)) << "as read";
        d.session.records.push_back({"new.example", "me", "pw", ""});
        EXPECT_TRUE(DatabaseHasUnsavedChanges(d.session, d.key)) << "added";
        ASSERT_TRUE(d.files.SaveDatabase(d.session).Ok());
        EXPECT_FALSE(DatabaseHasUnsavedChanges(d.session, d.key)) << "written";
        // Sorting changes only the order of the records, and that alone counts as unsaved.
        SortByColumn(d.session.records, 0, false);
        EXPECT_TRUE(DatabaseHasUnsavedChanges(d.session, d.key)) << "sorted";
        d.session.records.clear();
        EXPECT_FALSE(DatabaseHasUnsavedChanges(d.session, d.key))
            << "nothing to write: OK never writes an empty database";
    }
    // Never opened: nothing to lose. Read from a damaged file: what the
    // window shows is not in it.
    DatabaseSession unopened;
    EXPECT_FALSE(DatabaseHasUnsavedChanges(unopened, StoreKey()));
    Directory d;
    // A SeenFile holding bytes other than those of the loaded records makes them count as unsaved.
    d.session.lastSeen = DatabaseSession::SeenFile{std::string("damaged")};
    EXPECT_TRUE(DatabaseHasUnsavedChanges(d.session, d.key));
    // With no file seen at all, the records that Directory loaded count as unsaved.
    d.session.lastSeen = DatabaseSession::SeenFile{std::nullopt};
    EXPECT_TRUE(DatabaseHasUnsavedChanges(d.session, d.key)) << "no file at all";
}

}  // namespace
}  // namespace parvolo
