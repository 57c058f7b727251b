#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace parvolo {

// A list as read: all of its text, or why it could not be read.
struct CliInput {
    std::string text;
    // The system's reason ("Is a directory"); nothing when it was read to its end.
    std::optional<std::string> error = std::nullopt;
    // A file mapped into memory rather than copied into `text`: its text,
    // there while `mapping` lives.
    std::shared_ptr<const void> mapping = nullptr;
    std::string_view mapped = {};

    [[nodiscard]] std::string_view View() const {
        return mapping ? mapped : std::string_view(text);
    }
};

// All of what the open descriptor `fd` holds from its position on. An error
// is never taken for its end: a list cut short would pass for the whole one.
// A regular file is mapped into memory (a file cut short while it is mapped
// raises SIGBUS, which the program reports); anything else is read.
[[nodiscard]] CliInput ReadDescriptor(int fd);

// All of the file at `path`.
[[nodiscard]] CliInput ReadFileAt(const std::string& path);

}  // namespace parvolo
