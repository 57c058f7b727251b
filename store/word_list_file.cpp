/*
 * Reads a word list file under a size cap and splits it into words. When the bytes go past ASCII
 * and form valid UTF-8, every character is checked against the code page before each word is
 * converted. High bytes that are not valid UTF-8 are kept as they are. Each failure returns no
 * words and a message naming the path.
 */
#include "store/word_list_file.h"

#include <algorithm>

#include "core/code_page.h"
#include "core/words.h"
#include "store/file_reader.h"

namespace parvolo {
namespace {

// The common shape of a read failure: no words, the path and the reader's reason in one message,
// and no unheld characters.
WordListFile Failure(const std::filesystem::path& path, std::string_view why) {
    return {nullptr, "Cannot read the word list " + path.string() + ": " + std::string(why), {}};
}

}  // namespace

WordListFile ReadWordListFile(const std::filesystem::path& path) {
    const FileContents file = ReadFile(path, {.maxBytes = kMaxWordListBytes});
    if (file.failure) {
        return Failure(path, file.failure->Message());
    }
    const std::string_view bytes = file.View();
    std::vector<std::string> words = ParseWordList(bytes);
    // Only a byte above 127 can need conversion, so a pure ASCII list skips both the UTF-8 test
    // and the character scan.
    const bool beyondAscii = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
    if (beyondAscii && !Utf8ToCodePage(bytes).malformed) {
        // Every character the code page lacks, not only the first: the
        // window names them all.
        std::vector<char32_t> unheld;
        for (const std::string& word : words) {
            std::string_view rest = word;
            while (const std::optional<Utf8Character> next = FirstUtf8Character(rest)) {
                if (!UnicodeToCodePage(next->character) &&
                    std::find(unheld.begin(), unheld.end(), next->character) == unheld.end()) {
                    unheld.push_back(next->character);
                }
                rest.remove_prefix(next->length);
            }
        }
        if (!unheld.empty()) {
            return {nullptr,
                    "The word list " + path.string() + " holds characters that cannot be shown",
                    std::move(unheld)};
        }
        for (std::string& word : words) {
            word = Utf8ToCodePage(word).bytes;
        }
    }
    // The count is checked after conversion, so a list refused for unheld characters reports that
    // and not its size.
    if (words.size() < 2) {
        return {nullptr, std::string(kTooFewWords) + ": " + path.string(), {}};
    }
    return {std::make_shared<const std::vector<std::string>>(std::move(words)), std::nullopt, {}};
}

}  // namespace parvolo
