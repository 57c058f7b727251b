#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/archive.h"
#include "store/atomic_write.h"
#include "store/load_result.h"
#include "store/read_errors.h"

namespace parvolo {

// One account of the password database.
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

// Every text is scrambled with the store key: an obfuscation that keeps the
// passwords from being read at a glance, not encryption.
[[nodiscard]] std::string EncodeDatabase(const Database& database, const StoreKey& key);
// Throws ReadError.
[[nodiscard]] Database DecodeDatabase(std::string_view bytes, const StoreKey& key);

// The database in `path`; a damaged file is reported and gives the sample
// records.
[[nodiscard]] LoadResult<Database> LoadDatabase(const std::filesystem::path& path,
                                                const StoreKey& key, ReadErrorReporter& reporter);
[[nodiscard]] WriteResult SaveDatabase(const std::filesystem::path& path, const Database& database,
                                       const StoreKey& key);

}  // namespace parvolo
