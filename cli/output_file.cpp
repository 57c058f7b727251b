/*
 * Turns --output and --force into an OutputFile, refuses early in MayCreate before any password is
 * asked, and writes the finished bytes in Deliver, either to io.out or through an atomic write.
 * Deliver repeats the regular-file check, since what is under the name can change between the two
 * calls. Each refusal goes through Fail with a message that ends in "nothing was written".
 */
#include "cli/output_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "cli/cli_messages.h"
#include "store/atomic_write.h"
#include "store/kdbx_writer.h"

namespace parvolo {
namespace {

int Exists(const std::string& path, CliContext& io) {
    return Fail(io, "'" + path + "' exists (--force replaces it); nothing was written");
}

// What --force may replace: a regular file, or a link that leads to one or
// nowhere. A device or a pipe under the name (/dev/null, say) is never
// renamed over: the write would take its place for every other program.
bool Replaceable(const std::string& path) {
    std::error_code error;
    // status follows a symbolic link, so a link to a regular file passes, and a link leading
    // nowhere counts as not existing and passes too.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

int NotAFile(const std::string& path, CliContext& io) {
    return Fail(io, "'" + path + "' is not a regular file; nothing was written");
}

}  // namespace

OutputFile OutputOption(const ParsedOptions& options) {
    if (options.Flag("force") && !options.Has("output")) {
        throw UsageError{"--force applies only with --output"};
    }
    return {options.Value("output"), options.Flag("force")};
}

bool MayCreate(const OutputFile& output, CliContext& io) {
    if (!output.path) {
        return true;
    }
    if (output.force) {
        if (!Replaceable(*output.path)) {
            NotAFile(*output.path, io);
            return false;
        }
        return true;
    }
    std::error_code error;
    // Without --force, symlink_status looks at the name itself, so any link there, even one
    // leading nowhere, is refused.
    const std::filesystem::file_status status =
        std::filesystem::symlink_status(*output.path, error);
    if (std::filesystem::exists(status)) {
        Exists(*output.path, io);
        return false;
    }
    return true;
}

int Deliver(const OutputFile& output, std::string bytes, CliContext& io) {
    if (!output.path) {
        io.out = std::move(bytes);
        return kExitOk;
    }
    if (output.force && !Replaceable(*output.path)) {
        return NotAFile(*output.path, io);
    }
    const WriteResult written = WriteFileAtomicallyOrError(
        *output.path, bytes, output.force ? ExistingFile::kReplace : ExistingFile::kKeep);
    // A write told to keep an existing file can still report EEXIST when the name appeared after
    // MayCreate; that case gets the same message as MayCreate's refusal.
    if (written.error == EEXIST && !output.force) {
        return Exists(*output.path, io);
    }
    if (!written.Ok()) {
        return Fail(io, "cannot write '" + *output.path + "': " + written.Reason() +
                            "; nothing was written");
    }
    return kExitOk;
}

ExportedFile KdbxOf(std::span<const ExportEntry> entries, const GuardedBytes& password,
                    const CliContext& io) {
    // A preset io.kdbxKey is used as it is; only without one is the key tuned on this machine.
    const KdbxKeyParameters parameters = io.kdbxKey ? *io.kdbxKey : TuneKdbxKey();
    return WriteKdbx(entries, password.View(), parameters);
}

}  // namespace parvolo
