#pragma once

#include <string>

#include "core/run.h"
#include "settings/settings.h"

namespace parvolo {

// The Password page's parent line built from its four class boxes.
[[nodiscard]] std::string ClassLine(bool capitals, bool smallLetters, bool digits, bool specials);

// What the windows hold right after `settings` has been applied to freshly
// opened windows, and the main window's values: the run that applying ends
// with reads exactly these.
struct RunSetup {
    RunInputs inputs;
    RunState state;
};
[[nodiscard]] RunSetup MakeRunSetup(const SAll& settings);

}  // namespace parvolo
