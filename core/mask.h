#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/character_rules.h"
#include "core/random_source.h"
#include "core/refusal.h"

namespace parvolo {

// The characters a mask symbol draws from: the classes it names, joined in
// the order capitals, small letters, digits, specials; "***" for any other.
[[nodiscard]] std::string_view ClassSet(char symbol);

// The largest repeat count "{n}" a mask takes.
inline constexpr int kMaxRepeat = 99;

// Where a mask is refused, and the one-line message that says why.
struct MaskRefusal {
    std::size_t at;
    std::string message;
    bool operator==(const MaskRefusal&) const = default;
};

// Said of a mask that makes empty items: none at all, or only placeholders
// and line breaks.
inline constexpr std::string_view kEmptyMask = "The pass mask makes empty items";

// The first character the mask language refuses, if any: an unknown symbol
// ("Unknown symbol 'c'", also for a group left open), a group with nothing
// in it ("Nothing between < and >", at its '<'), a repeat count after
// nothing that can be repeated (refused as the unknown symbol '{'), or a
// count that is not a whole number 1...99 closed by '}' (refused at its '{').
[[nodiscard]] std::optional<MaskRefusal> CheckMask(std::string_view mask);

// One step of a compiled mask: either text copied into every item, or one
// character drawn from a set; `count` times over.
struct MaskStep {
    enum class Kind { kStatic, kDraw };
    Kind kind;
    std::string text;
    int count = 1;
    // Where its symbol or group starts in the mask as typed.
    std::size_t at = 0;
};

// An accepted mask with its line breaks removed and every group turned into
// one step, with the repeat count that follows it. A group placeholder typed
// as such ("S", "P") has no text of its own and yields nothing.
[[nodiscard]] std::vector<MaskStep> CompileMask(std::string_view mask);

// The steps of `mask` with the rules applied to every set drawn from, or
// the reason it is refused: first the mask language, then a mask that makes
// empty items (kEmptyMask), then a set the rules left empty ("Every
// character of 'A' (position 3) is excluded").
struct PreparedMask {
    std::vector<MaskStep> steps;
    std::optional<MaskRefusal> refusal;
};
[[nodiscard]] PreparedMask PrepareMask(std::string_view mask, const CharacterRules& rules);

struct Mask2Kind;

// One run of Mask2 items: each follows the pass mask.
struct Mask2Recipe {
    using Kind = Mask2Kind;

    std::string mask;
    CharacterRules rules;
};

// How a Mask2 recipe is checked, drawn and counted.
struct Mask2Kind {
    using Recipe = Mask2Recipe;
    struct Prepared {
        using Kind = Mask2Kind;
        std::vector<MaskStep> steps;
    };

    [[nodiscard]] static std::variant<Prepared, Refusal> Prepare(const Recipe& recipe);
    [[nodiscard]] static std::string Draw(const Prepared& prepared, int quantity,
                                          const RunSeed& seed, RandomSources& sources);
    // Static text adds nothing; every drawn step its set's entropy.
    [[nodiscard]] static double Bits(const Prepared& prepared);
    // How many different items there are to draw (beyond 2^53 the nearest
    // double): what exactly N different items need.
    [[nodiscard]] static double Distinct(const Prepared& prepared);
};

struct MaskResult {
    // The list, or the one-line message of the refusal.
    std::string text;
    // Where the mask was refused; the Mask2 page selects that character.
    std::optional<std::size_t> refusedAt;
};

// `quantity` items of `mask`; the source is taken (and seeded) only once the
// mask has been accepted.
[[nodiscard]] MaskResult GenerateMasks(std::string_view mask, int quantity, RandomSources& sources,
                                       const RunSeed& seed, const CharacterRules& rules = {});

}  // namespace parvolo
