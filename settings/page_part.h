#pragma once

#include "settings/settings.h"

namespace parvolo {

// Whether two records show the same on the page of `kind`: the fields that
// applying a record puts into that page (a Number limit only while its box is
// ticked, a Password line only while it is typed), nothing of the main window
// or of other pages. A kind without a page compares equal.
[[nodiscard]] bool SamePagePart(const SAll& a, const SAll& b, int kind);

}  // namespace parvolo
