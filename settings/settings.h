#pragma once

#include <array>
#include <string>

#include "core/letters.h"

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

// One complete configuration of the generator: a template, the settings kept
// across restarts, or a snapshot of the windows. Only the page block of
// `kind` carries meaning; a `kind` outside 0...3 is kept as it is.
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

    bool operator==(const SAll&) const = default;
};

}  // namespace parvolo
