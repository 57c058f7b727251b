#include "core/generator.h"

#include <type_traits>
#include <utility>

namespace parvolo {

Prepared Prepare(const Recipe& recipe) {
    return std::visit(
        [](const auto& kindRecipe) -> Prepared {
            using Kind = typename std::decay_t<decltype(kindRecipe)>::Kind;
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

}  // namespace parvolo
