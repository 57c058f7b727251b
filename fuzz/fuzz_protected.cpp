// The protected database's readers on arbitrary bytes: the header, the whole
// file opened under the fuzzing key, and the decoder of the sealed records in
// both versions. Whatever they accept is written again byte for byte: the
// format has one way to write each database, nonce, key and version. A
// version 2 file whose texts the code page holds is written again as
// version 1, which must give the same records.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_key.h"
#include "fuzz/round_trip.h"
#include "store/protected_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    const std::string_view bytes = AsBytes(data, size);

    if (const auto header = DecodeOrNothing([&] { return ReadProtectedHeader(bytes); })) {
        const MasterKey key = FuzzKey(header->parameters);
        const auto records = DecodeOrNothing([&] { return UnsealDatabase(bytes, key); });
        if (records) {
            const std::string again = SealDatabase(*records, key, header->nonce);
            if (ProtectedVersionFor(*records) == header->version) {
                Require(again == bytes, "the protected database written again differs");
            } else {
                Require(header->version == kProtectedUnicodeVersion,
                        "a version 1 file read back with text beyond the code page");
                Require(UnsealDatabase(again, key) == *records,
                        "the records written again in version 1 differ");
            }
        }
    }

    for (const std::uint32_t version : {kProtectedVersion, kProtectedUnicodeVersion}) {
        if (const auto records =
                DecodeOrNothing([&] { return DecodeProtectedRecords(bytes, version); })) {
            Require(EncodeProtectedRecords(*records, version).View() == bytes,
                    "the sealed records written again differ");
        }
    }
    return 0;
}
