#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace parvolo {

// The lock file of the database, beside the data files. It holds nothing and
// stays: removing it while another program waits on it would let a third
// lock a new file of the same name at the same time.
inline constexpr std::string_view kDatabaseLockFile = "dbs.lock";

// One program at a time changes the database: an exclusive flock on the
// lock file, held from the reading of the database to the end of its write.
// Everyone who changes the database (both programs, every command) takes it,
// so a change is never based on a file that another program replaces
// meanwhile. The kernel drops the lock with the process, so a crash never
// leaves it held.
class DatabaseLock {
  public:
    struct Failure {
        // The errno of the step that failed; EWOULDBLOCK when another program
        // held the lock for all of the patience.
        int error = 0;
    };

    // Waits up to `patience` for the lock of the database in `directory`.
    [[nodiscard]] static std::optional<DatabaseLock> Take(const std::filesystem::path& directory,
                                                          std::chrono::milliseconds patience,
                                                          Failure& failure);

    DatabaseLock(DatabaseLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DatabaseLock& operator=(DatabaseLock&& other) noexcept;
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;
    ~DatabaseLock();

  private:
    explicit DatabaseLock(int fd) : fd_(fd) {}

    int fd_;
};

}  // namespace parvolo
