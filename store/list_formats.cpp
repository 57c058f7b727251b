/*
 * Builds the table a generated list is exported as. Both formats write the column names first,
 * then one row for each item, with the item's account first when a list of accounts is given. CSV
 * is written a record at a time through AppendCsvRecord; JSON collects the rows and hands them to
 * JsonObjects.
 */
#include "store/list_formats.h"

#include "store/csv.h"
#include "store/json_text.h"

namespace parvolo {

std::string ListAsCsv(const std::vector<std::string_view>& items,
                      const std::vector<std::string_view>* accounts) {
    std::string out;
    const bool paired = accounts != nullptr;
    if (paired) {
        AppendCsvRecord(out, {"account", "password"});
    } else {
        AppendCsvRecord(out, {"password"});
    }
    // Item i pairs with account i, read without a bound check, so `accounts` must be at least as
    // long as `items`.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (paired) {
            AppendCsvRecord(out, {(*accounts)[i], items[i]});
        } else {
            AppendCsvRecord(out, {items[i]});
        }
    }
    return out;
}

std::string ListAsJson(const std::vector<std::string_view>& items,
                       const std::vector<std::string_view>* accounts) {
    std::vector<std::vector<std::string_view>> rows;
    rows.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (accounts == nullptr) {
            rows.push_back({items[i]});
        } else {
            rows.push_back({(*accounts)[i], items[i]});
        }
    }
    if (accounts == nullptr) {
        return JsonObjects({"password"}, rows);
    }
    return JsonObjects({"account", "password"}, rows);
}

}  // namespace parvolo
