#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace parvolo {

// How a write ended.
struct [[nodiscard]] WriteResult {
    // The errno of the step that failed; 0 when the file was replaced.
    int error = 0;

    [[nodiscard]] bool Ok() const { return error == 0; }
    // The system's words for the failure ("Permission denied"); empty when Ok.
    [[nodiscard]] std::string Reason() const;
};

// Replaces the file with `bytes` so that it is either the old file or the
// whole new one, whatever happens meanwhile: a new file (mode 0600) in the
// same directory, flushed to disk, then renamed over the old one. A symbolic
// link is written through: the file at the end of its chain is replaced, in
// its own directory, and the link stays. A file made read-only is not
// replaced. A failure leaves the old file as it was; the caller tells it.
//
// The new file is ".NAME.XXXXXX" beside the file it replaces, locked (flock)
// from its creation until it is renamed: RemoveStaleTemporaryFiles leaves a
// locked one alone.
WriteResult WriteFileAtomicallyOrError(const std::filesystem::path& path, std::string_view bytes);

// Whether a write may put its file in the place of one already there.
enum class ExistingFile { kReplace, kKeep };

// The same; with kKeep a file already at `path` (a symbolic link too, even a
// dangling one) stays as it is and the write fails with EEXIST ("File
// exists"). The check is the step that puts the new file in place, so a file
// made there meanwhile is not overwritten either. For files a user names to
// be created, such as an export that must not replace an older one unasked.
WriteResult WriteFileAtomicallyOrError(const std::filesystem::path& path, std::string_view bytes,
                                       ExistingFile existing);

// Removes the file, so that nothing of what it held stays in the data
// directory or where a link of it leads: a symbolic link is removed with the
// regular file at the end of its chain, which a write through it would have
// replaced. A file that is not there is no failure.
WriteResult RemoveFileOrError(const std::filesystem::path& path);

// The same, for callers that need only whether it completed.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace parvolo
