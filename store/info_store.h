#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "store/atomic_write.h"
#include "store/load_result.h"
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
    // The pages of the other kinds, each as the user left it, kept beside
    // `settings` in curset.dat; only those that differ from what a new page
    // shows, so that a file of someone who never touched another page stays
    // as it always was.
    PageList otherPages;
};

// The name the current settings are stored under.
inline constexpr std::string_view kCurrentSettingsName = "New Template";

// The first-run values; x and y stay as they are.
void MakeDefaultInfo(SInfo& info);

// info.dat alone: the fields read before a damaged end are kept in `info`.
[[nodiscard]] std::string EncodeInfo(const SInfo& info);
void DecodeInfo(std::string_view bytes, SInfo& info);  // throws ReadError

// Reads info.dat in `directory`, then curset.dat for the current settings,
// which fall back on the first of `templates` where curset.dat is not usable.
// Missing when info.dat could not be read (curset.dat is then not read);
// damaged when info.dat is, or curset.dat holds no record. A damaged
// curset.dat is reported and gives the first built-in template, as if read.
[[nodiscard]] LoadResult<SInfo> LoadInfo(const std::filesystem::path& directory,
                                         const TemplateList& templates,
                                         ReadErrorReporter& reporter);

// How the writes of info.dat and curset.dat ended, each.
struct [[nodiscard]] InfoWriteResult {
    WriteResult windowState;
    WriteResult currentSettings;

    [[nodiscard]] bool Ok() const { return windowState.Ok() && currentSettings.Ok(); }
};

// Writes info.dat and then curset.dat (holding `info.settings`, with
// `info.otherPages` in its options block) in `directory`; a failure of the
// first does not stop the second.
InfoWriteResult SaveInfo(const std::filesystem::path& directory, const SInfo& info);

}  // namespace parvolo
