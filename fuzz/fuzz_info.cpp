// The window state reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/round_trip.h"
#include "store/info_store.h"

namespace {

// Compares only the position, the template index and the shown flag; any other member of SInfo,
// such as its settings record, plays no part in the check.
bool SameWindowState(const parvolo::SInfo& a, const parvolo::SInfo& b) {
    return a.x == b.x && a.y == b.y && a.templateIndex == b.templateIndex &&
           a.propertiesShown == b.propertiesShown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    // DecodeInfo fills an out-parameter, so each read starts from a fresh SInfo that the lambda
    // returns, and nothing left from the first read can carry into the second.
    const auto info = DecodeOrNothing([&] {
        SInfo read;
        DecodeInfo(AsBytes(data, size), read);
        return read;
    });
    if (!info) {
        return 0;
    }
    const auto again = DecodeOrNothing([&] {
        SInfo read;
        DecodeInfo(EncodeInfo(*info), read);
        return read;
    });
    Require(again.has_value(), "the written window state cannot be read");
    Require(SameWindowState(*again, *info), "the window state read back differs");
    return 0;
}
