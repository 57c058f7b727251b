#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/atomic_write.h"

namespace parvolo {

// The delays the user may choose between a copy and the clearing of the
// clipboard; zero stands for never.
inline constexpr std::array<std::chrono::seconds, 6> kClipboardClearDelays{
    std::chrono::seconds(0),  std::chrono::seconds(10),  std::chrono::seconds(30),
    std::chrono::seconds(60), std::chrono::seconds(120), std::chrono::seconds(300)};
inline constexpr std::chrono::seconds kDefaultClipboardClearDelay{30};

// The size of a window's inside, without the desktop's frame around it, in
// the toolkit's pixels (which a scaled screen shows larger).
struct WindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize&) const = default;
};
// No window is larger: a size beyond it is a damaged line.
inline constexpr int kLargestWindowSide = 100000;

// What the program keeps beyond the data files, whose layout stays as it
// is: a text file of "key=value" lines (parvolo.conf).
struct ProgramSettings {
    // How long a copy stays on the clipboard; zero: until something else
    // replaces it. One of kClipboardClearDelays.
    std::chrono::seconds clipboardClearDelay = kDefaultClipboardClearDelay;
    // The main window's size at the last close; none until the user has
    // closed it once, when it opens at the size its controls ask for.
    std::optional<WindowSize> mainWindowSize;

    bool operator==(const ProgramSettings&) const = default;
};

// The settings in `text`. Whatever cannot be read leaves its setting at the
// default: a line of another key (a later version's), a comment ("#"), a
// value out of range, bytes that are no settings at all.
[[nodiscard]] ProgramSettings ParseProgramSettings(std::string_view text);

// `previous` (the file as it was) with this version's keys set to
// `settings`: each key's line takes the place of its first line there, a
// setting that is not set (no window size) has no line, and the lines of
// other keys and the comments stay as they were, so that what a later
// version wrote survives; lines that are neither go.
[[nodiscard]] std::string FormatProgramSettings(const ProgramSettings& settings,
                                                std::string_view previous);

// The settings of the file; the defaults when it is missing or unreadable.
[[nodiscard]] ProgramSettings LoadProgramSettings(const std::filesystem::path& path);

// Replaces the file (atomically) with `settings`, keeping its other keys.
WriteResult SaveProgramSettings(const std::filesystem::path& path, const ProgramSettings& settings);

}  // namespace parvolo
