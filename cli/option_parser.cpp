/*
 * Parses a command's arguments against the option table into flags, values and operands, and reads
 * numeric option values, throwing UsageError with the option named. Long options are matched by
 * name and short ones by letter, both only among rows whose command set holds the command. A name
 * found only in another command's row is reported as not applying rather than unknown. Values go
 * into a multimap, so every repeat is kept; Value returns the last one and Values returns them
 * all.
 */
#include "cli/option_parser.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "cli/cli_messages.h"
#include "core/number_text.h"

namespace parvolo {
namespace {

// Takes the first row with this letter that belongs to the command; rows of other commands may
// share the letter, as both "seed" rows use 's'.
const OptionRow* ByLetter(CommandId command, char letter) {
    for (const OptionRow& row : OptionRows()) {
        if (row.shortName == letter && Holds(row.commands, command)) {
            return &row;
        }
    }
    return nullptr;
}

// The option named `name` for this command, or UsageError: it belongs to
// another command, or to none.
const OptionRow& Known(CommandId command, std::string_view commandName, std::string_view name,
                       std::string_view typed) {
    if (const OptionRow* row = OptionOf(command, name)) {
        return *row;
    }
    // FindOption searches across all commands, so a hit here means the name exists but not for
    // this command.
    if (FindOption(name) != nullptr) {
        throw UsageError{std::string(typed) + " does not apply to " + std::string(commandName)};
    }
    throw UsageError{"unknown option '" + std::string(typed) + "'"};
}

}  // namespace

const OptionRow* OptionOf(CommandId command, std::string_view name) {
    for (const OptionRow& row : OptionRows()) {
        if (row.name == name && Holds(row.commands, command)) {
            return &row;
        }
    }
    return nullptr;
}

ParsedOptions::ParsedOptions(const std::vector<std::string>& args, std::size_t first,
                             CommandId command, std::string_view commandName)
    : command_(command) {
    bool optionsEnded = false;
    for (std::size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" names standard input and stays an operand, as does every argument after "--".
        if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
            positional_.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg.starts_with("--")) {
            const std::size_t equals = arg.find('=');
            // For "--seed=7", equals is 6, so the name is "seed" (from 2, length 4) and the typed
            // text passed on is "--seed"; without '=' the name is the rest of the argument.
            const std::string name =
                arg.substr(2, equals == std::string::npos ? arg.npos : equals - 2);
            const OptionRow& option = Known(command, commandName, name, arg.substr(0, equals));
            if (option.value.empty()) {
                if (equals != std::string::npos) {
                    throw UsageError{"option '--" + name + "' takes no value"};
                }
                flags_.insert(name);
            } else if (equals != std::string::npos) {
                // "--seed=" gives an empty value, kept as given.
                values_.emplace(name, arg.substr(equals + 1));
            } else if (i + 1 < args.size()) {
                // The next argument becomes the value even when it starts with '-'.
                values_.emplace(name, args[++i]);
            } else {
                throw UsageError{"option '--" + name + "' needs a value"};
            }
        } else {
            // Each letter after the dash is an option. Flags continue along the argument, and the
            // first letter that takes a value takes the rest of it, so for generate "-xn5" sets
            // the flag x and gives n the value "5".
            for (std::size_t at = 1; at < arg.size(); ++at) {
                const OptionRow* option = ByLetter(command, arg[at]);
                if (option == nullptr) {
                    throw UsageError{"unknown option '-" + arg.substr(at, 1) + "'"};
                }
                const std::string name(option->name);
                if (option->value.empty()) {
                    flags_.insert(name);
                    continue;
                }
                if (at + 1 < arg.size()) {
                    values_.emplace(name, arg.substr(at + 1));
                } else if (i + 1 < args.size()) {
                    values_.emplace(name, args[++i]);
                } else {
                    throw UsageError{"option '-" + arg.substr(at, 1) + "' needs a value"};
                }
                // The value has used the rest of this argument or the next one, so no letters
                // remain to read.
                break;
            }
        }
    }
}

std::optional<std::string> ParsedOptions::Value(std::string_view name) const {
    const auto range = values_.equal_range(std::string(name));
    if (range.first == range.second) {
        return std::nullopt;
    }
    // A multimap keeps equal keys in insertion order, so the last element of the range is the
    // value given last.
    return std::prev(range.second)->second;
}

std::vector<std::string> ParsedOptions::Values(std::string_view name) const {
    std::vector<std::string> all;
    const auto range = values_.equal_range(std::string(name));
    for (auto it = range.first; it != range.second; ++it) {
        all.push_back(it->second);
    }
    return all;
}

std::vector<const OptionRow*> ParsedOptions::Given() const {
    std::vector<const OptionRow*> given;
    for (const OptionRow& row : OptionRows()) {
        if (Holds(row.commands, command_) && Has(row.name)) {
            given.push_back(&row);
        }
    }
    return given;
}

int ParseWhole(std::string_view option, const std::string& text) {
    int value = 0;
    // Skips a leading '+', which from_chars would refuse. An empty text, a lone "+", a value
    // outside int, or any character left after the digits is a usage error.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const auto [ptr, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || ptr != text.data() + text.size()) {
        throw UsageError{"option '--" + std::string(option) + "' needs a whole number, not '" +
                         text + "'"};
    }
    return value;
}

double ParseDecimal(std::string_view option, const std::string& text) {
    // Checks the text by hand before converting it: an optional sign, digits with at most one
    // point, and an exponent only after at least one digit. For "1e", the exponent has no digits,
    // so at stays on the 'e' and fails the end check; "." and "inf" have no digits.
    std::size_t at = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= '0' && text[at] <= '9') {
            ++digits;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // An exponent, as in 1e6.
    if (digits != 0 && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        const std::size_t exponentDigits = exponent;
        while (exponent < text.size() && text[exponent] >= '0' && text[exponent] <= '9') {
            ++exponent;
        }
        if (exponent > exponentDigits) {
            at = exponent;
        }
    }
    if (digits == 0 || at != text.size()) {
        throw UsageError{"option '--" + std::string(option) + "' needs a number, not '" + text +
                         "'"};
    }
    // The number reading of the window's limit boxes, so that both draw
    // between the same limits.
    return ReadDouble(text);
}

}  // namespace parvolo
