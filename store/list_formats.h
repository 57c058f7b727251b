#pragma once

// A generated list as a table for other tools: CSV (RFC 4180) or JSON, with a
// column `password` and, when the items were made for a list of accounts, a
// column `account` before it.

#include <string>
#include <string_view>
#include <vector>

namespace parvolo {

// `accounts` is null for a list of its own, or holds one account for each
// item (none for none: the table then has its two columns and no row).
[[nodiscard]] std::string ListAsCsv(const std::vector<std::string_view>& items,
                                    const std::vector<std::string_view>* accounts = nullptr);
[[nodiscard]] std::string ListAsJson(const std::vector<std::string_view>& items,
                                     const std::vector<std::string_view>* accounts = nullptr);

}  // namespace parvolo
