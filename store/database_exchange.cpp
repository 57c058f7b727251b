/*
 * Converts the password database to and from exchange formats. Export builds rows of url, login,
 * password and comment, then writes them as this program's CSV, KeePassXC's CSV, Bitwarden's CSV
 * or JSON, or hands the records to the text, KeePass XML or Bitwarden JSON writers. Import first
 * looks at how the file begins to choose XML, Bitwarden JSON or CSV. For CSV, Recognise turns the
 * header row into a Layout that gives every column a role, and EntryOfRow uses those roles to turn
 * each row into an ImportedEntry. Rows that hold no account are counted as skipped, and any error
 * discards everything imported so far.
 */
#include "store/database_exchange.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "store/bitwarden_json.h"
#include "store/csv.h"
#include "store/database_records.h"
#include "store/imported_entry.h"
#include "store/json_text.h"
#include "store/keepass_document.h"
#include "store/keepass_xml_import.h"
#include "store/xml_text.h"

namespace parvolo {
namespace {

// The columns each layout's header names, in the order written.
const std::vector<std::string> kOwnHeader{"url", "login", "password", "comment"};
// KeePassXC's first six columns; Recognise also accepts further columns after these.
const std::vector<std::string> kKeePassXcHeader{"Group",    "Title", "Username",
                                                "Password", "URL",   "Notes"};
// What generate --for --format csv writes: an account and its new password.
const std::vector<std::string> kAccountsHeader{"account", "password"};
// The order the Bitwarden export writes; import does not rely on it and finds Bitwarden's columns
// by name.
const std::vector<std::string> kBitwardenHeader{
    "folder",   "favorite",  "type",           "name",           "notes",     "fields",
    "reprompt", "login_uri", "login_username", "login_password", "login_totp"};

// KeePassXC puts every field in quotes; so does its import's example.
void AppendQuotedRecord(std::string& out, const std::vector<std::string>& fields) {
    // Every field is quoted and each quote inside it is doubled, so a"b is written as "a""b".
    // Fields are joined by commas and the record ends with CRLF.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out += i == 0 ? "\"" : ",\"";
        for (const char c : fields[i]) {
            out += c;
            if (c == '"') {
                out += '"';
            }
        }
        out += '"';
    }
    out += "\r\n";
}

// Only ASCII letters are lowered; every other byte, including UTF-8 sequences, is left as it is.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// The index of each named column in the header, when the header starts with
// exactly these names (letter case and surrounding blanks aside).
bool HeaderStartsWith(const std::vector<std::string>& header,
                      const std::vector<std::string>& names) {
    // A shorter header cannot start with all the names. A longer one can, so callers that need an
    // exact match also compare sizes.
    if (header.size() < names.size()) {
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string_view field = header[i];
        // Only spaces are trimmed, not tabs.
        while (!field.empty() && field.front() == ' ') {
            field.remove_prefix(1);
        }
        while (!field.empty() && field.back() == ' ') {
            field.remove_suffix(1);
        }
        if (Lower(field) != Lower(names[i])) {
            return false;
        }
    }
    return true;
}

// What a column of an imported CSV holds.
enum class Column {
    kTitle,
    kGroup,
    // KeePassXC's group path, which starts with the root group ("Root/Work").
    kGroupPath,
    kUrl,
    // Bitwarden's addresses, several joined by commas.
    kUrls,
    kUsername,
    kPassword,
    kNotes,
    kTotp,
    kFavorite,
    // Bitwarden's custom fields, already lines "name: value".
    kFields,
    kCollections,
    // Bitwarden's kind of item: only "login" (or nothing) is an account.
    kType,
    // Bookkeeping the database has no use for: an icon, dates, whether to
    // ask for the master password again.
    kIgnored,
    // A column no layout names: kept in the comment under its header.
    kOther
};

// Holds one column role per header field. EntryOfRow indexes `columns` by field position, which
// relies on every row having the header's field count.
struct Layout {
    DatabaseFormat format;
    std::vector<Column> columns;
};

// An empty or all-space field gives an empty string. Once a non-space has been found,
// find_last_not_of cannot return npos. For example, "  ab " gives "ab".
std::string TrimmedOfSpaces(std::string_view field) {
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(field.substr(first, field.find_last_not_of(' ') - first + 1));
}

// A column's name as the exporters mean it: case and blanks aside.
std::string HeaderName(std::string_view field) {
    return Lower(TrimmedOfSpaces(field));
}

// The columns after KeePassXC's first six, by their names.
Column KeePassXcColumn(std::string_view name) {
    // The name arrives lowered and trimmed by HeaderName, so "TOTP" matches here.
    if (name == "totp") {
        return Column::kTotp;
    }
    if (name == "icon" || name == "last modified" || name == "created") {
        return Column::kIgnored;
    }
    return Column::kOther;
}

// Bitwarden names its columns, and its own import reads them by name: the
// personal export has folder and favorite, the organisation's collections;
// older exports lack reprompt.
std::optional<std::vector<Column>> BitwardenColumns(const std::vector<std::string>& header) {
    static const std::pair<std::string_view, Column> kNames[] = {
        {"folder", Column::kGroup},
        {"collections", Column::kCollections},
        {"favorite", Column::kFavorite},
        {"type", Column::kType},
        {"name", Column::kTitle},
        {"notes", Column::kNotes},
        {"fields", Column::kFields},
        {"reprompt", Column::kIgnored},
        {"login_uri", Column::kUrls},
        {"login_username", Column::kUsername},
        {"login_password", Column::kPassword},
        {"login_totp", Column::kTotp},
    };
    std::vector<Column> columns;
    for (const std::string& field : header) {
        const std::string name = HeaderName(field);
        Column column = Column::kOther;
        // No two known names are the same, so at most one of them matches. A header name not in
        // the table stays kOther.
        for (const auto& [known, role] : kNames) {
            if (known == name) {
                column = role;
            }
        }
        columns.push_back(column);
    }
    const auto has = [&columns](Column column) {
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    };
    // A header counts as Bitwarden's only when it has a folder or collections column, plus type,
    // name, login_uri, login_username and login_password. Notes, fields, favorite, totp and
    // reprompt may be absent.
    if ((has(Column::kGroup) || has(Column::kCollections)) && has(Column::kType) &&
        has(Column::kTitle) && has(Column::kUrls) && has(Column::kUsername) &&
        has(Column::kPassword)) {
        return columns;
    }
    return std::nullopt;
}

std::optional<Layout> Recognise(const std::vector<std::string>& header) {
    // The checks run in order. This program's header and the accounts header must match exactly. A
    // header of this program's four columns plus an extra one matches neither, and without a type
    // column it fails the Bitwarden test too, so it is unknown.
    if (HeaderStartsWith(header, kOwnHeader) && header.size() == kOwnHeader.size()) {
        return Layout{DatabaseFormat::kCsv,
                      {Column::kUrl, Column::kUsername, Column::kPassword, Column::kNotes}};
    }
    // The accounts a list was made for become logins without an address.
    if (HeaderStartsWith(header, kAccountsHeader) && header.size() == kAccountsHeader.size()) {
        return Layout{DatabaseFormat::kCsv, {Column::kUsername, Column::kPassword}};
    }
    // KeePassXC's own export adds TOTP, icon and dates after these.
    if (HeaderStartsWith(header, kKeePassXcHeader)) {
        Layout layout{DatabaseFormat::kKeePassXcCsv,
                      {Column::kGroupPath, Column::kTitle, Column::kUsername, Column::kPassword,
                       Column::kUrl, Column::kNotes}};
        // Each further KeePassXC column gets its role from its name. For example, TOTP, Icon, Last
        // Modified and Created become kTotp followed by three kIgnored.
        for (std::size_t c = kKeePassXcHeader.size(); c < header.size(); ++c) {
            layout.columns.push_back(KeePassXcColumn(HeaderName(header[c])));
        }
        return layout;
    }
    if (std::optional<std::vector<Column>> columns = BitwardenColumns(header)) {
        return Layout{DatabaseFormat::kBitwardenCsv, std::move(*columns)};
    }
    return std::nullopt;
}

// The group KeePassXC moves deleted entries to, as it names it in English.
constexpr std::string_view kKeePassXcRecycleBin = "Recycle Bin";

// KeePassXC names a group by its path from the root group, whose own name
// ("Root" unless renamed) says nothing: the groups below it are kept, as a
// KeePass XML import keeps them.
std::string GroupBelowRoot(const std::string& path) {
    // Only the literal name "Root" is removed, so a renamed root stays part of the group. "Root"
    // gives no group, "Root/Work/Mail" gives "Work/Mail", and "Rooted" is kept whole.
    constexpr std::string_view kRoot = "Root";
    if (path == kRoot) {
        return {};
    }
    if (path.starts_with(kRoot) && path.size() > kRoot.size() && path[kRoot.size()] == '/') {
        return path.substr(kRoot.size() + 1);
    }
    return path;
}

// Whether `text` begins as an address does: a scheme ("https://",
// "androidapp://") or a host name with a dot, up to the end or a port, path,
// query or fragment.
bool StartsAnAddress(std::string_view text) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < text.size() && (letter(text[i]) || digit(text[i]) || text[i] == '+' ||
                               text[i] == '.' || text[i] == '-')) {
        ++i;
    }
    if (i > 0 && letter(text[0]) && text.substr(i).starts_with("://")) {
        return true;
    }
    // Otherwise the host is the text before the first ':', '/', '?', '#' or ','.
    // "example.com:8080/x" has host "example.com" and is accepted. "localhost", ".com", "a..b" and
    // an empty host are rejected.
    const std::string_view host = text.substr(0, text.find_first_of(":/?#,"));
    bool dot = false;
    for (std::size_t c = 0; c < host.size(); ++c) {
        const char ch = host[c];
        if (ch == '.') {
            if (c == 0 || c + 1 == host.size() || host[c - 1] == '.') {
                return false;
            }
            dot = true;
        } else if (!letter(ch) && !digit(ch) && ch != '-') {
            return false;
        }
    }
    return dot;
}

