#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

#include "store/archive.h"
#include "store/atomic_write.h"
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
// failure of such a write is told on standard error only, since the close
// (or the database window's OK) writes the file again and reports it.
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

    // Loads the database at the session's first opening: dbs.dat when it is
    // usable, or else the sample records, written at once. The session then
    // remembers the file's bytes. Later calls leave the session alone, and
    // so does a protected database, which only UnlockDatabase opens.
    void LoadDatabase(DatabaseSession& session, ReadErrorReporter& reporter) const;

    enum class UnlockStatus {
        kUnlocked,
        // The file is damaged, or the password is wrong.
        kRefused,
        // The file cannot be read.
        kUnreadable,
        // The memory the file's key derivation asks for cannot be had.
        kOutOfMemory,
    };
    // Opens the protected database with `password` at the session's first
    // opening: the records, the key, and the file's bytes to notice changes
    // by. Nothing is written, whatever the outcome; a session already loaded
    // is left alone.
    [[nodiscard]] UnlockStatus UnlockDatabase(DatabaseSession& session,
                                              std::string_view password) const;

    // True when the session's file (the protected one, or dbs.dat) is no
    // longer what the session last read or wrote: another instance saved it
    // since, or turned protection on or off.
    [[nodiscard]] bool DatabaseChangedElsewhere(const DatabaseSession& session) const;
    // Writes the session's records to its file; once written, the session
    // remembers the new bytes. A protected database is sealed with a new
    // nonce under the session's key. dbs.dat is never written while the
    // database is protected (another instance turned protection on since):
    // that fails with EEXIST.
    [[nodiscard]] WriteResult SaveDatabase(DatabaseSession& session) const;

    // How turning protection on or off went.
    struct ProtectionResult {
        // The new file. When it failed, nothing changed, on disk or in the
        // session.
        WriteResult written;
        // The removal of the file it replaces; the new one is in use either
        // way.
        WriteResult removed;
    };
    // Seals the session's records under a key of `password` (with a new
    // salt) in the protected file, then removes dbs.dat. The session keeps
    // the key. A key that cannot be derived for want of memory is ENOMEM.
    [[nodiscard]] ProtectionResult ProtectDatabase(DatabaseSession& session,
                                                   std::string_view password) const;
    // Seals the protected session's records again under a key of the new
    // password, with a new salt. The old key stays when the write fails.
    [[nodiscard]] WriteResult ChangeDatabasePassword(DatabaseSession& session,
                                                     std::string_view password) const;
    // Writes the protected session's records to dbs.dat, scrambled, then
    // removes the protected file. The session drops its key.
    [[nodiscard]] ProtectionResult RemoveDatabaseProtection(DatabaseSession& session) const;

  private:
    [[nodiscard]] std::filesystem::path DatabasePath(const DatabaseSession& session) const;

    std::filesystem::path directory_;
    StoreKey key_;
    KeyCost newKeyCost_;
};

}  // namespace parvolo
