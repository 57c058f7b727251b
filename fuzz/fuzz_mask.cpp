// The pass mask language on arbitrary text: a mask is refused with a place
// inside it, or compiles to steps that draw items of exactly the length the
// steps say; and the steps written back as a mask of their own compile to
// the same steps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/mask.h"
#include "core/mask_symbols.h"
#include "core/text_list.h"
#include "fuzz/round_trip.h"

namespace {

using parvolo::MaskStep;

// A set as the mask writes it: the symbol of its classes, or <set>.
std::string SetWritten(const std::string& set) {
    for (const parvolo::MaskSymbol& symbol : parvolo::kMaskSymbols) {
        if (parvolo::ClassSet(symbol.symbol) == set) {
            return std::string(1, symbol.symbol);
        }
    }
    return "<" + set + ">";
}

// The steps as a mask: static text in (), a set by its symbol or in <>, a
// count in {}.
std::string Written(const std::vector<MaskStep>& steps) {
    std::string mask;
    for (const MaskStep& step : steps) {
        mask +=
            step.kind == MaskStep::Kind::kStatic ? "(" + step.text + ")" : SetWritten(step.text);
        if (step.count > 1) {
            mask += "{" + std::to_string(step.count) + "}";
        }
    }
    return mask;
}

bool SameSteps(const std::vector<MaskStep>& a, const std::vector<MaskStep>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].text != b[i].text || a[i].count != b[i].count) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace parvolo;
    using namespace parvolo::fuzz;
    const std::string mask(AsBytes(data, size));
    const PreparedMask prepared = PrepareMask(mask, {});
    if (prepared.refusal) {
        Require(prepared.refusal->at <= mask.size(), "a refusal beyond the mask");
        Require(!prepared.refusal->message.empty(), "a refusal without a message");
        return 0;
    }
    std::size_t length = 0;
    for (const MaskStep& step : prepared.steps) {
        Require(!step.text.empty(), "a step with nothing in it");
        Require(step.count >= 1 && step.count <= kMaxRepeat, "a count out of range");
        length += (step.kind == MaskStep::Kind::kStatic ? step.text.size() : 1) *
                  static_cast<std::size_t>(step.count);
    }
    Lcg seeded;
    Lcg system;
    RandomSources sources{seeded, system};
    const std::string items = Mask2Kind::Draw({prepared.steps}, 3, RunSeed::Number(1), sources);
    Require(items.size() == 3 * (length + kItemEnd.size()), "items of another length");
    const PreparedMask again = PrepareMask(Written(prepared.steps), {});
    Require(!again.refusal && SameSteps(again.steps, prepared.steps),
            "the steps written as a mask compile otherwise");
    return 0;
}
