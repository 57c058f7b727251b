#pragma once

#include <string>

#include "settings/settings.h"
#include "settings/window_run.h"

namespace parvolo {

// The Password page's parent line built from its four class boxes.
[[nodiscard]] std::string ClassLine(bool capitals, bool smallLetters, bool digits, bool specials);

// The class bits of the checked classes.
[[nodiscard]] ClassBits ClassBitsOf(bool capitals, bool smallLetters, bool digits, bool specials);

// What the Password page's options draw, but for the length: the typed
// line while it is on, else the checked classes' line; each checked class
// at least once only for the classes' line (a typed line's classes are its
// own affair).
[[nodiscard]] PasswordRecipe PasswordRecipeOf(const SPasswordOptions& options);

// The case a stored value stands for: lower case for any unknown value.
[[nodiscard]] WordCase WordCaseOf(int stored);

// What the windows hold right after `settings` has been applied to freshly
// opened windows, and the main window's values: the run that applying ends
// with reads exactly these.
struct RunSetup {
    RunInputs inputs;
    RunState state;
    // The word list file of a Words record, which the caller reads into
    // inputs.words; until then a run says it has not been read.
    std::string wordListFile;
};
[[nodiscard]] RunSetup MakeRunSetup(const SAll& settings);

}  // namespace parvolo
