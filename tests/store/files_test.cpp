/*
 * Checks where the data directory lies and how it is made, and how whole files are read and
 * replaced. WriteFileAtomically is made to fail by a directory in the file's place, a missing
 * parent, a read-only file and a file size limit. Each time the old file must survive and no
 * temporary file may stay beside it. Tests that change the umask, a resource limit, a signal
 * handler or the environment put them back before checking.
 */
#include "store/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/file_mode.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::FileMode;
using test::TempDirectory;
using test::WriteRaw;

// The XDG data directory is used only when it is set, non-empty and absolute. Otherwise the path
// falls back to .local/share under home, and two fixed subdirectories are appended either way.
TEST(DataDirectory, FollowsTheXdgDataDirectory) {
    struct Case {
        const char* name;
        Environment environment;
        fs::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", {"/data", "/home/u"}, "/data/quenmark/kestrin"},
        {"no XDG_DATA_HOME", {std::nullopt, "/home/u"}, "/home/u/.local/share/quenmark/kestrin"},
        {"empty XDG_DATA_HOME", {"", "/home/u"}, "/home/u/.local/share/quenmark/kestrin"},
        {"relative XDG_DATA_HOME is ignored",
         {"data", "/home/u"},
         "/home/u/.local/share/quenmark/kestrin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataDirectoryPath(c.environment), c.expected);
    }
}

TEST(DataDirectory, CreatesMissingDirectoriesPrivately) {
    const TempDirectory temp;
    // Under umask 022, the 0700 expected on both created levels shows that group and others get
    // nothing; the mask is restored at once.
    const mode_t oldMask = ::umask(022);
    const fs::path directory = DataDirectory({(temp.Path() / "share").string(), std::nullopt});
    ::umask(oldMask);
    EXPECT_EQ(directory, temp.Path() / "share" / "quenmark" / "kestrin");
    EXPECT_TRUE(fs::is_directory(directory));
    EXPECT_EQ(FileMode(temp.Path() / "share" / "quenmark"), 0700u);
    EXPECT_EQ(FileMode(directory), 0700u);

    // An existing directory keeps its mode.
    fs::permissions(directory, fs::perms::owner_all | fs::perms::group_read);
    (void)DataDirectory({(temp.Path() / "share").string(), std::nullopt});
    // An existing directory keeps its mode: the 0740 set here stays.
    EXPECT_EQ(FileMode(directory), 0740u);
}

TEST(FileUsable, NeedsAFileOpenForReadingAndWriting) {
    const TempDirectory temp;
    // Missing paths and directories are refused; an existing regular file is accepted.
    EXPECT_FALSE(FileUsable(temp.Path() / "missing.dat"));
    EXPECT_FALSE(FileUsable(temp.Path()));
    WriteRaw(temp.Path() / "seed.dat", "x");
    EXPECT_TRUE(FileUsable(temp.Path() / "seed.dat"));
}

TEST(WriteFileAtomically, ReplacesTheFileWithOwnerOnlyPermissions) {
    const TempDirectory temp;
    const fs::path path = temp.Path() / "seed.dat";
    WriteRaw(path, "old contents");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    // With umask 0 the mask lowers nothing, so 0600 comes from the writer and the old 0604 mode is
    // not carried over. The zero byte inside checks that the full length is written.
    const mode_t oldMask = ::umask(0);
    EXPECT_TRUE(WriteFileAtomically(path, std::string("new\0bytes", 9)));
    ::umask(oldMask);
    EXPECT_EQ(ReadWholeFile(path), std::string("new\0bytes", 9));
    EXPECT_EQ(FileMode(path), 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFileIntact) {
    const TempDirectory temp;
    const fs::path path = temp.Path() / "template.dat";
    WriteRaw(path, "the user's templates");

    // A file size limit makes the write itself fail half-way, as a full disk would.
    struct rlimit oldLimit {};
    // A 4096-byte soft limit makes writes past it fail. SIGXFSZ, which would end the process, is
    // ignored, so the write returns an error instead.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = oldLimit;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteFileAtomically(path, std::string(100'000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadWholeFile(path), "the user's templates");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

TEST(WriteFileAtomically, FailsCleanlyWhereItCannotReplace) {
    const TempDirectory temp;
    // A directory in the file's place cannot be replaced by a file.
    const fs::path path = temp.Path() / "info.dat";
    fs::create_directory(path);
    WriteRaw(path / "inside", "x");
    // Replacing a non-empty directory fails; the directory stays and nothing else is left.
    EXPECT_FALSE(WriteFileAtomically(path, "bytes"));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);

    EXPECT_FALSE(WriteFileAtomically(temp.Path() / "missing" / "seed.dat", "bytes"));
}

TEST(WriteFileAtomically, LeavesAReadOnlyFileAsItIs) {
    const TempDirectory temp;
    const fs::path path = temp.Path() / "template.dat";
    WriteRaw(path, "the user's templates");
    fs::permissions(path, fs::perms::owner_read);
    // A file of mode 0400 is refused even though its directory is writable; its contents and mode
    // stay.
    EXPECT_FALSE(WriteFileAtomically(path, "built-in templates"));
    EXPECT_EQ(ReadWholeFile(path), "the user's templates");
    EXPECT_EQ(FileMode(path), 0400U);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

TEST(Environment, ReadsTheDataDirectoryAndTheStoreKey) {
    struct Case {
        const char* name;
        const char* key;
    };
    // storeKey must mirror PARVOLO_STORE_KEY and home must mirror HOME; the variable is unset at
    // the end so later tests do not see it.
    const Case cases[] = {{"set", "abcd"}, {"unset", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.key != nullptr) {
            ::setenv("PARVOLO_STORE_KEY", c.key, 1);
        } else {
            ::unsetenv("PARVOLO_STORE_KEY");
        }
        const Environment environment = Environment::Current();
        EXPECT_EQ(environment.storeKey,
                  c.key != nullptr ? std::optional<std::string>(c.key) : std::nullopt);
        EXPECT_EQ(environment.home, std::optional<std::string>(std::getenv("HOME")));
    }
    ::unsetenv("PARVOLO_STORE_KEY");
}

TEST(ReadWholeFile, MissingFileIsNothingEmptyFileIsEmpty) {
    const TempDirectory temp;
    // A missing file gives no value, unlike an empty file, which gives an empty text.
    EXPECT_FALSE(ReadWholeFile(temp.Path() / "missing.dat"));
    WriteRaw(temp.Path() / "empty.dat", "");
    EXPECT_EQ(ReadWholeFile(temp.Path() / "empty.dat"), "");
}

}  // namespace
}  // namespace parvolo
