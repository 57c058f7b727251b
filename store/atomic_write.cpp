#include "store/atomic_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/descriptor.h"
#include "store/file_reader.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path before it gives up.
constexpr int kMaxLinks = 40;

// How often a temporary file removed by another instance's clean-up before
// it could be locked is made anew.
constexpr int kTemporaryAttempts = 10;

WriteResult WriteFailure(int error) {
    return {error};
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a write to `path` replaces: the end of its chain of symbolic links,
// or `path` itself. A relative link leads on from the link's own directory; a
// dangling one ends at the name it points to, which the write then creates.
struct Target {
    fs::path path;
    int error = 0;
};

Target FollowLinks(fs::path path) {
    for (int followed = 0;; ++followed) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return {path};
        }
        if (followed == kMaxLinks) {
            return {path, ELOOP};
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(path, error);
        if (error) {
            return {path, error.value()};
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
}

// A file made read-only stays as it is: writing into it would fail, and
// renaming a new file over it must not succeed where that fails.
bool ReadOnly(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
            ::access(path.c_str(), W_OK) != 0);
}

bool StillNamed(int fd, const std::string& name) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A new temporary file from the mkstemp `pattern`, its name left in `name`,
// locked until it is closed: the start-up clean-up of another instance
// removes only files nobody holds locked. One removed in the moment before
// the lock was taken is made anew.
int CreateLockedTemporary(const std::string& pattern, std::string& name) {
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        name = pattern;
        // Created exclusively, readable and writable by its owner only.
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            return -1;
        }
        int locked = 0;
        do {
            locked = ::flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        // Where the file system has no locks the clean-up cannot lock the
        // file either, and leaves it alone.
        if (locked != 0 || StillNamed(fd, name)) {
            return fd;
        }
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Renames `from` to `to` unless `to` exists, in one step; errno tells why
// not. A file system without that kind of rename gets a hard link, which
// fails the same way on a name that exists, and the old name's removal.
bool RenameNoReplace(const std::string& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

}  // namespace

std::string WriteResult::Reason() const {
    return Ok() ? std::string() : SystemReason(error);
}

WriteResult WriteFileAtomicallyOrError(const fs::path& path, std::string_view bytes) {
    return WriteFileAtomicallyOrError(path, bytes, ExistingFile::kReplace);
}

WriteResult WriteFileAtomicallyOrError(const fs::path& path, std::string_view bytes,
                                       ExistingFile existing) {
    const bool keep = existing == ExistingFile::kKeep;
    // A link stays a link: the file it leads to is the one replaced. A new
    // file goes where the name is, and a link there is a file there.
    const Target target = keep ? Target{path} : FollowLinks(path);
    if (target.error != 0) {
        return WriteFailure(target.error);
    }
    struct stat status {};
    if (keep && ::lstat(path.c_str(), &status) == 0) {
        return WriteFailure(EEXIST);
    }
    if (ReadOnly(target.path)) {
        return WriteFailure(EACCES);
    }
    const fs::path directory =
        target.path.has_parent_path() ? target.path.parent_path() : fs::path(".");
    // A hidden name beside the file: ".seed.dat.XXXXXX".
    std::string pattern = target.path.filename().string();
    pattern.insert(pattern.begin(), '.');
    pattern.append(".XXXXXX");
    pattern = (directory / pattern).string();
    std::string temporary;
    // Closed only after the rename, so that the lock covers the whole write;
    // the bytes are on disk by then, so closing has nothing left to fail on.
    const Descriptor file{CreateLockedTemporary(pattern, temporary)};
    if (file.fd < 0) {
        return WriteFailure(errno);
    }
    if (!WriteAll(file.fd, bytes) || ::fsync(file.fd) != 0 ||
        (keep ? !RenameNoReplace(temporary, target.path)
              : ::rename(temporary.c_str(), target.path.c_str()) != 0)) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return WriteFailure(error);
    }
    // The rename itself reaches the disk with the directory.
    const Descriptor parent{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (parent.fd >= 0) {
        ::fsync(parent.fd);
    }
    return {};
}

WriteResult RemoveFileOrError(const fs::path& path) {
    const Target target = FollowLinks(path);
    if (target.error != 0) {
        return WriteFailure(target.error);
    }
    struct stat status {};
    if (target.path != path && ::lstat(target.path.c_str(), &status) == 0 &&
        S_ISREG(status.st_mode) && ::unlink(target.path.c_str()) != 0) {
        return WriteFailure(errno);
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return WriteFailure(errno);
    }
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const Descriptor parent{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (parent.fd >= 0) {
        ::fsync(parent.fd);
    }
    return {};
}

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
    return WriteFileAtomicallyOrError(path, bytes).Ok();
}

}  // namespace parvolo
