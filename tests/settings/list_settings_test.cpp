/*
 * Checks SameListSettings, which takes two pairs of RunInputs and RunState and answers whether
 * they would make the same list. Each row starts from default inputs of one kind, copies them,
 * changes the copy through a lambda and expects the answer the row gives. Changes to the kind,
 * length, quantity, seed, duplicate exclusion, parent line, the active page's policy, a position,
 * the mask and the words count. Adding to previous, auto copy, the list shown and another page's
 * policy do not.
 */
#include "settings/list_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace parvolo {
namespace {

// The length has three rows because the kind decides whether it counts: a Mask2 run and a Number
// run with only its upper limit ticked ignore it, while a Number run from a lower limit does not.
TEST(SameListSettings, TellsWhatMakesAnotherList) {
    struct Case {
        const char* name;
        int kind;
        // change edits only the after pair, so any difference comes from that one change.
        std::function<void(RunInputs&, RunState&)> change;
        bool same;
    };
    const Case cases[] = {
        {"nothing", kPassword, [](RunInputs&, RunState&) {}, true},
        {"the kind", kPassword, [](RunInputs& in, RunState&) { in.kind = kMask2; }, false},
        {"the length", kPassword, [](RunInputs&, RunState& state) { state.length = 12; }, false},
        {"the length of a Mask2 run", kMask2,
         [](RunInputs&, RunState& state) { state.length = 12; }, true},
        {"the length of a Number run up to its upper limit", kNumber + 10,
         [](RunInputs&, RunState& state) { state.length = 12; }, true},
        {"the length of a Number run from its lower limit", kNumber + 20,
         [](RunInputs&, RunState& state) { state.length = 12; }, false},
        {"the quantity", kPassword, [](RunInputs&, RunState& state) { state.quantity = 3; }, false},
        {"the seed", kPassword,
         [](RunInputs& in, RunState&) {
             // A seed box with no entry selected (-1) and a typed text, which is a custom seed
             // rather than the box's default.
             in.seed = {-1, "2005"};
         },
         false},
        {"exclude duplicates", kPassword,
         [](RunInputs& in, RunState&) { in.excludeDuplicates = true; }, false},
        {"adding to previous", kPassword, [](RunInputs& in, RunState&) { in.addToPrevious = true; },
         true},
        {"auto copy", kPassword, [](RunInputs& in, RunState&) { in.autoCopy = true; }, true},
        {"the list shown", kPassword, [](RunInputs& in, RunState&) { in.previousOutput = "x\r\n"; },
         true},
        {"the parent line", kPassword, [](RunInputs& in, RunState&) { in.password.line = "ab"; },
         false},
        {"a policy", kPassword, [](RunInputs& in, RunState&) { in.password.rules.exclude = "a"; },
         false},
        {"another page's policy", kPassword,
         [](RunInputs& in, RunState&) { in.mask2Rules.exclude = "a"; }, true},
        {"the upper limit a run shows", kNumber,
         [](RunInputs& in, RunState&) { in.number.upperText = "99"; }, true},
        {"a ticked upper limit", kNumber,
         [](RunInputs& in, RunState&) {
             // Setting the text alone is ignored (the row above), so here the tick is what makes
             // the text count.
             in.number.upperOn = true;
             in.number.upperText = "99";
         },
         false},
        {"a position", kMask1, [](RunInputs& in, RunState&) { in.positions[2].selected = 3; },
         false},
        {"the mask", kMask2, [](RunInputs& in, RunState&) { in.mask = "A"; }, false},
        {"the words' separator", kWords, [](RunInputs& in, RunState&) { in.words.separator = " "; },
         false},
        {"the word list", kWords,
         [](RunInputs& in, RunState&) {
             in.words.list = std::make_shared<const std::vector<std::string>>(
                 std::vector<std::string>{"a", "b"});
         },
         false},
    };
    // Each row builds a fresh default pair, so no change carries over to the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunInputs before;
        // 10 and 20 above a kind: a Number page with its upper or its lower
        // limit ticked, in both runs.
        before.kind = c.kind % 10;
        // Only kNumber + 10 and kNumber + 20 tick a limit; every other kind keeps both limits off.
        // The % 10 gives back the kind itself only for kinds below 10.
        before.number.upperOn = c.kind == kNumber + 10;
        before.number.lowerOn = c.kind == kNumber + 20;
        // The state is default-built and then copied, so only c.change can make the two states
        // differ.
        const RunState beforeState;
        RunInputs after = before;
        RunState afterState = beforeState;
        c.change(after, afterState);
        // The comparison is checked in one direction only, with before first.
        EXPECT_EQ(SameListSettings(before, beforeState, after, afterState), c.same);
    }
}

}  // namespace
}  // namespace parvolo
