// The seed list reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/round_trip.h"
#include "store/seed_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    const auto seeds = DecodeOrNothing([&] { return DecodeSeeds(AsBytes(data, size)); });
    if (!seeds) {
        return 0;
    }
    // Inputs with trailing bytes also decode, so the encoding of the list that was read, not the
    // raw input, is decoded again and compared.
    const auto again = DecodeOrNothing([&] { return DecodeSeeds(EncodeSeeds(*seeds)); });
    Require(again.has_value(), "the written seed list cannot be read");
    Require(*again == *seeds, "the seed list read back differs");
    return 0;
}
