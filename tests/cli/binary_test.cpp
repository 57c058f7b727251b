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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempDirectory temp;
        test::ProgramLaunch launch = Launch(temp, c.args);
        launch.input = c.input(temp.Path());
        const test::ProgramRun run = test::RunProgram(launch, temp.Path());
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliProgram, OutOfMemoryIsSaidPlainly) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs far more address space than the limit";
#endif
    const test::TempDirectory temp;
    // About 100 MiB of passwords against 64 MiB of address space.
    test::ProgramLaunch launch =
        Launch(temp, {"generate", "--quantity", "1000000", "--length", "99"});
    launch.addressSpace = 64 << 20;
    const test::ProgramRun run = test::RunProgram(launch, temp.Path());
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "parvolo-cli: out of memory\n");
}

}  // namespace
}  // namespace parvolo
