// The Mask1 page's part of the settings: each position's entry of the class
// list (or its own set) and the page's policy.

#include <algorithm>

#include "settings/kind_parts.h"

namespace parvolo {
namespace {
// Every kind's part names its functions alike; a unity build compiles
// several parts as one file.
namespace mask1_part {

void SetUp(const SAll& record, RunSetup& setup) {
    for (std::size_t p = 0; p < kPositionCount; ++p) {
        const std::string& custom = record.mask1.positionText[p];
        const int selected = record.mask1.positionClass[p];
        PositionBox& box = setup.inputs.positions[p];
        if (selected >= 0 && selected < kCustomSetEntry) {
            box = {selected, std::string(kPositionEntries[static_cast<std::size_t>(selected)])};
        } else if (selected == kCustomSetEntry && !custom.empty()) {
            box = {kCustomSetEntry, custom};
        } else {
            // No such entry: the box is left with no selection and no text.
            box = {-1, ""};
        }
    }
    setup.inputs.mask1Rules = record.mask1.rules;
}

// One set a position, as many positions as the length.
Recipe RecipeFrom(const RunInputs& in, const RunState& state) {
    Mask1Recipe recipe;
    const int positions = std::clamp(state.length, 0, kPositionCount);
    for (int p = 0; p < positions; ++p) {
        recipe.sets.emplace_back(GetPositionSet(in.positions[static_cast<std::size_t>(p)]));
    }
    recipe.rules = in.mask1Rules;
    return recipe;
}

bool SameRun(const RunInputs& a, const RunInputs& b) {
    for (std::size_t i = 0; i < a.positions.size(); ++i) {
        if (a.positions[i].selected != b.positions[i].selected ||
            a.positions[i].text != b.positions[i].text) {
            return false;
        }
    }
    return a.mask1Rules == b.mask1Rules;
}

bool SamePage(const SAll& a, const SAll& b) {
    return a.mask1 == b.mask1;
}

CharacterRules* Policy(SAll& record) {
    return &record.mask1.rules;
}

}  // namespace mask1_part
}  // namespace

const KindPart kMask1Part{mask1_part::SetUp, mask1_part::RecipeFrom, mask1_part::SameRun,
                          mask1_part::SamePage, mask1_part::Policy};

}  // namespace parvolo
