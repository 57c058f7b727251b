#include "store/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <utility>

#include "store/descriptor.h"

namespace parvolo {
namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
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

bool FileExists(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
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

namespace {

// Everything `fd` gives up to its end, or why not: the system's reason, or
// that it holds more than `maxBytes`.
ChosenFile ReadToEnd(int fd, std::size_t maxBytes) {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {{}, Reason(errno)};
        }
        if (got == 0) {
            return {std::move(bytes), std::nullopt};
        }
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            return {{}, "larger than " + std::to_string(maxBytes >> 20) + " MB"};
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) {
        return std::nullopt;
    }
    ChosenFile read = ReadToEnd(file.fd, std::numeric_limits<std::size_t>::max());
    if (read.failure) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

ChosenFile ReadChosenFile(const std::filesystem::path& path, std::size_t maxBytes) {
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        return {{}, Reason(errno)};
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        return {{}, Reason(errno)};
    }
    if (S_ISDIR(status.st_mode)) {
        return {{}, Reason(EISDIR)};
    }
    if (!S_ISREG(status.st_mode)) {
        return {{}, "not a regular file"};
    }
    return ReadToEnd(file.fd, maxBytes);
}

}  // namespace parvolo
