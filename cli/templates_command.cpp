// `templates`: the template list of the data directory, one a line: the
// index, a tab, the name.
#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/terminal_text.h"
#include "store/data_files.h"

namespace parvolo {
int Templates(const CommandRow&, const ParsedOptions&, CliContext& io, RandomSources&) {
    StandardErrorReporter reporter(io);
    // Nothing is created or changed: the built-in templates where there is
    // no file.
    const TemplateList templates =
        DataFiles(DataDirectoryPath(io.environment)).LoadTemplatesWithoutWriting(reporter);
    for (std::size_t i = 0; i < templates.size(); ++i) {
        io.out += std::to_string(i) + '\t' + ToTerminal(templates[i].main.name) + '\n';
    }
    return kExitOk;
}

}  // namespace parvolo
