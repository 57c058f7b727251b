#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/read_errors.h"

namespace parvolo {

using SeedList = std::vector<std::string>;

// "1055", "991", "2031272", "785856", "188".
void MakeDefaultSeeds(SeedList& seeds);

[[nodiscard]] std::string EncodeSeeds(const SeedList& seeds);
// Throws ReadError.
[[nodiscard]] SeedList DecodeSeeds(std::string_view bytes);

// Writes the seed list to `path`, or reads it (the built-in seeds and a
// report when the file is damaged). True when it completed.
bool SerializeSeeds(const std::filesystem::path& path, SeedList& seeds, bool store,
                    ReadErrorReporter& reporter);

}  // namespace parvolo
