/*
 * Checks how records are ordered and printed. SortByColumn moves whole records by one field's
 * text, keeping equal keys in input order. It compares the texts in the code page's bytes as
 * signed characters, so bytes above 127 sort before ASCII and before a text's end, and a line feed
 * comes first ascending and last descending. A bubble sort built on that rule checks it on random
 * keys. BuildDatabaseText is checked for its labelled layout, and DatabaseSort for how repeated
 * clicks on a column flip the direction.
 */
#include "store/database_records.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/sample_records.h"

namespace parvolo {
namespace {

using test::Urls;
using test::WithUrls;

TEST(SortByColumn, OrdersByTheCodePagesBytesAsSignedCharacters) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        bool ascending;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"capitals before small letters, prefixes first",
         {"abc", "ab", "Abd"},
         true,
         {"Abd", "ab", "abc"}},
        {"descending reverses", {"abc", "ab", "Abd"}, false, {"abc", "ab", "Abd"}},
        {"bytes above 127 before the end of a text",
         {"a", "a\u00E9", "b"},
         true,
         {"a\u00E9", "a", "b"}},
        {"bytes above 127 before ASCII", {"z", "\u00E9", "A"}, true, {"\u00E9", "A", "z"}},
        {"by the code page's bytes, not by code points",
         {"\u00E9", "\u20AC", "\u00A0"},
         true,
         {"\u20AC", "\u00A0", "\u00E9"}},
        {"beyond the code page after its characters, before ASCII",
         {"a", "\u0142", "\u00FF", "\U0001F511", "\u0141"},
         true,
         {"\u00FF", "\u0141", "\u0142", "\U0001F511", "a"}},
        {"beyond the code page before the end of a text", {"x", "x\u0142"}, true, {"x\u0142", "x"}},
        {"beyond the code page, descending",
         {"\u00FF", "a", "\u0142"},
         false,
         {"a", "\u0142", "\u00FF"}},
        {"a line feed comes first ascending", {"a\x7F", "a", "a\nb"}, true, {"a\nb", "a", "a\x7F"}},
        {"a line feed goes last descending", {"a\nb", "a\x7F", "a"}, false, {"a\x7F", "a", "a\nb"}},
        {"empty texts first", {"x", "", "a"}, true, {"", "a", "x"}},
        {"one record", {"only"}, true, {"only"}},
        {"no records", {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database database = WithUrls(c.keys);
        SortByColumn(database, 0, c.ascending);
        EXPECT_EQ(Urls(database), c.expected);
        // Whole records move with their keys.
        for (const SData& record : database) {
            // Each record's comment is built from its url, so a comment that still matches shows
            // the record moved as one.
            EXPECT_EQ(record.comment, "comment " + record.url);
        }
    }
}

// Equal keys keep their input order in both directions. Logins b, a, b, a give 2, 4, 1, 3
// ascending and 1, 3, 2, 4 descending, so descending is not the ascending order reversed.
TEST(SortByColumn, KeepsTheOrderOfEqualKeysAndSortsByTheChosenField) {
    struct Case {
        const char* name;
        int column;
        bool ascending;
        std::vector<std::string> expectedUrls;
    };
    // Fields are url, login, password and comment, which are columns 0 to 3; the urls only name
    // the records.
    const Database records = {{"1", "b", "y", "same"},
                              {"2", "a", "x", "same"},
                              {"3", "b", "x", "same"},
                              {"4", "a", "y", "same"}};
    const std::vector<Case> cases = {
        {"login ascending", 1, true, {"2", "4", "1", "3"}},
        {"login descending", 1, false, {"1", "3", "2", "4"}},
        {"password ascending", 2, true, {"2", "3", "1", "4"}},
        {"equal comments stay put", 3, true, {"1", "2", "3", "4"}},
        {"equal comments stay put descending", 3, false, {"1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Database database = records;
        SortByColumn(database, c.column, c.ascending);
        EXPECT_EQ(Urls(database), c.expectedUrls);
    }
}

// The sort as first described: passes of adjacent swaps until a pass swaps
// nothing, comparing at the first differing byte as signed characters, the
// end of a text counting as 0 and a line feed ranking below everything.
void BubbleSortByUrl(Database& database, bool ascending) {
    // True when the pair must be swapped; equal texts never are, which keeps equal keys in input
    // order.
    const auto outOfOrder = [ascending](const std::string& first, const std::string& second) {
        if (first == second) {
            return false;
        }
        for (std::size_t p = 0;; ++p) {
            // Past a text's end the byte counts as 0, so "a" and "a\0" differ nowhere and the loop
            // ends below without a swap.
            const signed char a = p < first.size() ? static_cast<signed char>(first[p]) : 0;
            const signed char b = p < second.size() ? static_cast<signed char>(second[p]) : 0;
            if (a != b) {
                if (ascending) {
                    // Ascending, a line feed in second place always moves forward and one in first
                    // place never moves back; otherwise the larger signed byte goes later.
                    return b == '\n' || (a != '\n' && a > b);
                }
                // Descending mirrors this: a line feed moves back and the smaller byte goes later.
                return a == '\n' || (b != '\n' && a < b);
            }
            if (p >= first.size() && p >= second.size()) {
                return false;
            }
        }
    };
    // Passes repeat until one swaps nothing; only strictly out-of-order neighbours swap, so the
    // result is stable.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t k = 0; k + 1 < database.size(); ++k) {
            if (outOfOrder(database[k].url, database[k + 1].url)) {
                std::swap(database[k], database[k + 1]);
                swapped = true;
            }
        }
    }
}

// Whole records are compared in both directions, and each login holds the record's input index, so
// a break in stability shows too.
TEST(SortByColumn, PutsRecordsWhereAdjacentSwapsWould) {
    // Few distinct bytes and short keys, so that equal keys, prefixes, zero
    // bytes, line feeds and bytes above 127 meet often.
    const std::string bytes = std::string("aAb\n\xE9\xFF ", 7) + std::string(1, '\0');
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        Database records;
        // The database holds 0 to 39 records with keys of 0 to 4 bytes, so empty and one-record
        // databases occur.
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            std::string key;
            const int length = static_cast<int>(random() % 5);
            for (int j = 0; j < length; ++j) {
                key += bytes[random() % bytes.size()];
            }
            records.push_back({key, std::to_string(i), "", ""});
        }
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(testing::Message() << "round " << round << (ascending ? " up" : " down"));
            Database expected = records;
            BubbleSortByUrl(expected, ascending);
            Database sorted = records;
            SortByColumn(sorted, 0, ascending);
            ASSERT_EQ(sorted, expected);
        }
    }
}

