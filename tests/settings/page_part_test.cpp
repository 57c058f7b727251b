/*
 * Checks SamePagePart, which compares two settings records (SAll) for one kind and tells whether
 * applying either would show the same page. Each row copies a default record, changes one field of
 * the copy and expects the row's answer with the records in both orders. Fields of other pages and
 * of the main window do not count. Neither do values hidden by an unticked box or derived from
 * other fields. A kind with no page counts no field at all.
 */
#include "settings/page_part.h"

#include <gtest/gtest.h>

#include <functional>

#include "settings/window_run.h"

namespace parvolo {
namespace {

TEST(SamePagePart, ComparesWhatApplyingShowsOnThePage) {
    struct Case {
        const char* name;
        int kind;
        // change edits only the copied record.
        std::function<void(SAll&)> change;
        bool same;
    };
    const Case cases[] = {
        {"a number flag", kNumber, [](SAll& r) { r.number.intRand = true; }, false},
        {"a lower limit while its box is ticked", kNumber,
         [](SAll& r) {
             r.number.lowerOn = true;
             // The lower limit counts only while lowerOn is set; the next row sets the same value
             // with the box off and expects no difference.
             r.number.lower = 5.0;
         },
         false},
        {"a lower limit while its box is not", kNumber, [](SAll& r) { r.number.lower = 5.0; },
         true},
        {"the upper limit the length gives", kNumber, [](SAll& r) { r.number.upper = 999.0; },
         true},
        {"a numeric string not in use", kNumber, [](SAll& r) { r.number.parentLine = "12"; }, true},
        {"the main window's length", kNumber, [](SAll& r) { r.main.length = 20; }, true},
        {"another page's fields", kNumber, [](SAll& r) { r.mask2.mask = "A"; }, true},
        {"a password class", kPassword, [](SAll& r) { r.password.specials = true; }, false},
        {"a typed parent line", kPassword,
         [](SAll& r) {
             r.password.customLineOn = true;
             // customLine counts only with customLineOn; set alone it is the line the classes
             // make, and the row after this one expects it to be ignored.
             r.password.customLine = "abc";
         },
         false},
        {"the line the classes make", kPassword, [](SAll& r) { r.password.customLine = "abc"; },
         true},
        {"a password policy", kPassword, [](SAll& r) { r.password.rules.noLookAlikes = true; },
         false},
        {"every class at least once", kPassword, [](SAll& r) { r.password.everyClass = true; },
         false},
        {"a position's class", kMask1, [](SAll& r) { r.mask1.positionClass[3] = 1; }, false},
        {"a position's custom set", kMask1, [](SAll& r) { r.mask1.positionText[0] = "xyz"; },
         false},
        {"a Mask1 policy", kMask1, [](SAll& r) { r.mask1.rules.exclude = "Q"; }, false},
        {"the mask", kMask2, [](SAll& r) { r.mask2.mask = "A{5}"; }, false},
        {"a Mask2 policy", kMask2, [](SAll& r) { r.mask2.rules.exclude = "Q"; }, false},
        {"the words' case", kWords, [](SAll& r) { r.words.wordCase = 1; }, false},
        {"the word list", kWords, [](SAll& r) { r.words.listFile = "/tmp/w.txt"; }, false},
        {"a kind without a page", 9, [](SAll& r) { r.mask2.mask = "A"; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SAll before;
        before.kind = c.kind;
        SAll after = before;
        c.change(after);
        EXPECT_EQ(SamePagePart(before, after, c.kind), c.same);
        // The swapped call requires the comparison to give the same answer in both orders.
        EXPECT_EQ(SamePagePart(after, before, c.kind), c.same);
    }
}

}  // namespace
}  // namespace parvolo
