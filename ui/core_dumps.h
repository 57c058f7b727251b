#pragma once

namespace parvolo::ui {

// Keeps the window process out of core dumps, which would hold every
// password it shows or has read from the database in clear: no core file
// is written, and other processes of the same user cannot attach to it.
// True when both took effect.
[[nodiscard]] bool DisableCoreDumps();

}  // namespace parvolo::ui
