// What parvolo-cli shares with the other tools of a shell: --version, short
// options, "--", file operands and the form of its messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/mask_symbols.h"
#include "core/version.h"
#include "tests/cli/run_tool.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;

using Result = test::ToolResult;

// Runs the tool in `directory`'s data directory; `input` is standard input.
Result RunToolIn(const test::TempDirectory& directory, const std::vector<std::string>& args,
                 const std::string& input = "") {
    return test::RunTool(args, input, directory.Path());
}

// The joined line keeps a trailing space. It only labels traces.
std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& arg : args) {
        line += arg + ' ';
    }
    return line;
}

// --version must print the same single line at the top level and after a command. It writes
// nothing to standard error.
TEST(Conventions, VersionNamesTheProgramAndItsVersion) {
    const test::TempDirectory home;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"},
                                                 {"generate", "--version"},
                                                 {"sort", "--version"}}) {
        SCOPED_TRACE(Joined(args));
        const Result result = RunToolIn(home, args);
        EXPECT_EQ(result.status, kExitOk);
        // Built with append: GCC 12 at -O3 takes the operator+ chain for an
        // out-of-bounds copy (-Warray-bounds) and the Release build fails.
        EXPECT_EQ(result.out, std::string("parvolo-cli ").append(kVersion).append("\n"));
        EXPECT_EQ(result.err, "");
    }
}

