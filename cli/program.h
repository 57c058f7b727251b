#pragma once

#include <optional>

#include "store/kdbx_key.h"
#include "store/protected_database.h"

namespace parvolo {

// parvolo-cli as a whole program: its arguments, standard input, output and
// error, and its exit status. New master passwords cost `newKeyCost`, the
// keys of new KeePass databases `kdbxKey` or else as tuned here (the tests'
// own build of the program makes both cheap).
[[nodiscard]] int RunProgram(int argc, char** argv, const KeyCost& newKeyCost,
                             std::optional<KdbxKeyParameters> kdbxKey = std::nullopt);

}  // namespace parvolo
