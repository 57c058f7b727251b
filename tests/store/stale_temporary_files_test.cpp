/*
 * RemoveStaleTemporaryFiles is run on a temporary directory. It deletes hidden leftover copies,
 * named after a data file with a six-character suffix, returns how many it deleted and keeps
 * everything else. The cases show which names, file types and locked files it keeps, and that a
 * directory that does not exist gives zero. The last test calls it in a loop on a second thread
 * while WriteFileAtomicallyOrError saves fifty times, then checks that no save was lost.
 */
#include "store/stale_temporary_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "store/atomic_write.h"
#include "store/files.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::NamesIn;
using test::TempDirectory;
using test::WriteRaw;

// One leftover for each data file, dbs.protected and parvolo.conf included; the data file itself
// keeps its bytes.
TEST(RemoveStaleTemporaryFiles, RemovesTheTemporaryFileOfEveryDataFile) {
    const TempDirectory temp;
    for (const char* name :
         {".font.dat.Ab3xYz", ".info.dat.000000", ".curset.dat.zzzzzz", ".template.dat.AAAAAA",
          ".seed.dat.a1B2c3", ".dbs.dat.XyZ789", ".dbs.protected.k0Lm9n", ".parvolo.conf.Q1w2E3"}) {
        WriteRaw(temp.Path() / name, "an earlier copy");
    }
    WriteRaw(temp.Path() / "dbs.dat", "the database");
    EXPECT_EQ(RemoveStaleTemporaryFiles(temp.Path()), 8u);
    EXPECT_EQ(NamesIn(temp.Path()), std::set<std::string>{"dbs.dat"});
    EXPECT_EQ(ReadWholeFile(temp.Path() / "dbs.dat"), "the database");
}

TEST(RemoveStaleTemporaryFiles, LeavesEverythingElse) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Each case makes one entry that is close to a leftover but differs in one way: name length, a
    // character outside the suffix set, the prefix, not being hidden, or not being a regular file.
    const Case cases[] = {
        {"another file", [](const fs::path& d) { WriteRaw(d / "notes.txt", "x"); }},
        {"the data file", [](const fs::path& d) { WriteRaw(d / "dbs.dat", "x"); }},
        {"three random characters", [](const fs::path& d) { WriteRaw(d / ".dbs.dat.abc", "x"); }},
        {"seven random characters",
         [](const fs::path& d) { WriteRaw(d / ".dbs.dat.abcdefg", "x"); }},
        {"a character mkstemp never uses",
         [](const fs::path& d) { WriteRaw(d / ".dbs.dat.abc-ef", "x"); }},
        {"not a data file", [](const fs::path& d) { WriteRaw(d / ".other.dat.ABCDEF", "x"); }},
        {"not hidden", [](const fs::path& d) { WriteRaw(d / "dbs.dat.ABCDEF", "x"); }},
        {"symbolic link",
         [](const fs::path& d) {
             WriteRaw(d / "target.txt", "x");
             fs::create_symlink("target.txt", d / ".seed.dat.Lnk123");
         }},
        {"dangling symbolic link",
         [](const fs::path& d) { fs::create_symlink("missing", d / ".seed.dat.Dng123"); }},
        {"directory",
         [](const fs::path& d) {
             fs::create_directory(d / ".info.dat.Dir456");
             WriteRaw(d / ".info.dat.Dir456" / "inside", "x");
         }},
        // Opening it for reading must not wait for a writer.
        {"named pipe",
         [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / ".font.dat.Fifo01").c_str(), 0600), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory temp;
        c.make(temp.Path());
        const std::set<std::string> before = NamesIn(temp.Path());
        // Nothing is removed, so the directory lists the same names afterwards, symbolic link
        // targets included.
        EXPECT_EQ(RemoveStaleTemporaryFiles(temp.Path()), 0u);
        EXPECT_EQ(NamesIn(temp.Path()), before);
    }
    // A directory that does not exist counts as zero removed rather than as an error.
    EXPECT_EQ(RemoveStaleTemporaryFiles("/nonexistent/parvolo"), 0u);
}

TEST(RemoveStaleTemporaryFiles, LeavesALockedFileToTheSaveThatHoldsIt) {
    const TempDirectory temp;
    const fs::path live = temp.Path() / ".dbs.dat.Live01";
    const int fd = ::open(live.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // While an exclusive flock is held on the file, it counts as in use and is kept.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(RemoveStaleTemporaryFiles(temp.Path()), 0u);
    EXPECT_TRUE(fs::exists(live));

    // Once its writer is gone it is stale.
    ::close(fd);
    // Closing the descriptor released the lock, so the same file is now stale and goes.
    EXPECT_EQ(RemoveStaleTemporaryFiles(temp.Path()), 1u);
    EXPECT_FALSE(fs::exists(live));
}

// A second instance starting while the first saves, again and again.
TEST(RemoveStaleTemporaryFiles, NeverTakesTheFileOfASaveInProgress) {
    const TempDirectory temp;
    const fs::path path = temp.Path() / "dbs.dat";
    std::atomic<bool> saving{true};
    // Removals run for as long as the saves do, so they fall at every point of a save.
    std::thread starts([&] {
        while (saving) {
            (void)RemoveStaleTemporaryFiles(temp.Path());
        }
    });
    int failed = 0;
    constexpr int kSaves = 50;
    for (int i = 0; i < kSaves; ++i) {
        if (!WriteFileAtomicallyOrError(path, std::to_string(i)).Ok()) {
            ++failed;
        }
    }
    saving = false;
    starts.join();
    // Every save succeeded, the last one's content won and no temporary file is left.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ReadWholeFile(path), std::to_string(kSaves - 1));
    EXPECT_EQ(NamesIn(temp.Path()), std::set<std::string>{"dbs.dat"});
}

}  // namespace
}  // namespace parvolo
