#pragma once

#include <filesystem>
#include <string_view>

#include "store/atomic_write.h"

namespace parvolo {

// Moves the database from one of its files to the other: protecting it
// (dbs.dat to dbs.protected) or removing its protection (the other way).
// Run under the DatabaseLock.
//
// The new file is written whole first, under the pending name "NAME.pending"
// (flushed, as every write is); then the old file is removed; then the
// pending file is renamed to its own name. Removing the old file commits the
// move. A crash before it leaves the old database as it was with a pending
// file beside it, and FinishInterruptedMove removes that file; a crash after
// it leaves the pending file without the old one, and FinishInterruptedMove
// renames it into place. So whatever the moment of a crash, the next program
// to take the lock finds either the old database or the new one, and never
// the records in both files.
//
// When a step fails, the move is undone where it was not yet committed, and
// the failure returned; once committed, a failure of the rename is returned
// too and the pending file stays for FinishInterruptedMove.
[[nodiscard]] WriteResult MoveDatabase(const std::filesystem::path& directory,
                                       std::string_view from, std::string_view to,
                                       std::string_view bytes);

// Finishes or undoes a move that a crash cut short (see MoveDatabase). Run
// under the DatabaseLock before the database is read: a pending file that
// another program is still writing is never there while the lock is held.
[[nodiscard]] WriteResult FinishInterruptedMove(const std::filesystem::path& directory);

// The pending name of a database file: kDatabasePendingFile or
// kProtectedPendingFile.
[[nodiscard]] std::string_view PendingName(std::string_view file);

}  // namespace parvolo
