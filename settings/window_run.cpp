/*
 * Turns the windows' box texts into a run. ReadRunParameters checks length and quantity against
 * the kind's limits, RecipeOf asks the kind's part for a recipe, and OnGenerate prepares it,
 * draws, then joins, cleans and reports what the windows must change. OnGenerate takes RunState by
 * value and hands the updated copy back in the outcome.
 */
#include "settings/window_run.h"

#include "core/list_ops.h"
#include "core/number_text.h"
#include "core/text_list.h"
#include "settings/kind_parts.h"

namespace parvolo {

std::string_view GetPositionSet(const PositionBox& box) {
    constexpr std::string_view kUnknown = "***";
    // Entries 0 to 3 are the fixed classes. The custom entries and -1 use the box's own text, and
    // an empty text or an unknown entry gives "***".
    switch (box.selected) {
        case 0:
            return kCapitals;
        case 1:
            return kSmallLetters;
        case 2:
            return kDigits;
        case 3:
            return kPositionSpecials;
        case kCustomSetEntry:
        case -1:
            return box.text.empty() ? kUnknown : std::string_view(box.text);
        default:
            return kUnknown;
    }
}

RunSeed SeedOf(const SeedBox& box) {
    // Entry 0 yields a default RunSeed; every other entry, -1 included, is read from the text
    // through ReadSeed.
    return box.selected == 0 ? RunSeed{} : ReadSeed(box.text);
}

PositionBoxes RunInputs::StartUpPositions() {
    PositionBoxes boxes;
    for (std::size_t p = 0; p < boxes.size(); ++p) {
        // Positions cycle through the first three entries: 0 capitals, 1 small letters, 2 digits,
        // 3 capitals again, and so on.
        boxes[p].selected = static_cast<int>(p % 3);
        boxes[p].text = kPositionEntries[p % 3];
    }
    return boxes;
}

RunParameters ReadRunParameters(const RunInputs& in, RunState& state) {
    RunParameters result;
    const std::int32_t length = ReadInt(in.lengthText);
    const int maximum = MaxLength(in.kind);
    // For a Mask1 run a typed 40 fails the 1...30 check: the message is queued and the kept length
    // stays unless it too is above 30.
    if (length >= 1 && length <= maximum) {
        state.length = length;
    } else {
        result.messages.push_back(LengthRangeMessage(in.kind));
        // A length kept from a damaged settings file could be anything; one
        // beyond the range is brought back to it rather than asking for
        // gigabytes.
        if (state.length > maximum) {
            state.length = maximum;
            result.lengthBoxText = std::to_string(maximum);
        }
    }
    const std::int32_t quantity = ReadInt(in.quantityText);
    // A bad quantity brings no message. The kept value stays and is lowered only when above
    // maxQuantity, so a kept value below 1 survives.
    if (quantity >= 1 && quantity <= in.maxQuantity) {
        state.quantity = quantity;
    } else if (state.quantity > in.maxQuantity) {
        state.quantity = in.maxQuantity;
    }
    result.seed = SeedOf(in.seed);
    return result;
}

Recipe RecipeOf(const RunInputs& in, const RunState& state) {
    if (const KindPart* part = KindPartOf(in.kind)) {
        return part->recipe(in, state);
    }
    // No page: nothing to draw from.
    return PasswordRecipe{"", state.length, {}, 0};
}

Strength StrengthOf(const RunInputs& in, const RunState& state) {
    // Reads the state as it stands; unlike OnGenerate, this does not take over the box texts
    // first.
    return StrengthOf(Prepare(RecipeOf(in, state)), SeedOf(in.seed).kind);
}

RunOutcome OnGenerate(const RunInputs& in, RunState state, RandomSources& sources) {
    RunOutcome outcome;
    state.lastKind = in.kind;
    // The recipe is built after this, so it uses the accepted length; lastKind is recorded even
    // for a refused run.
    RunParameters parameters = ReadRunParameters(in, state);
    outcome.messages = std::move(parameters.messages);
    outcome.lengthBoxText = std::move(parameters.lengthBoxText);

    const Prepared prepared = Prepare(RecipeOf(in, state));
    outcome.strength = StrengthOf(prepared, parameters.seed.kind);
    std::string generated;
    // A refused recipe never reaches Draw: its message becomes the whole generated text.
    if (prepared.refusal) {
        generated = prepared.refusal->message;
        outcome.failure = generated;
        outcome.refusedMaskPosition = prepared.refusal->maskPosition;
    } else {
        generated = Draw(*prepared.recipe, state.quantity, parameters.seed, sources);
        // A Mask1 run whose kept quantity is not positive (a damaged
        // settings file) has always said so rather than show nothing.
        if (in.kind == kMask1 && generated.empty()) {
            generated = kEnterParentLine;
            outcome.failure = generated;
        }
    }

    std::string text;
    if (in.addToPrevious) {
        text.reserve(in.previousOutput.size() + generated.size());
        text = in.previousOutput;
        text += generated;
    } else {
        text = std::move(generated);
    }
    // Zero point and duplicate removal act on the joined text, so items kept from previousOutput
    // are changed too.
    if (in.kind == kNumber && in.number.zeroPoint) {
        text = SetZeroPoint(text, true);
    }
    if (in.excludeDuplicates) {
        text = ExcludeDuplicates(text);
    }
    outcome.output = std::move(text);
    outcome.caretToEnd = in.addToPrevious;
    outcome.copyToClipboard = in.autoCopy;
    // Checked whatever the kind. For example, a length of 3 reports an upper limit of 999.
    if (!in.number.upperOn && !in.number.intRand) {
        outcome.upperLimitText = UpperFromLength(state.length);
    }
    outcome.state = state;
    return outcome;
}

std::string UpperFromLength(int length) {
    return FormatFixed(Power(10.0, length) - 1.0, 0);
}

}  // namespace parvolo
