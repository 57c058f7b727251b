// The list operations on lines (items ending in LF) and with their output
// drained as they go: the same items as on a window's list, in the same order.
#include "core/item_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/list_ops.h"
#include "core/random_source.h"
#include "core/text_list.h"
#include "tests/reference/reference_ops.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

// One operation both ways: on a window's list, and written item by item.
struct Operation {
    const char* name;
    std::function<std::string(std::string_view)> whole;
    std::function<void(ItemText, ListOutput&)> write;
};

std::vector<Operation> Operations() {
    std::vector<Operation> operations = {
        {"dedupe", [](std::string_view t) { return ExcludeDuplicates(t); },
         [](ItemText in, ListOutput& out) { WriteExcludeDuplicates(in, out); }},
        {"decimal", [](std::string_view t) { return SortDecimalText(t); },
         [](ItemText in, ListOutput& out) { WriteSortDecimalText(in, out); }},
        {"numbers", [](std::string_view t) { return SortNumbers(t); },
         [](ItemText in, ListOutput& out) { WriteSortNumbers(in, out); }},
        {"reverse", [](std::string_view t) { return ReverseList(t); },
         [](ItemText in, ListOutput& out) { WriteReverseList(in, out); }},
        {"seeded shuffle",
         [](std::string_view t) {
             Lcg lcg;
             lcg.Seed(77);
             return ShuffleList(t, lcg);
         },
         [](ItemText in, ListOutput& out) {
             Lcg lcg;
             lcg.Seed(77);
             WriteShuffleList(in, lcg, out);
         }},
        {"uniform shuffle",
         [](std::string_view t) {
             test::FixedSeedRandom random(5);
             return ShuffleUniform(t, random);
         },
         [](ItemText in, ListOutput& out) {
             test::FixedSeedRandom random(5);
             WriteShuffleUniform(in, random, out);
         }},
        {"zero point on", [](std::string_view t) { return SetZeroPoint(t, true); },
         [](ItemText in, ListOutput& out) { WriteSetZeroPoint(in, true, out); }},
        {"zero point off", [](std::string_view t) { return SetZeroPoint(t, false); },
         [](ItemText in, ListOutput& out) { WriteSetZeroPoint(in, false, out); }},
    };
    for (const char* label : {"%Aa1", "a1A%", "1%aA"}) {
        const int index = PatternIndex(label).value();
        operations.push_back(
            {label, [index](std::string_view t) { return SortByPattern(t, index); },
             [index](ItemText in, ListOutput& out) { WriteSortByPattern(in, index, out); }});
    }
    return operations;
}

std::string Joined(const std::vector<std::string>& items, std::string_view end) {
    std::string text;
    for (const std::string& item : items) {
        text += item;
        text += end;
    }
    return text;
}

// Random lines over bytes that rank equal, read as numbers, or are line
// breaks' halves; many repeats. No LF inside a line, so a line is an item
// both ways.
std::vector<std::string> RandomLines(std::mt19937& rng, std::size_t count) {
    static const std::vector<std::string> kPool = {
        "0", "-0", "0.5", "-2", "10", "9", "a", "A", "a ", " ", "", "\r", "x\r", "\x80", "1e3"};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        if (rng() % 2 == 0) {
            lines.push_back(kPool[rng() % kPool.size()]);
        } else {
            std::string line(rng() % 12, ' ');
            for (char& c : line) {
                c = "aZ09-.!~ \r\x80\xff"[rng() % 12];
            }
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(LineLists, TheSameItemsAsTheWindowsList) {
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        const std::vector<std::string> lines =
            RandomLines(rng, round < 3 ? static_cast<std::size_t>(round) : rng() % 400);
        const std::string window = Joined(lines, "\r\n");
        std::string text = Joined(lines, "\n");
        // A last line without its LF is an item all the same.
        const bool cut = round % 3 == 1 && !text.empty() && lines.back() != "";
        if (cut) {
            text.pop_back();
        }
        SCOPED_TRACE("round " + std::to_string(round) + (cut ? ", last line unended" : ""));
        for (const Operation& operation : Operations()) {
            SCOPED_TRACE(operation.name);
            std::string written;
            ListOutput out(written, ItemEnd::kLf);
            operation.write(ItemText{text, ItemEnd::kLf}, out);
            EXPECT_EQ(written, Joined(test::Items(operation.whole(window)), "\n"));
        }
    }
}

TEST(LineLists, ADrainedOutputIsTheWholeOutputInPieces) {
    // Well past the drain size, and one item longer than it.
    std::mt19937 rng(11);
    std::vector<std::string> lines = RandomLines(rng, 100000);
    lines[123] = std::string(ListOutput::kDrainSize * 2 + 5, 'q');
    const std::string text = Joined(lines, "\r\n");
    for (const Operation& operation : Operations()) {
        SCOPED_TRACE(operation.name);
        std::string rest;
        std::string drained;
        std::size_t pieces = 0;
        ListOutput out(rest, ItemEnd::kCrLf, [&](std::string_view piece) {
            drained += piece;
            ++pieces;
        });
        operation.write(ItemText{text, ItemEnd::kCrLf}, out);
        EXPECT_LE(rest.size(), ListOutput::kDrainSize);
        EXPECT_GE(pieces, 2u);
        EXPECT_EQ(drained + rest, operation.whole(text));
    }
}

TEST(LineLists, ThousandsOfItemsMatchTheLiteralOperations) {
    // Lists long enough for the free-slot search of the seeded shuffle to
    // span many words, and for many ties that are written differently.
    std::mt19937 rng(3);
    for (const std::size_t count : {2000u, 4999u}) {
        const std::string text = Joined(RandomLines(rng, count), "\r\n");
        SCOPED_TRACE(count);
        const int pattern = PatternIndex("%Aa1").value();
        EXPECT_EQ(SortByPattern(text, pattern), reference::SortByPattern(text, pattern));
        EXPECT_EQ(SortNumbers(text), reference::SortNumbers(text));
        EXPECT_EQ(SortDecimalText(text), reference::SortDecimalText(text));
        EXPECT_EQ(ExcludeDuplicates(text), reference::ExcludeDuplicates(text));
        Lcg fast;
        fast.Seed(static_cast<std::int32_t>(count));
        Lcg literal;
        literal.Seed(static_cast<std::int32_t>(count));
        EXPECT_EQ(ShuffleList(text, fast), reference::ShuffleList(text, literal));
    }
}

TEST(LineLists, TheUniformShuffleIsFisherYatesDrawForDraw) {
    // Its draws are made ahead of the swaps; the order must not change.
    for (const std::size_t count : {0u, 1u, 2u, 16u, 17u, 18u, 33u, 1000u}) {
        SCOPED_TRACE(count);
        std::vector<std::string> items;
        for (std::size_t i = 0; i < count; ++i) {
            items.push_back(std::to_string(i));
        }
        test::FixedSeedRandom literalRandom(9);
        std::vector<std::string> literal = items;
        for (std::size_t i = literal.size(); i > 1; --i) {
            std::swap(literal[i - 1], literal[literalRandom.Below(static_cast<std::uint32_t>(i))]);
        }
        test::FixedSeedRandom random(9);
        EXPECT_EQ(ShuffleUniform(Joined(items, "\r\n"), random), Joined(literal, "\r\n"));
        EXPECT_EQ(random.Below(1000), literalRandom.Below(1000)) << "as many draws";
    }
}

}  // namespace
}  // namespace parvolo
