#pragma once

// Comma-separated values as RFC 4180 has them: records end in CR LF, and a
// field that holds a comma, a quote, CR or LF is quoted, its quotes doubled.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvolo {

// Appends one record, fields quoted where they must be, and its CR LF.
void AppendCsvRecord(std::string& out, std::initializer_list<std::string_view> fields);
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);

struct CsvRecord {
    std::vector<std::string> fields;
    // The line of the text the record starts on, counted from 1.
    std::size_t line = 0;
};

struct CsvTable {
    std::vector<CsvRecord> records;
    // Set when the text is not CSV; nothing of it is then to be used.
    std::optional<std::string> error;
};

// Reads every record of `text`. Besides CR LF, a bare LF ends a record too
// (files edited on Unix), the last record may lack its line end, and a UTF-8
// byte order mark before the first is skipped. A quoted field that never
// closes, or a quote that opens or closes a field anywhere but at its edges,
// is refused with the line it is on.
[[nodiscard]] CsvTable ReadCsv(std::string_view text);

}  // namespace parvolo
