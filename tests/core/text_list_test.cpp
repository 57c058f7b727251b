/*
 * Tests JoinLines, which writes each line followed by the separator, and checks that joining with
 * kItemEnd reverses SplitItems.
 */
#include "core/text_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace parvolo {
namespace {

TEST(JoinLines, FollowsEveryLineWithTheSeparator) {
    struct Case {
        const char* name;
        std::vector<std::string_view> lines;
        std::string_view separator;
        std::string expected;
    };
    // The separator also follows the last line, so no lines give an empty text and each empty line
    // still adds its separator.
    const std::vector<Case> cases = {
        {"no lines", {}, ";", ""},
        {"no lines, long separator", {}, "--", ""},
        {"one line", {"a"}, ";", "a;"},
        {"separator after the last line too", {"a", "b"}, "--", "a--b--"},
        {"empty separator", {"a", "b"}, "", "ab"},
        {"empty lines kept", {"", "x", ""}, ",", ",x,,"},
        {"line break", {"a", "b"}, "\r\n", "a\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JoinLines(c.lines, c.separator), c.expected);
    }
}

TEST(JoinLines, UndoesSplitItemsWithTheLineBreak) {
    const std::string text = "one\r\n\r\nthree\r\n";
    // The text ends with an item ending and holds an empty item, and both must survive the round
    // trip.
    EXPECT_EQ(JoinLines(SplitItems(text), kItemEnd), text);
}

}  // namespace
}  // namespace parvolo