// Each short spelling must give the same standard output as its long one. The outputs must also be
// non-empty, so two runs that both print nothing cannot pass. Seeds keep generate and shuffle
// repeatable between the two runs, and the four input lines feed shuffle.
TEST(Conventions, ShortOptionsAreTheLongOnes) {
    const test::TempDirectory home;
    struct Case {
        const char* name;
        std::vector<std::string> shortForm;
        std::vector<std::string> longForm;
    };
    const Case cases[] = {
        {"separate values",
         {"generate", "-s", "2005", "-l", "16", "-n", "4", "-c", "Aa1%"},
         {"generate", "--seed", "2005", "--length", "16", "--quantity", "4", "--classes", "Aa1%"}},
        {"attached values",
         {"generate", "-s2005", "-l3", "-n50"},
         {"generate", "--seed=2005", "--length=3", "--quantity=50"}},
        {"a flag and a value in one argument",
         {"generate", "-s7", "-l1", "-xn", "40"},
         {"generate", "--seed", "7", "--length", "1", "--exclude-duplicates", "--quantity", "40"}},
        {"kind",
         {"generate", "-k", "number", "-s", "3", "--int-rand"},
         {"generate", "--kind", "number", "--seed", "3", "--int-rand"}},
        {"a value that begins with a minus sign",
         {"generate", "-s", "-12"},
         {"generate", "--seed=-12"}},
        {"template",
         {"generate", "-t", "3", "-s", "99"},
         {"generate", "--template", "3", "--seed", "99"}},
        {"strength takes them too",
         {"strength", "-l16", "-cAa1%"},
         {"strength", "--length", "16", "--classes", "Aa1%"}},
        {"shuffle's seed", {"shuffle", "-s", "1"}, {"shuffle", "--seed", "1"}},
        {"help", {"generate", "-h"}, {"generate", "--help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs in both spellings over the same data directory and input.
        const Result shortRun = RunToolIn(home, c.shortForm, "a\nb\nc\nd\n");
        const Result longRun = RunToolIn(home, c.longForm, "a\nb\nc\nd\n");
        EXPECT_EQ(shortRun.status, kExitOk) << shortRun.err;
        EXPECT_EQ(shortRun.out, longRun.out);
        EXPECT_NE(shortRun.out, "");
    }
}

TEST(Conventions, DoubleDashEndsTheOptions) {
    const test::TempDirectory home;
    // These files are named like a flag and like a long option, so they can only be reached as
    // operands after "--".
    std::ofstream(home.Path() / "-x", std::ios::binary) << "1\n2\n";
    std::ofstream(home.Path() / "--crlf", std::ios::binary) << "3\n4\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    // With --crlf, "1\n2\n" has no CRLF line end, so all of it is an unended tail and is dropped,
    // which leaves empty output. zero-point on prefixes each item with "0.", so 3 and 4 become 0.3
    // and 0.4.
    const Case cases[] = {
        {"a file named like a flag",
         {"reverse", "--", (home.Path() / "-x").string()},
         kExitOk,
         "2\n1\n"},
        {"options before it still count",
         {"reverse", "--crlf", "--", (home.Path() / "-x").string()},
         kExitOk,
         ""},
        {"after it, a long option is a file",
         {"zero-point", "on", "--", (home.Path() / "--crlf").string()},
         kExitOk,
         "0.3\n0.4\n"},
        {"a lone dash is standard input", {"reverse", "--", "-"}, kExitOk, "b\na\n"},
        {"generate takes no operands", {"generate", "--", "-x"}, kExitUsage, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = RunToolIn(home, c.args, "a\nb\n");
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}

TEST(Conventions, ListCommandsReadTheirFilesInOrder) {
    const test::TempDirectory home;
    // Writes `text` byte for byte into the temporary home and returns the file's full path.
    const auto file = [&home](const char* name, const char* text) {
        std::ofstream(home.Path() / name, std::ios::binary) << text;
        return (home.Path() / name).string();
    };
    const std::string a = file("a.txt", "3\n1\n");
    const std::string b = file("b.txt", "2\n10");  // no line end after its last line
    const std::string crlf = file("c.txt", "x\r\ny\r\nnot an item");
    const std::string empty = file("empty.txt", "");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    };
    // Files are read in argument order, and "-" is standard input at its place. For dedupe over a,
    // a, b, the items 3,1,3,1,2,10 keep their first occurrences, giving 3,1,2,10. Under --crlf,
    // each copy of c.txt gives x,y and drops its own tail, so reversing gives y,x,y,x.
    const Case cases[] = {
        {"two files", {"sort", "--numbers", a, b}, "1\n2\n3\n10\n"},
        {"in their order", {"reverse", a, b}, "10\n2\n1\n3\n"},
        {"a last line without its end stays an item", {"reverse", b, a}, "1\n3\n10\n2\n"},
        {"standard input among them", {"reverse", a, "-", b}, "10\n2\nstdin\n1\n3\n"},
        {"options after the files", {"dedupe", a, a, "--crlf"}, ""},
        {"an empty file", {"reverse", empty, a}, "1\n3\n"},
        {"zero-point's files follow its state",
         {"zero-point", "on", a, b},
         "0.3\n0.1\n0.2\n0.10\n"},
        {"crlf: each file's unended tail is dropped",
         {"reverse", "--crlf", crlf, crlf},
         "y\r\nx\r\ny\r\nx\r\n"},
        {"dedupe across files", {"dedupe", a, a, b}, "3\n1\n2\n10\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Standard input is "stdin\n", so its place in the output shows where "-" was read.
        const Result result = RunToolIn(home, c.args, "stdin\n");
        EXPECT_EQ(result.status, kExitOk) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
}

// One unreadable file fails the whole command with nothing on standard output, even when a
// readable file comes before it. The message quotes the path and the system's reason.
TEST(Conventions, AnUnreadableFileIsNamedAndNothingIsWritten) {
    const test::TempDirectory home;
    std::ofstream(home.Path() / "a.txt", std::ios::binary) << "1\n";
    const std::string a = (home.Path() / "a.txt").string();
    const std::string missing = (home.Path() / "missing.txt").string();
    const std::string directory = home.Path().string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {"missing",
         {"sort", a, missing},
         "parvolo-cli: cannot read '" + missing + "': No such file or directory\n"},
        {"a directory",
         {"reverse", directory, a},
         "parvolo-cli: cannot read '" + directory + "': Is a directory\n"},
        {"zero-point",
         {"zero-point", "off", missing},
         "parvolo-cli: cannot read '" + missing + "': No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = RunToolIn(home, c.args);
        EXPECT_EQ(result.status, kExitFailed);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
}

TEST(Conventions, EveryMessageBeginsWithTheProgramsName) {
    const test::TempDirectory home;
    // These cover usage errors and run failures alike, so the test only requires a status other
    // than success.
    const std::vector<std::vector<std::string>> cases = {
        {"frobnicate"},
        {"generate", "-q"},
        {"generate", "--length"},
        {"generate", "-l"},
        {"generate", "-l", "0"},
        {"generate", "-n", "0"},
        {"generate", "-c", ""},
        {"generate", "-k", "number", "--lower", "5", "--upper", "4"},
        {"generate", "-k", "mask2", "--mask", "AQ"},
        {"strength", "-k", "mask2", "--mask", "AQ"},
        {"generate", "-t", "none such"},
        {"sort", "--pattern", "AAAA"},
        {"sort", (home.Path() / "missing").string()},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(Joined(args));
        const Result result = RunToolIn(home, args);
        EXPECT_NE(result.status, kExitOk);
        EXPECT_TRUE(result.err.starts_with("parvolo-cli: ")) << result.err;
    }
}

TEST(Conventions, ARefusedMaskSymbolIsPlaced) {
    const test::TempDirectory home;
    struct Case {
        const char* mask;
        std::string err;
    };
    // Positions count characters from 1. The X in "EEE(-)BAB(-)CDCX" is the 16th. In "(QQ)<QQ>AaQ"
    // the Qs inside the brackets are not refused, only the bare one at 11.
    const Case cases[] = {
        {"Q", "parvolo-cli: Unknown symbol 'Q' at position 1\n"},
        {"EEE(-)BAB(-)CDCX", "parvolo-cli: Unknown symbol 'X' at position 16\n"},
        {"(QQ)<QQ>AaQ", "parvolo-cli: Unknown symbol 'Q' at position 11\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // generate and strength must refuse the mask with the same message.
        for (const char* command : {"generate", "strength"}) {
            const Result result = RunToolIn(home, {command, "-k", "mask2", "--mask", c.mask});
            EXPECT_EQ(result.status, kExitFailed);
            EXPECT_EQ(result.err, c.err);
        }
    }
}

TEST(Conventions, HelpShowsShortOptionsAndEveryMaskSymbol) {
    const test::TempDirectory home;
    const std::string help = RunToolIn(home, {"-h"}).out;
    for (const char* option :
         {"-k, --kind KIND", "-l, --length N", "-n, --quantity N", "-s, --seed TEXT",
          "-c, --classes SET", "-t, --template NAME", "-x, --exclude-duplicates", "-h, --help",
          "--version", "[FILE]..."}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_NE(help.find("  E     capitals, small letters or digits\n"), std::string::npos);
    EXPECT_NE(help.find("  L     capitals, small letters, digits or special symbols\n"),
              std::string::npos);
    // Each symbol in kMaskSymbols must open a help line, indented by two spaces and followed by
    // five.
    for (const MaskSymbol& symbol : kMaskSymbols) {
        EXPECT_NE(help.find("\n  " + std::string(1, symbol.symbol) + "     "), std::string::npos)
            << symbol.symbol;
    }
}

TEST(Conventions, ListsWrittenInPiecesAreTheWholeList) {
    const test::TempDirectory home;
    std::string lines;
    // 7919 shares no factor with 50000, so i*7919 % 50000 reaches each of 0..49999 exactly once.
    // The list is a shuffled permutation with no duplicates, and the largest product, about 396
    // million, fits in an int.
    for (int i = 0; i < 50000; ++i) {
        lines += std::to_string(i * 7919 % 50000) + '\n';
    }
    for (const std::vector<std::string>& args : {std::vector<std::string>{"sort", "--numbers"},
                                                 {"reverse"},
                                                 {"dedupe"},
                                                 {"zero-point", "on"},
                                                 {"shuffle", "-s", "3"}}) {
        SCOPED_TRACE(Joined(args));
        // The command runs in-process. Input comes from readInput, and output is flushed in pieces
        // through drainOut.
        Lcg lcg;
        SystemRandom system;
        RandomSources sources{lcg, system};
        CliContext io;
        io.readInput = [&lines](const ReadRules&) { return FileContents{lines}; };
        io.environment.xdgDataHome = home.Path().string();
        std::string drained;
        io.drainOut = [&drained](std::string_view piece) { drained += piece; };
        ASSERT_EQ(RunCli(args, io, sources), kExitOk) << io.err;
        // At this size some output must have been drained already. The drained pieces plus what is
        // left in io.out must equal a normal run of the tool.
        EXPECT_FALSE(drained.empty());
        EXPECT_EQ(drained + io.out, RunToolIn(home, args, lines).out);
    }
}

}  // namespace
}  // namespace parvolo