// Adds the addresses of Bitwarden's CSV field to the entry.
void AddUrls(ImportedEntry& entry, std::string_view field) {
    // The first address becomes the entry's url and the others go to moreUrls. Empty pieces have
    // already been removed by BitwardenAddresses.
    for (std::string& url : BitwardenAddresses(field)) {
        if (entry.url.empty()) {
            entry.url = std::move(url);
        } else {
            entry.moreUrls.push_back(std::move(url));
        }
    }
}

// The entry of one row, or nothing for a row that is no account.
std::optional<ImportedEntry> EntryOfRow(const Layout& layout,
                                        const std::vector<std::string>& header,
                                        const std::vector<std::string>& fields) {
    ImportedEntry entry;
    // The caller has checked that the row has the header's field count, and the layout has one
    // role per header field, so layout.columns[c] is always in range.
    for (std::size_t c = 0; c < fields.size(); ++c) {
        const std::string& field = fields[c];
        switch (layout.columns[c]) {
            case Column::kTitle:
                entry.title = field;
                break;
            case Column::kGroup:
                entry.group = field;
                break;
            case Column::kGroupPath:
                entry.group = GroupBelowRoot(field);
                // KeePassXC's CSV tells its recycle bin only by the group's
                // name; what lies there was deleted.
                if (entry.group == kKeePassXcRecycleBin ||
                    entry.group.starts_with(std::string(kKeePassXcRecycleBin) + "/")) {
                    return std::nullopt;
                }
                break;
            case Column::kUrl:
                entry.url = field;
                break;
            case Column::kUrls:
                AddUrls(entry, field);
                break;
            case Column::kUsername:
                entry.username = field;
                break;
            case Column::kPassword:
                entry.password = field;
                break;
            case Column::kNotes:
                entry.notes = field;
                break;
            case Column::kTotp:
                if (!field.empty()) {
                    entry.moreLines.push_back("TOTP: " + field);
                }
                break;
            case Column::kFavorite:
                // Only "1" or "true" (in any case) adds the line. "0" and an empty field add
                // nothing.
                if (field == "1" || Lower(field) == "true") {
                    entry.moreLines.push_back("Favorite: yes");
                }
                break;
            case Column::kFields:
                if (!field.empty()) {
                    entry.moreLines.push_back(field);
                }
                break;
            case Column::kCollections:
                if (!field.empty()) {
                    entry.moreLines.push_back("Collections: " + field);
                }
                break;
            case Column::kType:
                // An empty type or "login" (case and surrounding spaces aside) keeps the row. Any
                // other type, such as a note, drops the row so it is counted as skipped.
                if (!field.empty() && Lower(TrimmedOfSpaces(field)) != "login") {
                    return std::nullopt;
                }
                break;
            case Column::kIgnored:
                break;
            case Column::kOther:
                if (!field.empty()) {
                    // The header's own spelling is kept, with only its spaces trimmed: header "
                    // Extra " and value "x" give the line "Extra: x".
                    entry.moreLines.push_back(TrimmedOfSpaces(header[c]) + ": " + field);
                }
                break;
        }
    }
    return entry;
}

}  // namespace

