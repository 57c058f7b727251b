#pragma once

// The terminal speaks UTF-8; the engine draws from the characters of the
// program's code page (Windows-1252), as the window does. Every text an
// option gives is converted on its way in, and every list on its way out,
// so that a seeded list is the same in both and never cut between the bytes
// of one character.

#include <string>
#include <string_view>

namespace parvolo {

// `text` (UTF-8) in the code page; UsageError naming `option` when it is not
// UTF-8 or holds a character the code page lacks ("U+0142").
[[nodiscard]] std::string FromTerminal(std::string_view option, std::string_view text);

// Code page text as UTF-8; ASCII comes back as it is, without a copy's work.
[[nodiscard]] std::string ToTerminal(std::string text);

// "U+0142".
[[nodiscard]] std::string CharacterName(char32_t character);

}  // namespace parvolo
