#pragma once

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

}  // namespace parvolo