void NoteBeyondCodePage(DatabaseImport& imported, std::string_view where) {
    if (imported.beyondCodePage || imported.records.empty()) {
        return;
    }
    if (const std::optional<char32_t> beyond =
            FirstCharacterBeyondCodePage(imported.records.back())) {
        imported.beyondCodePage =
            std::string(where) + "the database cannot hold the character " + UnicodeName(*beyond);
    }
}

std::vector<std::string> BitwardenAddresses(std::string_view field) {
    std::vector<std::string> found;
    std::size_t start = 0;
    for (std::size_t comma = field.find(','); comma != std::string_view::npos;
         comma = field.find(',', comma + 1)) {
        if (StartsAnAddress(TrimmedOfSpaces(field.substr(comma + 1)))) {
            found.push_back(TrimmedOfSpaces(field.substr(start, comma - start)));
            start = comma + 1;
        }
    }
    found.push_back(TrimmedOfSpaces(field.substr(start)));
    std::erase(found, std::string());
    return found;
}

// Finds a format by exact comparison of its name; an unknown name gives nullptr.
const DatabaseFormatInfo* FindDatabaseFormat(std::string_view name) {
    for (const DatabaseFormatInfo& info : kDatabaseFormats) {
        if (info.name == name) {
            return &info;
        }
    }
    return nullptr;
}

