// parvolo-cli with the options of a password policy and the Words kind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/character_classes.h"
#include "core/number_text.h"
#include "core/strength.h"
#include "settings/run_setup.h"
#include "settings/window_run.h"
#include "store/data_files.h"
#include "store/template_store.h"
#include "tests/cli/run_tool.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;

using Result = test::ToolResult;
using test::Lines;
using test::RunTool;

// Writes the text byte for byte as words.txt in the temporary directory and returns its path; each
// call in a test overwrites the same file.
fs::path WriteWords(const test::TempDirectory& temp, const std::string& text) {
    const fs::path path = temp.Path() / "words.txt";
    test::WriteRaw(path, text);
    return path;
}

TEST(GeneratePolicies, LeftOutCharactersNeverAppear) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string never;
    } cases[] = {
        {"excluded vowels", {"--exclude", "aeiou"}, "aeiou"},
        {"no look-alikes, every class",
         {"--no-look-alikes", "--classes", "Aa1%"},
         std::string(kLookAlikes)},
        {"mask1", {"--kind", "mask1", "--length", "30", "--exclude", "ABCabc012"}, "ABCabc012"},
        {"mask2 classes and choices",
         {"--kind", "mask2", "--mask", "L{20}<0Oo1lIxy>", "--no-look-alikes"},
         std::string(kLookAlikes)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten thousand items per case give every forbidden character thousands of chances to turn
        // up.
        std::vector<std::string> args{"generate", "--quantity", "10000"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result result = RunTool(args);
        ASSERT_EQ(result.status, kExitOk) << result.err;
        EXPECT_EQ(Lines(result.out).size(), 10000u);
        // find_first_of over the whole output is npos only when no byte of the forbidden set
        // appears in any item.
        EXPECT_EQ(result.out.find_first_of(c.never), std::string::npos);
    }
    // Static text is the user's own: it stays as typed.
    EXPECT_EQ(RunTool({"generate", "--kind", "mask2", "--mask", "(ab)1", "--exclude", "ab",
                       "--quantity", "1"})
                  .out.substr(0, 2),
              "ab");
}

TEST(GeneratePolicies, EveryClassAtLeastOnce) {
    const Result result = RunTool(
        {"generate", "--every-class", "--classes", "Aa1%", "--length", "4", "--quantity", "10000"});
    ASSERT_EQ(result.status, kExitOk) << result.err;
    const std::vector<std::string> items = Lines(result.out);
    ASSERT_EQ(items.size(), 10000u);
    for (const std::string& item : items) {
        for (const CharacterClass& c : kCharacterClasses) {
            ASSERT_NE(item.find_first_of(c.characters), std::string::npos) << item;
        }
    }
    // Length 3 cannot hold four classes, so both the refusal and its empty output are checked.
    const Result refused =
        RunTool({"generate", "--every-class", "--classes", "Aa1%", "--length", "3"});
    EXPECT_EQ(refused.status, kExitFailed);
    EXPECT_EQ(refused.err, "parvolo-cli: Every class at least once needs a length of at least 4\n");
    EXPECT_EQ(refused.out, "");
}

TEST(GeneratePolicies, RepeatCountsInMasks) {
    const Result result =
        RunTool({"generate", "--kind", "mask2", "--mask", "A{5}(-)1{3}", "--quantity", "200"});
    ASSERT_EQ(result.status, kExitOk) << result.err;
    for (const std::string& item : Lines(result.out)) {
        // A{5} gives five capitals, (-) one literal dash and 1{3} three digits: 5 + 1 + 3 = 9
        // characters.
        ASSERT_EQ(item.size(), 9u) << item;
        // The first non-capital sitting at index 5 means the first five characters are all
        // capitals.
        EXPECT_EQ(item.find_first_not_of(kCapitals), 5u) << item;
        EXPECT_EQ(item[5], '-');
        EXPECT_EQ(item.substr(6).find_first_not_of(kDigits), std::string::npos) << item;
    }
}

TEST(GeneratePolicies, WordsFromAFileOrTheBuiltInList) {
    const test::TempDirectory temp;
    // The file has CR LF, leading and trailing spaces, a blank line and a repeated word, yet every
    // part must be one of three words, so the reader must trim, drop empty lines and strip the
    // carriage return.
    const fs::path file = WriteWords(temp, "alpha\nbeta\r\n  gamma \n\nbeta\n");
    const std::set<std::string> words{"alpha", "beta", "gamma"};
    const Result result = RunTool({"generate", "--kind", "words", "--words", "4", "--wordlist",
                                   file.string(), "--quantity", "100"});
    ASSERT_EQ(result.status, kExitOk) << result.err;
    for (const std::string& item : Lines(result.out)) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Splits on '-', the separator in use when --separator is not given:
        // "beta-alpha-gamma-beta" gives four parts.
        for (std::size_t dash; (dash = item.find('-', start)) != std::string::npos;
             start = dash + 1) {
            parts.push_back(item.substr(start, dash - start));
        }
        parts.push_back(item.substr(start));
        ASSERT_EQ(parts.size(), 4u) << item;
        for (const std::string& part : parts) {
            EXPECT_TRUE(words.contains(part)) << item;
        }
    }

    const Result builtIn = RunTool({"generate", "--kind", "words", "--separator", " ", "--case",
                                    "title", "--quantity", "5", "--seed", "2005"});
    ASSERT_EQ(builtIn.status, kExitOk) << builtIn.err;
    for (const std::string& item : Lines(builtIn.out)) {
        // Five spaces mean six words, the count used when --words is not given.
        EXPECT_EQ(std::count(item.begin(), item.end(), ' '), 5) << item;
        // Title case must at least capitalise the first letter of the first word.
        EXPECT_TRUE(item[0] >= 'A' && item[0] <= 'Z') << item;
    }
    // Running the same seeded command again must give the very same list.
    EXPECT_EQ(RunTool({"generate", "--kind", "words", "--separator", " ", "--case", "title",
                       "--quantity", "5", "--seed", "2005"})
                  .out,
              builtIn.out)
        << "a custom seed repeats the list";
}

