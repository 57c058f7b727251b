#include "store/file_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <optional>
#include <system_error>
#include <utility>

#include "store/descriptor.h"

namespace parvolo {

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

std::string ReadFailure::Message() const {
    switch (kind) {
        case Kind::kNotRegular:
            return "not a regular file";
        case Kind::kTooLarge:
            return "larger than " + std::to_string(maxBytes >> 20) + " MB";
        case Kind::kSystem:
            break;
    }
    return SystemReason(systemError);
}

namespace {

FileContents ReadFailed(ReadFailure failure) {
    FileContents contents;
    contents.failure = failure;
    return contents;
}

FileContents SystemFailure(int error) {
    return ReadFailed({ReadFailure::Kind::kSystem, error});
}

// The rest of a regular file from the descriptor's position, mapped with
// all of its pages in place; nothing where it cannot be mapped. The pages
// are the system's cache of the file: nothing is copied or cleared.
std::optional<FileContents> Mapped(int fd, const struct stat& status) {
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
    FileContents contents;
    contents.pages = std::shared_ptr<const void>(
        pages, [size](const void* at) { ::munmap(const_cast<void*>(at), size); });
    contents.inPages = std::string_view(static_cast<const char*>(pages), size)
                           .substr(static_cast<std::size_t>(position));
    return contents;
}

// Everything `fd` gives up to its end, in memory asked of the system
// directly: its pages come zeroed as they are first written, none is
// touched twice, and growing moves the pages rather than copying the text.
// `room` is the first guess at the size (a regular file's, else 1 MiB).
FileContents ReadToEnd(int fd, std::size_t room, std::size_t maxBytes) {
    void* pages = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        throw std::bad_alloc();
    }
    // Fewer, larger pages where the system offers them.
    ::madvise(pages, room, MADV_HUGEPAGE);
    std::size_t size = 0;
    for (;;) {
        if (size > maxBytes) {
            ::munmap(pages, room);
            return ReadFailed({ReadFailure::Kind::kTooLarge, 0, maxBytes});
        }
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
        // Never more than one byte past the limit: enough to know it is passed.
        std::size_t wanted = room - size;
        if (maxBytes - size < wanted) {
            wanted = maxBytes - size + 1;
        }
        const ssize_t got = ::read(fd, static_cast<char*>(pages) + size, wanted);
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
            return SystemFailure(error);
        }
        break;
    }
    FileContents contents;
    if (size == 0) {
        ::munmap(pages, room);
        return contents;
    }
    contents.pages = std::shared_ptr<const void>(
        pages, [room](const void* at) { ::munmap(const_cast<void*>(at), room); });
    contents.inPages = std::string_view(static_cast<const char*>(pages), size);
    return contents;
}

FileContents Read(int fd, const struct stat& status, const ReadRules& rules) {
    constexpr std::size_t kFirstRoom = std::size_t{1} << 20;
    if (!S_ISREG(status.st_mode)) {
        return ReadToEnd(fd, kFirstRoom, rules.maxBytes);
    }
    if (rules.mapRegular && static_cast<std::size_t>(status.st_size) <= rules.maxBytes) {
        if (std::optional<FileContents> mapped = Mapped(fd, status)) {
            return std::move(*mapped);
        }
    }
    // Room for the whole file and one byte more, so that its end is found
    // without growing (a file may still grow while it is read).
    const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t fileSize = static_cast<std::size_t>(status.st_size);
    const std::size_t room = std::min(fileSize, rules.maxBytes) / pageSize * pageSize + pageSize;
    return ReadToEnd(fd, room, rules.maxBytes);
}

}  // namespace

FileContents ReadFrom(int fd, const ReadRules& rules) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return SystemFailure(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return SystemFailure(EISDIR);
    }
    if (rules.regularOnly && !S_ISREG(status.st_mode)) {
        return ReadFailed({ReadFailure::Kind::kNotRegular});
    }
    return Read(fd, status, rules);
}

FileContents ReadFile(const std::filesystem::path& path, const ReadRules& rules) {
    // Where only a regular file will do, opened without waiting, so that a
    // pipe cannot hold the program before it is looked at; then read as
    // usual.
    const int flags = O_RDONLY | O_CLOEXEC;
    const Descriptor file{::open(path.c_str(), flags | (rules.regularOnly ? O_NONBLOCK : 0))};
    if (file.fd < 0) {
        return SystemFailure(errno);
    }
    if (rules.regularOnly && ::fcntl(file.fd, F_SETFL, flags) != 0) {
        return SystemFailure(errno);
    }
    return ReadFrom(file.fd, rules);
}

}  // namespace parvolo
