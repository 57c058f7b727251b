/*
 * Reads and writes the settings file of key=value lines. Parsing splits the text into lines, takes
 * each line's key and value around its first "=", and keeps a value only when it checks out for
 * its key, so anything else leaves the default. Writing starts from the previous file: it puts
 * each known key's current line in place of that key's first line, drops its later lines and any
 * line that is neither key=value nor a comment, and appends the keys that had no line. Saving
 * reads the old file again and replaces it atomically.
 */
#include "store/program_settings.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "store/files.h"

namespace parvolo {
namespace {

constexpr std::string_view kClearDelayKey = "clear_clipboard_after";
constexpr std::string_view kNever = "never";
constexpr std::string_view kWindowSizeKey = "main_window_size";

// Trims spaces, tabs and carriage returns, so a file with CRLF line breaks reads like one with LF;
// a line of blanks only gives an empty view.
std::string_view TrimmedOfBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A line's key and value around its first "=", both trimmed.
std::optional<std::pair<std::string_view, std::string_view>> KeyAndValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view key = TrimmedOfBlanks(line.substr(0, equals));
    // A line such as "=5" has no key and counts as a line without "=".
    if (key.empty()) {
        return std::nullopt;
    }
    return std::pair{key, TrimmedOfBlanks(line.substr(equals + 1))};
}

bool Comment(std::string_view line) {
    const std::string_view trimmed = TrimmedOfBlanks(line);
    // Blank lines count as comments, so FormatProgramSettings keeps them.
    return trimmed.empty() || trimmed.front() == '#';
}

std::optional<std::chrono::seconds> ClearDelay(std::string_view value) {
    // "never" is stored as zero. Otherwise the whole value must parse as a number: "10s" fails,
    // "10" gives 10 s, and "15" parses but is refused because the menu has no such delay.
    if (value == kNever) {
        return std::chrono::seconds(0);
    }
    long long seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (error != std::errc() || end != value.data() + value.size()) {
        return std::nullopt;
    }
    const std::chrono::seconds delay(seconds);
    // Only what the menu offers: anything else would show no choice checked.
    if (std::find(kClipboardClearDelays.begin(), kClipboardClearDelays.end(), delay) ==
        kClipboardClearDelays.end()) {
        return std::nullopt;
    }
    return delay;
}

std::string ClearDelayLine(std::chrono::seconds delay) {
    const std::string value =
        delay.count() == 0 ? std::string(kNever) : std::to_string(delay.count());
    return std::string(kClearDelayKey) + "=" + value + "\n";
}

std::optional<int> WindowSide(std::string_view digits) {
    int side = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), side);
    // Both sides must be whole numbers from 1 to kLargestWindowSide; an empty side fails to parse,
    // so "x600" and "800x" are refused.
    if (error != std::errc() || end != digits.data() + digits.size() || side < 1 ||
        side > kLargestWindowSide) {
        return std::nullopt;
    }
    return side;
}

// "WIDTHxHEIGHT".
std::optional<WindowSize> ReadWindowSize(std::string_view value) {
    // The first 'x' splits width from height: "1024x768" gives 1024 and 768, while "1024x768x2"
    // fails because "768x2" has text after its digits.
    const std::size_t x = value.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = WindowSide(value.substr(0, x));
    const std::optional<int> height = WindowSide(value.substr(x + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    return WindowSize{*width, *height};
}

std::string WindowSizeLine(const WindowSize& size) {
    return std::string(kWindowSizeKey) + "=" + std::to_string(size.width) + "x" +
           std::to_string(size.height) + "\n";
}

// Calls `line` with every line of `text`, without its line break.
template <typename Line>
void ForEachLine(std::string_view text, Line line) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        line(text.substr(0, end));
        // The last line needs no break: "a\nb" gives "a" and "b", and a trailing "\n" ends the
        // loop without an empty last call.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

}  // namespace

ProgramSettings ParseProgramSettings(std::string_view text) {
    ProgramSettings settings;
    ForEachLine(text, [&settings](std::string_view line) {
        const auto pair = KeyAndValue(line);
        // Lines without a key, and keys this code does not know, change nothing. A later valid
        // line of the same key overwrites an earlier one, and an invalid one leaves it.
        if (!pair) {
            return;
        }
        if (pair->first == kClearDelayKey) {
            if (const std::optional<std::chrono::seconds> delay = ClearDelay(pair->second)) {
                settings.clipboardClearDelay = *delay;
            }
        } else if (pair->first == kWindowSizeKey) {
            if (const std::optional<WindowSize> size = ReadWindowSize(pair->second)) {
                settings.mainWindowSize = *size;
            }
        }
    });
    return settings;
}

std::string FormatProgramSettings(const ProgramSettings& settings, std::string_view previous) {
    struct KeyLine {
        std::string_view key;
        // None: the setting is not set, and the key has no line.
        std::optional<std::string> line;
        bool written = false;
    };
    // The delay always has a line; the window size has one only when it is set.
    std::array<KeyLine, 2> keys{{
        {kClearDelayKey, ClearDelayLine(settings.clipboardClearDelay)},
        {kWindowSizeKey, settings.mainWindowSize
                             ? std::optional(WindowSizeLine(*settings.mainWindowSize))
                             : std::nullopt},
    }};
    std::string text;
    ForEachLine(previous, [&](std::string_view line) {
        const auto pair = KeyAndValue(line);
        const auto ours = std::find_if(keys.begin(), keys.end(), [&pair](const KeyLine& key) {
            return pair && pair->first == key.key;
        });
        if (ours != keys.end()) {
            // In the place of the first such line, so that a file the user
            // arranged keeps its order.
            if (!ours->written && ours->line) {
                text += *ours->line;
            }
            // Marked even when the key has no line, so an unset window size removes every line of
            // its key, and a set one drops each line after the first.
            ours->written = true;
        } else if (pair || Comment(line)) {
            text.append(line);
            text.push_back('\n');
        }
    });
    // When nothing was kept from `previous` (a missing or empty file), a header comment goes
    // before the keys.
    if (text.empty()) {
        text = "# Parvolo's settings: one key=value a line.\n";
    }
    // Keys that had no line in `previous` go at the end, in the array's order.
    for (const KeyLine& key : keys) {
        if (!key.written && key.line) {
            text += *key.line;
        }
    }
    return text;
}

ProgramSettings LoadProgramSettings(const std::filesystem::path& path) {
    // A file that cannot be read parses as empty text, so every setting keeps its default.
    return ParseProgramSettings(ReadWholeFile(path).value_or(std::string()));
}

WriteResult SaveProgramSettings(const std::filesystem::path& path,
                                const ProgramSettings& settings) {
    // Read again at save time, so that keys and comments other than this version's, as they stand
    // now, are kept.
    const std::string previous = ReadWholeFile(path).value_or(std::string());
    return WriteFileAtomicallyOrError(path, FormatProgramSettings(settings, previous));
}

}  // namespace parvolo
