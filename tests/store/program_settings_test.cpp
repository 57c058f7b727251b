/*
 * Checks how the program's settings text is read, written back and kept on disk.
 * ParseProgramSettings turns key=value lines into a ProgramSettings, falling back to
 * kDefaultClipboardClearDelay or to no window size for whatever it cannot read.
 * FormatProgramSettings writes a ProgramSettings into the text of the previous file and keeps the
 * lines it does not own. LoadProgramSettings and SaveProgramSettings put these two onto a file.
 * Each case table runs under SCOPED_TRACE, so a failure names its case.
 */
#include "store/program_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "store/files.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

using std::chrono::seconds;
using test::TempDirectory;

// A value counts only when it is one of the offered delays, written as whole seconds or as never,
// with blanks and a CR trimmed. Anything else leaves the default or the last good line's value: 45
// and 10s both give the default, while 300 gives 300 seconds.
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
        // Only the delay is compared here; the window size has its own table below.
        EXPECT_EQ(ParseProgramSettings(c.text).clipboardClearDelay, c.expected);
    }
}

// A size is two decimal sides joined by a lower-case x, each from 1 to 100000, with blanks allowed
// only around the whole value. A damaged later line is passed over and does not clear an earlier
// good one.
TEST(ProgramSettings, ReadsTheWindowSizeAndPassesOverADamagedOne) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<WindowSize> expected;
    };
    const Case cases[] = {
        {"none", "clear_clipboard_after=10\n", std::nullopt},
        {"a size", "main_window_size=640x480\n", WindowSize{640, 480}},
        {"blanks around the value", "main_window_size = 1x1 \r\n", WindowSize{1, 1}},
        {"the largest side", "main_window_size=100000x100000\n", WindowSize{100000, 100000}},
        {"the last of two lines counts", "main_window_size=640x480\nmain_window_size=800x600\n",
         WindowSize{800, 600}},
        {"zero", "main_window_size=0x480\n", std::nullopt},
        {"beyond the largest side", "main_window_size=640x100001\n", std::nullopt},
        {"negative", "main_window_size=-640x480\n", std::nullopt},
        {"one number", "main_window_size=640\n", std::nullopt},
        {"a capital X", "main_window_size=640X480\n", std::nullopt},
        {"a unit", "main_window_size=640x480px\n", std::nullopt},
        {"blanks inside", "main_window_size=640 x 480\n", std::nullopt},
        {"a damaged line does not spoil a good one before it",
         "main_window_size=640x480\nmain_window_size=big\n", WindowSize{640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramSettings read = ParseProgramSettings(c.text);
        EXPECT_EQ(read.mainWindowSize, c.expected);
        // Only the "none" case begins with a delay line, which gives 10 seconds. In every other
        // case the size lines must leave the delay at its default.
        EXPECT_EQ(read.clipboardClearDelay,
                  c.text.starts_with("clear") ? seconds(10) : kDefaultClipboardClearDelay);
    }
}

// Formatting into an empty previous text and then parsing again must give back the same settings
// for every delay the menu offers, with and without a window size.
TEST(ProgramSettings, EveryChoiceIsWrittenAndReadBack) {
    for (const seconds delay : kClipboardClearDelays) {
        SCOPED_TRACE(delay.count());
        for (const std::optional<WindowSize> size :
             {std::optional<WindowSize>(), std::optional(WindowSize{522, 400})}) {
            const ProgramSettings settings{delay, size};
            EXPECT_EQ(ParseProgramSettings(FormatProgramSettings(settings, "")), settings);
        }
    }
}

// Every case writes a delay of zero seconds, which appears as never. The delay's line is replaced
// where it stands and duplicates are dropped. Lines that are no settings go, while blank lines and
// other keys stay, CR LF included. A missing last line break is added before an appended line. The
// heading comment appears in the two cases where nothing of the previous text is kept.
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
        EXPECT_EQ(FormatProgramSettings(ProgramSettings{seconds(0), std::nullopt}, c.previous),
                  c.expected);
    }
}

// A size line is appended after the delay when the file has none and is replaced where it stands
// when it has one. A damaged size line is dropped when the size is unknown.
TEST(ProgramSettings, TheWindowSizeHasALineOnlyOnceItIsKnown) {
    struct Case {
        const char* name;
        std::optional<WindowSize> size;
        std::string previous;
        std::string expected;
    };
    const Case cases[] = {
        {"no size: the file is what it always was", std::nullopt, "clear_clipboard_after=10\n",
         "clear_clipboard_after=never\n"},
        {"a size after the delay", WindowSize{700, 500}, "clear_clipboard_after=10\n",
         "clear_clipboard_after=never\nmain_window_size=700x500\n"},
        {"the size's line is replaced where it stands", WindowSize{700, 500},
         "main_window_size=640x480\ntheme=dark\nclear_clipboard_after=10\n",
         "main_window_size=700x500\ntheme=dark\nclear_clipboard_after=never\n"},
        {"a damaged size's line goes with the size unknown", std::nullopt,
         "main_window_size=huge\nclear_clipboard_after=10\n", "clear_clipboard_after=never\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramSettings settings{seconds(0), c.size};
        const std::string written = FormatProgramSettings(settings, c.previous);
        EXPECT_EQ(written, c.expected);
        // Formatting its own output again must change nothing, so repeated saves neither move nor
        // add lines.
        EXPECT_EQ(FormatProgramSettings(settings, written), written) << "written once more";
    }
}

// A file that does not exist reads as the default ProgramSettings.
TEST(ProgramSettings, AMissingFileGivesTheDefaultsAndASaveKeepsOtherKeys) {
    const TempDirectory data;
    const std::filesystem::path file = data.Path() / kProgramSettingsFile;
    EXPECT_EQ(LoadProgramSettings(file), ProgramSettings{});

    // A key already in the file shows that the save merges with what is on disk and does not
    // replace it.
    ASSERT_TRUE(WriteFileAtomically(file, "theme=dark\n"));
    ASSERT_TRUE(SaveProgramSettings(file, ProgramSettings{seconds(120), std::nullopt}).Ok());
    EXPECT_EQ(LoadProgramSettings(file), (ProgramSettings{seconds(120), std::nullopt}));
    EXPECT_EQ(ReadWholeFile(file), "theme=dark\nclear_clipboard_after=120\n");

    // Saving into a directory that does not exist must report failure through Ok().
    const std::filesystem::path inMissingDirectory = data.Path() / "gone" / kProgramSettingsFile;
    EXPECT_FALSE(SaveProgramSettings(inMissingDirectory, ProgramSettings{}).Ok());
}

}  // namespace
}  // namespace parvolo
