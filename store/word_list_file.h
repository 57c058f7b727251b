#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace parvolo {

// The largest word list file read: far beyond any real list, and it keeps a
// wrong choice (a disk image, a device) from filling the memory.
inline constexpr std::size_t kMaxWordListBytes = 64 << 20;

// The words of a word list file (ParseWordList), or why there are none to
// draw from: the file cannot be read, is too large, or holds fewer than two
// different words. The message names the file.
struct WordListFile {
    std::shared_ptr<const std::vector<std::string>> words;
    std::optional<std::string> failure;
};
[[nodiscard]] WordListFile ReadWordListFile(const std::filesystem::path& path);

}  // namespace parvolo
