#include "cli/input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace parvolo {
namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

}  // namespace

CliInput ReadDescriptor(int fd) {
    CliInput input;
    // A file's size is known: the text gets exactly its room, with one byte
    // to spare for a line end, instead of growing by copies of itself.
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        input.text.reserve(static_cast<std::size_t>(status.st_size) + 1);
    }
    // Read straight into the text, a megabyte at most at a time so that
    // room reserved but never filled is never touched either.
    constexpr std::size_t kFirstRoom = std::size_t{1} << 16;
    constexpr std::size_t kMostAtOnce = std::size_t{1} << 20;
    for (;;) {
        const std::size_t had = input.text.size();
        if (input.text.capacity() == had) {
            input.text.reserve(had + std::max(had, kFirstRoom));
        }
        input.text.resize(had + std::min(input.text.capacity() - had, kMostAtOnce));
        const ssize_t got = ::read(fd, input.text.data() + had, input.text.size() - had);
        input.text.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got == 0) {
            return input;
        }
        if (got < 0 && errno != EINTR) {
            return {"", Reason(errno)};
        }
    }
}

CliInput ReadFileAt(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {"", Reason(errno)};
    }
    CliInput input = ReadDescriptor(fd);
    ::close(fd);
    return input;
}

}  // namespace parvolo
