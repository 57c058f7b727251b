#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/atomic_write.h"

namespace parvolo {

inline constexpr std::string_view kFontFile = "font.dat";
inline constexpr std::string_view kInfoFile = "info.dat";
inline constexpr std::string_view kCurrentSettingsFile = "curset.dat";
inline constexpr std::string_view kTemplateFile = "template.dat";
inline constexpr std::string_view kSeedFile = "seed.dat";
inline constexpr std::string_view kDatabaseFile = "dbs.dat";
// The database protected by a master password (store/protected_database.h),
// in place of dbs.dat: a name no reader of dbs.dat looks for.
inline constexpr std::string_view kProtectedDatabaseFile = "dbs.protected";
// The database's new file while the database moves from one file to the
// other (store/database_move.h).
inline constexpr std::string_view kDatabasePendingFile = "dbs.dat.pending";
inline constexpr std::string_view kProtectedPendingFile = "dbs.protected.pending";
// The program's own settings, as text (store/program_settings.h).
inline constexpr std::string_view kProgramSettingsFile = "parvolo.conf";

// The environment values the data files depend on.
struct Environment {
    std::optional<std::string> xdgDataHome = std::nullopt;
    std::optional<std::string> home = std::nullopt;
    // PARVOLO_STORE_KEY: the key that scrambles the database texts.
    std::optional<std::string> storeKey = std::nullopt;

    [[nodiscard]] static Environment Current();
};

// Where the data files live: the XDG data directory ($XDG_DATA_HOME, else
// ~/.local/share) followed by "quenmark/kestrin".
[[nodiscard]] std::filesystem::path DataDirectoryPath(const Environment& environment);

// The same, creating every missing directory on the way with mode 0700, since
// the files hold passwords. A failure is not reported here: the file
// operations that follow fail instead.
[[nodiscard]] std::filesystem::path DataDirectory(const Environment& environment);

// True when there is a file of that name, of any kind (a dangling link too).
[[nodiscard]] bool FileExists(const std::filesystem::path& path);

// True when the file is a regular file that can be opened for reading and
// writing.
[[nodiscard]] bool FileUsable(const std::filesystem::path& path);

// The whole data file, or nothing when it is not a regular file or cannot be
// read (store/file_reader.h reads it).
[[nodiscard]] std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace parvolo
