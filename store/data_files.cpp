/*
 * Loads the data directory's files at start, saves them at close, and guards the database file. At
 * start, stale temporary files are removed and an interrupted protection move is finished under
 * the lock. Then font, seeds, templates and info are loaded, with built-in seeds and templates
 * written where their file is not usable. Each database change comes in a pair: one method takes
 * the lock through WithLock, and the other takes a DatabaseLock as a sign that the caller already
 * holds it. Each save, protection, password change and removal of protection first compares the
 * file with the bytes the session last saw, then writes and keeps the written bytes as the new
 * lastSeen.
 */
#include "store/data_files.h"

#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "store/database_move.h"
#include "store/files.h"
#include "store/stale_temporary_files.h"

namespace parvolo {
namespace {

// The data of the file at `path` when it is usable; else `builtIn`, written
// there. The write's failure is only told on standard error (see DataFiles).
template <typename T, typename Load, typename Save>
T LoadOrWriteBuiltIn(const std::filesystem::path& path, Load load, T builtIn, Save save) {
    // Only the loaded value is used; its status is not looked at. A file that is not usable gets
    // the built-in data.
    if (FileUsable(path)) {
        return load(path).value;
    }
    // The write's result is dropped. The built-in data is returned whether or not it reached the
    // disk.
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
    // A protection turned on or off that a crash cut short is finished or
    // undone now rather than at the next opening of the database, so that
    // its records do not lie in two files meanwhile. When another program
    // holds the lock, that program does it.
    if (FileExists(File(kDatabasePendingFile)) || FileExists(File(kProtectedPendingFile))) {
        // LockDatabase runs FinishInterruptedMove once the lock is taken. Its returned
        // HeldDatabase is a temporary, destroyed at the end of this statement, and its result is
        // not used.
        static_cast<void>(LockDatabase(kStartPatience));
    }

    StartState state;
    const LoadResult<FontDescription> font = LoadFont(File(kFontFile), reporter);
    // A font that does not load gives the default font.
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

    // Templates must be loaded before this point, since LoadInfo takes them. Without a usable info
    // file the defaults are used and firstRun is set.
    if (FileUsable(File(kInfoFile))) {
        state.info = LoadInfo(directory_, state.templates, reporter).value;
    } else {
        MakeDefaultInfo(state.info);
        state.firstRun = true;
    }
    state.program = LoadProgramSettings(File(kProgramSettingsFile));
    return state;
}

// The write's result is dropped.
void DataFiles::SaveFirstInfo(const SInfo& info) const {
    static_cast<void>(SaveInfo(directory_, info));
}

void DataFiles::SaveAtClose(const CloseState& state, StoreReporter& reporter) const {
    // Each file's failure is reported on its own, and the later files are still written. SaveInfo
    // writes two files, so it gives two results.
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

// Unlike LoadAtStart, nothing is written. Only a kMissing status falls back to the built-in
// templates; any other status keeps the loaded value.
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
    return FileExists(File(kProtectedDatabaseFile));
}

std::filesystem::path DataFiles::DatabasePath(const DatabaseSession& session) const {
    return File(session.Protected() ? kProtectedDatabaseFile : kDatabaseFile);
}

// EWOULDBLOCK from Take means another holder and gives kBusy; any other errno gives kFailed with
// that errno. When finishing an interrupted move fails, no lock is returned either.
DataFiles::HeldDatabase DataFiles::LockDatabase(std::chrono::milliseconds patience) const {
    DatabaseLock::Failure failure;
    std::optional<DatabaseLock> lock = DatabaseLock::Take(directory_, patience, failure);
    if (!lock) {
        return {std::nullopt,
                {failure.error == EWOULDBLOCK ? DatabaseChange::Status::kBusy
                                              : DatabaseChange::Status::kFailed,
                 {failure.error}}};
    }
    if (const WriteResult finished = FinishInterruptedMove(directory_); !finished.Ok()) {
        return {std::nullopt, {DatabaseChange::Status::kFailed, finished}, true};
    }
    return {std::move(lock), {}};
}

// The change runs only when the lock was taken; otherwise the refusal from LockDatabase is
// returned.
template <typename Change>
DatabaseChange DataFiles::WithLock(Change change) const {
    const HeldDatabase held = LockDatabase();
    if (!held.lock) {
        return held.refused;
    }
    return change(*held.lock);
}

// The lock is tried but not required: without it the save lambda returns EWOULDBLOCK, so the
// samples are given to the session but not written. session.loaded stays false when the database
// is protected.
void DataFiles::LoadDatabase(DatabaseSession& session, ReadErrorReporter& reporter) const {
    if (session.loaded) {
        return;
    }
    // Without the lock the samples are not written: another program is
    // writing the database, and the file read is then its whole old or new
    // version.
    const HeldDatabase held = LockDatabase();
    // Writing the samples into dbs.dat beside a protected file would make
    // two databases of one.
    if (DatabaseProtected()) {
        return;
    }
    const std::filesystem::path path = File(kDatabaseFile);
    const auto load = [&](const std::filesystem::path& file) {
        return parvolo::LoadDatabase(file, key_, reporter);
    };
    const auto save = [this, &held](const std::filesystem::path& file, const Database& records) {
        return held.lock ? parvolo::SaveDatabase(file, records, key_) : WriteResult{EWOULDBLOCK};
    };
    Database samples;
    MakeSampleDatabase(samples);
    session.records = LoadOrWriteBuiltIn(path, load, std::move(samples), save);
    session.loaded = true;
    // The bytes read now become lastSeen, so a later CheckUnchanged compares against what the file
    // held at loading.
    session.lastSeen = DatabaseSession::SeenFile{ReadWholeFile(path)};
}

// The lock is held only while the file is read. The scope ends it, so the slow key derivation in
// Unlock runs without it.
DataFiles::UnlockStatus DataFiles::UnlockDatabase(
    DatabaseSession& session, std::string_view password,
    const std::shared_ptr<const MasterKey>& knownKey) const {
    if (session.loaded) {
        return UnlockStatus::kUnlocked;
    }
    std::optional<std::string> bytes;
    {
        const HeldDatabase held = LockDatabase();
        if (!held.lock) {
            return UnlockStatus::kBusy;
        }
        bytes = ReadWholeFile(File(kProtectedDatabaseFile));
    }
    if (!bytes) {
        return UnlockStatus::kUnreadable;
    }
    return Unlock(session, std::move(*bytes), password, knownKey);
}

// For a caller that already holds the lock, so no lock is taken here.
DataFiles::UnlockStatus DataFiles::UnlockDatabase(
    const DatabaseLock&, DatabaseSession& session, std::string_view password,
    const std::shared_ptr<const MasterKey>& knownKey) const {
    if (session.loaded) {
        return UnlockStatus::kUnlocked;
    }
    std::optional<std::string> bytes = ReadWholeFile(File(kProtectedDatabaseFile));
    if (!bytes) {
        return UnlockStatus::kUnreadable;
    }
    return Unlock(session, std::move(*bytes), password, knownKey);
}

// A known key whose parameters sealed the file is reused without deriving a new one; otherwise the
// key is derived from the password. The session changes only on success.
DataFiles::UnlockStatus DataFiles::Unlock(DatabaseSession& session, std::string bytes,
                                          std::string_view password,
                                          const std::shared_ptr<const MasterKey>& knownKey) {
    std::optional<UnlockedDatabase> unlocked;
    try {
        if (knownKey && SealedWith(bytes, knownKey->Parameters())) {
            unlocked = UnlockedDatabase{UnsealDatabase(bytes, *knownKey), knownKey};
        } else {
            unlocked = parvolo::UnlockDatabase(bytes, password);
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory during unsealing or derivation is told apart from a refusal.
        return UnlockStatus::kOutOfMemory;
    } catch (const ReadError&) {
        return UnlockStatus::kRefused;
    }
    if (!unlocked) {
        return UnlockStatus::kRefused;
    }
    session.records = std::move(unlocked->records);
    session.key = std::move(unlocked->key);
    session.loaded = true;
    session.lastSeen = DatabaseSession::SeenFile{std::move(bytes)};
    return UnlockStatus::kUnlocked;
}

// Every status other than kDone counts, including kProtectedElsewhere.
bool DataFiles::DatabaseChangedElsewhere(const DatabaseSession& session) const {
    return CheckUnchanged(session).status != DatabaseChange::Status::kDone;
}

// Makes the file as it is now the base, so the next change's check passes against its current
// bytes.
void DataFiles::BaseOnCurrentFile(DatabaseSession& session) const {
    session.lastSeen = DatabaseSession::SeenFile{ReadWholeFile(DatabasePath(session))};
}

// An unprotected session meets a protected file first: kProtectedElsewhere. Then the file's bytes
// are compared only when lastSeen is set. The default change returned at the end is the kDone that
// DatabaseChangedElsewhere tests for.
DatabaseChange DataFiles::CheckUnchanged(const DatabaseSession& session) const {
    if (!session.Protected() && DatabaseProtected()) {
        return {DatabaseChange::Status::kProtectedElsewhere, {}};
    }
    if (session.lastSeen && ReadWholeFile(DatabasePath(session)) != session.lastSeen->bytes) {
        return {DatabaseChange::Status::kChangedElsewhere, {}};
    }
    return {};
}

namespace {

DatabaseChange FailedChange(const WriteResult& written) {
    return {DatabaseChange::Status::kFailed, written};
}

// Why dbs.dat cannot take the records, if it cannot.
std::optional<DatabaseChange> BeyondCodePage(const Database& records) {
    // The first character of the records that dbs.dat cannot hold is passed on with
    // kBeyondCodePage.
    if (const std::optional<char32_t> beyond = FirstCharacterBeyondCodePage(records)) {
        return DatabaseChange{DatabaseChange::Status::kBeyondCodePage, {}, *beyond};
    }
    return std::nullopt;
}

}  // namespace

DatabaseChange DataFiles::SaveDatabase(DatabaseSession& session) const {
    return WithLock([&](const DatabaseLock& held) { return SaveDatabase(held, session); });
}

DatabaseChange DataFiles::SaveDatabase(const DatabaseLock&, DatabaseSession& session) const {
    if (const DatabaseChange unchanged = CheckUnchanged(session); !unchanged.Ok()) {
        return unchanged;
    }
    // The bytes written are what the file now holds: no need to read it back.
    std::string bytes;
    WriteResult written;
    // A protected session writes sealed bytes with its own key.
    if (session.Protected()) {
        bytes = SealDatabase(session.records, *session.key);
        // Another program removed the protection since, and the user chose
        // to replace its records: its dbs.dat goes in the same step. A dbs.dat
        // beside the protected file is a reader of the original format's own.
        written = !DatabaseProtected() && FileExists(File(kDatabaseFile))
                      ? MoveDatabase(directory_, kDatabaseFile, kProtectedDatabaseFile, bytes)
                      : WriteFileAtomicallyOrError(File(kProtectedDatabaseFile), bytes);
    } else {
        // Checked before encoding, since dbs.dat cannot hold such a character.
        if (const std::optional<DatabaseChange> refused = BeyondCodePage(session.records)) {
            return *refused;
        }
        bytes = EncodeDatabase(session.records, key_);
        written = WriteFileAtomicallyOrError(File(kDatabaseFile), bytes);
    }
    if (!written.Ok()) {
        return FailedChange(written);
    }
    // lastSeen changes only after a successful write.
    session.lastSeen = DatabaseSession::SeenFile{std::move(bytes)};
    return {};
}

// Derive's empty result and running out of memory both give nullptr, which the caller must check
// before use.
std::shared_ptr<const MasterKey> DataFiles::NewKey(std::string_view password) const {
    try {
        std::optional<MasterKey> key = MasterKey::Derive(password, NewKeyParameters(newKeyCost_));
        if (key) {
            return std::make_shared<const MasterKey>(std::move(*key));
        }
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

DatabaseChange DataFiles::ProtectDatabase(DatabaseSession& session,
                                          const std::shared_ptr<const MasterKey>& key) const {
    return WithLock([&](const DatabaseLock& held) { return ProtectDatabase(held, session, key); });
}

DatabaseChange DataFiles::ProtectDatabase(const DatabaseLock&, DatabaseSession& session,
                                          const std::shared_ptr<const MasterKey>& key) const {
    // Refused when the session or the file on disk is already protected.
    if (session.Protected() || DatabaseProtected()) {
        return {DatabaseChange::Status::kProtectedElsewhere, {}};
    }
    if (const DatabaseChange unchanged = CheckUnchanged(session); !unchanged.Ok()) {
        return unchanged;
    }
    std::string bytes = SealDatabase(session.records, *key);
    if (const WriteResult moved =
            MoveDatabase(directory_, kDatabaseFile, kProtectedDatabaseFile, bytes);
        !moved.Ok()) {
        return FailedChange(moved);
    }
    // The key and lastSeen are set only after the move succeeded, so a failed move leaves the
    // session unprotected.
    session.key = key;
    session.lastSeen = DatabaseSession::SeenFile{std::move(bytes)};
    session.clearExportAgreed = false;
    return {};
}

DatabaseChange DataFiles::ChangeDatabasePassword(
    DatabaseSession& session, const std::shared_ptr<const MasterKey>& key) const {
    return WithLock(
        [&](const DatabaseLock& held) { return ChangeDatabasePassword(held, session, key); });
}

DatabaseChange DataFiles::ChangeDatabasePassword(
    const DatabaseLock&, DatabaseSession& session,
    const std::shared_ptr<const MasterKey>& key) const {
    // No BeyondCodePage check is needed here, because the sealed file is not dbs.dat.
    if (const DatabaseChange unchanged = CheckUnchanged(session); !unchanged.Ok()) {
        return unchanged;
    }
    std::string bytes = SealDatabase(session.records, *key);
    if (const WriteResult written = WriteFileAtomicallyOrError(File(kProtectedDatabaseFile), bytes);
        !written.Ok()) {
        return FailedChange(written);
    }
    session.key = key;
    session.lastSeen = DatabaseSession::SeenFile{std::move(bytes)};
    return {};
}

DatabaseChange DataFiles::RemoveDatabaseProtection(DatabaseSession& session) const {
    return WithLock(
        [&](const DatabaseLock& held) { return RemoveDatabaseProtection(held, session); });
}

DatabaseChange DataFiles::RemoveDatabaseProtection(const DatabaseLock&,
                                                   DatabaseSession& session) const {
    if (const DatabaseChange unchanged = CheckUnchanged(session); !unchanged.Ok()) {
        return unchanged;
    }
    // dbs.dat must be able to hold every character, so the check comes before the move.
    if (const std::optional<DatabaseChange> refused = BeyondCodePage(session.records)) {
        return *refused;
    }
    std::string bytes = EncodeDatabase(session.records, key_);
    if (const WriteResult moved =
            MoveDatabase(directory_, kProtectedDatabaseFile, kDatabaseFile, bytes);
        !moved.Ok()) {
        return FailedChange(moved);
    }
    // With the key gone the session is unprotected, and DatabasePath now names dbs.dat.
    session.key.reset();
    session.lastSeen = DatabaseSession::SeenFile{std::move(bytes)};
    return {};
}

}  // namespace parvolo
