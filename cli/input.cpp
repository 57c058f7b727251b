#include "cli/input.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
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
    // Read into memory asked of the system directly: its pages come zeroed
    // as they are first written, none is touched twice, and growing moves
    // the pages rather than copying the text.
    constexpr std::size_t kFirstRoom = std::size_t{1} << 20;
    std::size_t room = kFirstRoom;
    void* pages = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        throw std::bad_alloc();
    }
    // Fewer, larger pages where the system offers them.
    ::madvise(pages, room, MADV_HUGEPAGE);
    std::size_t size = 0;
    for (;;) {
        if (size == room) {
            void* grown = ::mremap(pages, room, 2 * room, MREMAP_MAYMOVE);
            if (grown == MAP_FAILED) {
                ::munmap(pages, room);
                throw std::bad_alloc();
            }
            pages = grown;
            room *= 2;
            ::madvise(pages, room, MADV_HUGEPAGE);
        }
        const ssize_t got = ::read(fd, static_cast<char*>(pages) + size, room - size);
        if (got > 0) {
            size += static_cast<std::size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::munmap(pages, room);
            return {"", Reason(error)};
        }
        break;
    }
    CliInput input;
    if (size == 0) {
        ::munmap(pages, room);
        return input;
    }
    input.mapping = std::shared_ptr<const void>(
        pages, [room](const void* at) { ::munmap(const_cast<void*>(at), room); });
    input.mapped = std::string_view(static_cast<const char*>(pages), size);
    return input;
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
