/*
 * Holds the single table of commands that CommandRows hands out. Each row ties a command's id and
 * name to its argument text, how many arguments it needs, the message for a missing one, its help
 * summary and its handler. It also says whether later arguments are files and which words its
 * first argument may be. Rows that leave out the last fields get the defaults from CommandRow: no
 * files and no first-argument words. The five list commands (sort, reverse, shuffle, dedupe and
 * zero-point) all run ListCommand, which receives the row it was called for.
 */
#include "cli/commands.h"

#include "cli/database_command.h"

namespace parvolo {
namespace {

using enum CommandId;

// The words the completion scripts offer as zero-point's first argument.
constexpr std::string_view kZeroPointStates[] = {"on", "off"};
// The shells offered as completion's first argument; these are the same three names that
// Completion accepts.
constexpr std::string_view kShells[] = {"bash", "zsh", "fish"};

// The completion scripts list the commands in this order, because each one loops over CommandRows
// from the start.
constexpr CommandRow kCommandRows[] = {
    {kGenerate, "generate", "", 0, "", "print a new list", Generate},
    {kStrength, "strength", "", 0, "",
     "print the strength (bits per item) of the list that\n"
     "generate makes with the same options",
     StrengthCommand},
    {kTemplates, "templates", "", 0, "",
     "list the templates of the data directory (the\n"
     "built-in ones when there is none), with their index",
     Templates},
    {kSort, "sort", "[FILE]...", 0, "", "sort the list", ListCommand, true},
    {kReverse, "reverse", "[FILE]...", 0, "", "reverse the list", ListCommand, true},
    {kShuffle, "shuffle", "[FILE]...", 0, "", "put the list in random order", ListCommand, true},
    {kDedupe, "dedupe", "[FILE]...", 0, "", "remove repeated items, keeping the first of each",
     ListCommand, true},
    {kZeroPoint, "zero-point", "on|off [FILE]...", 1, "zero-point needs 'on' or 'off'",
     "put \"0.\" in front of every item, or take it away", ListCommand, true, kZeroPointStates},
    {kCompletion, "completion", "bash|zsh|fish", 1, "completion needs 'bash', 'zsh' or 'fish'",
     "print the script that completes this tool's command\n"
     "lines in that shell (the package installs all three)",
     Completion, false, kShells},
    {kDatabase, "database", "ACTION [FILE]", 1,
     "database needs 'protect', 'export', 'import', 'change-password' or 'remove-protection'",
     "ACTION protect: seal the password database of the\n"
     "data directory under a master password, and remove\n"
     "dbs.dat; export: print its records (--format);\n"
     "import FILE: add the records of a CSV in one of the\n"
     "export's CSV layouts; change-password: seal it\n"
     "under a new master password; remove-protection:\n"
     "keep it in dbs.dat again, scrambled",
     DatabaseCommand, true, kDatabaseActions},
};

}  // namespace

// A span over static constexpr storage, so the rows stay valid for the whole run and callers never
// own or free them.
std::span<const CommandRow> CommandRows() {
    return kCommandRows;
}

}  // namespace parvolo