std::string HostOf(std::string_view address) {
    std::string_view rest = address;
    if (const std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        rest.remove_prefix(scheme + 3);
    }
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) {
        rest.remove_prefix(at + 1);
    }
    if (rest.starts_with('[')) {
        if (const std::size_t close = rest.find(']'); close != std::string_view::npos) {
            rest = rest.substr(0, close + 1);
        }
    } else {
        rest = rest.substr(0, rest.find(':'));
    }
    return std::string(rest.empty() ? address : rest);
}

std::string ExportDatabase(const Database& database, DatabaseFormat format) {
    return ExportDatabaseFile(database, format).bytes;
}

// Text, KeePass XML and Bitwarden JSON are handed to their own writers. KDBX gives empty bytes
// together with the reason. A result of this function that carries no reason has its bytes in
// `out`.
ExportedFile ExportDatabaseFile(const Database& database, DatabaseFormat format) {
    if (format == DatabaseFormat::kText) {
        return {DatabaseTextFile(database), std::nullopt};
    }
    if (format == DatabaseFormat::kKeePassXml) {
        return KeePassXml(EntriesOfDatabase(database));
    }
    if (format == DatabaseFormat::kBitwardenJson) {
        return BitwardenJson(EntriesOfDatabase(database));
    }
    if (format == DatabaseFormat::kKdbx) {
        return {"", "a KeePass database needs a password of its own"};
    }
    // Each row always holds url, login, password and comment at indexes 0 to 3, and the cases
    // below pick fields by those indexes.
    std::vector<std::vector<std::string>> rows;
    rows.reserve(database.size());
    for (const SData& record : database) {
        rows.push_back({record.url, record.login, record.password, record.comment});
    }
    std::string out;
    switch (format) {
        case DatabaseFormat::kCsv:
            AppendCsvRecord(out, kOwnHeader);
            for (const auto& row : rows) {
                AppendCsvRecord(out, row);
            }
            break;
        case DatabaseFormat::kKeePassXcCsv:
            AppendQuotedRecord(out, kKeePassXcHeader);
            for (const auto& row : rows) {
                // Every record goes into the group "Root", which GroupBelowRoot turns back into no
                // group when the file is imported. The record's title is the host of its url.
                AppendQuotedRecord(out, {"Root", HostOf(row[0]), row[1], row[2], row[0], row[3]});
            }
            break;
        case DatabaseFormat::kBitwardenCsv:
            AppendCsvRecord(out, kBitwardenHeader);
            for (const auto& row : rows) {
                // The values follow kBitwardenHeader: empty folder and favorite, type "login", the
                // url's host as name, the comment as notes, empty fields, reprompt "0", then uri,
                // username and password, with an empty TOTP.
                AppendCsvRecord(out, {"", "", "login", HostOf(row[0]), row[3], "", "0", row[0],
                                      row[1], row[2], ""});
            }
            break;
        case DatabaseFormat::kJson: {
            std::vector<std::vector<std::string_view>> objects;
            for (const auto& row : rows) {
                objects.push_back({row[0], row[1], row[2], row[3]});
            }
            out = JsonObjects({"url", "login", "password", "comment"}, objects);
            break;
        }
        // These formats returned above; they are listed only so that the switch names every
        // format. `out` stays empty for them.
        case DatabaseFormat::kText:
        case DatabaseFormat::kKeePassXml:
        case DatabaseFormat::kBitwardenJson:
        case DatabaseFormat::kKdbx:
            break;
    }
    return {std::move(out), std::nullopt};
}

