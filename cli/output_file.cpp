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

}  // namespace

OutputFile OutputOption(const ParsedOptions& options) {
    return {options.Value("output"), options.Flag("force")};
}

bool MayCreate(const OutputFile& output, CliContext& io) {
    if (!output.path || output.force) {
        return true;
    }
    std::error_code error;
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
    const WriteResult written = WriteFileAtomicallyOrError(
        *output.path, bytes, output.force ? ExistingFile::kReplace : ExistingFile::kKeep);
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
    const KdbxKeyParameters parameters = io.kdbxKey ? *io.kdbxKey : TuneKdbxKey();
    return WriteKdbx(entries, password.View(), parameters);
}

}  // namespace parvolo
