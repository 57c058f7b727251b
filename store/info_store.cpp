#include "store/info_store.h"

#include "store/store_file.h"

namespace parvolo {

void MakeDefaultInfo(SInfo& info) {
    info.propertiesShown = false;
    info.templateIndex = 0;
    info.settings = SAll{};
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
    info.x = 0;
    info.y = 0;
    info.propertiesShown = in.Bool();
    info.templateIndex = in.Int();
    info.x = in.Int();
    info.y = in.Int();
}

bool SerializeInfo(const std::filesystem::path& directory, SInfo& info, bool store,
                   const TemplateList& templates, ReadErrorReporter& reporter) {
    const std::filesystem::path currentPath = directory / kCurrentSettingsFile;
    if (store) {
        TemplateList current{info.settings};
        const bool infoWritten = WriteFileAtomically(directory / kInfoFile, EncodeInfo(info));
        const bool currentWritten = SerializeTemplates(currentPath, current, true, reporter);
        return infoWritten && currentWritten;
    }

    const auto windowStateLost = [&] {
        reporter.ReportReadError(ReadErrorMessage(kWindowStateError));
        MakeDefaultInfo(info);
        return false;
    };
    if (!ReadStoreFile(
            directory / kInfoFile, kWindowStateError, reporter,
            [&](std::string_view bytes) { DecodeInfo(bytes, info); },
            [&] { MakeDefaultInfo(info); })) {
        return false;
    }

    if (FileUsable(currentPath)) {
        TemplateList current;
        SerializeTemplates(currentPath, current, false, reporter);
        if (!current.empty()) {
            info.settings = current.front();
            return true;
        }
        reporter.ReportReadError(ReadErrorMessage(kCurrentSettingsError));
        if (templates.empty()) {
            return windowStateLost();
        }
        info.settings = templates.front();
        return false;
    }
    if (templates.empty()) {
        return windowStateLost();
    }
    info.settings = templates.front();
    return true;
}

}  // namespace parvolo
