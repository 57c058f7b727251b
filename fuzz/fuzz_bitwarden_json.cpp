// The JSON reader and the Bitwarden import on arbitrary bytes: every value
// read is written back and reads the same, and every import that is accepted
// exports as Bitwarden JSON and imports again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/round_trip.h"
#include "store/bitwarden_json.h"
#include "store/database_exchange.h"
#include "store/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    const std::string_view bytes = AsBytes(data, size);
    const JsonDocument document = ReadJson(bytes);
    if (!document.error) {
        const JsonDocument again = ReadJson(WriteJson(document.value));
        Require(!again.error && again.value == document.value, "a written value reads otherwise");
    }
    const DatabaseImport imported = ImportBitwardenJson(bytes);
    if (imported.error) {
        Require(imported.records.empty() && imported.skipped == 0, "a refusal that gives records");
        return 0;
    }
    const ExportedFile written =
        ExportDatabaseFile(imported.records, DatabaseFormat::kBitwardenJson);
    Require(!written.error, "imported records that Bitwarden JSON cannot hold");
    const DatabaseImport back = ImportBitwardenJson(written.bytes);
    Require(!back.error && back.records == imported.records, "written records read otherwise");
    return 0;
}
