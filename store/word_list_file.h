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

// The words of a word list file (ParseWordList) in the code page the
// program draws from, or why there are none to draw from: the file cannot be
// read, is too large, holds fewer than two different words, or holds
// characters the code page lacks. The message names the file.
//
// A list in UTF-8 with letters beyond ASCII, as most files are today, is
// converted; one that is not UTF-8 is taken as the code page's bytes already.
struct WordListFile {
    std::shared_ptr<const std::vector<std::string>> words;
    std::optional<std::string> failure;
    // The characters of a UTF-8 list that the code page lacks, in the order
    // they first come, each once; the failure then says that it holds them.
    std::vector<char32_t> unheld;
};
[[nodiscard]] WordListFile ReadWordListFile(const std::filesystem::path& path);

}  // namespace parvolo
