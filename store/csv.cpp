/*
 * Writes CSV records and reads CSV text back into records. The writer quotes only fields that need
 * it. The reader is a single forward scan: the index `at` and the counter `line` move through the
 * text, one record per outer pass and one field per inner pass. At the first malformed spot it
 * returns a table with no records and an error naming the line.
 */
#include "store/csv.h"

namespace parvolo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A field with none of these characters is copied as it is, and an empty field writes nothing. The
// field a"b becomes "a""b".
void AppendCsvField(std::string& out, std::string_view field) {
    // A field that begins with a byte order mark is quoted: at the start of
    // a file a reader takes the mark for the file's and drops it.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos &&
        !field.starts_with(kByteOrderMark)) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

// Serves both the initializer_list of string_views and the vector of strings. Commas go only
// between fields, so an empty list writes only CR LF.
template <typename Fields>
void AppendRecord(std::string& out, const Fields& fields) {
    bool first = true;
    for (const auto& field : fields) {
        if (!first) {
            out += ',';
        }
        first = false;
        AppendCsvField(out, field);
    }
    out += "\r\n";
}

}  // namespace

void AppendCsvRecord(std::string& out, std::initializer_list<std::string_view> fields) {
    AppendRecord(out, fields);
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
    AppendRecord(out, fields);
}

CsvTable ReadCsv(std::string_view text) {
    CsvTable table;
    // The byte order mark is skipped only at the very start of the text.
    std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    std::size_t line = 1;
    // The records are cleared so that no partial table is used along with the error.
    const auto fail = [&table](std::size_t where, std::string message) {
        table.records.clear();
        table.error = "line " + std::to_string(where) + ": " + std::move(message);
        return std::move(table);
    };
    // An empty text gives no records. A final line end starts no empty record, because the loop
    // stops at the end, but a blank line in the middle gives a record with one empty field.
    while (at < text.size()) {
        CsvRecord record;
        record.line = line;
        for (;;) {
            std::string field;
            if (at < text.size() && text[at] == '"') {
                // Remembered so that an unclosed quote is reported at the line where it opened,
                // not at the end of the text.
                const std::size_t opened = line;
                ++at;
                for (;;) {
                    if (at == text.size()) {
                        return fail(opened, "a quoted field is not closed");
                    }
                    const char c = text[at++];
                    if (c == '"') {
                        if (at < text.size() && text[at] == '"') {
                            field += '"';
                            ++at;
                            continue;
                        }
                        break;
                    }
                    // Line ends inside quotes count toward `line`, so the line numbers of later
                    // records stay right. A CR inside quotes is kept as it is.
                    if (c == '\n') {
                        ++line;
                    }
                    field += c;
                }
                // After the closing quote only a comma, CR, LF or the end of the text may follow.
                // For "a"b the error is "text after the closing quote of a field".
                if (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
                    return fail(line, "text after the closing quote of a field");
                }
            } else {
                // An unquoted field runs to the next comma, CR or LF. A quote found first is
                // refused, as in ab"c.
                const std::size_t end = text.find_first_of(",\r\n\"", at);
                const std::size_t stop = end == std::string_view::npos ? text.size() : end;
                if (stop < text.size() && text[stop] == '"') {
                    return fail(line, "a quote inside a field that is not quoted");
                }
                field.assign(text.substr(at, stop - at));
                at = stop;
            }
            record.fields.push_back(std::move(field));
            // A trailing comma gives an empty last field, so "a," makes ["a", ""].
            if (at < text.size() && text[at] == ',') {
                ++at;
                continue;
            }
            break;
        }
        // A CR must be followed by LF, except that a CR as the very last byte is accepted.
        if (at < text.size() && text[at] == '\r') {
            ++at;
            if (at < text.size() && text[at] != '\n') {
                return fail(line, "a carriage return outside quotes");
            }
        }
        if (at < text.size() && text[at] == '\n') {
            ++at;
            ++line;
        }
        table.records.push_back(std::move(record));
    }
    return table;
}

}  // namespace parvolo
