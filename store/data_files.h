#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "store/archive.h"
#include "store/atomic_write.h"
#include "store/database_lock.h"
#include "store/database_records.h"
#include "store/font_store.h"
#include "store/info_store.h"
#include "store/program_settings.h"
#include "store/protected_database.h"
#include "store/read_errors.h"
#include "store/seed_store.h"
#include "store/store_reporter.h"
#include "store/template_store.h"

namespace parvolo {

// How a change of the database went.
struct [[nodiscard]] DatabaseChange {
    enum class Status {
        kDone,
        // The file is no longer what the session last read or wrote: another
        // program saved it since. Nothing was written.
        kChangedElsewhere,
        // Another program protected the database since the session read it
        // (or, for a protection, it is protected already). Nothing was
        // written.
        kProtectedElsewhere,
        // Another program held the database for all of the patience.
        // Nothing was written.
        kBusy,
        // A step failed: `failure` says why. Nothing changed.
        kFailed,
        // dbs.dat cannot hold `character`, which a record has: only the
        // protected database keeps text beyond the code page. Nothing was
        // written.
        kBeyondCodePage,
    };
    Status status = Status::kDone;
    // For kFailed and kBusy.
    WriteResult failure;
    // For kBeyondCodePage.
    char32_t character = 0;

    [[nodiscard]] bool Ok() const { return status == Status::kDone; }
};

// What the main window starts with.
struct StartState {
    FontDescription font;
    SeedList seeds;
    TemplateList templates;
    // The window state and settings of the last session, or the first-run
    // values.
    SInfo info;
    // info.dat was not usable. Its first copy and curset.dat's are the
    // caller's to write (SaveFirstInfo): curset.dat keeps the settings the
    // windows show before `info` is applied, which only they know.
    bool firstRun = false;
    // From parvolo.conf; the defaults, without a word, when it is missing
    // or damaged.
    ProgramSettings program;
};

// What the main window leaves when it is closed.
struct CloseState {
    TemplateList templates;
    FontDescription font;
    // The window state, with the current settings for curset.dat.
    SInfo info;
    SeedList seeds;
};

// The data files of one directory, with the key of its database: each file's
// cycle of reading it, falling back on its built-in data and writing it.
//
// A file the program could not also write is not taken as its own: at
// start-up its built-in data takes its place and is written at once. A
// failure of such a write is not told: the close (or the database window's
// OK) writes the file again and reports it.
class DataFiles {
  public:
    // A master password set from here on costs `newKeyCost` to derive.
    explicit DataFiles(std::filesystem::path directory, StoreKey key = StoreKey(),
                       KeyCost newKeyCost = kNewKeyCost)
        : directory_(std::move(directory)), key_(key), newKeyCost_(newKeyCost) {}

    [[nodiscard]] const std::filesystem::path& Directory() const { return directory_; }
    [[nodiscard]] std::filesystem::path File(std::string_view name) const {
        return directory_ / name;
    }

    // Removes the temporary files of saves a crash cut short, then loads
    // font.dat (the default font unless it is read), seed.dat, template.dat,
    // info.dat with curset.dat, and parvolo.conf, in that order. Read errors
    // go to `reporter`.
    [[nodiscard]] StartState LoadAtStart(ReadErrorReporter& reporter) const;
    // Writes info.dat and curset.dat of a first run: StartState::info with
    // the settings the windows showed.
    void SaveFirstInfo(const SInfo& info) const;
    // Writes template.dat, font.dat, info.dat, curset.dat and seed.dat, in
    // that order; each file that cannot be written goes to `reporter`.
    void SaveAtClose(const CloseState& state, StoreReporter& reporter) const;
    // Writes parvolo.conf at once: a setting the user chose in a menu is
    // kept even when the window is left without its close.
    [[nodiscard]] WriteResult SaveProgramSettings(const ProgramSettings& settings) const;

    // The templates a start would load, without writing anything: those of
    // template.dat when it is usable, or else the built-in ones.
    [[nodiscard]] TemplateList LoadTemplatesWithoutWriting(ReadErrorReporter& reporter) const;

    // Whether the database is protected by a master password: its protected
    // file is there. A dbs.dat beside it (which a reader of the original
    // format makes when it finds none) is then neither read nor written.
    [[nodiscard]] bool DatabaseProtected() const;

