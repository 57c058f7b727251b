// The template list reader on arbitrary bytes.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/round_trip.h"
#include "store/template_store.h"

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Field by field, the limits by their bits: a NaN read from a file must come
// back as the same NaN, and -0 as -0.
bool SameRecord(parvolo::SAll a, parvolo::SAll b) {
    if (!SameBits(a.number.lower, b.number.lower) || !SameBits(a.number.upper, b.number.upper)) {
        return false;
    }
    a.number.lower = b.number.lower = 0.0;
    a.number.upper = b.number.upper = 0.0;
    return a == b;
}

bool SameList(const parvolo::TemplateList& a, const parvolo::TemplateList& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!SameRecord(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    const auto templates = DecodeOrNothing([&] { return DecodeTemplates(AsBytes(data, size)); });
    if (!templates) {
        return 0;
    }
    // A record keeps only the page block of its kind, so what was read is
    // what must come back, not the input.
    const auto again =
        DecodeOrNothing([&] { return DecodeTemplates(EncodeTemplates(*templates)); });
    Require(again.has_value(), "the written templates cannot be read");
    Require(SameList(*again, *templates), "the templates read back differ");

    // As the current settings file, with the pages kept beside each record.
    std::vector<PageList> pages;
    const auto current =
        DecodeOrNothing([&] { return DecodeTemplates(AsBytes(data, size), &pages); });
    if (!current) {
        return 0;
    }
    Require(SameList(*current, *templates), "the records read with their pages differ");
    std::vector<PageList> pagesAgain;
    const auto currentAgain = DecodeOrNothing(
        [&] { return DecodeTemplates(EncodeTemplates(*current, pages), &pagesAgain); });
    Require(currentAgain.has_value(), "the written current settings cannot be read");
    Require(SameList(*currentAgain, *current), "the current settings read back differ");
    Require(pagesAgain.size() == pages.size(), "the kept pages read back differ");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        Require(SameList(pagesAgain[i], pages[i]), "the kept pages read back differ");
    }
    return 0;
}
