#include "settings/run_setup.h"

#include "core/code_page.h"
#include "settings/kind_parts.h"

namespace parvolo {

RunSetup MakeRunSetup(const SAll& settings) {
    RunSetup setup;
    RunInputs& in = setup.inputs;
    const SMainOptions& main = settings.main;

    setup.state.length = main.length;
    setup.state.quantity = main.quantity;
    in.lengthText = std::to_string(main.length);
    in.quantityText = std::to_string(main.quantity);
    in.excludeDuplicates = main.excludeDuplicates;
    in.addToPrevious = main.addToPrevious;
    in.autoCopy = main.autoCopy;
    // The settings hold texts in the code page; a seed box's text is UTF-8.
    if (main.seed == kRandomSeedEntry) {
        in.seed = SeedBox{0, CodePageToUtf8(main.seed)};
    } else {
        in.seed = SeedBox{-1, CodePageToUtf8(main.seed)};
    }
    // A kind outside the pages selects none, so the first page stays.
    in.kind = kNumber;
    if (const KindPart* part = KindPartOf(settings.kind)) {
        in.kind = settings.kind;
        part->setUp(settings, setup);
    }
    return setup;
}

}  // namespace parvolo
