#include "store/database_records.h"

#include <algorithm>
#include <cstddef>

namespace parvolo {

namespace {

// The byte at `position`, the end of the text counting as 0, as a signed
// character.
signed char ByteAt(const std::string& text, std::size_t position) {
    return position < text.size() ? static_cast<signed char>(text[position]) : 0;
}

// Whether the pair (first, second) is out of order.
bool OutOfOrder(const std::string& first, const std::string& second, bool ascending) {
    if (first == second) {
        return false;
    }
    const std::size_t length = std::max(first.size(), second.size());
    for (std::size_t position = 0; position < length; ++position) {
        const signed char a = ByteAt(first, position);
        const signed char b = ByteAt(second, position);
        if (a == b) {
            continue;
        }
        // A line feed ranks below every other byte, whatever the direction,
        // so that the passes always settle on one order.
        if (a == '\n' || b == '\n') {
            return ascending ? b == '\n' : a == '\n';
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
