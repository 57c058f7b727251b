/*
 * Checks which command lines the program answers by itself before any window is made: version and
 * help give text, and everything else, Qt's own options included, leaves the window to open. A
 * second test runs the built program with no display at all to show that the version answer needs
 * no GUI.
 */
#include "ui/program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/version.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_directory.h"

namespace parvolo::ui {
namespace {

TEST(ProgramOptions, VersionAndHelpAreAnsweredTheRestGoesToQt) {
    // The version answer is the whole line, newline included.
    const std::string version = "parvolo " + std::string(kVersion) + "\n";
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        // What the answer begins with; nothing: the window opens.
        std::optional<std::string> answer;
    };
    // Help wins over version even when version comes first, and Qt's own options before --version
    // do not hide it.
    const Case cases[] = {
        {"no arguments", {}, std::nullopt},
        {"Qt's own", {"-style", "fusion"}, std::nullopt},
        {"version", {"--version"}, version},
        {"version after Qt's own", {"-style", "fusion", "--version"}, version},
        {"help", {"--help"}, "Usage: parvolo"},
        {"short help", {"-h"}, "Usage: parvolo"},
        {"help wins", {"--version", "--help"}, "Usage: parvolo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = AnswerWithoutWindow(c.args);
        // Whether there is an answer must agree first; only then is the text compared, by its
        // beginning.
        ASSERT_EQ(answer.has_value(), c.answer.has_value());
        if (answer) {
            EXPECT_TRUE(answer->starts_with(*c.answer)) << *answer;
        }
    }
}

TEST(ProgramOptions, TheProgramAnswersWithoutADisplay) {
    const test::TempDirectory temp;
    // No DISPLAY and no platform: Qt could not start here.
    const test::ProgramRun run = test::RunProgram(
        {PARVOLO_BINARY, {"--version"}, std::nullopt, {"HOME=" + temp.Path().string()}},
        temp.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "parvolo " + std::string(kVersion) + "\n");
    // An empty error stream shows that nothing tried to start Qt before the answer.
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace parvolo::ui
