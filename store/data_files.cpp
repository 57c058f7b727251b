#include "store/data_files.h"

#include <cerrno>
#include <memory>
#include <new>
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

bool DataFiles::DatabaseProtected() const {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(File(kProtectedDatabaseFile), error);
    return !error && std::filesystem::exists(status);
}

std::filesystem::path DataFiles::DatabasePath(const DatabaseSession& session) const {
    return File(session.Protected() ? kProtectedDatabaseFile : kDatabaseFile);
}

void DataFiles::LoadDatabase(DatabaseSession& session, ReadErrorReporter& reporter) const {
    // Writing the samples into dbs.dat beside a protected file would make
    // two databases of one.
    if (session.loaded || DatabaseProtected()) {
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

DataFiles::UnlockStatus DataFiles::UnlockDatabase(DatabaseSession& session,
                                                  std::string_view password) const {
    if (session.loaded) {
        return UnlockStatus::kUnlocked;
    }
    std::optional<std::string> bytes = ReadWholeFile(File(kProtectedDatabaseFile));
    if (!bytes) {
        return UnlockStatus::kUnreadable;
    }
    std::optional<UnlockedDatabase> unlocked;
    try {
        unlocked = parvolo::UnlockDatabase(*bytes, password);
    } catch (const std::bad_alloc&) {
        return UnlockStatus::kOutOfMemory;
    }
    if (!unlocked) {
        return UnlockStatus::kRefused;
    }
    session.records = std::move(unlocked->records);
    session.key = std::move(unlocked->key);
    session.loaded = true;
    session.lastSeen = DatabaseSession::FileContents{std::move(bytes)};
    return UnlockStatus::kUnlocked;
}

bool DataFiles::DatabaseChangedElsewhere(const DatabaseSession& session) const {
    if (!session.lastSeen) {
        return false;
    }
    return (!session.Protected() && DatabaseProtected()) ||
           ReadWholeFile(DatabasePath(session)) != session.lastSeen->bytes;
}

WriteResult DataFiles::SaveDatabase(DatabaseSession& session) const {
    if (!session.Protected() && DatabaseProtected()) {
        return {EEXIST};
    }
    // The bytes written are what the file now holds: no need to read it back.
    std::string bytes = session.Protected() ? SealDatabase(session.records, *session.key)
                                            : EncodeDatabase(session.records, key_);
    const WriteResult written = WriteFileAtomicallyOrError(DatabasePath(session), bytes);
    if (written.Ok()) {
        session.lastSeen = DatabaseSession::FileContents{std::move(bytes)};
    }
    return written;
}

namespace {

// A new key of `password`, or nothing when Argon2id cannot get its memory.
std::shared_ptr<const MasterKey> NewKey(std::string_view password, KeyCost cost) {
    try {
        std::optional<MasterKey> key = MasterKey::Derive(password, NewKeyParameters(cost));
        if (key) {
            return std::make_shared<const MasterKey>(std::move(*key));
        }
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

}  // namespace

DataFiles::ProtectionResult DataFiles::ProtectDatabase(DatabaseSession& session,
                                                       std::string_view password) const {
    std::shared_ptr<const MasterKey> key = NewKey(password, newKeyCost_);
    if (!key) {
        return {{ENOMEM}, {}};
    }
    std::string bytes = SealDatabase(session.records, *key);
    const WriteResult written = WriteFileAtomicallyOrError(File(kProtectedDatabaseFile), bytes);
    if (!written.Ok()) {
        return {written, {}};
    }
    session.key = std::move(key);
    session.lastSeen = DatabaseSession::FileContents{std::move(bytes)};
    session.clearExportAgreed = false;
    return {written, RemoveFileOrError(File(kDatabaseFile))};
}

WriteResult DataFiles::ChangeDatabasePassword(DatabaseSession& session,
                                              std::string_view password) const {
    std::shared_ptr<const MasterKey> key = NewKey(password, newKeyCost_);
    if (!key) {
        return {ENOMEM};
    }
    std::string bytes = SealDatabase(session.records, *key);
    const WriteResult written = WriteFileAtomicallyOrError(File(kProtectedDatabaseFile), bytes);
    if (written.Ok()) {
        session.key = std::move(key);
        session.lastSeen = DatabaseSession::FileContents{std::move(bytes)};
    }
    return written;
}

DataFiles::ProtectionResult DataFiles::RemoveDatabaseProtection(DatabaseSession& session) const {
    std::string bytes = EncodeDatabase(session.records, key_);
    const WriteResult written = WriteFileAtomicallyOrError(File(kDatabaseFile), bytes);
    if (!written.Ok()) {
        return {written, {}};
    }
    session.key.reset();
    session.lastSeen = DatabaseSession::FileContents{std::move(bytes)};
    return {written, RemoveFileOrError(File(kProtectedDatabaseFile))};
}

}  // namespace parvolo
