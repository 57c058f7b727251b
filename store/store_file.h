#pragma once

#include <filesystem>
#include <new>
#include <string_view>

#include "store/archive.h"
#include "store/files.h"
#include "store/read_errors.h"

namespace parvolo {

// The reading half of every store: a file that cannot be opened returns
// false and changes nothing; one that cannot be decoded is reported, then its
// built-in data is put in place by `fallback`, and it returns false too.
template <typename Decode, typename Fallback>
bool ReadStoreFile(const std::filesystem::path& path, std::string_view suffix,
                   ReadErrorReporter& reporter, Decode decode, Fallback fallback) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) {
        return false;
    }
    try {
        decode(*bytes);
        return true;
    } catch (const ReadError&) {
    } catch (const std::bad_alloc&) {
    }
    reporter.ReportReadError(ReadErrorMessage(suffix));
    fallback();
    return false;
}

}  // namespace parvolo
