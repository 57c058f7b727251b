#pragma once

// A run as the windows hold it: the texts of their boxes and the entries
// chosen in their lists, taken when Generate is pressed. Here, at the
// windows' edge, they become a recipe (core/generator.h), with the window's
// own range messages and corrections; the engine never sees a box.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/character_classes.h"
#include "core/character_rules.h"
#include "core/generator.h"
#include "core/kinds.h"
#include "core/random_source.h"
#include "core/strength.h"
#include "core/words.h"

namespace parvolo {

inline constexpr std::string_view kLengthRange99 = "Length must be 1...99";
inline constexpr std::string_view kLengthRange30 = "Length must be 1...30";
inline constexpr std::string_view kRandomSeedEntry = "Random seed";
// The largest quantity the window's box takes.
inline constexpr int kMaxQuantity = 999;

// What the Number page shows.
struct NumberPage {
    bool lowerOn = false;
    bool upperOn = false;
    bool customLineOn = false;
    bool intRand = false;
    bool zeroPoint = false;
    std::string lowerText = "0";
    std::string upperText = "9999999999";
    std::string numericString = "0123456789";
};

// One position box of the Mask1 page: its selected entry (-1 for none) and
// the text it shows.
struct PositionBox {
    int selected = -1;
    std::string text;
};

using PositionBoxes = std::array<PositionBox, kPositionCount>;

// The entries every position box starts with; a custom set becomes entry 5.
inline constexpr std::array<std::string_view, 5> kPositionEntries{"ABCD...", "abcd...", "12345...",
                                                                  "!@#$...", "Custom"};
inline constexpr int kCustomEntry = 4;
inline constexpr int kCustomSetEntry = 5;

// The characters a position box draws from; never empty.
[[nodiscard]] std::string_view GetPositionSet(const PositionBox& box);

struct SeedBox {
    int selected = 0;  // -1: a text with no entry selected
    // In UTF-8, unlike the other texts: a phrase seed is read as the
    // characters typed, including those the code page lacks.
    std::string text = std::string(kRandomSeedEntry);
};

// The seed the box names: its entry 0 ("Random seed") is a random run,
// otherwise its text decides (ReadSeed).
[[nodiscard]] RunSeed SeedOf(const SeedBox& box);

// Everything a run reads from the windows, taken when it starts.
struct RunInputs {
    std::string lengthText = "10";
    std::string quantityText = "15";
    SeedBox seed;
    bool excludeDuplicates = false;
    bool addToPrevious = false;
    bool autoCopy = false;
    std::string previousOutput;
    int kind = kPassword;
    NumberPage number;
    PositionBoxes positions = StartUpPositions();
    std::string mask;
    // The Password page's run, but for its length, which is the main
    // window's.
    PasswordRecipe password{
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 10, {}, 0};
    // What the Mask pages' policies leave out of the sets they draw from.
    CharacterRules mask1Rules;
    CharacterRules mask2Rules;
    WordsRecipe words;
    // The largest quantity accepted; the window's box stops at 999.
    int maxQuantity = kMaxQuantity;

    // Capitals, small letters, digits, repeating.
    [[nodiscard]] static PositionBoxes StartUpPositions();
};

// The main window's values that outlive a run.
struct RunState {
    int length = 10;
    int quantity = 15;
    int lastKind = -1;  // no run yet
};

// What a run asks of the windows besides its new output text.
struct RunOutcome {
    std::string output;
    RunState state;
    // Message boxes to show, in order (length out of range).
    std::vector<std::string_view> messages;
    // Set when the run corrected the Length box.
    std::optional<std::string> lengthBoxText;
    // Set when the run's new text is a one-line message in place of a list.
    std::optional<std::string> failure;
    // The character of the Mask2 mask that was refused, to be selected.
    std::optional<std::size_t> refusedMaskPosition;
    // The Number page's upper limit box, when the run updates it.
    std::optional<std::string> upperLimitText;
    bool caretToEnd = false;
    bool copyToClipboard = false;
    // The strength line of the run, counted from the form it drew from.
    Strength strength;
};

// Takes over length and quantity from their boxes with their range checks;
// returns the messages to show and corrects the Length box where needed.
struct RunParameters {
    std::vector<std::string_view> messages;
    std::optional<std::string> lengthBoxText;
    RunSeed seed;
};
[[nodiscard]] RunParameters ReadRunParameters(const RunInputs& in, RunState& state);

// The recipe of the windows' run, with the length and quantity `state`
// holds once ReadRunParameters took them over. A kind outside the pages
// draws as the Number page's digit strings would from an empty line.
[[nodiscard]] Recipe RecipeOf(const RunInputs& in, const RunState& state);

// The strength line's reading of the windows' settings; `state` as for
// RecipeOf.
[[nodiscard]] Strength StrengthOf(const RunInputs& in, const RunState& state);

// A whole press of Generate.
[[nodiscard]] RunOutcome OnGenerate(const RunInputs& in, RunState state, RandomSources& sources);

// The longest item a run of this kind makes: a Mask1 item has one character
// per position.
[[nodiscard]] constexpr int MaxLength(int kind) {
    return kind == kMask1 ? kPositionCount : 99;
}

// What a length beyond MaxLength(kind), or below 1, is told.
[[nodiscard]] constexpr std::string_view LengthRangeMessage(int kind) {
    return kind == kMask1 ? kLengthRange30 : kLengthRange99;
}

// Whether the Length box shapes a run of this kind: a Mask2 item is as long
// as its mask says, a Words item as its words, and a Number run with an
// upper limit or the raw values of the random source takes the length from
// those.
[[nodiscard]] constexpr bool LengthApplies(int kind, bool upperLimitOn, bool intRand) {
    return kind != kMask2 && kind != kWords && !(kind == kNumber && (upperLimitOn || intRand));
}

// 10^length - 1 as the Number page shows it.
[[nodiscard]] std::string UpperFromLength(int length);

}  // namespace parvolo
