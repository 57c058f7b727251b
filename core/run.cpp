/*
 * Turns one run's inputs into its list. ReadRunParameters settles length, quantity and seed into
 * the state. GenerateText picks a generator by kind: words, ruled password, either mask, numbers
 * between limits, the int-rand list, or plain draws from a parent line. OnGenerate then joins,
 * post-processes and packages the result. Refusals travel as a GeneratedText marked failed, whose
 * text is the message. WritePlainRun streams plain runs straight to an output and returns false
 * for any run that needs the whole-text path instead.
 */
#include "core/run.h"

#include "core/list_ops.h"
#include "core/mask.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "core/password.h"
#include "core/text_list.h"

namespace parvolo {
namespace {

// GetParentLine returns these markers as the line of the mask kinds, so GenerateText tells the two
// mask kinds apart by the line's text.
constexpr std::string_view kMaskMarker = "$mask$";
constexpr std::string_view kMask2Marker = "$mask2$";

// A failed result carries its message as the text and no mask position.
GeneratedText Failure(std::string_view message) {
    return {std::string(message), true, {}};
}

GeneratedText Letters(const RunInputs& in, const RunState& state, const RunSeed& seed,
                      RandomSources& sources) {
    const PositionSets sets = RuledPositionSets(in.positions, state.length, in.mask1Rules);
    if (sets.refusal) {
        return Failure(*sets.refusal);
    }
    std::string text = GenerateLetters(sets.sets, state.quantity, sources.For(seed));
    // An empty list is refused with the parent-line message rather than shown as nothing.
    if (text.empty()) {
        return Failure(kEnterParentLine);
    }
    return {std::move(text), false, {}};
}

// A Password run with a policy; one without is drawn as it always was.
GeneratedText RuledPassword(const RunInputs& in, const RunState& state, const RunSeed& seed,
                            RandomSources& sources) {
    const PreparedPassword password =
        PreparePassword(in.passwordLine, in.passwordRules, in.everyClass, state.length);
    if (password.refusal) {
        return Failure(*password.refusal);
    }
    return {DrawPassword(password, state.length, state.quantity, sources.For(seed)), false, {}};
}

GeneratedText Words(const RunInputs& in, const RunState& state, const RunSeed& seed,
                    RandomSources& sources) {
    const PreparedWords words = PrepareWords(in.words);
    if (words.refusal) {
        return Failure(*words.refusal);
    }
    return {GenerateWords(words.words, in.words.count, in.words.separator, state.quantity,
                          sources.For(seed)),
            false,
            {}};
}

GeneratedText Limited(double lower, double upper, const RunState& state, const RunSeed& seed,
                      RandomSources& sources) {
    std::string text;
    if (seed.IsNumber()) {
        // The seed travels as a double and is truncated back, as the limits path always did.
        const auto numberSeed = RunSeed::Number(SeedFromDouble(static_cast<double>(seed.number)));
        text = GenerateLimitedNumbers(lower, upper, sources.For(numberSeed), state.quantity);
    } else {
        text = GenerateUniformNumbers(lower, upper, sources.For(seed), state.quantity);
    }
    // The limits generators report a fault by returning one of these messages as the whole text,
    // so the text is compared against them to mark the run failed.
    const bool failed = text == kLowerAboveUpper || text == kLimitOutOfRange;
    return {std::move(text), failed, {}};
}

}  // namespace

// The three entries repeat in turn: boxes 0, 3, 6 get entry 0, boxes 1, 4, 7 entry 1, and so on.
PositionBoxes RunInputs::StartUpPositions() {
    PositionBoxes boxes;
    for (std::size_t p = 0; p < boxes.size(); ++p) {
        boxes[p].selected = static_cast<int>(p % 3);
        boxes[p].text = kPositionEntries[p % 3];
    }
    return boxes;
}

// A length outside 1 to MaxLength adds a range message and keeps the previous length, lowering it
// to the maximum (and the box text with it) only when it exceeds that. A bad quantity adds no
// message; the previous one is kept, clamped to maxQuantity the same way.
RunParameters ReadRunParameters(const RunInputs& in, RunState& state) {
    RunParameters result;
    const std::int32_t length = ReadInt(in.lengthText);
    const int maximum = MaxLength(in.kind);
    if (length >= 1 && length <= maximum) {
        state.length = length;
    } else {
        result.messages.push_back(in.kind == kMask1 ? kLengthRange30 : kLengthRange99);
        // A length kept from a damaged settings file could be anything; one
        // beyond the range is brought back to it rather than asking for
        // gigabytes.
        if (state.length > maximum) {
            state.length = maximum;
            result.lengthBoxText = std::to_string(maximum);
        }
    }
    const std::int32_t quantity = ReadInt(in.quantityText);
    if (quantity >= 1 && quantity <= in.maxQuantity) {
        state.quantity = quantity;
    } else if (state.quantity > in.maxQuantity) {
        state.quantity = in.maxQuantity;
    }
    result.seed = GetSeed(in.seed.selected, in.seed.text);
    return result;
}

std::string_view GetParentLine(const RunInputs& in, int kind) {
    switch (kind) {
        case kNumber:
            return in.number.numericString;
        case kPassword:
            return in.passwordLine;
        case kMask1:
            return kMaskMarker;
        case kMask2:
            return kMask2Marker;
        default:
            return {};
    }
}

// Reserves quantity × (length + terminator size) bytes up front; a negative length counts as 0,
// and a quantity of 0 or less reserves nothing.
std::string DrawFromLine(std::string_view line, int length, int quantity, RandomSource& random) {
    std::string text;
    if (quantity > 0) {
        text.reserve(static_cast<std::size_t>(quantity) *
                     (static_cast<std::size_t>(std::max(length, 0)) + kItemEnd.size()));
    }
    ListOutput out(text, ItemEnd::kCrLf);
    WriteDrawnFromLine(line, length, quantity, random, out);
    return text;
}

void WriteDrawnFromLine(std::string_view line, int length, int quantity, RandomSource& random,
                        ListOutput& out) {
    // A length below 0 (kept from a damaged file) gives empty items.
    const auto size = static_cast<std::size_t>(std::max(length, 0));
    const std::string_view end = out.ItemTerminator();
    // Many items' characters are drawn in one call, in the order the items
    // take them, and laid out with their terminators as one piece.
    constexpr std::size_t kPiece = std::size_t{1} << 14;
    // The divisor is size + 1 so that empty items never divide by zero: length 10 gives 16384 / 11
    // = 1489 items per call, and length 0 gives 16384 empty items.
    const std::size_t itemsAtOnce = std::max<std::size_t>(1, kPiece / (size + 1));
    std::string characters(itemsAtOnce * size, '\0');
    std::string piece;
    piece.reserve(itemsAtOnce * (size + end.size()));
    for (auto left = static_cast<std::size_t>(std::max(quantity, 0)); left > 0;) {
        const std::size_t count = std::min(left, itemsAtOnce);
        // One call for many items takes the source's draws in the same order as item-by-item draws
        // would, so a seeded list does not depend on the batch size.
        random.DrawCharacters(line, std::span<char>(characters.data(), count * size));
        piece.clear();
        for (std::size_t i = 0; i < count; ++i) {
            // Item i is characters i × size up to (i + 1) × size, followed by the terminator.
            piece.append(characters, i * size, size);
            piece.append(end);
        }
        out.Add(piece);
        left -= count;
    }
}

// Which limit boxes are on decides the range; with neither on, the run is not a limits run and
// nullopt sends it elsewhere.
std::optional<NumberLimits> LimitsOf(const NumberPage& page, int length) {
    if (page.lowerOn && page.upperOn) {
        return NumberLimits{ReadDouble(page.lowerText), ReadDouble(page.upperText)};
    }
    if (page.lowerOn) {
        // The default upper limit, 10^length - 1, is a whole number and so
        // comes back unchanged from its six-decimal text form.
        return NumberLimits{ReadDouble(page.lowerText), Power(10.0, length) - 1.0};
    }
    // An upper limit alone counts up from 0.
    if (page.upperOn) {
        return NumberLimits{0.0, ReadDouble(page.upperText)};
    }
    return std::nullopt;
}

// The checks run in a set order: words and ruled passwords before the parent line, the mask
// markers before the number branch. A number run with neither limits nor int-rand falls through to
// drawing from its numeric string.
GeneratedText GenerateText(const RunInputs& in, const RunState& state, const RunSeed& seed,
                           RandomSources& sources) {
    if (in.kind == kWords) {
        return Words(in, state, seed, sources);
    }
    if (in.kind == kPassword && (in.passwordRules.Active() || in.everyClass != 0)) {
        return RuledPassword(in, state, seed, sources);
    }
    const std::string_view line = GetParentLine(in, in.kind);
    if (line == kMaskMarker) {
        return Letters(in, state, seed, sources);
    }
    if (line == kMask2Marker) {
        // A mask 2 refusal carries the position in the mask as typed, passed on with the failed
        // text.
        MaskResult masks = GenerateMasks(in.mask, state.quantity, sources, seed, in.mask2Rules);
        const bool failed = masks.refusedAt.has_value();
        return {std::move(masks.text), failed, masks.refusedAt};
    }
    if (in.kind == kNumber) {
        if (const auto limits = LimitsOf(in.number, state.length)) {
            return Limited(limits->lower, limits->upper, state, seed, sources);
        }
        if (in.number.intRand) {
            return {GenerateIntRandList(sources.For(seed), state.quantity), false, {}};
        }
    }
    if (line.empty()) {
        return Failure(kEnterParentLine);
    }
    return {DrawFromLine(line, state.length, state.quantity, sources.For(seed)), false, {}};
}

// State arrives by value; the updated copy is handed back in outcome.state, so the caller's state
// changes only if it stores that.
RunOutcome OnGenerate(const RunInputs& in, RunState state, RandomSources& sources) {
    RunOutcome outcome;
    state.lastKind = in.kind;
    RunParameters parameters = ReadRunParameters(in, state);
    outcome.messages = std::move(parameters.messages);
    outcome.lengthBoxText = std::move(parameters.lengthBoxText);

    GeneratedText generated = GenerateText(in, state, parameters.seed, sources);
    // The failure message also stays in the output text below, appended to the previous output
    // when adding to it.
    if (generated.failed) {
        outcome.failure = generated.text;
    }
    outcome.refusedMaskPosition = generated.refusedMaskPosition;

    std::string text;
    if (in.addToPrevious) {
        text.reserve(in.previousOutput.size() + generated.text.size());
        text = in.previousOutput;
        text += generated.text;
    } else {
        text = std::move(generated.text);
    }
    // Zero point is applied before duplicates are removed, so duplicates are judged on the final
    // form of each item.
    if (in.kind == kNumber && in.number.zeroPoint) {
        text = SetZeroPoint(text, true);
    }
    if (in.excludeDuplicates) {
        text = ExcludeDuplicates(text);
    }
    outcome.output = std::move(text);
    outcome.caretToEnd = in.addToPrevious;
    outcome.copyToClipboard = in.autoCopy;
    // The upper limit box follows the length only while no upper limit is set and int-rand is off.
    if (!in.number.upperOn && !in.number.intRand) {
        outcome.upperLimitText = UpperFromLength(state.length);
    }
    outcome.state = state;
    return outcome;
}

// Writes a run to `out` without building the whole text. It returns false, having written nothing,
// when the run needs a step over the whole list (duplicate removal, appending to earlier output)
// or is neither a plain password or number run nor a uniform limits run.
bool WritePlainRun(const RunInputs& in, const RunState& state, const RunSeed& seed,
                   RandomSources& sources, ListOutput& out) {
    const bool plainPassword =
        in.kind == kPassword && !in.passwordRules.Active() && in.everyClass == 0;
    const bool plainNumber = in.kind == kNumber && !LimitsOf(in.number, state.length) &&
                             !in.number.intRand && !in.number.zeroPoint;
    if (in.excludeDuplicates || (in.addToPrevious && !in.previousOutput.empty())) {
        return false;
    }
    // Numbers between limits without a number seed, each drawn alike.
    const auto limits = in.kind == kNumber ? LimitsOf(in.number, state.length) : std::nullopt;
    // Number seeds are left to the whole-text path, which repeats the limited-numbers algorithm
    // that seed always used.
    if (limits && !seed.IsNumber() && !in.number.zeroPoint &&
        UniformNumbersInWords(limits->lower, limits->upper)) {
        WriteUniformNumbersInWords(limits->lower, limits->upper, sources.For(seed), state.quantity,
                                   out);
        return true;
    }
    const std::string_view line = GetParentLine(in, in.kind);
    if (!(plainPassword || plainNumber) || in.excludeDuplicates ||
        (in.addToPrevious && !in.previousOutput.empty()) || line.empty()) {
        return false;
    }
    WriteDrawnFromLine(line, state.length, state.quantity, sources.For(seed), out);
    return true;
}

// Length 3 gives "999", the upper limit LimitsOf uses when only the lower limit is on.
std::string UpperFromLength(int length) {
    return FormatFixed(Power(10.0, length) - 1.0, 0);
}

}  // namespace parvolo
