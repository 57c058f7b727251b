#include "store/word_list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/words.h"
#include "store/descriptor.h"

namespace parvolo {
namespace {

WordListFile Failure(const std::filesystem::path& path, std::string_view why) {
    return {nullptr, "Cannot read the word list " + path.string() + ": " + std::string(why)};
}

std::string Reason(int error) {
    return std::generic_category().message(error);
}

}  // namespace

WordListFile ReadWordListFile(const std::filesystem::path& path) {
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        return Failure(path, Reason(errno));
    }
    // Only a regular file: a pipe or a device could block or never end.
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        return Failure(path, Reason(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return Failure(path, Reason(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        return Failure(path, "not a regular file");
    }
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Failure(path, Reason(errno));
        }
        if (got == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxWordListBytes) {
            return Failure(path, "larger than 64 MB");
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    auto words = std::make_shared<const std::vector<std::string>>(ParseWordList(bytes));
    if (words->size() < 2) {
        return {nullptr, std::string(kTooFewWords) + ": " + path.string()};
    }
    return {std::move(words), std::nullopt};
}

}  // namespace parvolo
