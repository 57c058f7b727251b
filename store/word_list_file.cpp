#include "store/word_list_file.h"

#include "core/words.h"
#include "store/files.h"

namespace parvolo {
namespace {

WordListFile Failure(const std::filesystem::path& path, std::string_view why) {
    return {nullptr, "Cannot read the word list " + path.string() + ": " + std::string(why)};
}

}  // namespace

WordListFile ReadWordListFile(const std::filesystem::path& path) {
    const ChosenFile file = ReadChosenFile(path, kMaxWordListBytes);
    if (file.failure) {
        return Failure(path, *file.failure);
    }
    const std::string& bytes = file.bytes;
    auto words = std::make_shared<const std::vector<std::string>>(ParseWordList(bytes));
    if (words->size() < 2) {
        return {nullptr, std::string(kTooFewWords) + ": " + path.string()};
    }
    return {std::move(words), std::nullopt};
}

}  // namespace parvolo
