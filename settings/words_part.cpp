// The Words page's part of the settings: how many words, their separator and
// case, and the word list file, which the caller reads.

#include "settings/kind_parts.h"

namespace parvolo {
namespace {
// Every kind's part names its functions alike; a unity build compiles
// several parts as one file.
namespace words_part {

// The case a stored value stands for: lower case for any unknown value.
WordCase WordCaseOf(int stored) {
    switch (stored) {
        case static_cast<int>(WordCase::kUpper):
            return WordCase::kUpper;
        case static_cast<int>(WordCase::kTitle):
            return WordCase::kTitle;
        default:
            return WordCase::kLower;
    }
}

void SetUp(const SAll& record, RunSetup& setup) {
    const SWordsOptions& words = record.words;
    WordsRecipe& recipe = setup.inputs.words;
    recipe.count = words.count;
    recipe.separator = words.separator;
    recipe.wordCase = WordCaseOf(words.wordCase);
    if (!words.listFile.empty()) {
        setup.wordListFile = words.listFile;
        recipe.listFailure = "The word list " + words.listFile + " has not been read";
    }
}

Recipe RecipeFrom(const RunInputs& in, const RunState&) {
    return in.words;
}

bool SameRun(const RunInputs& x, const RunInputs& y) {
    const WordsRecipe& a = x.words;
    const WordsRecipe& b = y.words;
    return a.count == b.count && a.separator == b.separator && a.wordCase == b.wordCase &&
           a.list == b.list && a.listFailure == b.listFailure;
}

bool SamePage(const SAll& a, const SAll& b) {
    return a.words == b.words;
}

}  // namespace words_part
}  // namespace

const KindPart kWordsPart{words_part::SetUp, words_part::RecipeFrom, words_part::SameRun,
                          words_part::SamePage, nullptr};

}  // namespace parvolo
