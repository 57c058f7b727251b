/*
 * Tests atomic file writes. A failed write must report the system's error text, leave the old file
 * as it was and leave no temporary file. A write through symbolic links must land on the final
 * target and leave the links as links. ExistingFile::kKeep must refuse any entry already at the
 * path, and new files get owner read and write only. Each case runs in its own TempDirectory and
 * compares the entries before and after the write.
 */
#include "store/atomic_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "store/files.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::NamesIn;
using test::TempDirectory;
using test::WriteRaw;

// The number of entries in a directory, used to spot a temporary file left behind.
std::ptrdiff_t Entries(const fs::path& directory) {
    return std::distance(fs::directory_iterator(directory), fs::directory_iterator());
}

TEST(WriteFileAtomicallyOrError, AFailureCarriesTheSystemsReason) {
    struct Case {
        const char* name;
        // Makes the file's surroundings in the test's directory; returns the file.
        std::function<fs::path(const fs::path&)> setUp;
        const char* reason;
    };
    const Case cases[] = {
        // Refused before any system call could fail, even for root.
        {"read-only file",
         [](const fs::path& directory) {
             const fs::path path = directory / "template.dat";
             WriteRaw(path, "the user's templates");
             fs::permissions(path, fs::perms::owner_read);
             return path;
         },
         "Permission denied"},
        {"missing directory",
         [](const fs::path& directory) { return directory / "missing" / "seed.dat"; },
         "No such file or directory"},
        {"directory in the file's place",
         [](const fs::path& directory) {
             const fs::path path = directory / "info.dat";
             fs::create_directory(path);
             // A file inside keeps the directory from being empty.
             WriteRaw(path / "inside", "x");
             return path;
         },
         "Is a directory"},
        {"read-only file behind a link",
         [](const fs::path& directory) {
             WriteRaw(directory / "mine.dat", "the user's templates");
             fs::permissions(directory / "mine.dat", fs::perms::owner_read);
             fs::create_symlink("mine.dat", directory / "template.dat");
             return directory / "template.dat";
         },
         "Permission denied"},
        {"loop of links",
         [](const fs::path& directory) {
             // The two links point at each other, so resolving them never ends.
             fs::create_symlink("seed.dat", directory / "other.dat");
             fs::create_symlink("other.dat", directory / "seed.dat");
             return directory / "seed.dat";
         },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory temp;
        const fs::path path = c.setUp(temp.Path());
        // Entries are counted after setUp, so only leftovers of the write itself would change the
        // count.
        const std::ptrdiff_t before = Entries(temp.Path());
        const WriteResult result = WriteFileAtomicallyOrError(path, "new bytes");
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.Reason(), c.reason);
        // The boolean form must fail in the same cases.
        EXPECT_FALSE(WriteFileAtomically(path, "new bytes"));
        EXPECT_EQ(Entries(temp.Path()), before) << "no temporary file is left behind";
    }
}

// Every symbolic link of the directory with where it points.
std::map<std::string, fs::path> Links(const fs::path& directory) {
    std::map<std::string, fs::path> links;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        if (entry.is_symlink()) {
            links[entry.path().filename().string()] = fs::read_symlink(entry.path());
        }
    }
    return links;
}

