#include "store/stale_temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "store/descriptor.h"
#include "store/files.h"

namespace parvolo {
namespace {

constexpr std::string_view kDataFiles[] = {kFontFile,
                                           kInfoFile,
                                           kCurrentSettingsFile,
                                           kTemplateFile,
                                           kSeedFile,
                                           kDatabaseFile,
                                           kProtectedDatabaseFile,
                                           kProgramSettingsFile,
                                           kDatabasePendingFile,
                                           kProtectedPendingFile};

// mkstemp replaces its XXXXXX with these.
constexpr std::size_t kRandomLength = 6;

bool RandomCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// "." + a data file's name + "." + six random characters.
bool TemporaryName(std::string_view name) {
    if (name.size() < 2 + kRandomLength || name.front() != '.') {
        return false;
    }
    const std::string_view random = name.substr(name.size() - kRandomLength);
    if (!std::all_of(random.begin(), random.end(), RandomCharacter)) {
        return false;
    }
    name.remove_prefix(1);
    name.remove_suffix(kRandomLength);
    if (name.back() != '.') {
        return false;
    }
    name.remove_suffix(1);
    return std::find(std::begin(kDataFiles), std::end(kDataFiles), name) != std::end(kDataFiles);
}

std::vector<std::string> TemporaryNames(int directory) {
    std::vector<std::string> names;
    // The listing gets a descriptor of its own, which closedir closes.
    const int listed = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) {
        return names;
    }
    DIR* const listing = ::fdopendir(listed);
    if (listing == nullptr) {
        ::close(listed);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (TemporaryName(entry->d_name)) {
            names.emplace_back(entry->d_name);
        }
    }
    ::closedir(listing);
    return names;
}

// Removes the file when it is a regular file that no save holds locked. The
// lock is taken on what was opened; the name must still be that file, not one
// renamed into its place meanwhile.
bool RemoveIfStale(int directory, const std::string& name) {
    // Never follows a link; never waits for the writer of a pipe.
    const Descriptor file{
        ::openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat opened {};
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(file.fd, LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    struct stat named {};
    if (::fstatat(directory, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
        return false;
    }
    return ::unlinkat(directory, name.c_str(), 0) == 0;
}

}  // namespace

std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& directory) {
    const Descriptor opened{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (opened.fd < 0) {
        return 0;
    }
    std::size_t removed = 0;
    // Listed first, removed after: the listing never sees its own removals.
    for (const std::string& name : TemporaryNames(opened.fd)) {
        if (RemoveIfStale(opened.fd, name)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace parvolo
