#include "store/program_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "store/files.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

using std::chrono::seconds;
using test::TempDirectory;

TEST(ProgramSettings, ReadsTheClearDelayAndPassesOverWhatItCannotRead) {
    struct Case {
        const char* name;
        std::string text;
        seconds expected;
    };
    const Case cases[] = {
        {"empty", "", kDefaultClipboardClearDelay},
        {"never", "clear_clipboard_after=never\n", seconds(0)},
        {"zero is never too", "clear_clipboard_after=0\n", seconds(0)},
        {"five minutes", "clear_clipboard_after=300\n", seconds(300)},
        {"no line break at the end", "clear_clipboard_after=10", seconds(10)},
        {"blanks and CR LF", "  clear_clipboard_after = 60 \r\n", seconds(60)},
        {"among a later version's keys and comments",
         "# written by a later version\ntheme=dark\nclear_clipboard_after=120\nsync.url=a=b\n",
         seconds(120)},
        {"the last of two lines counts", "clear_clipboard_after=10\nclear_clipboard_after=60\n",
         seconds(60)},
        {"a delay the menu does not offer", "clear_clipboard_after=45\n",
         kDefaultClipboardClearDelay},
        {"negative", "clear_clipboard_after=-10\n", kDefaultClipboardClearDelay},
        {"with a unit", "clear_clipboard_after=10s\n", kDefaultClipboardClearDelay},
        {"too large for any integer", "clear_clipboard_after=99999999999999999999999\n",
         kDefaultClipboardClearDelay},
        {"empty value", "clear_clipboard_after=\n", kDefaultClipboardClearDelay},
        {"commented out", "# clear_clipboard_after=10\n", kDefaultClipboardClearDelay},
        {"another key's value", "clear_clipboard_after_copy=10\n", kDefaultClipboardClearDelay},
        {"no equals sign", "clear_clipboard_after 10\n", kDefaultClipboardClearDelay},
        {"binary bytes", std::string("\0\xff\x05=\n\x80\x81", 7), kDefaultClipboardClearDelay},
        {"a bad line does not spoil a good one",
         std::string("\xff\xfe\0\nclear_clipboard_after=10\n", 29), seconds(10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseProgramSettings(c.text).clipboardClearDelay, c.expected);
    }
}

TEST(ProgramSettings, EveryChoiceIsWrittenAndReadBack) {
    for (const seconds delay : kClipboardClearDelays) {
        SCOPED_TRACE(delay.count());
        const ProgramSettings settings{delay};
        EXPECT_EQ(ParseProgramSettings(FormatProgramSettings(settings, "")), settings);
    }
}

TEST(ProgramSettings, WritingKeepsOtherKeysAndCommentsInTheirPlaces) {
    struct Case {
        const char* name;
        std::string previous;
        std::string expected;
    };
    const Case cases[] = {
        {"a new file", "",
         "# Parvolo's settings: one key=value a line.\n"
         "clear_clipboard_after=never\n"},
        {"the delay's line is replaced where it stands",
         "# mine\nclear_clipboard_after=10\ntheme=dark\n",
         "# mine\nclear_clipboard_after=never\ntheme=dark\n"},
        {"a later version's keys only, without a last line break", "theme=dark\r\nsync.url=a=b",
         "theme=dark\r\nsync.url=a=b\nclear_clipboard_after=never\n"},
        {"a second delay line goes", "clear_clipboard_after=10\nx=1\nclear_clipboard_after=60\n",
         "clear_clipboard_after=never\nx=1\n"},
        {"lines that are no settings go", std::string("x=1\n\xff\0garbage\n\ny=2\n", 19),
         "x=1\n\ny=2\nclear_clipboard_after=never\n"},
        {"nothing but garbage", "garbage",
         "# Parvolo's settings: one key=value a line.\n"
         "clear_clipboard_after=never\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatProgramSettings(ProgramSettings{seconds(0)}, c.previous), c.expected);
    }
}

TEST(ProgramSettings, AMissingFileGivesTheDefaultsAndASaveKeepsOtherKeys) {
    const TempDirectory data;
    const std::filesystem::path file = data.Path() / kProgramSettingsFile;
    EXPECT_EQ(LoadProgramSettings(file), ProgramSettings{});

    ASSERT_TRUE(WriteFileAtomically(file, "theme=dark\n"));
    ASSERT_TRUE(SaveProgramSettings(file, ProgramSettings{seconds(120)}).Ok());
    EXPECT_EQ(LoadProgramSettings(file), ProgramSettings{seconds(120)});
    EXPECT_EQ(ReadWholeFile(file), "theme=dark\nclear_clipboard_after=120\n");

    const std::filesystem::path inMissingDirectory = data.Path() / "gone" / kProgramSettingsFile;
    EXPECT_FALSE(SaveProgramSettings(inMissingDirectory, ProgramSettings{}).Ok());
}

}  // namespace
}  // namespace parvolo
