#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace parvolo {

// The system's words for an errno value ("No such file or directory").
[[nodiscard]] std::string SystemReason(int error);

// Why a file could not be read whole.
struct ReadFailure {
    enum class Kind {
        kSystem,      // the system refused: `systemError` says why
        kNotRegular,  // a pipe or a device where a regular file is wanted
        kTooLarge,    // more than `maxBytes`
    };
    Kind kind = Kind::kSystem;
    int systemError = 0;
    std::size_t maxBytes = 0;

    // "No such file or directory", "not a regular file", "larger than 64 MB".
    [[nodiscard]] std::string Message() const;
};

// What a reading accepts.
struct ReadRules {
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
    // A pipe or a device could block or never end: refused unless the
    // caller reads lists that may come from one (`<(command)`).
    bool regularOnly = true;
    // A regular file mapped into memory rather than copied: nothing is
    // copied or cleared, but a file cut short while it is mapped raises
    // SIGBUS, so only for a program that reports that signal.
    bool mapRegular = false;
};

// The reading rules of each kind of file.
// Our own data files: no limit, since the database grows by imports.
inline constexpr ReadRules kDataFileRules{};
// A file the user chooses (to import, a word list) is read as
// `ReadRules{.maxBytes = ...}`: a regular file of a bounded size, so that a
// wrong choice (a disk image) cannot fill the memory.
// The lists of the list commands and of --for: any size, from anything.
inline constexpr ReadRules kListRules{std::numeric_limits<std::size_t>::max(), false, true};

// A file's bytes, or why there are none. The bytes are in `text` when made
// by hand (tests); a reading keeps them in pages of their own instead (the
// file's mapping, or memory asked of the system), there while `pages` lives.
struct FileContents {
    std::string text;
    std::optional<ReadFailure> failure = std::nullopt;
    std::shared_ptr<const void> pages = nullptr;
    std::string_view inPages = {};

    [[nodiscard]] std::string_view View() const { return pages ? inPages : std::string_view(text); }
};

// All of the file at `path`, under `rules`. An error is never taken for the
// end: a text cut short would pass for the whole one.
[[nodiscard]] FileContents ReadFile(const std::filesystem::path& path, const ReadRules& rules);

// All that the open descriptor `fd` holds from its position on (standard
// input), under `rules`.
[[nodiscard]] FileContents ReadFrom(int fd, const ReadRules& rules);

}  // namespace parvolo
