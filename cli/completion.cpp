// `completion`: the scripts that complete parvolo-cli's command lines in
// bash, zsh and fish, made from the same tables as the help: the commands,
// their options and arguments, the values each option takes, and the
// template names, which the scripts ask `parvolo-cli templates` for as they
// complete.
#include <string>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "core/list_ops.h"
#include "store/database_exchange.h"

namespace parvolo {
namespace {

// The words an option's value can be.
struct Values {
    // Fixed words offered as the value. The list stays empty when the value is free, a file or a
    // template name.
    std::vector<std::string_view> words;
    // Set for template names. The scripts then run kTemplateNames as they complete, instead of
    // building the names into the script.
    bool templates = false;
    // Set when the value is a file name, so the shell's own file completion is used.
    bool files = false;
};

// Sets at most one of words, templates and files for each ValueWords case. For kAny it sets none,
// and each shell then offers nothing: bash an empty COMPREPLY, zsh a blank action, fish -x alone.
Values ValuesOf(const OptionRow& option) {
    Values values;
    switch (option.values) {
        case ValueWords::kKinds:
            // Only each kind's word is taken from its row.
            for (const KindNames& kind : kKindNames) {
                values.words.push_back(kind.word);
            }
            break;
        case ValueWords::kPatterns:
            values.words.assign(kPatternLabels.begin(), kPatternLabels.end());
            break;
        case ValueWords::kCases:
            values.words.assign(std::begin(kCaseNames), std::end(kCaseNames));
            break;
        case ValueWords::kListFormats:
            values.words.assign(std::begin(kListFormatNames), std::end(kListFormatNames));
            break;
        case ValueWords::kDatabaseExportFormats:
            for (const DatabaseFormatInfo& format : kDatabaseFormats) {
                values.words.push_back(format.name);
            }
            break;
        case ValueWords::kFile:
            values.files = true;
            break;
        case ValueWords::kTemplates:
            values.templates = true;
            break;
        case ValueWords::kAny:
            break;
    }
    return values;
}

// The options whose command set holds this command, kept in the order of OptionRows. The scripts
// list them in that order.
std::vector<const OptionRow*> OptionsOf(const CommandRow& command) {
    std::vector<const OptionRow*> options;
    for (const OptionRow& row : OptionRows()) {
        if (Holds(row.commands, command.id)) {
            options.push_back(&row);
        }
    }
    return options;
}

// The help text as one line, for a description.
std::string OneLine(std::string_view text) {
    // Turns each newline into a blank, so a summary of several lines fits on the one line that
    // each script entry needs. For example, "that\ngenerate" becomes "that generate".
    std::string line(text);
    for (char& c : line) {
        c = c == '\n' ? ' ' : c;
    }
    return line;
}

// Puts the separator only between words. For example, {"on","off"} joined with "\\n" gives on\noff
// with a literal backslash-n, which bash's $'...' quoting then reads as a newline. An empty list
// gives "".
std::string Joined(const std::vector<std::string_view>& words, std::string_view between) {
    std::string joined;
    for (const std::string_view word : words) {
        joined += (joined.empty() ? "" : std::string(between)) + std::string(word);
    }
    return joined;
}

// `text` for the inside of a single-quoted shell word.
std::string SingleQuoted(std::string_view text) {
    // Each ' becomes '\'' (close the quote, an escaped quote, reopen the quote), so "it's" becomes
    // it'\''s. The caller writes the quotes around the result.
    std::string quoted;
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted;
}

// The pipeline the scripts run for template names. cut -f2- drops the first tab-separated field
// and keeps everything after it, and errors are silenced so that a failing run offers no names.
constexpr std::string_view kTemplateNames = "parvolo-cli templates 2>/dev/null | cut -f2-";

// Builds one bash function for word 1 and the words after it. IFS is set to a newline so each
// completion stays one word even when it holds blanks.
std::string BashCompletion() {
    std::string script =
        "# bash completion for parvolo-cli (made by 'parvolo-cli completion bash')\n"
        "_parvolo_cli() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local IFS=$'\\n'\n"
        "    if ((COMP_CWORD == 1)); then\n"
        "        COMPREPLY=($(compgen -W $'";
    for (const CommandRow& command : CommandRows()) {
        script += std::string(command.name) + "\\n";
    }
    script +=
        "--help\\n--version' -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        // "--kind=pa": the value of --kind, after its equals sign.
        "    if [[ $cur == --*=* ]]; then\n"
        "        prev=${cur%%=*}\n"
        "        cur=${cur#*=}\n"
        "    elif [[ $cur == = && $prev == --* ]]; then\n"
        "        cur=''\n"
        "    elif [[ $prev == = ]]; then\n"
        "        prev=${COMP_WORDS[COMP_CWORD-2]}\n"
        "    fi\n"
        "    local options='' takes_files=0 first=''\n"
        "    case ${COMP_WORDS[1]} in\n";
    // One case arm per command. Each arm sets options, takes_files and first, and may return early
    // while completing an option's value.
    for (const CommandRow& command : CommandRows()) {
        script += "    " + std::string(command.name) + ")\n";
        std::string valued;
        std::string words;
        for (const OptionRow* option : OptionsOf(command)) {
            // A case pattern such as -k|--kind, matched against $prev, which holds the option
            // whose value is being completed.
            const std::string names =
                (option->shortName != 0 ? std::string{'-', option->shortName, '|'}
                                        : std::string()) +
                "--" + std::string(option->name);
            words += (option->shortName != 0 ? std::string{'-', option->shortName} + "\\n" : "") +
                     "--" + std::string(option->name) + "\\n";
            // Flags without a value are offered only as option words. They get no $prev arm.
            if (option->value.empty()) {
                continue;
            }
            const Values values = ValuesOf(*option);
            valued += "            " + names + ") ";
            if (values.templates) {
                // Names hold blanks and quotes: each is quoted as typed.
                valued +=
                    "local name; while read -r name; do [[ $name == \"$cur\"* ]] && "
                    "COMPREPLY+=(\"$(printf %q \"$name\")\"); done < <(" +
                    std::string(kTemplateNames) + ") ;;\n";
            } else if (values.files) {
                // compopt -o filenames makes bash treat the results as paths (quoting, slashes on
                // directories). Its errors are silenced because the command is missing outside
                // completion or in old shells.
                valued +=
                    "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\")) ;;\n";
            } else if (!values.words.empty()) {
                valued += "COMPREPLY=($(compgen -W $'" + Joined(values.words, "\\n") +
                          "' -- \"$cur\")) ;;\n";
            } else {
                // A value with no known words: offering nothing stops the arm from falling through
                // to the option or file lists.
                valued += "COMPREPLY=() ;;\n";
            }
        }
        // "*) false" gives the inner case a failing status when $prev is no valued option. So "&&
        // return" returns only after a value was completed, and otherwise the arm goes on.
        if (!valued.empty()) {
            script += "        case $prev in\n" + valued + "            *) false ;;\n" +
                      "        esac && return\n";
        }
        script += "        options=$'" + words + "'\n";
        if (command.takesFiles) {
            script += "        takes_files=1\n";
        }
        // The first-argument words joined by newlines, for the check that follows the case.
        if (!command.firstArgument.empty()) {
            script += "        first=$'" +
                      Joined({command.firstArgument.begin(), command.firstArgument.end()}, "\\n") +
                      "'\n";
        }
        script += "        ;;\n";
    }
    // After the case, a word starting with - completes as an option. Otherwise the first-argument
    // words are offered until one of them already appears after the command, and then files are
    // offered for commands that take them.
    script +=
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        // The command's first argument, unless one of them is there already.
        "    if [[ -n $first ]]; then\n"
        "        local word have=0\n"
        "        for word in \"${COMP_WORDS[@]:2:COMP_CWORD-2}\"; do\n"
        "            [[ $'\\n'$first$'\\n' == *$'\\n'$word$'\\n'* ]] && have=1\n"
        "        done\n"
        "        if ((!have)); then\n"
        "            COMPREPLY=($(compgen -W \"$first\" -- \"$cur\"))\n"
        "            return\n"
        "        fi\n"
        "    fi\n"
        "    if ((takes_files)); then\n"
        "        compopt -o filenames 2>/dev/null\n"
        "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "    fi\n"
        "}\n"
        "complete -F _parvolo_cli parvolo-cli\n";
    return script;
}

// Text for the inside of a zsh _arguments description: no brackets or colons.
std::string ZshDescription(std::string_view text) {
    std::string description;
    for (const char c : OneLine(text)) {
        // _arguments reads brackets and colons inside a spec, so [ becomes (, ] becomes ) and :
        // becomes a comma. The result is then quoted for the single-quoted spec.
        description += c == '[' ? '(' : c == ']' ? ')' : c == ':' ? ',' : c;
    }
    return SingleQuoted(description);
}

std::string ZshCompletion() {
    std::string script =
        "#compdef parvolo-cli\n"
        "# zsh completion for parvolo-cli (made by 'parvolo-cli completion zsh')\n"
        "_parvolo_cli_templates() {\n"
        "    local -a names\n"
        "    names=(${(f)\"$(" +
        std::string(kTemplateNames) +
        ")\"})\n"
        "    compadd -a names\n"
        "}\n"
        "_parvolo_cli() {\n"
        "    local -a commands\n"
        "    commands=(\n";
    // name:description pairs for _describe, which completes the command at position 2.
    for (const CommandRow& command : CommandRows()) {
        script +=
            "        '" + std::string(command.name) + ":" + ZshDescription(command.summary) + "'\n";
    }
    script +=
        "    )\n"
        "    if ((CURRENT == 2)); then\n"
        "        _describe -t commands command commands\n"
        "        return\n"
        "    fi\n"
        "    local -a arguments\n"
        "    case $words[2] in\n";
    for (const CommandRow& command : CommandRows()) {
        script += "    " + std::string(command.name) + ")\n        arguments=(\n";
        for (const OptionRow* option : OptionsOf(command)) {
            const std::string name = "--" + std::string(option->name);
            const bool valued = !option->value.empty();
            // With a short name 'k' and a valued option kind, this gives '(-k
            // --kind)'{-k+,--kind=}' : the exclusion list, then a brace expansion into both
            // spellings, then a quote reopened for the rest of the spec. Without a short name it
            // is just '--kind=.
            std::string entry = option->shortName != 0
                                    ? "'(-" + std::string(1, option->shortName) + " " + name +
                                          ")'{-" + std::string(1, option->shortName) +
                                          (valued ? "+," : ",") + name + (valued ? "=" : "") + "}'"
                                    : "'" + name + (valued ? "=" : "");
            entry += "[" + ZshDescription(option->help) + "]";
            if (valued) {
                const Values values = ValuesOf(*option);
                // The value's name is the message, and the next field is the action that completes
                // it.
                entry += ":" + SingleQuoted(std::string(option->value)) + ":";
                if (values.templates) {
                    entry += "_parvolo_cli_templates";
                } else if (values.files) {
                    entry += "_files";
                } else if (!values.words.empty()) {
                    entry += "(" + SingleQuoted(Joined(values.words, " ")) + ")";
                } else {
                    // A blank action, so zsh shows the message but completes nothing.
                    entry += " ";
                }
            }
            // Closes the quote left open by the entry.
            script += "            " + entry + "'\n";
        }
        if (!command.firstArgument.empty()) {
            script += "            '1:argument:(" +
                      Joined({command.firstArgument.begin(), command.firstArgument.end()}, " ") +
                      ")'\n";
        }
        if (command.takesFiles) {
            script += "            '*:file:_files'\n";
        }
        script += "        ) ;;\n";
    }
    // Dropping the program name makes the command the first word, so '1:' refers to the command's
    // first argument. -s lets single-letter options be stacked, and -S makes -- end the options.
    script +=
        "    *) return 1 ;;\n"
        "    esac\n"
        "    shift words\n"
        "    ((CURRENT--))\n"
        "    _arguments -s -S $arguments\n"
        "}\n"
        "_parvolo_cli \"$@\"\n";
    return script;
}

// -f turns off file completion for the whole command. Only the commands that take files turn it
// back on, further down.
std::string FishCompletion() {
    std::string script =
        "# fish completion for parvolo-cli (made by 'parvolo-cli completion fish')\n"
        "complete -c parvolo-cli -f\n";
    for (const CommandRow& command : CommandRows()) {
        // Offered only while no command has been typed yet.
        script += "complete -c parvolo-cli -n __fish_use_subcommand -a " +
                  std::string(command.name) + " -d '" + SingleQuoted(OneLine(command.summary)) +
                  "'\n";
    }
    for (const CommandRow& command : CommandRows()) {
        const std::string when = "complete -c parvolo-cli -n '__fish_seen_subcommand_from " +
                                 std::string(command.name) + "'";
        for (const OptionRow* option : OptionsOf(command)) {
            std::string line = when;
            if (option->shortName != 0) {
                line += " -s " + std::string(1, option->shortName);
            }
            line += " -l " + std::string(option->name);
            if (!option->value.empty()) {
                const Values values = ValuesOf(*option);
                if (values.templates) {
                    // -x requires a value and offers no files. The names come from running the
                    // pipeline at completion time.
                    line += " -x -a '(" + std::string(kTemplateNames) + ")'";
                } else if (values.files) {
                    // -r requires a value, and -F allows file names for it.
                    line += " -r -F";
                } else if (!values.words.empty()) {
                    line += " -x -a '" + SingleQuoted(Joined(values.words, " ")) + "'";
                } else {
                    line += " -x";
                }
            }
            script += line + " -d '" + SingleQuoted(OneLine(option->help)) + "'\n";
        }
        if (!command.firstArgument.empty()) {
            const std::string words =
                Joined({command.firstArgument.begin(), command.firstArgument.end()}, " ");
            // The first argument is offered until one of its own words has been seen on the line.
            script += "complete -c parvolo-cli -n '__fish_seen_subcommand_from " +
                      std::string(command.name) + "; and not __fish_seen_subcommand_from " + words +
                      "' -a '" + words + "'\n";
        }
        if (command.takesFiles) {
            // Brings file completion back for commands that read files after their arguments.
            script += when + " -F\n";
        }
    }
    return script;
}

}  // namespace

// Reads the first positional with front(), so it relies on at least one positional being given.
int Completion(const CommandRow&, const ParsedOptions& options, CliContext& io, RandomSources&) {
    const std::string& shell = options.Positional().front();
    if (shell == "bash") {
        io.out = BashCompletion();
    } else if (shell == "zsh") {
        io.out = ZshCompletion();
    } else if (shell == "fish") {
        io.out = FishCompletion();
    } else {
        // Any other name is a usage error that quotes the name given.
        throw UsageError{"completion needs 'bash', 'zsh' or 'fish', not '" + shell + "'"};
    }
    return kExitOk;
}

}  // namespace parvolo
