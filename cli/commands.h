#pragma once

// The commands of parvolo-cli: dispatch, help and completion all read this
// table. Each command is a file of its own.

#include <span>
#include <string_view>

#include "cli/cli.h"
#include "cli/option_parser.h"
#include "cli/option_table.h"

namespace parvolo {

struct CommandRow;

using Handler = int (*)(const CommandRow& command, const ParsedOptions& options, CliContext& io,
                        RandomSources& sources);

struct CommandRow {
    CommandId id;
    std::string_view name;
    // Its arguments as the help shows them, and how many it takes.
    std::string_view arguments;
    std::size_t argumentCount;
    // What the command line lacks when an argument is missing.
    std::string_view missingArgument;
    // What the help shows beside it; each line at most 56 characters.
    std::string_view summary;
    Handler run;
    // Whether the arguments after its own are files to read, as with sort.
    bool takesFiles = false;
    // The words its first argument may be (a shell, an action), for the
    // completions.
    std::span<const std::string_view> firstArgument = {};
};

[[nodiscard]] std::span<const CommandRow> CommandRows();

int Generate(const CommandRow&, const ParsedOptions&, CliContext&, RandomSources&);
int StrengthCommand(const CommandRow&, const ParsedOptions&, CliContext&, RandomSources&);
int Templates(const CommandRow&, const ParsedOptions&, CliContext&, RandomSources&);
int ListCommand(const CommandRow&, const ParsedOptions&, CliContext&, RandomSources&);
int Completion(const CommandRow&, const ParsedOptions&, CliContext&, RandomSources&);
int DatabaseCommand(const CommandRow&, const ParsedOptions&, CliContext&, RandomSources&);

// The help of every command, or of one.
[[nodiscard]] std::string Help();
[[nodiscard]] std::string CommandHelp(const CommandRow& command);
[[nodiscard]] std::string VersionText();

// Turns a list of lines (LF, the last one optionally without) into a list
// whose items end in CR LF, and back.
[[nodiscard]] std::string LinesToList(std::string_view text);
[[nodiscard]] std::string ListToLines(std::string list);

}  // namespace parvolo
