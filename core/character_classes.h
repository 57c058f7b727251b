#pragma once

#include <array>
#include <string_view>

namespace parvolo {

// The four character classes every generator draws from, each in its own
// character order; the order of the classes matters wherever they are joined.
inline constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kSmallLetters = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view kDigits = "0123456789";
// Every printable non-alphanumeric ASCII character except the space, in code order.
inline constexpr std::string_view kSpecials = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
// The specials of a Mask1 position: the same without the colon.
inline constexpr std::string_view kPositionSpecials = "!\"#$%&'()*+,-./;<=>?@[\\]^_`{|}~";

static_assert(kSpecials.size() == 32);
static_assert(kPositionSpecials.size() == 31);

// The characters "No look-alikes" leaves out: those a reader confuses with
// one another in common fonts and handwriting, the zero with the round
// letters and the one with the upright strokes. Kept short on purpose:
// every character taken out costs strength.
inline constexpr std::string_view kLookAlikes = "0Oo1lI|";

// The classes as the Password page checks them, in their joining order:
// the symbol the command line and the masks name each by, and what a
// message calls one of its characters.
struct CharacterClass {
    char symbol;
    std::string_view characters;
    std::string_view name;
};
inline constexpr std::array<CharacterClass, 4> kCharacterClasses{{
    {'A', kCapitals, "capital letter"},
    {'a', kSmallLetters, "small letter"},
    {'1', kDigits, "digit"},
    {'%', kSpecials, "special symbol"},
}};

// One bit per entry of kCharacterClasses, in its order.
using ClassBits = unsigned;
inline constexpr ClassBits kCapitalsBit = 1;
inline constexpr ClassBits kSmallLettersBit = 2;
inline constexpr ClassBits kDigitsBit = 4;
inline constexpr ClassBits kSpecialsBit = 8;

}  // namespace parvolo
