#pragma once

#include <string>
#include <string_view>

#include "core/item_text.h"
#include "core/random_source.h"

namespace parvolo {

// `quantity` items of `length` characters, each an index below the line's
// length; a length below 1 gives empty items. The line must not be empty.
[[nodiscard]] std::string DrawFromLine(std::string_view line, int length, int quantity,
                                       RandomSource& random);
// The same items, written to `out` as they are drawn.
void WriteDrawnFromLine(std::string_view line, int length, int quantity, RandomSource& random,
                        ListOutput& out);

}  // namespace parvolo
