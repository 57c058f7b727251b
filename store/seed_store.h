#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/atomic_write.h"
#include "store/load_result.h"
#include "store/read_errors.h"

namespace parvolo {

using SeedList = std::vector<std::string>;

// "1055", "991", "2031272", "785856", "188".
void MakeDefaultSeeds(SeedList& seeds);

[[nodiscard]] std::string EncodeSeeds(const SeedList& seeds);
// Throws ReadError.
[[nodiscard]] SeedList DecodeSeeds(std::string_view bytes);

// The seed list in `path`; a damaged file is reported and gives the built-in
// seeds.
[[nodiscard]] LoadResult<SeedList> LoadSeeds(const std::filesystem::path& path,
                                             ReadErrorReporter& reporter);
[[nodiscard]] WriteResult SaveSeeds(const std::filesystem::path& path, const SeedList& seeds);

}  // namespace parvolo
