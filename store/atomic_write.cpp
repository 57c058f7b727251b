#include "store/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "store/descriptor.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path before it gives up.
constexpr int kMaxLinks = 40;

WriteResult Failed(const fs::path& path, const char* step, int error) {
    std::fprintf(stderr, "parvolo: cannot write %s (%s): %s\n", path.c_str(), step,
                 std::strerror(error));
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

}  // namespace

std::string WriteResult::Reason() const {
    return Ok() ? std::string() : std::generic_category().message(error);
}

WriteResult WriteFileAtomicallyOrError(const fs::path& path, std::string_view bytes) {
    // A link stays a link: the file it leads to is the one replaced.
    const Target target = FollowLinks(path);
    if (target.error != 0) {
        return Failed(path, "follow the link", target.error);
    }
    if (ReadOnly(target.path)) {
        return Failed(path, "replace", EACCES);
    }
    const fs::path directory =
        target.path.has_parent_path() ? target.path.parent_path() : fs::path(".");
    // A hidden name beside the file: ".seed.dat.XXXXXX".
    std::string name = target.path.filename().string();
    name.insert(name.begin(), '.');
    name.append(".XXXXXX");
    std::string temporary = (directory / name).string();
    // mkstemp creates the file exclusively, readable and writable by its owner only.
    Descriptor file{::mkstemp(temporary.data())};
    if (file.fd < 0) {
        return Failed(path, "create", errno);
    }
    const char* step = nullptr;
    if (!WriteAll(file.fd, bytes)) {
        step = "write";
    } else if (::fsync(file.fd) != 0) {
        step = "flush";
    } else if (const int fd = std::exchange(file.fd, -1); ::close(fd) != 0) {
        step = "close";
    } else if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
        step = "replace";
    }
    if (step != nullptr) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failed(path, step, error);
    }
    // The rename itself reaches the disk with the directory.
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
