#include "store/database_exchange.h"

#include <cstddef>
#include <vector>

#include "store/bitwarden_json.h"
#include "store/csv.h"
#include "store/database_records.h"
#include "store/json_text.h"
#include "store/keepass_document.h"
#include "store/keepass_xml_import.h"
#include "store/xml_text.h"

namespace parvolo {
namespace {

// The columns each layout's header names, in the order written.
const std::vector<std::string> kOwnHeader{"url", "login", "password", "comment"};
const std::vector<std::string> kKeePassXcHeader{"Group",    "Title", "Username",
                                                "Password", "URL",   "Notes"};
// What generate --for --format csv writes: an account and its new password.
const std::vector<std::string> kAccountsHeader{"account", "password"};
const std::vector<std::string> kBitwardenHeader{
    "folder",   "favorite",  "type",           "name",           "notes",     "fields",
    "reprompt", "login_uri", "login_username", "login_password", "login_totp"};

// KeePassXC puts every field in quotes; so does its import's example.
void AppendQuotedRecord(std::string& out, const std::vector<std::string>& fields) {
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
    if (header.size() < names.size()) {
        return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string_view field = header[i];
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

struct Layout {
    DatabaseFormat format;
    const std::vector<std::string>* header;
    // Columns of url, login, password and comment (none: the field stays
    // empty), and the title that stands in for a missing address.
    std::optional<std::size_t> url, login, password, comment;
    std::optional<std::size_t> title;
};

std::optional<Layout> Recognise(const std::vector<std::string>& header) {
    if (HeaderStartsWith(header, kOwnHeader) && header.size() == kOwnHeader.size()) {
        return Layout{DatabaseFormat::kCsv, &kOwnHeader, 0, 1, 2, 3, std::nullopt};
    }
    // The accounts a list was made for become logins without an address.
    if (HeaderStartsWith(header, kAccountsHeader) && header.size() == kAccountsHeader.size()) {
        return Layout{DatabaseFormat::kCsv, &kAccountsHeader, std::nullopt, 0, 1,
                      std::nullopt,         std::nullopt};
    }
    // KeePassXC's own export adds TOTP, icon and dates after these.
    if (HeaderStartsWith(header, kKeePassXcHeader)) {
        return Layout{DatabaseFormat::kKeePassXcCsv, &kKeePassXcHeader, 4, 2, 3, 5, 1};
    }
    if (HeaderStartsWith(header, kBitwardenHeader) && header.size() == kBitwardenHeader.size()) {
        return Layout{DatabaseFormat::kBitwardenCsv, &kBitwardenHeader, 7, 8, 9, 4, 3};
    }
    return std::nullopt;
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
                AppendQuotedRecord(out, {"Root", HostOf(row[0]), row[1], row[2], row[0], row[3]});
            }
            break;
        case DatabaseFormat::kBitwardenCsv:
            AppendCsvRecord(out, kBitwardenHeader);
            for (const auto& row : rows) {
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
        case DatabaseFormat::kText:
        case DatabaseFormat::kKeePassXml:
        case DatabaseFormat::kBitwardenJson:
        case DatabaseFormat::kKdbx:
            break;
    }
    return {std::move(out), std::nullopt};
}

DatabaseImport ImportDatabaseCsv(std::string_view text) {
    DatabaseImport result;
    const auto fail = [&result](std::string message) {
        result.records.clear();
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
    const std::size_t columns = table.records.front().fields.size();
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const CsvRecord& row = table.records[r];
        const std::string where = "line " + std::to_string(row.line) + ": ";
        if (row.fields.size() == 1 && row.fields.front().empty()) {
            continue;  // a blank line
        }
        if (row.fields.size() != columns) {
            return fail(where + std::to_string(row.fields.size()) +
                        " fields where the header has " + std::to_string(columns));
        }
        std::string fields[4];
        const std::optional<std::size_t> sources[4] = {layout->url, layout->login, layout->password,
                                                       layout->comment};
        for (std::size_t f = 0; f < 4; ++f) {
            std::string_view source = sources[f] ? std::string_view(row.fields[*sources[f]]) : "";
            if (f == 0 && source.empty() && layout->title) {
                source = row.fields[*layout->title];
            }
            if (!WellFormedUtf8(source)) {
                return fail(where + "the text is not UTF-8");
            }
            fields[f] = source;
        }
        result.records.push_back({std::move(fields[0]), std::move(fields[1]), std::move(fields[2]),
                                  std::move(fields[3])});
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
    if (start.starts_with("\xEF\xBB\xBF")) {
        start.remove_prefix(3);
    }
    const std::size_t first = start.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && start[first] == '<') {
        return ImportKeePassXml(text);
    }
    if (first != std::string_view::npos && start[first] == '{') {
        return ImportBitwardenJson(text);
    }
    return ImportDatabaseCsv(text);
}

}  // namespace parvolo
