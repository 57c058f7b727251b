#pragma once

namespace parvolo {

// Keeps the process out of core dumps, which would hold every password it
// has read from the database, and the master password, in clear: no core
// file is written, and other processes of the same user cannot attach to it
// or read its memory. True when both took effect.
[[nodiscard]] bool DisableCoreDumps();

}  // namespace parvolo
