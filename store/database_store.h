#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/archive.h"
#include "store/atomic_write.h"
#include "store/load_result.h"
#include "store/read_errors.h"

namespace parvolo {

// One account of the password database, every text in UTF-8.
struct SData {
    std::string url;
    std::string login;
    std::string password;
    std::string comment;

    bool operator==(const SData&) const = default;
};

using Database = std::vector<SData>;

// The three records a new database starts with.
void MakeSampleDatabase(Database& database);

// The first character of the record, or of the records, that dbs.dat cannot
// hold: one its code page (Windows-1252) lacks. Only the protected database
// keeps such text.
[[nodiscard]] std::optional<char32_t> FirstCharacterBeyondCodePage(const SData& record);
[[nodiscard]] std::optional<char32_t> FirstCharacterBeyondCodePage(const Database& database);

// dbs.dat keeps every text in the code page, as it always has, scrambled with
// the store key: an obfuscation that keeps the passwords from being read at
// a glance, not encryption. Records with a character the code page lacks
// (FirstCharacterBeyondCodePage) throw std::invalid_argument: no text is
// ever written as something else.
[[nodiscard]] std::string EncodeDatabase(const Database& database, const StoreKey& key);
// The records in UTF-8. Throws ReadError.
[[nodiscard]] Database DecodeDatabase(std::string_view bytes, const StoreKey& key);

// The database in `path`; a damaged file is reported and gives the sample
// records.
[[nodiscard]] LoadResult<Database> LoadDatabase(const std::filesystem::path& path,
                                                const StoreKey& key, ReadErrorReporter& reporter);
[[nodiscard]] WriteResult SaveDatabase(const std::filesystem::path& path, const Database& database,
                                       const StoreKey& key);

}  // namespace parvolo
