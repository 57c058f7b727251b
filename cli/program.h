#pragma once

#include "store/protected_database.h"

namespace parvolo {

// parvolo-cli as a whole program: its arguments, standard input, output and
// error, and its exit status. New master passwords cost `newKeyCost` (the
// tests' own build of the program makes them cheap).
[[nodiscard]] int RunProgram(int argc, char** argv, const KeyCost& newKeyCost);

}  // namespace parvolo
