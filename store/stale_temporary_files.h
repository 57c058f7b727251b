#pragma once

#include <cstddef>
#include <filesystem>

namespace parvolo {

// Removes from `directory` the temporary files of saves that never finished
// (the program was killed mid-write): hidden files named after a data file,
// as ".dbs.dat.Ab3xYz". They are whole earlier copies of their file, so a
// record deleted since would survive in them. Only regular files of exactly
// that form that nobody holds locked are removed: a locked one is a save in
// progress in another instance. Returns how many were removed.
//
// Called once at start-up of the window, before any data file is read, and
// by each database command of parvolo-cli.
std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& directory);

}  // namespace parvolo
