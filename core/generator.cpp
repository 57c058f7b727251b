/*
 * Each function visits the recipe or prepared variant and calls the matching static step of that
 * kind's descriptor, so a recipe is checked by Prepare once and its prepared form then serves any
 * number of Draw, ItemBits and DistinctItems calls. WriteDrawn streams a run straight into a
 * ListOutput for the few prepared forms whose items are plain draws, and returns false for the
 * rest so the caller can use Draw. DrawDistinct is built on Draw and DistinctItems, drawing rounds
 * of growing size until enough different items appear.
 */
#include "core/generator.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "core/line_draw.h"
#include "core/text_list.h"

namespace parvolo {

Prepared Prepare(const Recipe& recipe) {
    return std::visit(
        [](const auto& kindRecipe) -> Prepared {
            using Kind = typename std::decay_t<decltype(kindRecipe)>::Kind;
            // The kind's Prepare returns either its prepared form or a Refusal; a refusal is moved
            // into the result with no recipe, so exactly one of the two fields is set.
            auto prepared = Kind::Prepare(kindRecipe);
            if (auto* refusal = std::get_if<Refusal>(&prepared)) {
                return {std::nullopt, std::move(*refusal)};
            }
            return {PreparedRecipe(std::get<typename Kind::Prepared>(std::move(prepared))),
                    std::nullopt};
        },
        recipe);
}

std::string Draw(const PreparedRecipe& prepared, int quantity, const RunSeed& seed,
                 RandomSources& sources) {
    return std::visit(
        [&](const auto& kindPrepared) {
            using Kind = typename std::decay_t<decltype(kindPrepared)>::Kind;
            return Kind::Draw(kindPrepared, quantity, seed, sources);
        },
        prepared);
}

double ItemBits(const PreparedRecipe& prepared) {
    return std::visit(
        [](const auto& kindPrepared) {
            using Kind = typename std::decay_t<decltype(kindPrepared)>::Kind;
            return Kind::Bits(kindPrepared);
        },
        prepared);
}

namespace {

bool Ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool WriteDrawn(const PreparedRecipe& prepared, int quantity, const RunSeed& seed,
                RandomSources& sources, ListOutput& out) {
    // Characters beyond ASCII are converted on their way out, so they stay.
    if (const auto* password = std::get_if<PasswordKind::Prepared>(&prepared)) {
        // Returning false here draws nothing from the sources, so the caller can still draw the
        // same run through Draw.
        if (password->ruled || !Ascii(password->password.line)) {
            return false;
        }
        WriteDrawnFromLine(password->password.line, password->length, quantity, sources.For(seed),
                           out);
        return true;
    }
    const auto* number = std::get_if<NumberKind::Prepared>(&prepared);
    if (number == nullptr) {
        return false;
    }
    if (const auto* digits = std::get_if<NumberDigits>(&number->recipe.draw)) {
        if (!Ascii(digits->digits)) {
            return false;
        }
        WriteDrawnFromLine(digits->digits, digits->length, quantity, sources.For(seed), out);
        return true;
    }
    // Numbers between limits without a number seed, each drawn alike.
    const auto* between = std::get_if<NumbersBetween>(&number->recipe.draw);
    // Any other number recipe, or any number seed, falls through to false before a draw is made.
    if (between != nullptr && !seed.IsNumber() &&
        UniformNumbersInWords(between->lower, between->upper)) {
        WriteUniformNumbersInWords(between->lower, between->upper, sources.For(seed), quantity,
                                   out);
        return true;
    }
    return false;
}

double DistinctItems(const PreparedRecipe& prepared) {
    return std::visit(
        [](const auto& kindPrepared) {
            using Kind = typename std::decay_t<decltype(kindPrepared)>::Kind;
            return Kind::Distinct(kindPrepared);
        },
        prepared);
}

std::optional<std::string> DrawDistinct(const PreparedRecipe& prepared, int quantity,
                                        const RunSeed& seed, RandomSources& sources) {
    // A quantity of zero or below gives an empty list without touching the sources.
    if (quantity <= 0) {
        return std::string();
    }
    // Compared as doubles because a count can exceed any int: Mask1 sets with 2 and 3 different
    // characters make 6 items, so a quantity of 7 returns nothing at once.
    if (DistinctItems(prepared) < static_cast<double>(quantity)) {
        return std::nullopt;
    }
    // A seeded source draws the same items again from its start, so each
    // round draws more: its first items are the last round's. The system
    // source draws new ones, which serve as well.
    const auto wanted = static_cast<std::size_t>(quantity);
    // The cap on one round: for a quantity of 10 it is 160 + 1048576 = 1048736, and draws run 10,
    // 20, 40 and so on until clipped to it, after which one round that falls short ends the
    // search.
    const std::size_t most = 16 * wanted + (1u << 20);
    for (std::size_t draws = wanted;; draws = std::min(2 * draws, most)) {
        const std::string drawn = Draw(prepared, static_cast<int>(draws), seed, sources);
        std::unordered_set<std::string_view> seen;
        seen.reserve(wanted);
        std::string distinct;
        for (std::size_t start = 0; start < drawn.size() && seen.size() < wanted;) {
            // Each item Draw makes ends in kItemEnd, and the view keeps that terminator, so items
            // are compared and copied with their CR LF.
            const std::size_t end = drawn.find(kItemEnd, start) + kItemEnd.size();
            // The views point into drawn, which outlives the round's seen set; the scan stops as
            // soon as wanted items are found.
            if (seen.insert(std::string_view(drawn).substr(start, end - start)).second) {
                distinct.append(drawn, start, end - start);
            }
            start = end;
        }
        if (seen.size() == wanted) {
            return distinct;
        }
        if (draws == most) {
            return std::nullopt;
        }
    }
}

}  // namespace parvolo
