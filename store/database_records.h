#pragma once

#include <memory>
#include <optional>
#include <string>

#include "store/database_store.h"

namespace parvolo {

class MasterKey;

// The column of the last header click and the direction it sorted in. They
// last for the whole run, so that a click after reopening the window goes on
// from the last sort.
struct DatabaseSort {
    // No real column: the first click on any column sorts ascending.
    static constexpr int kNoColumn = 11;

    int column = kNoColumn;
    bool ascending = true;

    // The direction a click on `clicked` sorts in: ascending, unless the
    // same column was last sorted ascending.
    [[nodiscard]] bool NextAscending(int clicked) const {
        return !(clicked == column && ascending);
    }
};

// The password database as the windows of one run share it: read at the
// first opening of the database window, then kept in memory, changes and
// sort memory included, until the program ends.
struct DatabaseSession {
    // The database file as this run last read or wrote it (no bytes: there
    // was no file), so that a change someone else made since is noticed.
    struct SeenFile {
        std::optional<std::string> bytes;
    };

    Database records;
    bool loaded = false;
    DatabaseSort sort;
    // Unknown until the file is read.
    std::optional<SeenFile> lastSeen;
    // The key of the protected database, from the password typed this run or
    // the one protection was turned on with; none while the records live in
    // dbs.dat. The file this session reads and writes follows from it.
    std::shared_ptr<const MasterKey> key;
    // The first text export of a protected database in a run says that the
    // passwords go out in clear; once agreed to, the run's later ones do not.
    bool clearExportAgreed = false;

    [[nodiscard]] bool Protected() const { return key != nullptr; }
};

// The database fields by column: 0 URL, 1 Login, 2 Password, 3 Comment.
[[nodiscard]] const std::string& Field(const SData& record, int column);

// Sorts the records by one field (0 URL, 1 Login, 2 Password, 3 Comment),
// keeping the order of equal keys. Keys compare character by character as
// the code page's bytes, taken as signed characters: characters above 127
// come before the end of a text and before every ASCII character, and a line
// feed ranks below them all. A character the code page lacks comes after
// the code page's characters above 127, by its code point.
void SortByColumn(Database& database, int column, bool ascending);

// The records as a text to show or print: each record preceded by an empty
// line, then its four labelled fields, every line ended by CR LF. UTF-8.
[[nodiscard]] std::string BuildDatabaseText(const Database& database);

// The same text as Save writes it to a file: in the code page, as it always
// was, when the code page holds every character; in UTF-8 otherwise.
[[nodiscard]] std::string DatabaseTextFile(const Database& database);

}  // namespace parvolo
