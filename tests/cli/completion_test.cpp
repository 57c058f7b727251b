// The shell completions and the manual page, both made to follow the
// command table: what the help lists, they know.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "tests/cli/run_tool.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

// Runs the tool with `home` as its data directory and returns its standard output. A nonzero exit
// is reported with the tool's standard error, but the output is still returned so the caller's own
// checks go on.
std::string Tool(const test::TempDirectory& home, const std::vector<std::string>& args) {
    const test::ToolResult run = test::RunToolCall(args, {.dataHome = home.Path()});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    return run.out;
}

// Every option and command word of the help.
std::set<std::string> HelpWords(const std::string& help) {
    // Options are a dash or two, then a small letter, then letters and dashes, found at the very
    // start or after a space or comma. From "  -k, --kind KIND" this takes both "-k" and "--kind".
    std::set<std::string> words;
    const std::regex option("(^|[ ,])(--?[a-z][a-z-]*)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
         it != std::sregex_iterator(); ++it) {
        words.insert((*it)[2]);
    }
    // Command words are the lines indented by two spaces between "Commands:" and the first
    // "\nOptions of". This relies on the help having both headings in that order. The `+` needs
    // two or more letters, and option lines are skipped because they start with a dash.
    const std::size_t commands = help.find("Commands:\n");
    const std::regex command("\n  ([a-z][a-z-]+)");
    for (auto it = std::sregex_iterator(
             help.begin() + static_cast<std::ptrdiff_t>(commands),
             help.begin() + static_cast<std::ptrdiff_t>(help.find("\nOptions of")), command);
         it != std::sregex_iterator(); ++it) {
        words.insert((*it)[1]);
    }
    return words;
}

TEST(ManualPage, NamesEveryCommandAndOptionOfTheHelp) {
    const test::TempDirectory home;
    std::string page =
        test::ReadText(std::filesystem::path(PARVOLO_SOURCE_DIR) / "res" / "man" / "parvolo-cli.1");
    // roff writes a minus sign as "\-".
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    // The size floor keeps the test from passing with nothing checked if the help format changes
    // and HelpWords finds no words.
    const std::set<std::string> words = HelpWords(Tool(home, {"--help"}));
    EXPECT_GT(words.size(), 25u);
    for (const std::string& word : words) {
        // This is a plain substring search, so "--exclude" is also found inside
        // "--exclude-duplicates".
        EXPECT_NE(page.find(word), std::string::npos) << word;
    }
}

TEST(Completion, BashCompletesCommandsOptionsAndTheirValues) {
    const test::TempDirectory home;
    const std::filesystem::path script = home.Path() / "parvolo-cli.bash";
    // The generated bash script is written into the temporary home so that each case can source
    // it.
    std::ofstream(script, std::ios::binary) << Tool(home, {"completion", "bash"});
    struct Case {
        const char* line;
        const char* completions;
    };
    // Each reply is COMPREPLY with "|" after every entry. A bare "|" means nothing was offered,
    // because printf still prints its format once when it has no arguments.
    const Case cases[] = {
        {"parvolo-cli ge", "generate|"},
        {"parvolo-cli --v", "--version|"},
        {"parvolo-cli generate -k m", "mask1|mask2|"},
        {"parvolo-cli strength --kind p", "password|"},
        {"parvolo-cli generate --ex", "--exclude|--exclude-duplicates|"},
        {"parvolo-cli generate -l ''", "|"},
        {"parvolo-cli generate -t f", "forum\\'s\\ passwords|"},
        {"parvolo-cli generate --template m", "mask\\ \\(seed\\ 2005\\)|"},
        {"parvolo-cli sort --pattern aA", "aA%1|aA1%|"},
        {"parvolo-cli zero-point o", "on|off|"},
        {"parvolo-cli shuffle --s", "--seed|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // In `bash -c`, $0 is the script and $1 the typed line. When the line ends in a quote, an
        // empty word is appended and made current, so completion is asked for the word after the
        // quoted value.
        const std::string program =
            "source \"$0\"; eval \"COMP_WORDS=($1)\"; COMP_CWORD=$((${#COMP_WORDS[@]} - 1));"
            "[[ $1 == *\\' ]] && COMP_WORDS+=('') && COMP_CWORD=${#COMP_WORDS[@]}-1;"
            "_parvolo_cli; printf '%s|' \"${COMPREPLY[@]}\"";
        // The built binary's directory comes first on PATH, and the data and home variables point
        // into the temporary directory. Any parvolo-cli the script runs is therefore this build,
        // and it finds no user data.
        const test::ProgramRun run = test::RunProgram(
            {"/bin/bash",
             {"-c", program, script.string(), c.line},
             std::nullopt,
             {"PATH=" + std::filesystem::path(PARVOLO_CLI_BINARY).parent_path().string() +
                  ":/usr/bin:/bin",
              "XDG_DATA_HOME=" + home.Path().string(), "HOME=" + home.Path().string()}},
            home.Path());
        // Any bash error, such as a failed `source`, fails the case even if the reply matches.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.completions);
    }
}

TEST(Completion, EveryShellsScriptKnowsEveryOption) {
    const test::TempDirectory home;
    const std::set<std::string> words = HelpWords(Tool(home, {"--help"}));
    for (const char* shell : {"bash", "zsh", "fish"}) {
        SCOPED_TRACE(shell);
        const std::string script = Tool(home, {"completion", shell});
        for (const std::string& word : words) {
            // fish names options without their dashes: "-l kind", "-s k".
            const std::string bare = word.substr(word.find_first_not_of('-'));
            EXPECT_NE(script.find(std::string(shell) == "fish" ? bare : word), std::string::npos)
                << word;
        }
    }
    // A fresh data home checks that fish declares -k/--kind as exclusive (a value is required and
    // no files are offered) and that its value list begins with number and password.
    const test::TempDirectory other;
    EXPECT_NE(Tool(other, {"completion", "fish"}).find("-s k -l kind -x -a 'number password"),
              std::string::npos);
}

}  // namespace
}  // namespace parvolo
