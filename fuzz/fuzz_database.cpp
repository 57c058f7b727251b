// The database reader on arbitrary bytes, with the default key.
#include <cstddef>
#include <cstdint>

#include "fuzz/round_trip.h"
#include "store/database_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    // A default-constructed key, the same one WriteDatabases in make_corpus encodes the corpus
    // databases with, so the valid corpus entries decode here.
    const StoreKey key;
    const auto database = DecodeOrNothing([&] { return DecodeDatabase(AsBytes(data, size), key); });
    if (!database) {
        return 0;
    }
    // The encoding of what was read is decoded again and compared, not the input itself, because
    // inputs with trailing bytes also decode.
    const auto again =
        DecodeOrNothing([&] { return DecodeDatabase(EncodeDatabase(*database, key), key); });
    Require(again.has_value(), "the written database cannot be read");
    Require(*again == *database, "the database read back differs");
    return 0;
}
