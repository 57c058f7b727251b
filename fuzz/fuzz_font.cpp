// The font reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/round_trip.h"
#include "store/font_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    const auto font = DecodeOrNothing([&] { return DecodeFont(AsBytes(data, size)); });
    if (!font) {
        return 0;
    }
    Require(font->faceName.size() <= kMaxFaceName, "a face name longer than the limit");
    // The face name is cut on reading, so only what was read must come back.
    const auto again = DecodeOrNothing([&] { return DecodeFont(EncodeFont(*font)); });
    Require(again.has_value(), "the written font cannot be read");
    Require(*again == *font, "the font read back differs");
    return 0;
}
