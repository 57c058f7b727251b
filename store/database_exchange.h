#pragma once

// The password database in the formats other tools read and write: this
// program's own CSV, the CSV layouts that KeePassXC and Bitwarden import, and
// JSON. These texts are UTF-8, as the records are.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/database_store.h"
#include "store/export_entries.h"

namespace parvolo {

// kKeePassXml and kBitwardenJson are the unencrypted exports of KeePass and
// Bitwarden, which both read back (store/keepass_document.h,
// store/bitwarden_json.h); kKdbx is a KeePass database of its own, locked by
// a password of its own (store/kdbx_writer.h).
enum class DatabaseFormat {
    kText,
    kCsv,
    kKeePassXcCsv,
    kBitwardenCsv,
    kJson,
    kKeePassXml,
    kBitwardenJson,
    kKdbx
};

struct DatabaseFormatInfo {
    DatabaseFormat format;
    // The name on the command line.
    std::string_view name;
    // The name in the window's file dialogs.
    std::string_view label;
    std::string_view fileSuffix;
    // Import reads it back (the text export is for reading, JSON for scripts).
    bool importable;
};

inline constexpr std::array<DatabaseFormatInfo, 8> kDatabaseFormats{{
    {DatabaseFormat::kText, "text", "Text, as Save writes it", "txt", false},
    {DatabaseFormat::kCsv, "csv", "CSV: url, login, password, comment", "csv", true},
    {DatabaseFormat::kKeePassXcCsv, "keepassxc-csv", "CSV for KeePassXC", "csv", true},
    {DatabaseFormat::kBitwardenCsv, "bitwarden-csv", "CSV for Bitwarden", "csv", true},
    {DatabaseFormat::kJson, "json", "JSON", "json", false},
    {DatabaseFormat::kKeePassXml, "keepass-xml", "KeePass 2 XML", "xml", true},
    {DatabaseFormat::kBitwardenJson, "bitwarden-json", "JSON for Bitwarden", "json", true},
    {DatabaseFormat::kKdbx, "kdbx", "KeePass database (.kdbx)", "kdbx", false},
}};

[[nodiscard]] const DatabaseFormatInfo* FindDatabaseFormat(std::string_view name);

// The records in `format`; kText is exactly what Save writes. KeePass XML
// cannot hold every control character a record may have: for it,
// ExportDatabaseFile tells why nothing was written, where this gives an empty
// text.
[[nodiscard]] std::string ExportDatabase(const Database& database, DatabaseFormat format);

// The records in `format`, or why they cannot be written in it (KeePass XML
// refuses a character XML cannot carry; kKdbx is always refused here: it
// needs a password, WriteKdbx of EntriesOfDatabase writes it).
[[nodiscard]] ExportedFile ExportDatabaseFile(const Database& database, DatabaseFormat format);

// The largest file Import reads: far beyond any real database, and it keeps a
// wrong choice (a disk image, a device) from filling the memory.
inline constexpr std::size_t kMaxImportBytes = 64 << 20;

struct DatabaseImport {
    Database records;
    // The layout recognised by its header, or the file's format.
    DatabaseFormat layout = DatabaseFormat::kCsv;
    // Why nothing can be imported, with the line it concerns.
    std::optional<std::string> error;
    // The file's entries that are no account and were left out: Bitwarden's
    // notes, cards and identities, KeePass's recycle bin.
    std::size_t skipped = 0;
    // The records whose comment also keeps what the entry had no field of
    // its own for: a title, a group, further addresses, a TOTP secret.
    std::size_t folded = 0;
    // The first character of the records that a database without a master
    // password cannot hold (one its code page lacks), with the line or entry
    // it is on: "line 3: the database cannot hold the character U+0142".
    // Such a database refuses the whole import; a protected one keeps it.
    std::optional<std::string> beyondCodePage;
};

// Sets `beyondCodePage`, unless set already, when the last record of
// `imported` has a character the code page lacks; `where` ("line 3: ")
// starts the message.
void NoteBeyondCodePage(DatabaseImport& imported, std::string_view where);

// What an import did besides reading records, for its report: "; 2 with a
// title, group or other details kept in the comment; 1 entry without an
// account (notes, cards, the recycle bin) left out", or nothing.
[[nodiscard]] std::string ImportDetails(const DatabaseImport& imported);

// The records of a CSV in one of the importable layouts, recognised by its
// header (Bitwarden's by the names of its columns, as Bitwarden reads it).
// What a layout holds beyond the record's four fields goes into the comment
// (store/imported_entry.h), a column no layout names under its header;
// Bitwarden's items that are no login are left out. Blank lines are skipped.
// A text that is not UTF-8 is refused with the line of its record, and then
// no record is given.
[[nodiscard]] DatabaseImport ImportDatabaseCsv(std::string_view text);

// The records of a file in any importable format, told by its first
// character after blanks and a byte order mark: '<' a KeePass XML file, '{' a
// Bitwarden JSON export, anything else a CSV. A UTF-16 byte order mark is
// XML's.
[[nodiscard]] DatabaseImport ImportDatabaseFile(std::string_view text);

// The addresses of a login_uri field of Bitwarden's CSV, which joins an
// item's addresses with commas: a comma within an address (in its path or
// query) is not followed by the start of another, a scheme or a host name.
// Blanks around each are dropped, and so are empty ones.
[[nodiscard]] std::vector<std::string> BitwardenAddresses(std::string_view field);

// The host of a web address ("https://user@mail.example:8080/x" gives
// "mail.example"), or the address itself when it has none.
[[nodiscard]] std::string HostOf(std::string_view address);

}  // namespace parvolo