// When both counts are zero the result is empty. With folded 2 and skipped 1 it is "; 2 with a
// title, group or other details kept in the comment; 1 entry without an account (notes, cards, the
// recycle bin) left out".
std::string ImportDetails(const DatabaseImport& imported) {
    std::string details;
    if (imported.folded > 0) {
        details += "; " + std::to_string(imported.folded) +
                   " with a title, group or other details kept in the comment";
    }
    if (imported.skipped > 0) {
        details += "; " + std::to_string(imported.skipped) +
                   (imported.skipped == 1 ? " entry" : " entries") +
                   " without an account (notes, cards, the recycle bin) left out";
    }
    return details;
}

DatabaseImport ImportDatabaseCsv(std::string_view text) {
    DatabaseImport result;
    // Clears every partial result, so an import that failed carries only its error and no records
    // or counts.
    const auto fail = [&result](std::string message) {
        result.records.clear();
        result.skipped = 0;
        result.folded = 0;
        result.beyondCodePage.reset();
        result.error = std::move(message);
        return std::move(result);
    };
    CsvTable table = ReadCsv(text);
    if (table.error) {
        return fail(*table.error);
    }
    if (table.records.empty()) {
        return fail(
            "line 1: no header (url,login,password,comment, account,password, or the header "
            "of a KeePassXC or Bitwarden CSV)");
    }
    const std::optional<Layout> layout = Recognise(table.records.front().fields);
    if (!layout) {
        return fail(
            "line 1: an unknown header (url,login,password,comment, account,password, or the "
            "header of a KeePassXC or Bitwarden CSV)");
    }
    result.layout = layout->format;
    // Every later row must have exactly as many fields as this header row.
    const std::size_t columns = table.records.front().fields.size();
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const CsvRecord& row = table.records[r];
        const std::string where = "line " + std::to_string(row.line) + ": ";
        // A blank line reads as a single empty field; it is passed over without being counted as
        // skipped.
        if (row.fields.size() == 1 && row.fields.front().empty()) {
            continue;  // a blank line
        }
        if (row.fields.size() != columns) {
            return fail(where + std::to_string(row.fields.size()) +
                        " fields where the header has " + std::to_string(columns));
        }
        const std::optional<ImportedEntry> entry =
            EntryOfRow(*layout, table.records.front().fields, row.fields);
        if (!entry) {
            ++result.skipped;
            continue;
        }
        // A problem with any record discards every record imported before it and reports the row's
        // line.
        if (std::optional<std::string> problem = AppendImportedRecord(result, *entry)) {
            return fail(where + *problem);
        }
        // Checked after each append, because NoteBeyondCodePage looks only at the newest record.
        NoteBeyondCodePage(result, where);
    }
    return result;
}

DatabaseImport ImportDatabaseFile(std::string_view text) {
    // Of the formats read, only XML may come in UTF-16.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        return ImportKeePassXml(text);
    }
    std::string_view start = text;
    // The UTF-8 mark is skipped only to find the first real character; the importers still receive
    // the original text, mark included.
    if (start.starts_with("\xEF\xBB\xBF")) {
        start.remove_prefix(3);
    }
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    // The first character that is not blank decides: '<' means KeePass XML, '{' means Bitwarden
    // JSON, and anything else is read as CSV.
    if (first != std::string_view::npos && start[first] == '<') {
        return ImportKeePassXml(text);
    }
    if (first != std::string_view::npos && start[first] == '{') {
        return ImportBitwardenJson(text);
    }
    return ImportDatabaseCsv(text);
}

}  // namespace parvolo
