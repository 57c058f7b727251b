#include "store/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace parvolo {
namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

void TellWriteError(const std::filesystem::path& path, const char* step, int error) {
    std::fprintf(stderr, "parvolo: cannot write %s (%s): %s\n", path.c_str(), step,
                 std::strerror(error));
}

// Closes the descriptor when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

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

}  // namespace

Environment Environment::Current() {
    return {Variable("XDG_DATA_HOME"), Variable("HOME"), Variable("PARVOLO_STORE_KEY")};
}

std::filesystem::path DataDirectoryPath(const Environment& environment) {
    std::filesystem::path base;
    if (environment.xdgDataHome && !environment.xdgDataHome->empty() &&
        std::filesystem::path(*environment.xdgDataHome).is_absolute()) {
        base = *environment.xdgDataHome;
    } else {
        std::string home = environment.home.value_or("");
        if (home.empty()) {
            if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir) {
                home = user->pw_dir;
            }
        }
        base = std::filesystem::path(home) / ".local" / "share";
    }
    return base / "quenmark" / "kestrin";
}

std::filesystem::path DataDirectory(const Environment& environment) {
    const std::filesystem::path directory = DataDirectoryPath(environment);
    std::filesystem::path partial;
    for (const std::filesystem::path& part : directory) {
        partial /= part;
        // Made with its final mode: never a moment with wider permissions.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            break;
        }
    }
    return directory;
}

bool FileUsable(const std::filesystem::path& path) {
    const Descriptor file{::open(path.c_str(), O_RDWR | O_CLOEXEC)};
    return file.fd >= 0;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // A file made read-only stays as it is: writing into it would fail, and
    // renaming a new file over it must not succeed where that fails.
    if (struct stat status{}; ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                              ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                               ::access(path.c_str(), W_OK) != 0)) {
        TellWriteError(path, "replace", EACCES);
        return false;
    }
    const std::filesystem::path directory =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // A hidden name beside the file: ".seed.dat.XXXXXX".
    std::string name = path.filename().string();
    name.insert(name.begin(), '.');
    name.append(".XXXXXX");
    std::string temporary = (directory / name).string();
    // mkstemp creates the file exclusively, readable and writable by its owner only.
    Descriptor file{::mkstemp(temporary.data())};
    if (file.fd < 0) {
        TellWriteError(path, "create", errno);
        return false;
    }
    const char* step = nullptr;
    if (!WriteAll(file.fd, bytes)) {
        step = "write";
    } else if (::fsync(file.fd) != 0) {
        step = "flush";
    } else if (const int fd = std::exchange(file.fd, -1); ::close(fd) != 0) {
        step = "close";
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        step = "replace";
    }
    if (step != nullptr) {
        const int error = errno;
        ::unlink(temporary.c_str());
        TellWriteError(path, step, error);
        return false;
    }
    // The rename itself reaches the disk with the directory.
    const Descriptor parent{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (parent.fd >= 0) {
        ::fsync(parent.fd);
    }
    return true;
}

}  // namespace parvolo
