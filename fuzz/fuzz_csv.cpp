// The CSV reader and the database import on arbitrary bytes: every table read
// is written back and reads the same, and every import that is accepted
// exports in every importable format and imports again unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/round_trip.h"
#include "store/csv.h"
#include "store/database_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    const std::string_view bytes = AsBytes(data, size);
    const CsvTable table = ReadCsv(bytes);
    if (!table.error) {
        std::string written;
        for (const CsvRecord& record : table.records) {
            AppendCsvRecord(written, record.fields);
        }
        const CsvTable again = ReadCsv(written);
        Require(!again.error, "a written table does not read");
        Require(again.records.size() == table.records.size(), "a written table lost records");
        for (std::size_t i = 0; i < table.records.size(); ++i) {
            Require(again.records[i].fields == table.records[i].fields,
                    "a written record reads otherwise");
        }
    }
    const DatabaseImport imported = ImportDatabaseCsv(bytes);
    if (!imported.error) {
        std::vector<DatabaseFormat> formats;
        for (const DatabaseFormatInfo& info : kDatabaseFormats) {
            if (info.importable) {
                formats.push_back(info.format);
            }
        }
        for (const DatabaseFormat format : formats) {
            const ExportedFile written = ExportDatabaseFile(imported.records, format);
            if (written.error) {
                // A control character a CSV holds and XML cannot.
                Require(format == DatabaseFormat::kKeePassXml, "an export that refuses records");
                continue;
            }
            const DatabaseImport back = ImportDatabaseFile(written.bytes);
            Require(!back.error, "exported records do not import");
            // Bitwarden's CSV joins addresses with commas: an address with
            // blanks at its ends, or a comma and what reads as another
            // address within it, comes back as Bitwarden itself reads it.
            const bool bitwardenSplits =
                format == DatabaseFormat::kBitwardenCsv &&
                std::any_of(
                    imported.records.begin(), imported.records.end(), [](const SData& record) {
                        return !record.url.empty() && BitwardenAddresses(record.url) !=
                                                          std::vector<std::string>{record.url};
                    });
            Require(bitwardenSplits || back.records == imported.records,
                    "exported records import otherwise");
        }
    }
    return 0;
}
