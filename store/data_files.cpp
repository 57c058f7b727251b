#include "store/data_files.h"

#include <utility>

#include "store/files.h"
#include "store/stale_temporary_files.h"

namespace parvolo {
namespace {

// The data of the file at `path` when it is usable; else `builtIn`, written
// there. The write's failure is only told on standard error (see DataFiles).
template <typename T, typename Load, typename Save>
T LoadOrWriteBuiltIn(const std::filesystem::path& path, Load load, T builtIn, Save save) {
    if (FileUsable(path)) {
        return load(path).value;
    }
    static_cast<void>(save(path, builtIn));
    return builtIn;
}

TemplateList BuiltInTemplates() {
    TemplateList templates;
    MakeDefaultTemplates(templates);
    return templates;
}

SeedList BuiltInSeeds() {
    SeedList seeds;
    MakeDefaultSeeds(seeds);
    return seeds;
}

}  // namespace

StartState DataFiles::LoadAtStart(ReadErrorReporter& reporter) const {
    // Nothing reads them, and one may hold records or settings deleted since.
    RemoveStaleTemporaryFiles(directory_);

    StartState state;
    const LoadResult<FontDescription> font = LoadFont(File(kFontFile), reporter);
    state.font = font.Ok() ? font.value : MakeDefaultFont();

    const auto loadSeeds = [&reporter](const std::filesystem::path& path) {
        return LoadSeeds(path, reporter);
    };
    state.seeds = LoadOrWriteBuiltIn(File(kSeedFile), loadSeeds, BuiltInSeeds(), SaveSeeds);

    const auto loadTemplates = [&reporter](const std::filesystem::path& path) {
        return LoadTemplates(path, reporter);
    };
    state.templates =
        LoadOrWriteBuiltIn(File(kTemplateFile), loadTemplates, BuiltInTemplates(), SaveTemplates);

    if (FileUsable(File(kInfoFile))) {
        state.info = LoadInfo(directory_, state.templates, reporter).value;
    } else {
        MakeDefaultInfo(state.info);
        state.firstRun = true;
    }
    state.program = LoadProgramSettings(File(kProgramSettingsFile));
    return state;
}

void DataFiles::SaveFirstInfo(const SInfo& info) const {
    static_cast<void>(SaveInfo(directory_, info));
}

void DataFiles::SaveAtClose(const CloseState& state, StoreReporter& reporter) const {
    const auto report = [&](std::string_view name, const WriteResult& written) {
        if (!written.Ok()) {
            reporter.ReportWriteError(File(name), written.Reason());
        }
    };
    report(kTemplateFile, SaveTemplates(File(kTemplateFile), state.templates));
    report(kFontFile, SaveFont(File(kFontFile), state.font));
    const InfoWriteResult info = SaveInfo(directory_, state.info);
    report(kInfoFile, info.windowState);
    report(kCurrentSettingsFile, info.currentSettings);
    report(kSeedFile, SaveSeeds(File(kSeedFile), state.seeds));
}

WriteResult DataFiles::SaveProgramSettings(const ProgramSettings& settings) const {
    return parvolo::SaveProgramSettings(File(kProgramSettingsFile), settings);
}

TemplateList DataFiles::LoadTemplatesWithoutWriting(ReadErrorReporter& reporter) const {
    const std::filesystem::path path = File(kTemplateFile);
    if (FileUsable(path)) {
        LoadResult<TemplateList> loaded = LoadTemplates(path, reporter);
        if (loaded.status != LoadStatus::kMissing) {
            return std::move(loaded.value);
        }
    }
    return BuiltInTemplates();
}

void DataFiles::LoadDatabase(DatabaseSession& session, ReadErrorReporter& reporter) const {
    if (session.loaded) {
        return;
    }
    const std::filesystem::path path = File(kDatabaseFile);
    const auto load = [&](const std::filesystem::path& file) {
        return parvolo::LoadDatabase(file, key_, reporter);
    };
    const auto save = [this](const std::filesystem::path& file, const Database& records) {
        return parvolo::SaveDatabase(file, records, key_);
    };
    Database samples;
    MakeSampleDatabase(samples);
    session.records = LoadOrWriteBuiltIn(path, load, std::move(samples), save);
    session.loaded = true;
    session.lastSeen = DatabaseSession::FileContents{ReadWholeFile(path)};
}

bool DataFiles::DatabaseChangedElsewhere(const DatabaseSession& session) const {
    return session.lastSeen && ReadWholeFile(File(kDatabaseFile)) != session.lastSeen->bytes;
}

WriteResult DataFiles::SaveDatabase(DatabaseSession& session) const {
    // The bytes written are what the file now holds: no need to read it back.
    std::string bytes = EncodeDatabase(session.records, key_);
    const WriteResult written = WriteFileAtomicallyOrError(File(kDatabaseFile), bytes);
    if (written.Ok()) {
        session.lastSeen = DatabaseSession::FileContents{std::move(bytes)};
    }
    return written;
}

}  // namespace parvolo
