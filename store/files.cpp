#include "store/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "store/descriptor.h"
#include "store/file_reader.h"

namespace parvolo {
namespace {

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

namespace {

// Opens a data file for reading, or -1: never anything but a regular file,
// since a pipe or a device under a data file's name could block the opening
// or the reading for good, or never end. Opened without waiting, so that a
// pipe cannot hold the program before it is looked at.
int OpenRegular(const std::filesystem::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
                    ::fcntl(fd, F_SETFL, flags) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

bool FileUsable(const std::filesystem::path& path) {
    const Descriptor file{OpenRegular(path, O_RDWR)};
    return file.fd >= 0;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    const FileContents read = ReadFile(path, kDataFileRules);
    if (read.failure) {
        return std::nullopt;
    }
    return std::string(read.View());
}

}  // namespace parvolo
