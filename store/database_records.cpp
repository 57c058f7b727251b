#include "store/database_records.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/code_page.h"

namespace parvolo {

namespace {

// A character's place in the order: the code page's byte for it as a signed
// character, so that the order is the one the records always sorted in while
// they were kept in the code page, and a character the code page lacks after
// all of the code page's characters above 127 (by its code point) but before
// the end of a text and every ASCII character.
using Rank = std::int64_t;
constexpr Rank kByteStep = Rank{1} << 22;
constexpr Rank kEnd = 0;

// The rank of the character `text` starts with, and its length.
std::pair<Rank, std::size_t> FirstRank(std::string_view text) {
    const std::optional<Utf8Character> next = FirstUtf8Character(text);
    if (!next) {
        // Records are UTF-8; a stray byte still gets a place of its own.
        return {-kByteStep + 0x110000 + static_cast<unsigned char>(text[0]), 1};
    }
    if (const std::optional<unsigned char> byte = UnicodeToCodePage(next->character)) {
        return {static_cast<signed char>(*byte) * kByteStep, next->length};
    }
    return {-kByteStep + 1 + static_cast<Rank>(next->character), next->length};
}

constexpr Rank kLineFeed = '\n' * kByteStep;

// Whether the pair (first, second) is out of order.
bool OutOfOrder(std::string_view first, std::string_view second, bool ascending) {
    if (first == second) {
        return false;
    }
    while (!first.empty() || !second.empty()) {
        Rank a = kEnd;
        Rank b = kEnd;
        if (!first.empty()) {
            const auto [rank, length] = FirstRank(first);
            a = rank;
            first.remove_prefix(length);
        }
        if (!second.empty()) {
            const auto [rank, length] = FirstRank(second);
            b = rank;
            second.remove_prefix(length);
        }
        if (a == b) {
            continue;
        }
        // A line feed ranks below every other character, whatever the
        // direction, so that the passes always settle on one order.
        if (a == kLineFeed || b == kLineFeed) {
            return ascending ? b == kLineFeed : a == kLineFeed;
        }
        return ascending ? a > b : a < b;
    }
    return false;
}

}  // namespace

const std::string& Field(const SData& record, int column) {
    switch (column) {
        case 0:
            return record.url;
        case 1:
            return record.login;
        case 2:
            return record.password;
        default:
            return record.comment;
    }
}

void SortByColumn(Database& database, int column, bool ascending) {
    // The order is a strict weak one, so a stable sort puts the records
    // exactly where repeated swaps of adjacent out-of-order pairs would.
    std::stable_sort(database.begin(), database.end(),
                     [column, ascending](const SData& a, const SData& b) {
                         return OutOfOrder(Field(b, column), Field(a, column), ascending);
                     });
}

std::string DatabaseTextFile(const Database& database) {
    std::string text = BuildDatabaseText(database);
    if (FirstCharacterBeyondCodePage(database)) {
        return text;
    }
    return Utf8ToCodePage(text).bytes;
}

std::string BuildDatabaseText(const Database& database) {
    std::string text;
    for (const SData& record : database) {
        text += "\r\n";
        text += "URL:      " + record.url + "\r\n";
        text += "Login:    " + record.login + "\r\n";
        text += "Password: " + record.password + "\r\n";
        text += "Comment:  " + record.comment + "\r\n";
    }
    return text;
}

}  // namespace parvolo
