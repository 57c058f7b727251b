// The help: every command and option from their tables, each line at most
// 80 columns wide.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/mask_symbols.h"
#include "core/version.h"

namespace parvolo {
namespace {

// `label` in a column `width` wide, then `text`, whose later lines start in
// the same column.
void AppendEntry(std::string& help, std::string_view label, std::size_t width,
                 std::string_view text) {
    // The label is indented two spaces and padded to `width`. A label too long for its column
    // still gets two spaces before the text: with width 28 and a 30-column label, the text starts
    // at column 32, yet its later lines start at column 28.
    std::string line = "  " + std::string(label);
    line.resize(std::max(width, line.size() + 2), ' ');
    help += line;
    // Each line of `text` gets a newline. On the last line, find returns npos, so substr takes the
    // rest and the loop ends after writing it.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        help.append(text.substr(start, end - start));
        help += '\n';
        if (end == std::string_view::npos) {
            break;
        }
        help.append(width, ' ');
        start = end + 1;
    }
}

void AppendOption(std::string& help, const OptionRow& option) {
    // Options without a short name get three spaces in place of "-x,", so their long names line
    // up. A short name l with name length and value N reads "-l, --length N".
    std::string label = option.shortName != 0 ? std::string{'-', option.shortName, ','} : "   ";
    label += " --" + std::string(option.name);
    if (!option.value.empty()) {
        label += ' ' + std::string(option.value);
    }
    AppendEntry(help, label, 28, option.help);
}

// The commands of a set by name: "generate and strength", "every command",
// or with "the list commands" for sort, reverse, shuffle, dedupe and
// zero-point together.
std::string CommandNames(CommandSet set) {
    constexpr CommandSet kListCommands =
        Commands({CommandId::kSort, CommandId::kReverse, CommandId::kShuffle, CommandId::kDedupe,
                  CommandId::kZeroPoint});
    // When all five list commands are in the set, they are named once, as "the list commands", at
    // the place where sort stands in the table.
    const bool allLists = (set & kListCommands) == kListCommands;
    std::vector<std::string_view> names;
    for (const CommandRow& command : CommandRows()) {
        if (allLists && command.id == CommandId::kSort) {
            names.push_back("the list commands");
        } else if (Holds(set, command.id) && !(allLists && Holds(kListCommands, command.id))) {
            names.push_back(command.name);
        }
    }
    // The full set of commands is named as a whole, whatever names were gathered above.
    if (set ==
        Commands({CommandId::kGenerate, CommandId::kStrength, CommandId::kTemplates,
                  CommandId::kSort, CommandId::kReverse, CommandId::kShuffle, CommandId::kDedupe,
                  CommandId::kZeroPoint, CommandId::kCompletion, CommandId::kDatabase})) {
        return "every command";
    }
    std::string text;
    // Joins the names as English: "a", "a and b", "a, b and c".
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// What each symbol of a pass mask draws from, from the mask language's own table.
void AppendMaskSymbols(std::string& help) {
    help += "\nSymbols of a pass mask (--mask), each drawing one character from:\n";
    for (const MaskSymbol& symbol : kMaskSymbols) {
        std::vector<std::string_view> classes;
        if (symbol.capitals) {
            classes.push_back("capitals");
        }
        if (symbol.smallLetters) {
            classes.push_back("small letters");
        }
        if (symbol.digits) {
            classes.push_back("digits");
        }
        if (symbol.specials) {
            classes.push_back("special symbols");
        }
        std::string text;
        for (std::size_t i = 0; i < classes.size(); ++i) {
            // The same joining, with "or": one class alone, two as "x or y", three as "x, y or z".
            text += i == 0 ? "" : i + 1 == classes.size() ? " or " : ", ";
            text += classes[i];
        }
        // Each symbol is a single character, in a column 8 wide.
        AppendEntry(help, std::string(1, symbol.symbol), 8, text);
    }
    help +=
        "  (text) is copied into every item as it is; <xyz> draws one of the characters\n"
        "  between the brackets.\n";
}

constexpr std::string_view kOptionForms =
    "\nOptions take \"--name VALUE\" or \"--name=VALUE\" (the second form for values that\n"
    "begin with a minus sign); short ones \"-n VALUE\" or \"-nVALUE\", and flags may\n"
    "share one dash (\"-xn 5\"). \"--\" ends the options: every argument after it is\n"
    "a file or an argument of the command.\n";
constexpr std::string_view kListFiles =
    "\nThe commands that take a list read the FILEs in their order, or standard input\n"
    "when there is none or for \"-\". Without --crlf every input line is an item.\n";
constexpr std::string_view kExitStatus =
    "\nExit status: 0 done; 1 the input was refused or could not be read (message on\n"
    "standard error); 2 the command line is wrong.\n";

std::string UsageOf(const CommandRow& command) {
    std::string usage = "Usage: parvolo-cli " + std::string(command.name) + " [OPTIONS]";
    if (!command.arguments.empty()) {
        usage += ' ' + std::string(command.arguments);
    }
    return usage + '\n';
}

}  // namespace

std::string VersionText() {
    return "parvolo-cli " + std::string(kVersion) + "\n";
}

std::string Help() {
    std::string help =
        "Usage: parvolo-cli COMMAND [OPTIONS] [ARGUMENTS]\n\n"
        "Makes lists of random passwords, keys and numbers, and reorders lists.\n"
        "\"parvolo-cli help COMMAND\" (or \"COMMAND --help\") shows one command.\n\n"
        "Commands:\n";
    for (const CommandRow& command : CommandRows()) {
        std::string label(command.name);
        if (!command.arguments.empty()) {
            label += ' ' + std::string(command.arguments);
        }
        AppendEntry(help, label, 22, command.summary);
    }
    // The options grouped by the commands they belong to, each group where
    // its first option stands in the table.
    std::vector<CommandSet> groups;
    for (const OptionRow& row : OptionRows()) {
        if (std::find(groups.begin(), groups.end(), row.commands) == groups.end()) {
            groups.push_back(row.commands);
        }
    }
    for (const CommandSet group : groups) {
        help += "\nOptions of " + CommandNames(group) + ":\n";
        for (const OptionRow& row : OptionRows()) {
            if (row.commands == group) {
                AppendOption(help, row);
            }
        }
    }
    AppendMaskSymbols(help);
    help += std::string(kOptionForms) + std::string(kListFiles) + std::string(kExitStatus);
    return help;
}

std::string CommandHelp(const CommandRow& command) {
    std::string help = UsageOf(command) + '\n';
    // start may equal the size, so an empty summary still gives one indented empty line, and a
    // summary ending in a newline ends with one too.
    for (std::size_t start = 0; start <= command.summary.size();) {
        const std::size_t end = std::min(command.summary.find('\n', start), command.summary.size());
        help += "  " + std::string(command.summary.substr(start, end - start)) + '\n';
        start = end + 1;
    }
    help += "\nOptions:\n";
    for (const OptionRow& row : OptionRows()) {
        if (Holds(row.commands, command.id)) {
            AppendOption(help, row);
        }
    }
    // Only generate and strength get the table of mask symbols.
    if (command.id == CommandId::kGenerate || command.id == CommandId::kStrength) {
        AppendMaskSymbols(help);
    }
    help += kOptionForms;
    // database takes a file too, but the note on list FILEs is left out of its help.
    if (command.takesFiles && command.id != CommandId::kDatabase) {
        help += kListFiles;
    }
    help += kExitStatus;
    return help;
}

}  // namespace parvolo
