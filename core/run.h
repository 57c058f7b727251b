#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/character_classes.h"
#include "core/character_rules.h"
#include "core/item_text.h"
#include "core/letters.h"
#include "core/random_source.h"
#include "core/words.h"

namespace parvolo {

// The generator kind: the index of the selected page of the Properties window.
inline constexpr int kNumber = 0;
inline constexpr int kPassword = 1;
inline constexpr int kMask1 = 2;
inline constexpr int kMask2 = 3;
inline constexpr int kWords = 4;

inline constexpr std::string_view kLengthRange99 = "Length must be 1...99";
inline constexpr std::string_view kLengthRange30 = "Length must be 1...30";
inline constexpr std::string_view kEnterParentLine = "Enter parent line!";
inline constexpr std::string_view kRandomSeedEntry = "Random seed";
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

struct SeedBox {
    int selected = 0;  // -1: a text with no entry selected
    // In UTF-8, unlike the other texts: a phrase seed is read as the
    // characters typed, including those the code page lacks.
    std::string text = std::string(kRandomSeedEntry);
};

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
    std::string passwordLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    NumberPage number;
    PositionBoxes positions = StartUpPositions();
    std::string mask;
    // What each page's policy leaves out of the sets it draws from.
    CharacterRules passwordRules;
    CharacterRules mask1Rules;
    CharacterRules mask2Rules;
    // The classes every Password item holds one of, each; none when the
    // parent line is typed.
    ClassBits everyClass = 0;
    WordsPage words;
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
};

// Takes over length and quantity from their boxes with their range checks;
// returns the messages to show and corrects the Length box where needed.
struct RunParameters {
    std::vector<std::string_view> messages;
    std::optional<std::string> lengthBoxText;
    RunSeed seed;
};
[[nodiscard]] RunParameters ReadRunParameters(const RunInputs& in, RunState& state);

// The text a kind draws from, or the markers "$mask$" and "$mask2$".
[[nodiscard]] std::string_view GetParentLine(const RunInputs& in, int kind);

// `quantity` items of `length` characters, each an index below the line's length.
[[nodiscard]] std::string DrawFromLine(std::string_view line, int length, int quantity,
                                       RandomSource& random);
// The same items, written to `out` as they are drawn.
void WriteDrawnFromLine(std::string_view line, int length, int quantity, RandomSource& random,
                        ListOutput& out);

// The limits a Number run draws whole numbers between, when it does: both
// boxes, the lower one up to 10^length - 1, or the upper one from 0.
struct NumberLimits {
    double lower;
    double upper;
};
[[nodiscard]] std::optional<NumberLimits> LimitsOf(const NumberPage& page, int length);

struct GeneratedText {
    std::string text;
    bool failed = false;
    std::optional<std::size_t> refusedMaskPosition;
};
// The new items of one run (after ReadRunParameters updated `state`).
[[nodiscard]] GeneratedText GenerateText(const RunInputs& in, const RunState& state,
                                         const RunSeed& seed, RandomSources& sources);

// A whole press of Generate.
[[nodiscard]] RunOutcome OnGenerate(const RunInputs& in, RunState state, RandomSources& sources);

// When nothing changes a run's items once they are drawn (drawn from its
// parent line without a policy, or numbers between limits without a number
// seed; no "0.", no duplicates excluded, nothing added to), writes them to
// `out` as they are drawn, without the list ever being whole in memory, and
// returns true. Otherwise draws and writes nothing. `state` is as
// ReadRunParameters left it.
[[nodiscard]] bool WritePlainRun(const RunInputs& in, const RunState& state, const RunSeed& seed,
                                 RandomSources& sources, ListOutput& out);

// The longest item a run of this kind makes: a Mask1 item has one character
// per position.
[[nodiscard]] constexpr int MaxLength(int kind) {
    return kind == kMask1 ? kPositionCount : 99;
}

// Whether the Length box shapes a run of this kind: a Mask2 item is as long
// as its mask says, a Words item as its words, and a Number run with an upper limit or the raw
// values of the random source takes the length from those.
[[nodiscard]] constexpr bool LengthApplies(int kind, bool upperLimitOn, bool intRand) {
    return kind != kMask2 && kind != kWords && !(kind == kNumber && (upperLimitOn || intRand));
}

// 10^length - 1 as the Number page shows it.
[[nodiscard]] std::string UpperFromLength(int length);

}  // namespace parvolo
