#pragma once

// Accounts as they leave for a password manager: the entries of a KeePass
// database or XML file and the items of a Bitwarden export.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/database_store.h"

namespace parvolo {

// One account, every text in UTF-8.
struct ExportEntry {
    std::string title;
    std::string username;
    std::string password;
    std::string url;
    std::string notes;

    bool operator==(const ExportEntry&) const = default;
};

// A file made for another program, or why it could not be made (then
// `bytes` is empty).
struct [[nodiscard]] ExportedFile {
    std::string bytes;
    std::optional<std::string> error;
};

// The database's records as entries: Title the host of the URL (as the
// Bitwarden CSV has it), URL, UserName the login, Password, Notes the
// comment.
[[nodiscard]] std::vector<ExportEntry> EntriesOfDatabase(const Database& database);

// One entry per account of a generated list: Title and UserName the account,
// Password its item. Well-formed UTF-8 stays as it is; any other byte is a
// character of the code page, as the list's CSV and JSON read it. The two
// spans are of the same size.
[[nodiscard]] std::vector<ExportEntry> EntriesOfAccounts(std::span<const std::string_view> accounts,
                                                         std::span<const std::string_view> items);

// `text` in UTF-8: well-formed sequences kept, other bytes taken as
// characters of the code page.
[[nodiscard]] std::string TextAsUtf8(std::string_view text);

}  // namespace parvolo
