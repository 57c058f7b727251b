/*
 * Turns the window state into the bytes of info.dat and back, and loads and saves it together with
 * the current settings in curset.dat. LoadInfo reads info.dat first and stops there when that
 * fails. Otherwise the settings come from the first record of curset.dat, or else from the first
 * of the given templates, with any damage reported through the reporter. SaveInfo writes both
 * files and returns the result of each write.
 */
#include "store/info_store.h"

#include <array>
#include <utility>
#include <vector>

#include "store/store_file.h"

namespace parvolo {

// Resets everything except x and y. The settings start from a fresh SAll, so any option not set
// below keeps SAll's own default.
void MakeDefaultInfo(SInfo& info) {
    info.propertiesShown = false;
    info.templateIndex = 0;
    info.settings = SAll{};
    info.otherPages.clear();
    SMainOptions& main = info.settings.main;
    info.settings.kind = 0;
    main.name = "info";
    main.topMost = true;
    main.align = 1;
    main.sortPattern = 11;
    main.length = 9;
    main.quantity = 19;
    main.seed = "random";
}

// DecodeInfo reads the fields back in this same order, so changing one means changing the other.
std::string EncodeInfo(const SInfo& info) {
    ArchiveWriter out;
    out.Bool(info.propertiesShown);
    out.Int(info.templateIndex);
    out.Int(info.x);
    out.Int(info.y);
    return out.Bytes();
}

void DecodeInfo(std::string_view bytes, SInfo& info) {
    ArchiveReader in(bytes);
    // These are zeroed first, so that when a read throws before reaching them they are 0 rather
    // than the values `info` held before.
    info.x = 0;
    info.y = 0;
    info.propertiesShown = in.Bool();
    info.templateIndex = in.Int();
    info.x = in.Int();
    info.y = in.Int();
}

LoadResult<SInfo> LoadInfo(const std::filesystem::path& directory, const TemplateList& templates,
                           ReadErrorReporter& reporter) {
    // Decoded in place: the fields read before a damaged end are kept.
    SInfo info;
    const LoadResult<SInfo> windowState = LoadStoreFile(
        directory / kInfoFile, kWindowStateError, reporter,
        [&info](std::string_view bytes) {
            DecodeInfo(bytes, info);
            return info;
        },
        [&info] {
            MakeDefaultInfo(info);
            return info;
        });
    // A result that is not Ok is returned as it is, and curset.dat is not read.
    if (!windowState.Ok()) {
        return windowState;
    }

    // Used only when no settings can be had at all. The window state is then also reported lost
    // and reset to its first-run values.
    const auto windowStateLost = [&] {
        reporter.ReportReadError(ReadErrorMessage(kWindowStateError));
        MakeDefaultInfo(info);
        return LoadResult<SInfo>{info, LoadStatus::kDamaged};
    };
    const std::filesystem::path currentPath = directory / kCurrentSettingsFile;
    if (FileUsable(currentPath)) {
        std::vector<PageList> pages;
        const TemplateList current =
            LoadStoreFile(
                currentPath, kTemplatesError, reporter,
                [&pages](std::string_view bytes) { return DecodeTemplates(bytes, &pages); },
                [&pages] {
                    pages.clear();
                    TemplateList builtIn;
                    MakeDefaultTemplates(builtIn);
                    return builtIn;
                })
                .value;
        if (!current.empty()) {
            info.settings = current.front();
            if (!pages.empty()) {
                info.otherPages = std::move(pages.front());
            }
            return {info, LoadStatus::kRead};
        }
        // The file decoded but held no record, so the first template stands in and the result is
        // damaged.
        reporter.ReportReadError(ReadErrorMessage(kCurrentSettingsError));
        if (templates.empty()) {
            return windowStateLost();
        }
        info.settings = templates.front();
        return {info, LoadStatus::kDamaged};
    }
    // A missing or unusable curset.dat is not damage: the first template is taken and the result
    // counts as read.
    if (templates.empty()) {
        return windowStateLost();
    }
    info.settings = templates.front();
    return {info, LoadStatus::kRead};
}

InfoWriteResult SaveInfo(const std::filesystem::path& directory, const SInfo& info) {
    // A braced list runs its initializers in order: info.dat first.
    const std::array<PageList, 1> pages{info.otherPages};
    return {WriteFileAtomicallyOrError(directory / kInfoFile, EncodeInfo(info)),
            WriteFileAtomicallyOrError(directory / kCurrentSettingsFile,
                                       EncodeTemplates({info.settings}, pages))};
}

}  // namespace parvolo
