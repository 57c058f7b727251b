// `strength`: what the window shows under the list after a run with these
// settings.
#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/generation_options.h"
#include "core/strength.h"

namespace parvolo {

int StrengthCommand(const CommandRow&, const ParsedOptions& options, CliContext& io,
                    RandomSources&) {
    const std::optional<CliRun> run = RunFromOptions(options, io);
    if (!run) {
        return kExitFailed;
    }
    const Prepared prepared = Prepare(run->recipe);
    if (prepared.refusal) {
        return Fail(io, RefusalText(*prepared.refusal));
    }
    const std::string text = StrengthText(StrengthOf(prepared, run->seed.kind)) + '\n';
    io.out = options.Flag("crlf") ? LinesToList(text) : text;
    return kExitOk;
}

}  // namespace parvolo