    // How long a change of the database waits for another program's change
    // to end. Every program holds the lock only while it reads, checks and
    // writes, which takes milliseconds; one that was stopped meanwhile must
    // not hang the other for good.
    static constexpr std::chrono::milliseconds kLockPatience{10'000};
    // At start-up the lock is only for tidying up, which the holder does too.
    static constexpr std::chrono::milliseconds kStartPatience{200};

    // The database's lock, or why it could not be had (kBusy or kFailed).
    struct HeldDatabase {
        std::optional<DatabaseLock> lock;
        DatabaseChange refused;
        // The lock was had, but a protection change a crash cut short could
        // not be finished (the refusal's failure says why).
        bool unfinishedMove = false;
    };
    // Takes the database's lock, then finishes or undoes a protection turned
    // on or off that a crash cut short (store/database_move.h), so that what
    // is read under the lock is one whole database.
    [[nodiscard]] HeldDatabase LockDatabase(
        std::chrono::milliseconds patience = kLockPatience) const;

    // Loads the database at the session's first opening: dbs.dat when it is
    // usable, or else the sample records, written at once (under the lock).
    // The session then remembers the file's bytes. Later calls leave the
    // session alone, and so does a protected database, which only
    // UnlockDatabase opens.
    void LoadDatabase(DatabaseSession& session, ReadErrorReporter& reporter) const;

    enum class UnlockStatus {
        kUnlocked,
        // The file is damaged, or the password is wrong.
        kRefused,
        // The file cannot be read.
        kUnreadable,
        // The memory the file's key derivation asks for cannot be had.
        kOutOfMemory,
        // Another program held the database too long, or a protection turned
        // on or off could not be finished.
        kBusy,
    };
    // Opens the protected database with `password` at the session's first
    // opening: the records, the key, and the file's bytes to notice changes
    // by. The file is read under the lock, which is let go before the key is
    // derived; `knownKey` is used in place of a derivation when the file was
    // sealed with its parameters (the file was read before, and has not
    // changed its password since). Nothing is written, whatever the outcome;
    // a session already loaded is left alone.
    [[nodiscard]] UnlockStatus UnlockDatabase(
        DatabaseSession& session, std::string_view password,
        const std::shared_ptr<const MasterKey>& knownKey = nullptr) const;
    // The same, by a program that holds the lock.
    [[nodiscard]] UnlockStatus UnlockDatabase(
        const DatabaseLock& held, DatabaseSession& session, std::string_view password,
        const std::shared_ptr<const MasterKey>& knownKey = nullptr) const;

    // True when the session's file (the protected one, or dbs.dat) is no
    // longer what the session last read or wrote: another program saved it
    // since, or turned protection on or off.
    [[nodiscard]] bool DatabaseChangedElsewhere(const DatabaseSession& session) const;
    // Takes what the session's file holds now as what the session's next
    // write replaces: the user chose to replace changes made elsewhere.
    void BaseOnCurrentFile(DatabaseSession& session) const;

    // Each change below takes the lock (or is given it held), finishes an
    // interrupted protection step, checks that the session's file is still
    // what the session last read or wrote, writes, and lets go. When the
    // file changed elsewhere nothing is written (kChangedElsewhere): the
    // caller may ask, BaseOnCurrentFile, and try again.

    // Writes the session's records to its file; once written, the session
    // remembers the new bytes. A protected database is sealed with a new
    // nonce under the session's key. dbs.dat is never written while the
    // database is protected (another program turned protection on since):
    // kProtectedElsewhere; nor with a text it cannot hold: kBeyondCodePage.
    [[nodiscard]] DatabaseChange SaveDatabase(DatabaseSession& session) const;
    [[nodiscard]] DatabaseChange SaveDatabase(const DatabaseLock& held,
                                              DatabaseSession& session) const;

    // A key of `password` for protecting the database or changing its
    // password: Argon2id with a new salt at the cost new keys have. Derived
    // without the lock, since it takes about half a second. Nothing when
    // Argon2id cannot have its memory.
    [[nodiscard]] std::shared_ptr<const MasterKey> NewKey(std::string_view password) const;

    // Seals the session's records under `key` in the protected file and
    // removes dbs.dat, in one step that a crash cannot cut in two. The
    // session keeps the key. kProtectedElsewhere when the database is
    // protected already.
    [[nodiscard]] DatabaseChange ProtectDatabase(DatabaseSession& session,
                                                 const std::shared_ptr<const MasterKey>& key) const;
    [[nodiscard]] DatabaseChange ProtectDatabase(const DatabaseLock& held, DatabaseSession& session,
                                                 const std::shared_ptr<const MasterKey>& key) const;
    // Seals the protected session's records again under `key`. The old key
    // stays when nothing is written.
    [[nodiscard]] DatabaseChange ChangeDatabasePassword(
        DatabaseSession& session, const std::shared_ptr<const MasterKey>& key) const;
    [[nodiscard]] DatabaseChange ChangeDatabasePassword(
        const DatabaseLock& held, DatabaseSession& session,
        const std::shared_ptr<const MasterKey>& key) const;
    // Writes the protected session's records to dbs.dat, scrambled, and
    // removes the protected file, in one step that a crash cannot cut in
    // two. The session drops its key. kBeyondCodePage, and nothing changed,
    // when a record has a character dbs.dat cannot hold.
    [[nodiscard]] DatabaseChange RemoveDatabaseProtection(DatabaseSession& session) const;
    [[nodiscard]] DatabaseChange RemoveDatabaseProtection(const DatabaseLock& held,
                                                          DatabaseSession& session) const;

  private:
    [[nodiscard]] std::filesystem::path DatabasePath(const DatabaseSession& session) const;
    // What a session's unlock comes to with the protected file's bytes.
    [[nodiscard]] static UnlockStatus Unlock(DatabaseSession& session, std::string bytes,
                                             std::string_view password,
                                             const std::shared_ptr<const MasterKey>& knownKey);
    // Whether the session may write its file now (kDone), under the lock.
    [[nodiscard]] DatabaseChange CheckUnchanged(const DatabaseSession& session) const;
    // `change` run under the lock, or why the lock could not be had.
    template <typename Change>
    [[nodiscard]] DatabaseChange WithLock(Change change) const;

    std::filesystem::path directory_;
    StoreKey key_;
    KeyCost newKeyCost_;
};

}  // namespace parvolo