TEST(StrengthPolicies, ExactForEveryOption) {
    const test::TempDirectory temp;
    std::string sixteen;
    // Sixteen different words, word0 to word15, so each drawn word is worth exactly log2 16 = 4
    // bits.
    for (int i = 0; i < 16; ++i) {
        sixteen += "word" + std::to_string(i) + "\n";
    }
    const fs::path file = WriteWords(temp, sixteen);
    // Worked values: four words of sixteen give 4 × 4 = 16.0; excluding 012345 leaves four digits,
    // and 10 × log2 4 = 20.0; ten digits give 10 × log2 10 ≈ 33.2, with the static dashes adding
    // nothing.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"words, the defaults", {"--kind", "words"}, "77.5 bits per item (Good)\n"},
        {"four words of sixteen",
         {"--kind", "words", "--words", "4", "--wordlist", file.string()},
         "16.0 bits per item (Poor)\n"},
        {"every class, four of four",
         {"--every-class", "--classes", "Aa1%", "--length", "4"},
         "22.3 bits per item (Poor)\n"},
        {"excluded characters shrink the line",
         {"--classes", "1", "--exclude", "012345", "--length", "10"},
         "20.0 bits per item (Poor)\n"},
        {"repeat counts",
         {"--kind", "mask2", "--mask", "1{10}(-){3}"},
         "33.2 bits per item (Poor)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{"strength"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result result = RunTool(args);
        EXPECT_EQ(result.status, kExitOk) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
    // log2 of the exact count of accepted items: 24 orders of one of each.
    const Result exact =
        RunTool({"strength", "--every-class", "--classes", "Aa1%", "--length", "4"});
    // 24 × 26 × 26 × 10 × 32 = 5191680, whose log2 is about 22.31, printed as 22.3; substr(0, 4)
    // keeps only that number.
    EXPECT_EQ(exact.out.substr(0, 4), FormatFixed(std::log2(24.0 * 26 * 26 * 10 * 32), 1));
}

TEST(GeneratePolicies, RefusalsAndWrongUse) {
    const test::TempDirectory temp;
    // The same word twice is one different word, which is too few.
    const fs::path one = WriteWords(temp, "only\nonly\n");
    const struct {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {"a word list that is not there",
         {"--kind", "words", "--wordlist", (temp.Path() / "none").string()},
         kExitFailed,
         "Cannot read the word list " + (temp.Path() / "none").string() +
             ": No such file or directory\n"},
        {"one word",
         {"--kind", "words", "--wordlist", one.string()},
         kExitFailed,
         "The word list needs at least two different words: " + one.string() + "\n"},
        {"no words",
         {"--kind", "words", "--words", "0"},
         kExitFailed,
         "Number of words must be 1...20\n"},
        {"21 words",
         {"--kind", "words", "--words", "21"},
         kExitFailed,
         "Number of words must be 1...20\n"},
        {"a line excluded",
         {"--line", "abc", "--exclude", "cba"},
         kExitFailed,
         "Every character of the parent line is excluded\n"},
        {"a required class excluded",
         {"--every-class", "--classes", "A1", "--exclude", "0123456789"},
         kExitFailed,
         "Every digit is excluded\n"},
        {"a mask symbol excluded",
         {"--kind", "mask2", "--mask", "A1", "--exclude", "0123456789"},
         kExitFailed,
         "Every character of '1' (position 2) is excluded\n"},
        {"a bad repeat count",
         {"--kind", "mask2", "--mask", "A{0}"},
         kExitFailed,
         "Repeat count must be 1...99 at position 2\n"},
        {"exclude for numbers", {"--kind", "number", "--exclude", "1"}, kExitUsage, ""},
        {"every class of a typed line", {"--every-class", "--line", "abc"}, kExitUsage, ""},
        {"words options for passwords", {"--words", "3"}, kExitUsage, ""},
        {"a word list for masks",
         {"--kind", "mask2", "--mask", "A", "--wordlist", "x"},
         kExitUsage,
         ""},
        {"an unknown case", {"--kind", "words", "--case", "sentence"}, kExitUsage, ""},
        {"a count of words that is no number",
         {"--kind", "words", "--words", "six"},
         kExitUsage,
         ""},
        {"options beside a template", {"--template", "0", "--no-look-alikes"}, kExitUsage, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs under both commands, and both must refuse it the same way with nothing on
        // standard output.
        for (const char* command : {"generate", "strength"}) {
            std::vector<std::string> args{command};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const Result result = RunTool(args);
            EXPECT_EQ(result.status, c.status);
            EXPECT_EQ(result.out, "");
            // A refusal of the settings prints its reason after the program's prefix; a usage
            // error's message varies, so only its pointer to --help is checked.
            if (c.status == kExitFailed) {
                EXPECT_EQ(result.err, "parvolo-cli: " + c.err);
            } else {
                EXPECT_NE(result.err.find("Try 'parvolo-cli --help'."), std::string::npos);
            }
        }
    }
}

TEST(GeneratePolicies, ATemplateBringsEveryOptionBack) {
    const test::TempDirectory home;
    // The directory is found the way the tool finds it, so the template file lands where the runs
    // given home.Path() will read it.
    const fs::path data = DataDirectoryPath(Environment{home.Path().string(), {}, {}});
    fs::create_directories(data);
    const fs::path list = WriteWords(home, "red\ngreen\nblue\n");

    // Two templates go into template.dat: a password policy and a Words phrase list.
    SAll policy;
    policy.kind = kPassword;
    // The equivalent command line below shows what these fields set: length 8, quantity 50 and
    // seed "7".
    policy.main = {"policy", false, 0, 0, 8, 50, false, false, false, "7"};
    policy.password.capitals = policy.password.digits = true;
    // These rules are matched below by --exclude ABC and --no-look-alikes.
    policy.password.rules = {"ABC", true};
    policy.password.everyClass = true;
    SAll phrases;
    phrases.kind = kWords;
    phrases.main = {"phrases", false, 0, 0, 10, 20, false, false, false, "7"};
    // Three words joined by '+', in upper case, drawn from the file of red, green and blue.
    phrases.words = {3, "+", static_cast<int>(WordCase::kUpper), list.string()};
    ASSERT_TRUE(WriteFileAtomically(data / "template.dat", EncodeTemplates({policy, phrases})));

    // A template alone must give exactly what its options spelled out give.
    const Result fromPolicy = RunTool({"generate", "--template", "policy"}, "", home.Path());
    ASSERT_EQ(fromPolicy.status, kExitOk) << fromPolicy.err;
    EXPECT_EQ(fromPolicy.out,
              RunTool({"generate", "--seed", "7", "--length", "8", "--quantity", "50", "--classes",
                       "A1", "--exclude", "ABC", "--no-look-alikes", "--every-class"})
                  .out);
    const Result fromPhrases = RunTool({"generate", "--template", "phrases"}, "", home.Path());
    ASSERT_EQ(fromPhrases.status, kExitOk) << fromPhrases.err;
    EXPECT_EQ(fromPhrases.out,
              RunTool({"generate", "--seed", "7", "--quantity", "20", "--kind", "words", "--words",
                       "3", "--separator", "+", "--case", "upper", "--wordlist", list.string()})
                  .out);
    // Upper-case items built from those three words can hold only these letters and '+'.
    EXPECT_EQ(Lines(fromPhrases.out).front().find_first_not_of("REDGNBLU+"), std::string::npos);
    // Three words of three: 3 × log2 3 ≈ 4.75, shown as 4.8; --seed random replaces the template's
    // seed, so no note on custom seeds follows.
    EXPECT_EQ(
        RunTool({"strength", "--template", "phrases", "--seed", "random"}, "", home.Path()).out,
        "4.8 bits per item (Poor)\n");
}

TEST(GeneratePolicies, HelpStatesTheLookAlikesAndTheRepeatCounts) {
    const std::string help = RunTool({"--help"}).out;
    std::string spaced;
    // Joins the look-alike characters with single spaces, the form the help is expected to show
    // them in.
    for (const char c : kLookAlikes) {
        spaced += std::string(spaced.empty() ? "" : " ") + c;
    }
    EXPECT_NE(help.find(spaced), std::string::npos) << spaced;
    // The help must also show the repeat-count examples and the options of the Words kind.
    for (const char* text : {"A{5}", "<xyz>{3}", "(-){2}", "--every-class", "--kind KIND",
                             "--separator", "--case", "--wordlist", "--words", "EFF"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace parvolo
