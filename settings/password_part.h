#pragma once

#include <string>

#include "core/password.h"
#include "settings/settings.h"

namespace parvolo {

// The Password page's parent line built from its four class boxes.
[[nodiscard]] std::string ClassLine(bool capitals, bool smallLetters, bool digits, bool specials);

// What the Password page's options draw, but for the length: the typed
// line while it is on, else the checked classes' line; each checked class
// at least once only for the classes' line (a typed line's classes are its
// own affair).
[[nodiscard]] PasswordRecipe PasswordRecipeOf(const SPasswordOptions& options);

}  // namespace parvolo
