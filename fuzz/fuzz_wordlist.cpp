// The word list reader on arbitrary bytes: every word it gives is a word a
// run can draw (not empty, no blanks around it, no line break, never twice),
// and the words written one a line read back as the same list.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/words.h"
#include "fuzz/round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    const std::vector<std::string> words = ParseWordList(AsBytes(data, size));
    std::set<std::string> seen;
    std::string written;
    for (const std::string& word : words) {
        Require(!word.empty(), "an empty word");
        Require(word.find_first_of("\r\n") == std::string::npos, "a line break in a word");
        Require(word.front() != ' ' && word.front() != '\t' && word.back() != ' ' &&
                    word.back() != '\t',
                "a blank around a word");
        Require(seen.insert(word).second, "a word twice");
        written += word + '\n';
    }
    Require(ParseWordList(written) == words, "the words written one a line read back otherwise");
    return 0;
}
