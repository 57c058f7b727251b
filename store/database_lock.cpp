#include "store/database_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace parvolo {

std::optional<DatabaseLock> DatabaseLock::Take(const std::filesystem::path& directory,
                                               std::chrono::milliseconds patience,
                                               Failure& failure) {
    const std::filesystem::path path = directory / kDatabaseLockFile;
    // Never through a link: the lock must be the file beside the database.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure.error = errno;
        return std::nullopt;
    }
    DatabaseLock lock(fd);
    // Polled rather than waited for, so that the wait has an end: a program
    // stopped while it holds the lock must not hang the other for good.
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return lock;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            failure.error = errno;
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            failure.error = EWOULDBLOCK;
            return std::nullopt;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds{20});
    }
}

DatabaseLock& DatabaseLock::operator=(DatabaseLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DatabaseLock::~DatabaseLock() {
    // Closing the only descriptor of the open file drops the lock.
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace parvolo
