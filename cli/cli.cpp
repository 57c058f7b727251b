/*
 * Dispatches a command line: top-level help and version first, then the named command's options
 * parsed, its positional count checked and its run called; any UsageError becomes a hinted message
 * on io.err and kExitUsage, while other exceptions pass to the caller.
 */
#include "cli/cli.h"

#include <algorithm>

#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/option_parser.h"

namespace parvolo {
namespace {

// Looks a command up by exact name; an unknown one throws UsageError, so even "help nosuch" ends
// with the usage status.
const CommandRow& FindCommand(const std::string& name) {
    const auto commands = CommandRows();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&name](const CommandRow& c) { return c.name == name; });
    if (found == commands.end()) {
        throw UsageError{"unknown command '" + name + "'"};
    }
    return *found;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, CliContext& io, RandomSources& sources) {
    try {
        if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
            io.out +=
                args.size() > 1 && args[0] == "help" ? CommandHelp(FindCommand(args[1])) : Help();
            return kExitOk;
        }
        if (!args.empty() && args[0] == "--version") {
            io.out += VersionText();
            return kExitOk;
        }
        if (args.empty()) {
            throw UsageError{"no command given"};
        }
        const CommandRow& command = FindCommand(args.front());
        const ParsedOptions options(args, 1, command.id, command.name);
        if (options.Flag("help")) {
            io.out += CommandHelp(command);
            return kExitOk;
        }
        if (options.Flag("version")) {
            io.out += VersionText();
            return kExitOk;
        }
        const std::vector<std::string>& given = options.Positional();
        if (given.size() < command.argumentCount) {
            throw UsageError{std::string(command.missingArgument)};
        }
        // Extra words are file operands only for commands that take files; otherwise the first
        // surplus one is named.
        if (given.size() > command.argumentCount && !command.takesFiles) {
            throw UsageError{"unexpected argument '" + given[command.argumentCount] + "'"};
        }
        return command.run(command, options, io, sources);
    } catch (const UsageError& error) {
        io.err += "parvolo-cli: " + error.message + "\nTry 'parvolo-cli --help'.\n";
        return kExitUsage;
    }
}

}  // namespace parvolo
