#include "cli/input.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace parvolo {
namespace {

std::string Reason(int error) {
    return std::generic_category().message(error);
}

// The rest of a regular file from the descriptor's position, mapped and
// with all of its pages in place; nothing where it cannot be mapped. The
// pages are the system's cache of the file: nothing is copied or cleared.
std::optional<CliInput> Mapped(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    if (position < 0 || position >= status.st_size) {
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* pages = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (pages == MAP_FAILED) {
        return std::nullopt;
    }
    // Read to its end, as read() would leave it.
    ::lseek(fd, status.st_size, SEEK_SET);
    CliInput input;
    input.mapping = std::shared_ptr<const void>(
        pages, [size](const void* at) { ::munmap(const_cast<void*>(at), size); });
    input.mapped = std::string_view(static_cast<const char*>(pages), size)
                       .substr(static_cast<std::size_t>(position));
    return input;
}

}  // namespace

CliInput ReadDescriptor(int fd) {
    if (std::optional<CliInput> mapped = Mapped(fd)) {
        return std::move(*mapped);
    }
    CliInput input;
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
