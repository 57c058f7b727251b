#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/atomic_write.h"
#include "store/load_result.h"
#include "store/read_errors.h"

namespace parvolo {

// The output font as the program keeps it: the fields of a Windows font
// description.
struct FontDescription {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName;

    bool operator==(const FontDescription&) const = default;
};

inline constexpr std::size_t kMaxFaceName = 31;

// "Courier New", height -15, weight 300.
[[nodiscard]] FontDescription MakeDefaultFont();

[[nodiscard]] std::string EncodeFont(const FontDescription& font);
// Throws ReadError. A face name is cut to 31 characters.
[[nodiscard]] FontDescription DecodeFont(std::string_view bytes);

// The font in `path`; a damaged file is reported and gives the default font.
[[nodiscard]] LoadResult<FontDescription> LoadFont(const std::filesystem::path& path,
                                                   ReadErrorReporter& reporter);
[[nodiscard]] WriteResult SaveFont(const std::filesystem::path& path, const FontDescription& font);

}  // namespace parvolo
