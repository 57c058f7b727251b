#pragma once

#include <optional>
#include <string>

namespace parvolo {

// A list as read: all of its text, or why it could not be read.
struct CliInput {
    std::string text;
    // The system's reason ("Is a directory"); nothing when it was read to its end.
    std::optional<std::string> error = std::nullopt;
};

// All of what the open descriptor `fd` holds. An error is never taken for its
// end: a list cut short would pass for the whole one.
[[nodiscard]] CliInput ReadDescriptor(int fd);

// All of the file at `path`.
[[nodiscard]] CliInput ReadFileAt(const std::string& path);

}  // namespace parvolo
