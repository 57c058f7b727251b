#include "core/line_draw.h"

#include <algorithm>
#include <cstdint>

namespace parvolo {

std::string DrawFromLine(std::string_view line, int length, int quantity, RandomSource& random) {
    const auto size = static_cast<std::uint32_t>(line.size());
    std::string text;
    if (quantity <= 0) {
        return text;
    }
    // A length below 0 (kept from a damaged file) gives empty items.
    length = std::max(length, 0);
    text.resize(static_cast<std::size_t>(quantity) * (static_cast<std::size_t>(length) + 2));
    char* out = text.data();
    for (int i = 0; i < quantity; ++i) {
        for (int p = 0; p < length; ++p) {
            *out++ = line[random.Below(size)];
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

}  // namespace parvolo
