#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parvolo {

// Shown in place of a list drawn from no characters at all.
inline constexpr std::string_view kEnterParentLine = "Enter parent line!";

// Why a recipe makes no list: the one-line message a run shows in its place
// and, for a pass mask, where in the mask as typed the fault lies.
struct Refusal {
    std::string message;
    std::optional<std::size_t> maskPosition;

    bool operator==(const Refusal&) const = default;
};

}  // namespace parvolo
