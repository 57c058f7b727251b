/*
 * Turns database records and generated account lists into ExportEntry values for the exporters,
 * and turns account texts into UTF-8 byte by byte along the way.
 */
#include "store/export_entries.h"

#include <stdexcept>

#include "core/code_page.h"
#include "store/database_exchange.h"

namespace parvolo {

std::string TextAsUtf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    while (!text.empty()) {
        // A well-formed sequence is copied whole. A byte that starts none is converted on its own
        // through the code page, and the scan goes on from the next byte.
        if (const auto next = FirstUtf8Character(text)) {
            utf8.append(text.substr(0, next->length));
            text.remove_prefix(next->length);
        } else {
            utf8 += CodePageToUtf8(text.substr(0, 1));
            text.remove_prefix(1);
        }
    }
    return utf8;
}

std::vector<ExportEntry> EntriesOfDatabase(const Database& database) {
    std::vector<ExportEntry> entries;
    // One entry per record, so the vector never grows while it is filled.
    entries.reserve(database.size());
    for (const SData& record : database) {
        entries.push_back(
            {HostOf(record.url), record.login, record.password, record.url, record.comment});
    }
    return entries;
}

std::vector<ExportEntry> EntriesOfAccounts(std::span<const std::string_view> accounts,
                                           std::span<const std::string_view> items) {
    // Sizes that do not match throw before any entry is built, so the caller never gets a partial
    // list.
    if (accounts.size() != items.size()) {
        throw std::invalid_argument("one item per account");
    }
    std::vector<ExportEntry> entries;
    entries.reserve(accounts.size());
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        std::string account = TextAsUtf8(accounts[i]);
        // The converted account serves as both Title and UserName. URL and Notes stay empty, since
        // a generated list has neither.
        entries.push_back({account, account, TextAsUtf8(items[i]), "", ""});
    }
    return entries;
}

}  // namespace parvolo
