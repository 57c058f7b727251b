#pragma once

// One run of the generator, whatever its kind: a recipe (what to make),
// checked and prepared once, then drawn from and counted.
//
// Each kind has a descriptor (NumberKind, PasswordKind, Mask1Kind,
// Mask2Kind, WordsKind, beside its recipe) with the same three steps:
// Prepare checks the recipe (refusing it with the message a run shows in
// place of its list) and does the work every draw shares; Draw makes the
// items; Bits counts what one item is worth from the same prepared form.
// Adding a kind is a recipe, a descriptor, and an alternative here.

#include <optional>
#include <string>
#include <variant>

#include "core/item_text.h"
#include "core/kinds.h"
#include "core/letters.h"
#include "core/mask.h"
#include "core/numbers.h"
#include "core/password.h"
#include "core/random_source.h"
#include "core/refusal.h"
#include "core/words.h"

namespace parvolo {

// What one run makes. The alternatives are in the order of the kinds'
// numbers (core/kinds.h).
using Recipe = std::variant<NumberRecipe, PasswordRecipe, Mask1Recipe, Mask2Recipe, WordsRecipe>;
static_assert(std::is_same_v<std::variant_alternative_t<kNumber, Recipe>, NumberRecipe>);
static_assert(std::is_same_v<std::variant_alternative_t<kPassword, Recipe>, PasswordRecipe>);
static_assert(std::is_same_v<std::variant_alternative_t<kMask1, Recipe>, Mask1Recipe>);
static_assert(std::is_same_v<std::variant_alternative_t<kMask2, Recipe>, Mask2Recipe>);
static_assert(std::is_same_v<std::variant_alternative_t<kWords, Recipe>, WordsRecipe>);
static_assert(std::variant_size_v<Recipe> == kKindCount);

// A recipe once checked, ready to draw from.
using PreparedRecipe = std::variant<NumberKind::Prepared, PasswordKind::Prepared,
                                    Mask1Kind::Prepared, Mask2Kind::Prepared, WordsKind::Prepared>;

// What Prepare made of a recipe: exactly one of the two is set.
struct Prepared {
    std::optional<PreparedRecipe> recipe;
    std::optional<Refusal> refusal;
};

// The number of the recipe's kind (core/kinds.h).
[[nodiscard]] inline int KindOf(const Recipe& recipe) {
    return static_cast<int>(recipe.index());
}

[[nodiscard]] Prepared Prepare(const Recipe& recipe);

// `quantity` items, each ended by CR LF, from the source `seed` chooses.
[[nodiscard]] std::string Draw(const PreparedRecipe& prepared, int quantity, const RunSeed& seed,
                               RandomSources& sources);

// The entropy of one item in bits.
[[nodiscard]] double ItemBits(const PreparedRecipe& prepared);

// When nothing but the draws shapes a run's items (a password or a digit
// string drawn from a line of ASCII characters without a policy, or numbers
// between limits without a number seed), writes them to `out` as they are
// drawn, without the list ever being whole in memory, and returns true: the
// same items Draw makes. Otherwise draws and writes nothing.
[[nodiscard]] bool WriteDrawn(const PreparedRecipe& prepared, int quantity, const RunSeed& seed,
                              RandomSources& sources, ListOutput& out);

// How many different items the recipe can make.
[[nodiscard]] double DistinctItems(const PreparedRecipe& prepared);

// Exactly `quantity` different items, in the order they were first drawn:
// items are drawn, and drawn again, and every copy of an earlier one is
// passed over, so that every set of `quantity` items is as likely as any
// other. Nothing when the recipe cannot make so many (DistinctItems), or
// they did not come out in a generous number of draws (a passphrase without
// a separator can make one text in two ways).
[[nodiscard]] std::optional<std::string> DrawDistinct(const PreparedRecipe& prepared, int quantity,
                                                      const RunSeed& seed, RandomSources& sources);

}  // namespace parvolo
