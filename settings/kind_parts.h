#pragma once

// What the settings know of each generator kind, one part per kind in its
// own file: how a record's options of that kind reach freshly opened
// windows, what run the windows' inputs make, how two records or two runs
// compare on its page, and where the record keeps its character policy.
// The functions over every kind (MakeRunSetup, RecipeOf, SamePagePart,
// SameListSettings, PolicyOf) look the kind up here, so a new kind is its
// part and a row of kKindParts.

#include <array>
#include <cstddef>

#include "settings/run_setup.h"
#include "settings/settings.h"
#include "settings/window_run.h"

namespace parvolo {

struct KindPart {
    // Puts the record's options of this kind into the windows' inputs.
    void (*setUp)(const SAll& record, RunSetup& setup);
    // The run the windows' inputs make, with the length and quantity the
    // state holds once ReadRunParameters took them over.
    Recipe (*recipe)(const RunInputs& in, const RunState& state);
    // Whether two runs' inputs are the same on this kind's page.
    bool (*sameRun)(const RunInputs& a, const RunInputs& b);
    // Whether two records show the same on this kind's page (SamePagePart).
    bool (*samePage)(const SAll& a, const SAll& b);
    // The record's character policy for this kind; nothing for a kind
    // without one.
    CharacterRules* (*policy)(SAll& record);
};

extern const KindPart kNumberPart;
extern const KindPart kPasswordPart;
extern const KindPart kMask1Part;
extern const KindPart kMask2Part;
extern const KindPart kWordsPart;

// In the order of the kinds' numbers (core/kinds.h). A kind added there
// without its part here fails to compile.
inline constexpr std::array kKindParts{&kNumberPart, &kPasswordPart, &kMask1Part, &kMask2Part,
                                       &kWordsPart};
static_assert(kKindParts.size() == kKindCount);

// The part of `kind`; nothing for a number that is no kind (a damaged file's).
[[nodiscard]] inline const KindPart* KindPartOf(int kind) {
    return kind >= 0 && kind < kKindCount ? kKindParts[static_cast<std::size_t>(kind)] : nullptr;
}

}  // namespace parvolo
