#pragma once

#include "settings/window_run.h"

namespace parvolo {

// Whether two runs' inputs make the same kind of list: the same kind, seed,
// quantity, duplicate exclusion and, where it counts, length (as taken over
// into each run's state), and the same settings on the page of that kind
// (a Number limit only while its box is ticked). What only decides what
// happens to a list (Adding to previous, Auto copy) does not count.
[[nodiscard]] bool SameListSettings(const RunInputs& a, const RunState& aState, const RunInputs& b,
                                    const RunState& bState);

}  // namespace parvolo
