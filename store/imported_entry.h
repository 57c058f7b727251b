#pragma once

// An account as a password manager's export holds it, on its way into the
// database, whose records have only an address, a login, a password and a
// comment: whatever else the entry names (a title that is not the address's
// host, a group or folder, further addresses, a one-time password's secret,
// custom fields) goes into the comment as lines of its own before the notes,
// so that nothing of it is lost.

#include <optional>
#include <string>
#include <vector>

#include "store/database_store.h"

namespace parvolo {

// Every text in UTF-8.
struct ImportedEntry {
    std::string title;
    // The groups or folder the entry is in, outermost first, joined by '/';
    // empty for none.
    std::string group;
    std::string url;
    std::vector<std::string> moreUrls;
    std::string username;
    std::string password;
    // Further lines for the comment, each "Name: value" (a TOTP secret, a
    // custom field, a favourite mark), in the order the export has them.
    std::vector<std::string> moreLines;
    std::string notes;
};

// The comment of the record: "Title: ..." when the title is neither empty
// nor the URL's host (letter case aside), "Group: ..." when there is a group,
// "URL: ..." for each further address, the further lines, then the notes,
// one to a line.
[[nodiscard]] std::string ImportedComment(const ImportedEntry& entry);

struct DatabaseImport;

// Appends the entry's record to the import's records, and counts it among
// the folded when its comment keeps more than the notes. Nothing is added,
// and the reason given, when a text is not UTF-8.
[[nodiscard]] std::optional<std::string> AppendImportedRecord(DatabaseImport& import,
                                                              const ImportedEntry& entry);

}  // namespace parvolo
