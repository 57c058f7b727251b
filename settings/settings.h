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

// One complete configuration of the generator: a template, the settings kept
// across restarts, or a snapshot of the windows. Only the page block of
// `kind` carries meaning; a `kind` outside 0...4 is kept as it is.
struct SAll {
    int kind = 0;
    SMainOptions main;
    SNumberOptions number;
    bool capitals = false;
    bool smallLetters = false;
    bool digits = false;
    bool specials = false;
    bool customLineOn = false;
    std::string customLine;
    std::array<int, kPositionCount> positionClass{};
    std::array<std::string, kPositionCount> positionText{};
    std::string mask;
    // The policy of the Password, Mask1 or Mask2 page, whichever `kind` is.
    CharacterRules rules;
    // Password: every checked class at least once in each item.
    bool everyClass = false;
    SWordsOptions words;

    bool operator==(const SAll&) const = default;
};

}  // namespace parvolo