TEST(WriteFileAtomicallyOrError, WritesThroughSymbolicLinks) {
    struct Case {
        const char* name;
        // Makes data/dbs.dat lead into sync/; returns the file it leads to.
        std::function<fs::path(const fs::path& data, const fs::path& sync)> link;
    };
    const Case cases[] = {
        {"relative link",
         [](const fs::path& data, const fs::path& sync) {
             WriteRaw(sync / "dbs.dat", "old");
             fs::create_symlink("../sync/dbs.dat", data / "dbs.dat");
             return sync / "dbs.dat";
         }},
        {"absolute link",
         [](const fs::path& data, const fs::path& sync) {
             WriteRaw(sync / "dbs.dat", "old");
             fs::create_symlink(sync / "dbs.dat", data / "dbs.dat");
             return sync / "dbs.dat";
         }},
        // The second link is relative to its own directory, not to the first's.
        {"chain of links",
         [](const fs::path& data, const fs::path& sync) {
             WriteRaw(sync / "real.dat", "old");
             fs::create_symlink("real.dat", sync / "hop.dat");
             fs::create_symlink("../sync/hop.dat", data / "dbs.dat");
             // data/dbs.dat leads to ../sync/hop.dat, which in turn resolves real.dat inside sync.
             return sync / "real.dat";
         }},
        {"dangling link",
         [](const fs::path& data, const fs::path& sync) {
             // The link leads to a file that does not exist yet, so the write must create
             // sync/new.dat.
             fs::create_symlink("../sync/new.dat", data / "dbs.dat");
             return sync / "new.dat";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory temp;
        const fs::path data = temp.Path() / "data";
        const fs::path sync = temp.Path() / "sync";
        fs::create_directory(data);
        fs::create_directory(sync);
        const fs::path target = c.link(data, sync);
        const auto dataLinks = Links(data);
        const auto syncLinks = Links(sync);
        auto syncNames = NamesIn(sync);
        // The target joins the expected names because the dangling case creates it.
        syncNames.insert(target.filename().string());

        const WriteResult result = WriteFileAtomicallyOrError(data / "dbs.dat", "new bytes");
        ASSERT_TRUE(result.Ok()) << result.Reason();
        EXPECT_EQ(ReadWholeFile(target), "new bytes");
        // symlink_status does not follow links, so this shows the target itself is a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_EQ(Links(data), dataLinks);
        EXPECT_EQ(Links(sync), syncLinks);
        // No temporary file is left in either directory.
        EXPECT_EQ(NamesIn(data), std::set<std::string>{"dbs.dat"});
        EXPECT_EQ(NamesIn(sync), syncNames);
    }
}

TEST(WriteFileAtomicallyOrError, ACompletedWriteHasNoReason) {
    const TempDirectory temp;
    const fs::path path = temp.Path() / "seed.dat";
    const WriteResult result = WriteFileAtomicallyOrError(path, "seeds");
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.Reason(), "");
    EXPECT_EQ(ReadWholeFile(path), "seeds");
}

// An export that must not replace what is there: the file, a link (even one
// that leads nowhere) and a directory all stay as they were, and nothing of
// the new bytes is left behind.
TEST(WriteFileAtomicallyOrError, KeepingAnExistingFileRefusesToReplaceIt) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& path)> setUp;
    };
    const Case cases[] = {
        {"file", [](const fs::path& path) { WriteRaw(path, "the old vault"); }},
        {"link to a file",
         [](const fs::path& path) {
             WriteRaw(path.parent_path() / "real.kdbx", "the old vault");
             fs::create_symlink("real.kdbx", path);
         }},
        {"dangling link", [](const fs::path& path) { fs::create_symlink("nowhere.kdbx", path); }},
        {"directory", [](const fs::path& path) { fs::create_directory(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory temp;
        const fs::path path = temp.Path() / "vault.kdbx";
        c.setUp(path);
        const auto names = NamesIn(temp.Path());
        // The type is taken with symlink_status so that a link is recorded as a link.
        const auto status = fs::symlink_status(path).type();
        const WriteResult result =
            WriteFileAtomicallyOrError(path, "new bytes", ExistingFile::kKeep);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.Reason(), "File exists");
        EXPECT_EQ(NamesIn(temp.Path()), names);
        EXPECT_EQ(fs::symlink_status(path).type(), status);
        // is_regular_file follows links, so the link-to-a-file case also has its content checked;
        // the dangling-link and directory cases skip this step.
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(ReadWholeFile(path), "the old vault");
        }
    }
}

TEST(WriteFileAtomicallyOrError, ANewFileIsReadableByItsOwnerAlone) {
    const TempDirectory temp;
    for (const ExistingFile existing : {ExistingFile::kKeep, ExistingFile::kReplace}) {
        const fs::path path =
            temp.Path() / (existing == ExistingFile::kKeep ? "kept.kdbx" : "replaced.kdbx");
        const WriteResult result = WriteFileAtomicallyOrError(path, "vault", existing);
        ASSERT_TRUE(result.Ok()) << result.Reason();
        EXPECT_EQ(ReadWholeFile(path), "vault");
        // Masking with perms::all compares only the permission bits, and both modes must leave
        // them at owner read and write.
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(NamesIn(temp.Path()), (std::set<std::string>{"kept.kdbx", "replaced.kdbx"}));
    // kReplace must also succeed over a file that is already there.
    const WriteResult again =
        WriteFileAtomicallyOrError(temp.Path() / "replaced.kdbx", "newer", ExistingFile::kReplace);
    EXPECT_TRUE(again.Ok());
    EXPECT_EQ(ReadWholeFile(temp.Path() / "replaced.kdbx"), "newer");
}

}  // namespace
}  // namespace parvolo
