/*
 * Moves the database between its plain and its protected file so that a crash at any moment leaves
 * exactly one of them: the new bytes are written whole under the pending name of the target, the
 * old file is removed, and the pending file is renamed into place with its directory flushed.
 * FinishInterruptedMove repeats the last step or drops the pending file, deciding by whether the
 * old file still exists. Both functions find the pending file through PendingName, so they agree
 * on its name.
 */
#include "store/database_move.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/descriptor.h"
#include "store/files.h"

namespace parvolo {
namespace {

namespace fs = std::filesystem;

// The fsync of the directory makes the rename itself last through a crash; a directory that cannot
// be opened is left unflushed, and no error is reported.
void FlushDirectory(const fs::path& directory) {
    const Descriptor parent{::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (parent.fd >= 0) {
        ::fsync(parent.fd);
    }
}

// Renames the pending file into place, flushed with its directory.
WriteResult PutInPlace(const fs::path& directory, std::string_view to) {
    const fs::path pending = directory / PendingName(to);
    const fs::path target = directory / to;
    if (::rename(pending.c_str(), target.c_str()) != 0) {
        const int error = errno;
        std::fprintf(stderr, "parvolo: cannot write %s (replace): %s\n", target.c_str(),
                     std::strerror(error));
        return {error};
    }
    FlushDirectory(directory);
    return {};
}

// The moves there are: the old file of each and the new one.
struct Move {
    std::string_view from;
    std::string_view to;
};
// Both directions are listed, so a pending file left by either kind of move is found.
constexpr Move kMoves[] = {{kDatabaseFile, kProtectedDatabaseFile},
                           {kProtectedDatabaseFile, kDatabaseFile}};

}  // namespace

std::string_view PendingName(std::string_view file) {
    // Any name other than kDatabaseFile gets the protected pending name.
    return file == kDatabaseFile ? kDatabasePendingFile : kProtectedPendingFile;
}

WriteResult MoveDatabase(const fs::path& directory, std::string_view from, std::string_view to,
                         std::string_view bytes) {
    const fs::path pending = directory / PendingName(to);
    if (const WriteResult written = WriteFileAtomicallyOrError(pending, bytes); !written.Ok()) {
        return written;
    }
    if (const WriteResult removed = RemoveFileOrError(directory / from); !removed.Ok()) {
        // Not committed: the old database stays the database.
        static_cast<void>(RemoveFileOrError(pending));
        return removed;
    }
    return PutInPlace(directory, to);
}

WriteResult FinishInterruptedMove(const fs::path& directory) {
    for (const Move& move : kMoves) {
        if (!FileExists(directory / PendingName(move.to))) {
            continue;
        }
        // If the old file is still there, the crash came before the commit and the pending copy is
        // dropped; otherwise the rename is redone.
        const WriteResult finished = FileExists(directory / move.from)
                                         ? RemoveFileOrError(directory / PendingName(move.to))
                                         : PutInPlace(directory, move.to);
        // Stops at the first failure; a later move is left for the next run.
        if (!finished.Ok()) {
            return finished;
        }
    }
    return {};
}

}  // namespace parvolo
