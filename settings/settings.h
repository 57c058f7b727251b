#pragma once

#include <array>
#include <string>

#include "core/character_rules.h"
#include "core/letters.h"
#include "core/words.h"

namespace parvolo {

// The main window's options.
struct SMainOptions {
    std::string name;
    bool topMost = false;
    int align = 0;
    int sortPattern = 0;
    int length = 0;
    int quantity = 0;
    bool excludeDuplicates = false;
    bool addToPrevious = false;
    bool autoCopy = false;
    std::string seed;

    bool operator==(const SMainOptions&) const = default;
};

// The Number page.
struct SNumberOptions {
    bool lowerOn = false;
    double lower = 0.0;
    bool upperOn = false;
    double upper = 0.0;
    bool parentLineOn = false;
    std::string parentLine;
    bool intRand = false;
    bool zeroPoint = false;

    bool operator==(const SNumberOptions&) const = default;
};

// The Words page.
struct SWordsOptions {
    int count = kDefaultWords;
    std::string separator = "-";
    // A WordCase; any other value is kept as it is and reads as lower case.
    int wordCase = static_cast<int>(WordCase::kLower);
    // The user's word list file; empty for the built-in list.
    std::string listFile;

    bool operator==(const SWordsOptions&) const = default;
};

// The Password page.
struct SPasswordOptions {
    bool capitals = false;
    bool smallLetters = false;
    bool digits = false;
    bool specials = false;
    bool customLineOn = false;
    std::string customLine;
    CharacterRules rules;
    // Every checked class at least once in each item.
    bool everyClass = false;

    bool operator==(const SPasswordOptions&) const = default;

    // The options as they take effect: the typed line only while it is on.
    [[nodiscard]] SPasswordOptions InEffect() const {
        SPasswordOptions options = *this;
        if (!customLineOn) {
            options.customLine.clear();
        }
        return options;
    }
};

// The Mask1 page: each position's entry of the class list, and its own set
// where that entry is the custom one.
struct SMask1Options {
    std::array<int, kPositionCount> positionClass{};
    std::array<std::string, kPositionCount> positionText{};
    CharacterRules rules;

    bool operator==(const SMask1Options&) const = default;
};

// The Mask2 page.
struct SMask2Options {
    std::string mask;
    CharacterRules rules;

    bool operator==(const SMask2Options&) const = default;
};

// One complete configuration of the generator: a template, the settings kept
// across restarts, or a snapshot of the windows. Each page has its own part;
// the stored files keep the parts of every page but one character policy, the
// one of `kind` (see PolicyOf). A `kind` outside 0...4 is kept as it is.
struct SAll {
    int kind = 0;
    SMainOptions main;
    SNumberOptions number;
    SPasswordOptions password;
    SMask1Options mask1;
    SMask2Options mask2;
    SWordsOptions words;

    bool operator==(const SAll&) const = default;
};

// The character policy of the record's kind, the Password, Mask1 or Mask2
// page's; nothing for a kind that has none.
[[nodiscard]] const CharacterRules* PolicyOf(const SAll& record);
[[nodiscard]] CharacterRules* PolicyOf(SAll& record);

}  // namespace parvolo
