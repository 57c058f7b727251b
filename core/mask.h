#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random_source.h"

namespace parvolo {

// The characters a mask symbol draws from: the classes it names, joined in
// the order capitals, small letters, digits, specials; "***" for any other.
[[nodiscard]] std::string_view ClassSet(char symbol);

// The position of the first character the mask language refuses, if any.
[[nodiscard]] std::optional<std::size_t> CheckMask(std::string_view mask);

// One step of a compiled mask: either text copied into every item, or one
// character drawn from a set.
struct MaskStep {
    enum class Kind { kStatic, kDraw };
    Kind kind;
    std::string text;
};

// An accepted mask with its line breaks removed and every group turned into
// one step. A group placeholder typed as such ("S", "P") has no text of its
// own and yields nothing.
[[nodiscard]] std::vector<MaskStep> CompileMask(std::string_view mask);

// The one-line message for a mask refused at `at`: "Unknown symbol 'c'".
[[nodiscard]] std::string RefusedMaskMessage(std::string_view mask, std::size_t at);

struct MaskResult {
    // The list, or the one-line message "Unknown symbol 'c'".
    std::string text;
    // Where the mask was refused; the Mask2 page selects that character.
    std::optional<std::size_t> refusedAt;
};

// `quantity` items of `mask`; the source is taken (and seeded) only once the
// mask has been accepted.
[[nodiscard]] MaskResult GenerateMasks(std::string_view mask, int quantity, RandomSources& sources,
                                       const RunSeed& seed);

}  // namespace parvolo
