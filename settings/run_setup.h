#pragma once

#include <string>

#include "settings/settings.h"
#include "settings/window_run.h"

namespace parvolo {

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
