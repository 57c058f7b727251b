#include "store/atomic_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "store/files.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

void WriteRaw(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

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
             WriteRaw(path / "inside", "x");
             return path;
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDirectory temp;
        const fs::path path = c.setUp(temp.Path());
        const std::ptrdiff_t before = Entries(temp.Path());
        const WriteResult result = WriteFileAtomicallyOrError(path, "new bytes");
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.Reason(), c.reason);
        EXPECT_FALSE(WriteFileAtomically(path, "new bytes"));
        EXPECT_EQ(Entries(temp.Path()), before) << "no temporary file is left behind";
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

}  // namespace
}  // namespace parvolo
