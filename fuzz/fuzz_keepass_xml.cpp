// The KeePass XML import on arbitrary bytes: every file it accepts gives
// records that the KeePass XML export writes and the import reads back the
// same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/round_trip.h"
#include "store/database_exchange.h"
#include "store/keepass_xml_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    const DatabaseImport imported = ImportKeePassXml(AsBytes(data, size));
    if (imported.error) {
        Require(imported.records.empty() && imported.skipped == 0, "a refusal that gives records");
        return 0;
    }
    const ExportedFile written = ExportDatabaseFile(imported.records, DatabaseFormat::kKeePassXml);
    Require(!written.error, "imported records that KeePass XML cannot hold");
    const DatabaseImport back = ImportKeePassXml(written.bytes);
    Require(!back.error && back.records == imported.records, "written records read otherwise");
    Require(back.skipped == 0, "a written file with skipped entries");
    return 0;
}