// Each record becomes an empty line and then four labels padded to one width, every line ending in
// CR LF. An empty database yields empty text, and empty fields and bytes above 127 are written as
// they are.
TEST(BuildDatabaseText, LabelsEveryFieldAfterAnEmptyLine) {
    struct Case {
        const char* name;
        Database database;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"empty database", {}, ""},
        {"one record",
         {{"e", "f", "g", "h"}},
         "\r\nURL:      e\r\nLogin:    f\r\nPassword: g\r\nComment:  h\r\n"},
        {"two records, empty fields",
         {{"e", "", "", ""}, {"", "f", "g", "\xE9"}},
         "\r\nURL:      e\r\nLogin:    \r\nPassword: \r\nComment:  \r\n"
         "\r\nURL:      \r\nLogin:    f\r\nPassword: g\r\nComment:  \xE9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BuildDatabaseText(c.database), c.expected);
    }
}

// Clicking the stored column reverses the current direction, and clicking any other column
// ascends. A fresh DatabaseSort ascends on the first click.
TEST(DatabaseSort, FirstClickAscendsAndEachRepeatReverses) {
    struct Step {
        const char* name;
        int column;
        bool expectedAscending;
    };
    const std::vector<Step> steps = {
        {"first click on URL", 0, true}, {"second click on URL", 0, false},
        {"third click on URL", 0, true}, {"then Login", 1, true},
        {"Login again", 1, false},       {"URL after a descending Login", 0, true},
    };
    DatabaseSort sort;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The direction is asked for before the column is stored, since NextAscending compares
        // with the stored column.
        sort.ascending = sort.NextAscending(step.column);
        sort.column = step.column;
        EXPECT_EQ(sort.ascending, step.expectedAscending);
    }
}

}  // namespace
}  // namespace parvolo
