#include "settings/run_setup.h"

#include "core/character_classes.h"
#include "core/code_page.h"
#include "core/number_text.h"

namespace parvolo {

std::string ClassLine(bool capitals, bool smallLetters, bool digits, bool specials) {
    std::string line;
    if (capitals)
        line += kCapitals;
    if (smallLetters)
        line += kSmallLetters;
    if (digits)
        line += kDigits;
    if (specials)
        line += kSpecials;
    return line;
}

ClassBits ClassBitsOf(bool capitals, bool smallLetters, bool digits, bool specials) {
    return (capitals ? kCapitalsBit : 0) | (smallLetters ? kSmallLettersBit : 0) |
           (digits ? kDigitsBit : 0) | (specials ? kSpecialsBit : 0);
}

PasswordRecipe PasswordRecipeOf(const SPasswordOptions& options) {
    PasswordRecipe recipe;
    recipe.line = options.customLineOn ? options.customLine
                                       : ClassLine(options.capitals, options.smallLetters,
                                                   options.digits, options.specials);
    recipe.rules = options.rules;
    if (options.everyClass && !options.customLineOn) {
        recipe.everyClass =
            ClassBitsOf(options.capitals, options.smallLetters, options.digits, options.specials);
    }
    return recipe;
}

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

RunSetup MakeRunSetup(const SAll& settings) {
    RunSetup setup;
    RunInputs& in = setup.inputs;
    const SMainOptions& main = settings.main;

    setup.state.length = main.length;
    setup.state.quantity = main.quantity;
    in.lengthText = std::to_string(main.length);
    in.quantityText = std::to_string(main.quantity);
    in.excludeDuplicates = main.excludeDuplicates;
    in.addToPrevious = main.addToPrevious;
    in.autoCopy = main.autoCopy;
    // The settings hold texts in the code page; a seed box's text is UTF-8.
    if (main.seed == kRandomSeedEntry) {
        in.seed = SeedBox{0, CodePageToUtf8(main.seed)};
    } else {
        in.seed = SeedBox{-1, CodePageToUtf8(main.seed)};
    }
    // A kind outside the pages selects none, so the first page stays.
    if (settings.kind >= kNumber && settings.kind <= kWords) {
        in.kind = settings.kind;
    } else {
        in.kind = kNumber;
    }

    switch (settings.kind) {
        case kNumber: {
            const SNumberOptions& number = settings.number;
            NumberPage& page = in.number;
            page.lowerOn = number.lowerOn;
            page.upperOn = number.upperOn;
            page.customLineOn = number.parentLineOn;
            page.intRand = number.intRand;
            page.zeroPoint = number.zeroPoint;
            page.lowerText = number.lowerOn ? FormatFixed(number.lower, 0) : "0";
            page.numericString = number.parentLineOn ? number.parentLine : "0123456789";
            if (number.intRand) {
                page.upperText = "32767";
            } else if (number.upperOn) {
                page.upperText = FormatFixed(number.upper, 0);
            } else {
                page.upperText = UpperFromLength(main.length);
            }
            break;
        }
        case kPassword:
            in.password = PasswordRecipeOf(settings.password);
            break;
        case kMask1:
            for (std::size_t p = 0; p < kPositionCount; ++p) {
                const std::string& custom = settings.mask1.positionText[p];
                const int selected = settings.mask1.positionClass[p];
                PositionBox& box = in.positions[p];
                if (selected >= 0 && selected < kCustomSetEntry) {
                    box = {selected,
                           std::string(kPositionEntries[static_cast<std::size_t>(selected)])};
                } else if (selected == kCustomSetEntry && !custom.empty()) {
                    box = {kCustomSetEntry, custom};
                } else {
                    // No such entry: the box is left with no selection and no text.
                    box = {-1, ""};
                }
            }
            in.mask1Rules = settings.mask1.rules;
            break;
        case kMask2:
            in.mask = settings.mask2.mask;
            in.mask2Rules = settings.mask2.rules;
            break;
        case kWords: {
            const SWordsOptions& words = settings.words;
            in.words.count = words.count;
            in.words.separator = words.separator;
            in.words.wordCase = WordCaseOf(words.wordCase);
            if (!words.listFile.empty()) {
                setup.wordListFile = words.listFile;
                in.words.listFailure = "The word list " + words.listFile + " has not been read";
            }
            break;
        }
        default:
            break;
    }
    return setup;
}

}  // namespace parvolo
