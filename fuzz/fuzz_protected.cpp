// The protected database's readers on arbitrary bytes: the header, the whole
// file opened under the fuzzing key, and the decoder of the sealed records.
// Whatever they accept is written again byte for byte: the format has one
// way to write each database, nonce and key.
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
            Require(SealDatabase(*records, key, header->nonce) == bytes,
                    "the protected database written again differs");
        }
    }

    if (const auto records = DecodeOrNothing([&] { return DecodeProtectedRecords(bytes); })) {
        Require(EncodeProtectedRecords(*records).View() == bytes,
                "the sealed records written again differ");
    }
    return 0;
}
