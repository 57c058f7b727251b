#pragma once

#include <filesystem>
#include <new>
#include <string_view>
#include <type_traits>

#include "store/archive.h"
#include "store/files.h"
#include "store/load_result.h"
#include "store/read_errors.h"

namespace parvolo {

// The loading half of every store: a file that cannot be opened gives
// nothing; one that cannot be decoded is reported, then `fallback` gives its
// built-in data.
template <typename Decode, typename Fallback>
auto LoadStoreFile(const std::filesystem::path& path, std::string_view suffix,
                   ReadErrorReporter& reporter, Decode decode, Fallback fallback)
    -> LoadResult<std::invoke_result_t<Decode, std::string_view>> {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return {};
    }
    try {
        return {decode(*bytes), LoadStatus::kRead};
    } catch (const ReadError&) {
    } catch (const std::bad_alloc&) {
    }
    reporter.ReportReadError(ReadErrorMessage(suffix));
    return {fallback(), LoadStatus::kDamaged};
}

}  // namespace parvolo
