#pragma once

// Where generate and database export write a file for another program:
// --output FILE, created with mode 0600 and put in place whole, or standard
// output without it.

#include <optional>
#include <span>
#include <string>

#include "cli/cli.h"
#include "cli/option_parser.h"
#include "store/export_entries.h"

namespace parvolo {

struct OutputFile {
    // --output; nothing for standard output.
    std::optional<std::string> path;
    // --force: an existing file is replaced.
    bool force = false;
};

// --force without --output is a usage error: it would change nothing.
[[nodiscard]] OutputFile OutputOption(const ParsedOptions& options);

// False (told on standard error) when the file is already there, a
// symbolic link too, and --force is not given, or when what is there is not
// a regular file (a device, a pipe), which even --force does not replace:
// asked before any password or key, so that a refusal costs the user
// nothing. The write checks again.
[[nodiscard]] bool MayCreate(const OutputFile& output, CliContext& io);

// Writes `bytes` to the file, or to standard output without one. A file is
// either written whole or not at all: a crash meanwhile leaves at most a
// hidden temporary file beside it, never part of the file under its name.
[[nodiscard]] int Deliver(const OutputFile& output, std::string bytes, CliContext& io);

// A KeePass database of `entries` locked by `password`, with the key's
// parameters of io.kdbxKey or else tuned on this machine to about a second.
[[nodiscard]] ExportedFile KdbxOf(std::span<const ExportEntry> entries,
                                  const GuardedBytes& password, const CliContext& io);

}  // namespace parvolo
