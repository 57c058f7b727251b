/*
 * Tests the command-line tool through RunTool, or through RunCli with its own CliContext when a
 * test needs fixed random sources or a failing input reader. The tests cover generate's defaults,
 * limits and refusals, strength's bits per item, the list commands, templates and help. Many cases
 * run a seeded command and compare it with WindowRun, which sends the same settings record through
 * MakeRunSetup and OnGenerate. Refusals differ by status: kExitFailed prints one reason after the
 * program's prefix, while kExitUsage adds a pointer to --help.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/code_page.h"
#include "core/ordering.h"
#include "settings/password_part.h"
#include "settings/run_setup.h"
#include "settings/window_run.h"
#include "store/files.h"
#include "store/template_store.h"
#include "tests/cli/run_tool.h"
#include "tests/support/temp_directory.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

using Result = test::ToolResult;
using test::Lines;
using test::RunTool;

TEST(Generate, DefaultsAreFifteenRandomPasswordsOfTen) {
    const Result result = RunTool({"generate"});
    ASSERT_EQ(result.status, kExitOk) << result.err;
    const std::vector<std::string> lines = Lines(result.out);
    ASSERT_EQ(lines.size(), 15u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.size(), 10u);
        // Each character must come from ClassLine(true, true, true, false), the line of the
        // default classes.
        EXPECT_EQ(line.find_first_not_of(ClassLine(true, true, true, false)), std::string::npos);
    }
    // A second run without a seed gives a different list.
    EXPECT_NE(RunTool({"generate"}).out, result.out);
}

TEST(Generate, WithoutASeedEveryNumberBetweenTheLimitsIsAlike) {
    // The system source's sampler over a fixed stream, for a repeatable count.
    test::UniformTestSources uniform(21);
    const test::TempDirectory home;
    CliContext io;
    io.environment.xdgDataHome = home.Path().string();
    // 600000 draws give 100000 per face on average; the standard error of a share near 1/6 is
    // about 0.00048, so the 0.005 margin is roughly ten of them.
    constexpr int kDraws = 600000;
    ASSERT_EQ(RunCli({"generate", "--kind", "number", "--lower", "1", "--upper", "6", "--quantity",
                      std::to_string(kDraws)},
                     io, uniform.sources),
              kExitOk)
        << io.err;
    std::map<std::string, int> faces;
    for (const std::string& line : Lines(io.out)) {
        ++faces[line];
    }
    // All six values from 1 to 6 must appear, and no other.
    ASSERT_EQ(faces.size(), 6u);
    for (const auto& [face, times] : faces) {
        SCOPED_TRACE(face);
        EXPECT_NEAR(static_cast<double>(times) / kDraws, 1.0 / 6, 0.005);
    }
}

TEST(Strength, BitsPerItemOfTheListGenerateWouldMake) {
    // This note follows the bits whenever a numeric custom seed decides the list, a template's
    // seed included.
    const std::string seedNote =
        "A custom seed makes the list reproducible, so the whole list has at most 31 bits.\n";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    };
    // Worked values: ten characters from 62 give 10 × log2 62 ≈ 59.5, and numbers 1 to 6 give log2
    // 6 ≈ 2.6. A phrase seed keeps the full bits but adds its own note, typed Random counts as no
    // seed, and --crlf ends the strength lines with CR LF too.
    const Case cases[] = {
        {"defaults: password, Aa1, length 10", {}, "59.5 bits per item (Weak)\n"},
        {"mask2", {"--kind", "mask2", "--mask", "EEE"}, "17.9 bits per item (Poor)\n"},
        {"numbers between limits",
         {"--kind", "number", "--lower", "1", "--upper", "6"},
         "2.6 bits per item (Poor)\n"},
        {"raw values", {"--kind", "number", "--int-rand"}, "15.0 bits per item (Poor)\n"},
        {"a custom seed", {"--seed", "2005"}, "31.0 bits per item (Poor)\n" + seedNote},
        {"a phrase seed",
         {"--seed", "correct horse"},
         "59.5 bits per item (Weak)\nA phrase seed makes the list reproducible: it is only as "
         "strong as the phrase.\n"},
        {"random typed", {"--seed", "Random"}, "59.5 bits per item (Weak)\n"},
        {"a template with a custom seed",
         {"--template", "mask (seed 2005)"},
         "31.0 bits per item (Poor)\n" + seedNote},
        {"zero point changes nothing",
         {"--kind", "number", "--int-rand", "--zero-point"},
         "15.0 bits per item (Poor)\n"},
        {"crlf", {"--crlf"}, "59.5 bits per item (Weak)\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"strength"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result result = RunTool(args);
        EXPECT_EQ(result.status, kExitOk) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}

TEST(Strength, RefusesWhatGenerateRefuses) {
    // Each option set is refused by generate; strength must give the same status and the same
    // message.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--line", ""},
          {"--kind", "mask2", "--mask", "AQ"},
          {"--kind", "number", "--lower", "7", "--upper", "6"},
          {"--kind", "number", "--upper", "1e999"},
          {"--length", "100"},
          {"--kind", "dice"},
          {"--template", "none such"}}) {
        SCOPED_TRACE(options.front() + " " + options.back());
        std::vector<std::string> strength{"strength"};
        std::vector<std::string> generate{"generate"};
        strength.insert(strength.end(), options.begin(), options.end());
        generate.insert(generate.end(), options.begin(), options.end());
        const Result refused = RunTool(strength);
        const Result expected = RunTool(generate);
        // A refusal may be a usage error or a failure; only that it matches generate is pinned.
        EXPECT_NE(refused.status, kExitOk);
        EXPECT_EQ(refused.status, expected.status);
        EXPECT_EQ(refused.err, expected.err);
        EXPECT_EQ(refused.out, "");
    }
}

// The window's run for the same settings, through the settings record.
std::string WindowRun(const SAll& settings) {
    Lcg lcg;
    Lcg unused;
    // Two separate Lcg objects fill the two source slots; every settings record given here carries
    // a custom seed.
    RandomSources sources{lcg, unused};
    const RunSetup setup = MakeRunSetup(settings);
    // The output text is in the window's code page, which the seeded test below converts to UTF-8
    // before comparing.
    return OnGenerate(setup.inputs, setup.state, sources).output;
}

TEST(Generate, CustomSeedGivesTheWindowsListByteForByte) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        SAll settings;
    };
    // The tool's defaults: length 10, quantity 15, classes A, a and 1; seed 2005 matches the
    // --seed 2005 that every case adds.
    SAll base;
    base.main.length = 10;
    base.main.quantity = 15;
    base.main.seed = "2005";
    base.kind = kPassword;
    base.password.capitals = base.password.smallLetters = base.password.digits = true;
    std::vector<Case> cases;
    cases.push_back({"password defaults", {}, base});
    {
        SAll s = base;
        s.password.specials = true;
        s.main.length = 20;
        cases.push_back({"password classes", {"--classes", "%1aA", "--length", "20"}, s});
    }
    {
        SAll s = base;
        s.password.customLineOn = true;
        // One byte in the code page; the command line below gives the same character as two bytes
        // of UTF-8.
        s.password.customLine = "xyz\xE9";
        s.main.excludeDuplicates = true;
        // Length 2 from four characters allows 4 × 4 = 16 different items, enough for 15 without
        // repeats.
        s.main.length = 2;
        cases.push_back({"custom line, dedupe",
                         // The terminal's UTF-8: the same characters as the window's.
                         {"--line", "xyz\xC3\xA9", "--length=2", "--exclude-duplicates"},
                         s});
    }
    {
        SAll s = base;
        s.kind = kNumber;
        s.number.lowerOn = s.number.upperOn = true;
        s.number.lower = -5;
        s.number.upper = 5;
        s.main.quantity = 300;
        // The joined form --lower=-5 carries the negative value.
        cases.push_back({"number limits",
                         {"--kind", "number", "--lower=-5", "--upper", "5", "--quantity", "300"},
                         s});
    }
    {
        SAll s = base;
        s.kind = kNumber;
        s.number.intRand = s.number.zeroPoint = true;
        cases.push_back(
            {"int rand zero point", {"--kind", "number", "--int-rand", "--zero-point"}, s});
    }
    {
        SAll s = base;
        s.kind = kNumber;
        s.number.parentLineOn = true;
        s.number.parentLine = "1111000234567778";
        // A numeric parent line with repeated digits, given to the tool through --line.
        cases.push_back({"numeric string", {"--kind", "number", "--line", "1111000234567778"}, s});
    }
    {
        SAll s = base;
        s.kind = kMask1;
        s.main.length = 30;
        for (std::size_t p = 0; p < 30; ++p) {
            // Positions cycle through classes 0, 1 and 2; the command line names only three
            // positions, so this cycle must be the tool's own default for the rest.
            s.mask1.positionClass[p] = static_cast<int>(p % 3);
        }
        // --position counts from 1 and the array from 0: 1=% sets index 0 to class 3, 2=xy sets
        // the custom set at index 1, and 30=custom sets index 29.
        s.mask1.positionClass[0] = 3;
        s.mask1.positionClass[1] = kCustomSetEntry;
        s.mask1.positionText[1] = "xy";
        s.mask1.positionClass[29] = kCustomEntry;
        cases.push_back({"mask1 positions",
                         {"--kind", "mask1", "--length", "30", "--position", "1=%", "--position",
                          "2=xy", "--position", "30=custom"},
                         s});
    }
    {
        SAll s = base;
        s.kind = kMask2;
        s.mask2.mask = "EEE(-)BAB(-)CDC(-)EBD";
        cases.push_back({"mask2", {"--kind", "mask2", "--mask", "EEE(-)BAB(-)CDC(-)EBD"}, s});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"generate", "--seed", "2005", "--crlf"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result result = RunTool(args);
        ASSERT_EQ(result.status, kExitOk) << result.err;
        // The output must match the window's list byte for byte once its code page is turned into
        // UTF-8, CR LF ends included through --crlf.
        EXPECT_EQ(result.out, CodePageToUtf8(WindowRun(c.settings)));
        // A second run of the same seeded command must repeat the list.
        EXPECT_EQ(RunTool(args).out, result.out);
    }
}

// --distinct: exactly N different items, where -x gives fewer than asked.
TEST(Generate, DistinctGivesExactlyTheQuantityOfDifferentItems) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::size_t items;
    };
    // "all of 1...10" can only succeed by giving each value once; the seeded case must give all
    // ten digits, since its items are single digits.
    const Case cases[] = {
        {"100 of 1...1000",
         {"--kind", "number", "--lower", "1", "--upper", "1000", "-n", "100"},
         100},
        {"all of 1...10", {"--kind", "number", "--lower", "1", "--upper", "10", "-n", "10"}, 10},
        {"a seeded run", {"--seed", "5", "-l", "1", "--classes", "1", "-n", "10"}, 10},
        {"a mask", {"--kind", "mask2", "--mask", "<ab>1", "-n", "20"}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"generate", "--distinct"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result result = RunTool(args);
        ASSERT_EQ(result.status, kExitOk) << result.err;
        // LinesToList and then test::Items turn the output back into items before counting them
        // and their distinct values.
        const std::vector<std::string> items = test::Items(LinesToList(result.out));
        EXPECT_EQ(items.size(), c.items);
        EXPECT_EQ(std::set<std::string>(items.begin(), items.end()).size(), c.items);
    }
    const std::vector<std::string> seeded{"generate", "--distinct", "--seed", "3",       "-k",
                                          "number",   "--lower",    "1",      "--upper", "9"};
    // Even with --distinct, a custom seed gives the same list on each run.
    EXPECT_EQ(RunTool(seeded).out, RunTool(seeded).out) << "a custom seed's list stays";
    const Result tooFew = RunTool(
        {"generate", "--distinct", "-k", "number", "--lower", "1", "--upper", "10", "-n", "11"});
    // Eleven different values cannot come from 1 to 10, so the run fails and writes nothing.
    EXPECT_EQ(tooFew.status, kExitFailed);
    EXPECT_EQ(tooFew.err,
              "parvolo-cli: these settings make fewer than 11 different items; nothing was "
              "written\n");
    EXPECT_EQ(tooFew.out, "");
}

TEST(Generate, SeedTextsWithoutANumber) {
    const std::vector<std::string> staple{"generate", "--quantity", "3", "--seed",
                                          "correct horse battery staple"};
    // A seed text without a number still gives a fixed list, for generate and shuffle alike.
    EXPECT_EQ(RunTool(staple).out, "xpkgiGAglf\ntMsbH5zK4n\nWBayPcYzRg\n");
    EXPECT_EQ(RunTool({"shuffle", "--seed", "correct horse battery staple"}, "a\nb\nc\nd\n").out,
              "a\nc\nb\nd\n");
    // Texts that mean a random run: two runs differ (by chance once in 2^595).
    for (const char* random : {"Random", "", "  ", "RANDOM SEED"}) {
        SCOPED_TRACE(random);
        const std::vector<std::string> args{"generate", "--quantity", "10", "--seed", random};
        EXPECT_NE(RunTool(args).out, RunTool(args).out);
    }
}

TEST(Generate, OneItemForEachAccount) {
    const test::TempDirectory temp;
    const std::filesystem::path users = temp.Path() / "users.txt";
    // Four lines, one empty, one ending in CR LF and one holding a comma and quotes; the expected
    // lists have three accounts.
    test::WriteRaw(users, "alice\n\nbob smith\r\ncarol,\"x\"\n");
    const std::vector<std::string> csv{"generate", "--for", users.string(), "--format", "csv",
                                       "--seed",   "7"};
    const Result first = RunTool(csv);
    ASSERT_EQ(first.status, kExitOk) << first.err;
    // CSV rows end in CR LF, and an account with a comma is quoted, with its own quotes doubled.
    EXPECT_EQ(first.out,
              "account,password\r\nalice,9AZiVGUONI\r\nbob smith,sN4HOPBJCM\r\n"
              "\"carol,\"\"x\"\"\",mJ7w22DuEj\r\n");
    // The same seed gives the same passwords again.
    EXPECT_EQ(RunTool(csv).out, first.out);

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string out;
    };
    // Without accounts, -n 2 gives the first two passwords the accounts got, so the seeded
    // sequence does not depend on the accounts; input of only blank lines gives the header alone.
    const Case cases[] = {
        {"lines: account, tab, item",
         {"--for", users.string()},
         "",
         "alice\t9AZiVGUONI\nbob smith\tsN4HOPBJCM\ncarol,\"x\"\tmJ7w22DuEj\n"},
        {"json",
         {"--for", "-", "--format", "json"},
         "al\"ice\n",
         "[\n  {\"account\": \"al\\\"ice\", \"password\": \"9AZiVGUONI\"}\n]\n"},
        {"csv without accounts",
         {"--format", "csv", "-n", "2"},
         "",
         "password\r\n9AZiVGUONI\r\nsN4HOPBJCM\r\n"},
        {"no accounts", {"--for", "-", "--format", "csv"}, "\n\n", "account,password\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"generate", "--seed", "7"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The case's input becomes standard input, which is read when --for names '-'.
        const Result result = RunTool(args, c.input);
        EXPECT_EQ(result.status, kExitOk) << result.err;
        EXPECT_EQ(result.out, c.out);
    }

    const Result missing = RunTool({"generate", "--for", (temp.Path() / "none").string()});
    EXPECT_EQ(missing.status, kExitFailed);
    // A missing accounts file is named in quotes, followed by the system's reason.
    EXPECT_EQ(missing.err, "parvolo-cli: cannot read '" + (temp.Path() / "none").string() +
                               "': No such file or directory\n");
    // --for together with -n is a usage error, since the number of accounts sets the quantity.
    EXPECT_EQ(RunTool({"generate", "--for", users.string(), "-n", "3"}).status, kExitUsage);
    EXPECT_EQ(RunTool({"generate", "--format", "xml"}).status, kExitUsage);
    // Four accounts, and only two different items of one binary digit.
    const Result few =
        RunTool({"generate", "--for", "-", "-x", "--line", "01", "--length", "1"}, "a\nb\nc\nd\n");
    // The run fails outright and writes no partial list.
    EXPECT_EQ(few.status, kExitFailed);
    EXPECT_EQ(few.out, "");
}

TEST(Generate, LineEndingsAndLargeQuantities) {
    // Seed 1055 and one item of length 3 give "LMz", the same item with either line end.
    EXPECT_EQ(RunTool({"generate", "--seed", "1055", "--quantity", "1", "--length", "3"}).out,
              "LMz\n");
    EXPECT_EQ(
        RunTool({"generate", "--seed", "1055", "--quantity", "1", "--length", "3", "--crlf"}).out,
        "LMz\r\n");
    const Result many = RunTool({"generate", "--quantity", "1000000", "--length", "1"});
    ASSERT_EQ(many.status, kExitOk);
    // A million one-character items, each with a one-byte line end: 2000000 bytes.
    EXPECT_EQ(many.out.size(), 2'000'000u);
}

TEST(Generate, RefusedInputGoesToStandardErrorWithStatusOne) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    };
    // Each refusal has its own message, and a failure prints nothing to standard output.
    const Case cases[] = {
        {"empty numeric string",
         {"--kind", "number", "--line", ""},
         "parvolo-cli: Enter parent line!\n"},
        {"crossed limits",
         {"--kind", "number", "--lower", "5", "--upper", "4"},
         "parvolo-cli: Lower Limit > Upper Limit\n"},
        {"huge limit",
         {"--kind", "number", "--upper", "1e999"},
         "parvolo-cli: Limit out of range\n"},
        {"unknown mask symbol",
         {"--kind", "mask2", "--mask", "ABQ"},
         "parvolo-cli: Unknown symbol 'Q' at position 3\n"},
        // Not a list of empty items reported as success.
        {"no mask", {"--kind", "mask2"}, "parvolo-cli: The pass mask makes empty items\n"},
        {"only placeholders",
         {"--kind", "mask2", "--mask", "SP"},
         "parvolo-cli: The pass mask makes empty items\n"},
        {"an empty choice",
         {"--kind", "mask2", "--mask", "A<>{5}"},
         "parvolo-cli: Nothing between < and > at position 2\n"},
        {"empty static text",
         {"--kind", "mask2", "--mask", "()"},
         "parvolo-cli: Nothing between ( and ) at position 1\n"},
        {"length 0", {"--length", "0"}, "parvolo-cli: Length must be 1...99\n"},
        {"length 100", {"--length", "100"}, "parvolo-cli: Length must be 1...99\n"},
        {"mask1 length 31",
         {"--kind", "mask1", "--length", "31"},
         "parvolo-cli: Length must be 1...30\n"},
        {"quantity 0", {"--quantity", "0"}, "parvolo-cli: Quantity must be 1...1000000\n"},
        {"quantity too large",
         {"--quantity", "1000001"},
         "parvolo-cli: Quantity must be 1...1000000\n"},
        // A number beyond any integer is out of range like the rest.
        {"quantity beyond any integer",
         {"--quantity", "99999999999999999999"},
         "parvolo-cli: Quantity must be 1...1000000\n"},
        {"length below any integer",
         {"--length", "-99999999999999999999"},
         "parvolo-cli: Length must be 1...99\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"generate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result result = RunTool(args);
        EXPECT_EQ(result.status, kExitFailed);
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
    }
}

TEST(Cli, WrongCommandLinesGetUsageAndStatusTwo) {
    // Each command line is wrong in form: an unknown command or option, a missing or non-numeric
    // value, a value outside its choices, or an extra argument. After '--', -x is an argument and
    // not an option.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"generate", "--colour", "red"},
        {"generate", "--length"},
        {"generate", "--length", "ten"},
        {"generate", "--kind", "poem"},
        {"generate", "--classes", "AQ"},
        {"generate", "--classes", ""},
        {"generate", "--mask", "EEE"},
        {"generate", "--kind", "mask1", "--position", "31=A"},
        {"generate", "--kind", "mask1", "--position", "3"},
        {"generate", "--kind", "number", "--int-rand=yes"},
        {"generate", "extra"},
        {"sort", "--pattern", "AAAA"},
        {"sort", "--numbers", "--decimal"},
        {"zero-point"},
        {"zero-point", "maybe"},
        {"generate", "-q"},
        {"generate", "-l"},
        {"generate", "--", "-x"},
        {"shuffle", "--pattern", "%Aa1"},
        // Limits are numbers, as the length is.
        {"generate", "--kind", "number", "--upper", "abc"},
        {"generate", "--kind", "number", "--upper", "0x10"},
        {"generate", "--kind", "number", "--lower", "inf"},
        {"generate", "--kind", "number", "--lower", ""},
        {"generate", "--kind", "number", "--upper", "5e"},
        // A position the items do not have.
        {"generate", "--kind", "mask1", "--length", "4", "--position", "10=A"},
    };
    for (const std::vector<std::string>& args : cases) {
        // Joins the arguments with spaces so that a failing case names its command line.
        std::string line;
        for (const std::string& arg : args) {
            line += arg + " ";
        }
        SCOPED_TRACE(line);
        const Result result = RunTool(args);
        EXPECT_EQ(result.status, kExitUsage);
        // Each usage error points to --help on standard error and prints nothing on standard
        // output.
        EXPECT_NE(result.err.find("Try 'parvolo-cli --help'."), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // The message names the option at fault.
    EXPECT_EQ(RunTool({"generate", "--classes", ""}).err,
              "parvolo-cli: --classes needs at least one of the symbols A, a, 1 and %\n"
              "Try 'parvolo-cli --help'.\n");
}

TEST(Cli, HelpDescribesEveryCommandOrTheOneAskedFor) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> shown;
        std::vector<std::string> notShown;
    };
    const std::vector<std::string> everything{
        "generate", "strength",   "sort",   "reverse",   "shuffle",  "dedupe",       "zero-point",
        "--crlf",   "--position", "--mask", "--pattern", "database", "--password-fd"};
    // Each case lists words the help must show and words of other commands it must leave out, for
    // the whole tool and for a single command.
    const Case cases[] = {
        {{"--help"}, everything, {}},
        {{"help"}, everything, {}},
        {{"generate", "--help"},
         {"parvolo-cli generate", "--position", "--for", "--crlf", "Symbols of a pass mask",
          "--output", "--password-fd"},
         {"--pattern", "change-password"}},
        {{"help", "strength"}, {"parvolo-cli strength", "--mask"}, {"--for FILE", "--quantity N"}},
        {{"sort", "--help"}, {"parvolo-cli sort", "--pattern", "--crlf"}, {"--mask"}},
        {{"database", "-h"}, {"parvolo-cli database", "--password-fd"}, {"--mask", "--seed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const Result result = RunTool(c.args);
        // Help exits with kExitOk and goes to standard output.
        EXPECT_EQ(result.status, kExitOk);
        for (const std::string& word : c.shown) {
            EXPECT_NE(result.out.find(word), std::string::npos) << word;
        }
        for (const std::string& word : c.notShown) {
            EXPECT_EQ(result.out.find(word), std::string::npos) << word;
        }
    }
}

// The help of the whole tool and of each command reads on an 80-column
// terminal.
TEST(Cli, HelpLinesFitInEightyColumns) {
    std::vector<std::vector<std::string>> helps{{"--help"}};
    for (const char* command : {"generate", "strength", "templates", "sort", "reverse", "shuffle",
                                "dedupe", "zero-point", "completion", "database"}) {
        helps.push_back({command, "--help"});
    }
    for (const std::vector<std::string>& args : helps) {
        SCOPED_TRACE(args.front());
        const Result result = RunTool(args);
        std::size_t start = 0;
        // Measures each line between newlines, in bytes; a last line without a newline ends at the
        // text's size.
        while (start < result.out.size()) {
            // min turns npos for the last line into the text's size.
            const std::size_t end = std::min(result.out.find('\n', start), result.out.size());
            EXPECT_LE(end - start, 80u) << result.out.substr(start, end - start);
            start = end + 1;
        }
    }
}

TEST(Cli, AValueThatReadsLikeHelpIsAValue) {
    // A value that happens to read "--help" is still a value.
    EXPECT_EQ(RunTool({"generate", "--line", "help", "--length", "2", "--quantity", "1"}).status,
              kExitOk);
}

TEST(ListCommands, ReorderStandardInput) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string input;
        std::string output;
    };
    // Worked examples: with --numbers, x reads as 0 and 2.7 becomes 3; --decimal keeps the texts
    // and puts 10 before 9; zero point on moves each number behind "0." and off takes it away;
    // without --crlf a carriage return stays in its item, so the bytes come back as they were.
    const Case cases[] = {
        {"default pattern", {"sort"}, "b2\nB1\na\n#x\n10\nAb\n", "#x\nAb\nB1\na\nb2\n10\n"},
        {"chosen pattern",
         {"sort", "--pattern", "aA1%"},
         "b2\nB1\na\n#x\n10\nAb\n",
         "a\nb2\nAb\nB1\n10\n#x\n"},
        {"numbers", {"sort", "--numbers"}, "12\n-3\n2.7\nx\n", "-3\n0\n3\n12\n"},
        {"decimal text", {"sort", "--decimal"}, "0.5\n-0.2\n10\n9\n", "-0.2\n0.5\n10\n9\n"},
        {"reverse", {"reverse"}, "a\nb\nc\n", "c\nb\na\n"},
        {"unterminated last line is an item", {"reverse"}, "a\nb", "b\na\n"},
        {"empty lines are items", {"reverse"}, "a\n\nb\n", "b\n\na\n"},
        {"empty input", {"reverse"}, "", ""},
        {"shuffle with a seed", {"shuffle", "--seed", "1"}, "a\nb\nc\nd\n", "c\nd\na\nb\n"},
        {"dedupe", {"dedupe"}, "b\na\nb\nc\na\n", "b\na\nc\n"},
        {"zero point on", {"zero-point", "on"}, "123\n-45\n0.7\n", "0.123\n-0.45\n0.7\n"},
        {"zero point off", {"zero-point", "off"}, "0.123\n-0.45\n", "123\n-45\n"},
        {"crlf keeps the window's form", {"reverse", "--crlf"}, "a\r\nb\r\nc", "b\r\na\r\n"},
        {"bytes pass unchanged", {"dedupe"}, "\xE9\r\n\xE9\r\nx\n", "\xE9\r\nx\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result result = RunTool(c.args, c.input);
        EXPECT_EQ(result.status, kExitOk) << result.err;
        EXPECT_EQ(result.out, c.output);
    }
}

TEST(ListCommands, AnInputThatCannotBeReadIsAFailureNotAList) {
    const std::vector<std::vector<std::string>> commands = {
        {"sort"}, {"reverse"}, {"shuffle"}, {"dedupe"}, {"zero-point", "on"}};
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args.front());
        const test::TempDirectory home;
        Lcg lcg;
        SystemRandom system;
        RandomSources sources{lcg, system};
        CliContext io;
        io.environment.xdgDataHome = home.Path().string();
        // What came before the error is not the list either.
        io.readInput = [](const ReadRules&) {
            return FileContents{"b\na\n", ReadFailure{ReadFailure::Kind::kSystem, EIO}};
        };
        EXPECT_EQ(RunCli(args, io, sources), kExitFailed);
        EXPECT_EQ(io.out, "");
        EXPECT_EQ(io.err, "parvolo-cli: cannot read the input: Input/output error\n");
    }
}

TEST(ListCommands, ShuffleWithoutSeedKeepsTheItems) {
    std::string input;
    for (int i = 0; i < 200; ++i) {
        input += std::to_string(i) + "\n";
    }
    // Shuffling must change the order of 200 items yet keep them all: sorted by number, both lists
    // are the same.
    const Result result = RunTool({"shuffle"}, input);
    EXPECT_NE(result.out, input);
    EXPECT_EQ(RunTool({"sort", "--numbers"}, result.out).out,
              RunTool({"sort", "--numbers"}, input).out);
}

// The data directory below an XDG data directory.
std::filesystem::path DataFiles(const test::TempDirectory& home) {
    // Two fixed directory names below the XDG data directory that the tests set.
    return home.Path() / "quenmark" / "kestrin";
}

TEST(Templates, BuiltInOnesWhenThereIsNoFileAndNothingIsCreated) {
    const test::TempDirectory home;
    // An empty home, so there is no template file to read.
    const Result result = RunTool({"templates"}, "", home.Path());
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.out,
              "0\tMy random number generator\n1\tforum's passwords\n2\tmask (seed 2005)\n"
              "3\tKeys of my program\n4\tLimited numbers\n");
    // Listing the templates must leave the home directory empty: no file or directory is made.
    EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
}

TEST(Templates, TheDataDirectorysListAndItsDamage) {
    const test::TempDirectory home;
    std::filesystem::create_directories(DataFiles(home));
    const std::filesystem::path file = DataFiles(home) / "template.dat";
    SAll mine;
    mine.kind = kMask2;
    mine.main.name = "mine";
    mine.main.length = 5;
    mine.main.quantity = 2;
    mine.main.seed = "7";
    mine.mask2.mask = "(key-)1111";
    // Two copies of the same template, both named mine.
    ASSERT_TRUE(WriteFileAtomically(file, EncodeTemplates({mine, mine})));
    const auto before = ReadWholeFile(file);

    // Two entries with the same name are both listed, each with its index.
    EXPECT_EQ(RunTool({"templates"}, "", home.Path()).out, "0\tmine\n1\tmine\n");
    // Both entries named mine are identical, so either one gives two items of this mask.
    const Result generated = RunTool({"generate", "--template", "mine"}, "", home.Path());
    EXPECT_EQ(generated.status, kExitOk) << generated.err;
    EXPECT_EQ(Lines(generated.out).size(), 2u);
    // The static text (key-) begins every item of the mask.
    EXPECT_EQ(generated.out.substr(0, 4), "key-");
    EXPECT_EQ(ReadWholeFile(file), before) << "reading changes nothing";

    // Cuts the file to its first 20 bytes so that it can no longer be decoded.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << before->substr(0, 20);
    const Result damaged = RunTool({"templates"}, "", home.Path());
    EXPECT_EQ(damaged.status, kExitOk);
    EXPECT_EQ(damaged.err,
              "parvolo-cli: Error. We set default parametres for delete this problem. id#12\n");
    // After the damage the five built-in templates are listed instead, and the cut file is left as
    // it is.
    EXPECT_EQ(Lines(damaged.out).size(), 5u);
    EXPECT_EQ(ReadWholeFile(file), before->substr(0, 20));
}

TEST(Templates, GenerateFromATemplateAsTheWindowWould) {
    TemplateList templates;
    MakeDefaultTemplates(templates);
    // The four built-in templates with a custom seed, by name and by index.
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"forum's passwords", 1}, {"2", 2}, {"Keys of my program", 3}, {"4", 4}};
    for (const auto& [name, index] : cases) {
        SCOPED_TRACE(name);
        const Result result = RunTool({"generate", "--template", name, "--crlf"});
        ASSERT_EQ(result.status, kExitOk) << result.err;
        // A template's run must equal the window's run for the same settings record.
        EXPECT_EQ(result.out, WindowRun(templates[index]));
    }

    // --seed and --quantity may be given beside a template, and they replace its values.
    SAll overridden = templates[3];
    overridden.main.seed = "99";
    overridden.main.quantity = 7;
    EXPECT_EQ(
        RunTool({"generate", "--template", "3", "--seed", "99", "--quantity", "7", "--crlf"}).out,
        WindowRun(overridden));
}

TEST(Templates, WrongUse) {
    // Names and indexes that match no template, and options that cannot go beside one, are usage
    // errors; the built-in list has five templates, numbered 0 to 4, so 5 and -1 fall outside it.
    const std::vector<std::vector<std::string>> cases = {
        {"generate", "--template", "no such template"},
        {"generate", "--template", "5"},
        {"generate", "--template", "-1"},
        {"generate", "--template", "0", "--kind", "number"},
        {"generate", "--template", "0", "--length", "5"},
        {"templates", "extra"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args.back());
        const Result result = RunTool(args);
        EXPECT_EQ(result.status, kExitUsage);
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace
}  // namespace parvolo
