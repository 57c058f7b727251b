#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "store/read_errors.h"
#include "store/template_store.h"

namespace parvolo {

// The window state kept between runs, with the current settings.
struct SInfo {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t templateIndex = 0;
    bool propertiesShown = false;
    SAll settings;
};

// The name the current settings are stored under.
inline constexpr std::string_view kCurrentSettingsName = "New Template";

// The first-run values; x and y stay as they are.
void MakeDefaultInfo(SInfo& info);

// info.dat alone: the fields read before a damaged end are kept in `info`.
[[nodiscard]] std::string EncodeInfo(const SInfo& info);
void DecodeInfo(std::string_view bytes, SInfo& info);  // throws ReadError

// Writes info.dat and curset.dat (holding `info.settings`) in `directory`, or
// reads them, the current settings falling back on the first of `templates`.
// True when it completed without a fallback.
bool SerializeInfo(const std::filesystem::path& directory, SInfo& info, bool store,
                   const TemplateList& templates, ReadErrorReporter& reporter);

}  // namespace parvolo
