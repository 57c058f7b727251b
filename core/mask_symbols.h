#pragma once

#include <array>
#include <string_view>

namespace parvolo {

// The symbols of the mask language that draw one character from a set of
// character classes. The Mask2 page builds its buttons and its list of all
// variants from this table, and the mask language accepts what it holds.
struct MaskSymbol {
    char symbol;
    // The classes drawn from, joined in this order.
    bool capitals, smallLetters, digits, specials;
    // The entry of the page's list of all variants.
    std::string_view listEntry;
    // The page's button for the symbol, at this cell of its four-column
    // grid (-1: no button), with its text, object name and tip.
    int buttonCell = -1;
    std::string_view buttonText = {};
    std::string_view buttonName = {};
    std::string_view buttonTip = {};
};

inline constexpr std::array<MaskSymbol, 15> kMaskSymbols{{
    {'A', true, false, false, false, "A - Uppercase", 0, "A", "capitals", "Uppercase"},
    {'a', false, true, false, false, "a - Lowercase", 1, "a", "smallLetters", "Lowercase"},
    {'1', false, false, true, false, "1 - Numeric", 4, "1", "digits", "Numeric"},
    {'%', false, false, false, true, "% - Special", 5, "%", "specials", "Special"},
    {'B', true, true, false, false, "B - Aa", 2, "A+a", "letters", "Uppercase or Lowercase (B)"},
    {'C', true, false, true, false, "C - A1", 3, "A+1", "capitalsDigits",
     "Uppercase or Numeric (C)"},
    {'D', false, true, true, false, "D - a1", 6, "a+1", "smallDigits", "Lowercase or Numeric (D)"},
    {'E', true, true, true, false, "E - Aa1", 7, "Aa1", "lettersDigits", "Without specials (E)"},
    {'F', true, false, false, true, "F - A%"},
    {'G', false, true, false, true, "G - a%"},
    {'H', false, false, true, true, "H - 1%"},
    {'I', true, true, false, true, "I - Aa%"},
    {'J', true, false, true, true, "J - A1%"},
    {'K', false, true, true, true, "K - a1%"},
    {'L', true, true, true, true, "L - Aa1%"},
}};

// The other characters a mask may hold outside brackets: the group
// placeholders, line breaks and blanks.
inline constexpr std::string_view kMaskLayoutSymbols = "SP\r\n ";

}  // namespace parvolo
