// parvolo-cli itself, run as a separate program: what only main() decides.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;

// Each launch points XDG_DATA_HOME and HOME at the test's own temporary directory, so the program
// looks for its data there and never in the real home.
test::ProgramLaunch Launch(const test::TempDirectory& temp, std::vector<std::string> args) {
    // The C locale, so that the system's reasons read as below.
    return {PARVOLO_CLI_BINARY,
            std::move(args),
            std::nullopt,
            {"XDG_DATA_HOME=" + temp.Path().string(), "HOME=" + temp.Path().string()}};
}

TEST(CliProgram, AnInputThatCannotBeReadIsAFailureWithItsReason) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Makes standard input from the test's directory; nothing: closed.
        std::optional<fs::path> (*input)(const fs::path&);
        int status;
        std::string out;
        std::string err;
    };
    // Each case builds its standard input in a fresh directory; the failures expect the system's
    // reason after the fixed prefix, such as the text for reading a directory or a closed
    // descriptor.
    const Case cases[] = {
        {"a file",
         {"dedupe"},
         [](const fs::path& directory) -> std::optional<fs::path> {
             std::ofstream(directory / "list.txt", std::ios::binary) << "b\na\nb\n";
             return directory / "list.txt";
         },
         kExitOk,
         "b\na\n",
         ""},
        {"a directory",
         {"sort"},
         [](const fs::path& directory) -> std::optional<fs::path> { return directory; },
         kExitFailed,
         "",
         "parvolo-cli: cannot read the input: Is a directory\n"},
        {"closed",
         {"dedupe"},
         [](const fs::path&) -> std::optional<fs::path> { return std::nullopt; },
         kExitFailed,
         "",
         "parvolo-cli: cannot read the input: Bad file descriptor\n"},
        // An import holds the same limit from standard input as from a file;
        // a list has none.
        {"an import larger than its limit",
         {"database", "import", "-"},
         [](const fs::path& directory) -> std::optional<fs::path> {
             const fs::path huge = directory / "huge.csv";
             std::ofstream(huge, std::ios::binary) << "url,login,password,comment\n";
             // One byte past 64 MiB, 67108865 in all: the CSV header is written first and
             // resize_file fills the rest with zero bytes, so only the size can cause the refusal.
             fs::resize_file(huge, (std::size_t{64} << 20) + 1);
             return huge;
         },
         kExitFailed,
         "",
         "parvolo-cli: cannot read the input: larger than 64 MB\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDirectory temp;
        test::ProgramLaunch launch = Launch(temp, c.args);
        // The case's function runs only after the temporary directory exists, since it writes its
        // file there.
        launch.input = c.input(temp.Path());
        const test::ProgramRun run = test::RunProgram(launch, temp.Path());
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliProgram, OutputThatCannotBeWrittenIsAFailure) {
    // A list long enough to be written in pieces while it is made, and a
    // short one written at the end.
    const test::TempDirectory temp;
    std::string lines;
    for (int i = 0; i < 100000; ++i) {
        lines += std::to_string(i) + '\n';
    }
    std::ofstream(temp.Path() / "list.txt", std::ios::binary) << lines;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"reverse", (temp.Path() / "list.txt").string()},
          {"generate", "--quantity", "3"}}) {
        SCOPED_TRACE(args.front());
        test::ProgramLaunch launch = Launch(temp, args);
        // Writes to /dev/full fail with ENOSPC, so each command must notice a failed write,
        // whether it writes in pieces or once at the end.
        launch.output = "/dev/full";
        const test::ProgramRun run = test::RunProgram(launch, temp.Path());
        EXPECT_EQ(run.status, kExitFailed);
        EXPECT_EQ(run.err, "parvolo-cli: cannot write the output: No space left on device\n");
    }
}

TEST(CliProgram, ListsFromFilesAndStandardInput) {
    const test::TempDirectory temp;
    std::ofstream(temp.Path() / "a.txt", std::ios::binary) << "2\n3\n1";
    std::ofstream(temp.Path() / "empty.txt", std::ios::binary);
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* input;
        std::string out;
    };
    const std::string a = (temp.Path() / "a.txt").string();
    const std::string empty = (temp.Path() / "empty.txt").string();
    const Case cases[] = {
        {"a file", {"sort", "--numbers", a}, "empty.txt", "1\n2\n3\n"},
        {"standard input from a file", {"reverse"}, "a.txt", "1\n3\n2\n"},
        {"an empty file", {"reverse", empty, "-"}, "a.txt", "1\n3\n2\n"},
        {"standard input from an empty file", {"dedupe"}, "empty.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ProgramLaunch launch = Launch(temp, c.args);
        // In the "an empty file" case the program reads the empty file and then '-' as standard
        // input, so the output is a.txt's three lines reversed, the unterminated "1" included.
        launch.input = temp.Path() / c.input;
        const test::ProgramRun run = test::RunProgram(launch, temp.Path());
        EXPECT_EQ(run.status, kExitOk) << run.err;
        EXPECT_EQ(run.out, c.out);
    }
}

TEST(CliProgram, OutOfMemoryIsSaidPlainly) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs far more address space than the limit";
#endif
    const test::TempDirectory temp;
    // About 100 MiB of passwords against 64 MiB of address space: without
    // repeats the whole list must be held to find them.
    test::ProgramLaunch launch = Launch(
        temp, {"generate", "--quantity", "1000000", "--length", "99", "--exclude-duplicates"});
    // 64 << 20 is 67108864 bytes of address space for the child process.
    launch.addressSpace = 64 << 20;
    const test::ProgramRun run = test::RunProgram(launch, temp.Path());
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "parvolo-cli: out of memory\n");

    // A list that nothing changes once drawn is written as it is drawn.
    launch.args.pop_back();
    const test::ProgramRun streamed = test::RunProgram(launch, temp.Path());
    EXPECT_EQ(streamed.status, kExitOk) << streamed.err;
    // Each item is 99 characters plus a one-byte line end: 100 × 1000000 = 100000000 bytes, more
    // than the address space allowed, so the output cannot have been held whole.
    EXPECT_EQ(streamed.out.size(), std::size_t{100} * 1000000);
}

}  // namespace
}  // namespace parvolo
