#pragma once

#include "store/archive.h"
#include "store/database_records.h"

namespace parvolo {

// Whether the session holds records that its file does not: changes made in
// the database window and not written by its OK (or by turning protection
// on or off). The file is read as the session last read or wrote it; a
// dbs.dat is read with `key`. An empty database counts as written, since
// OK never writes one; a session never loaded has nothing to lose.
[[nodiscard]] bool DatabaseHasUnsavedChanges(const DatabaseSession& session, const StoreKey& key);

}  // namespace parvolo
