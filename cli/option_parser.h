#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"

namespace parvolo {

// The options of one command, parsed against the option table. Options and
// operands may come in any order; "--" ends the options, so that every
// argument after it is an operand. A short option's value is the rest of its
// argument or else the next one, and flags may share one argument ("-xh").
// An option of another command is refused as not applying to this one;
// throws UsageError.
class ParsedOptions {
  public:
    ParsedOptions(const std::vector<std::string>& args, std::size_t first, CommandId command,
                  std::string_view commandName);

    [[nodiscard]] bool Has(std::string_view name) const {
        return flags_.contains(name) || values_.contains(name);
    }
    [[nodiscard]] bool Flag(std::string_view name) const { return flags_.contains(name); }
    // The last value given for `name`.
    [[nodiscard]] std::optional<std::string> Value(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> Values(std::string_view name) const;
    [[nodiscard]] const std::vector<std::string>& Positional() const { return positional_; }
    // The rows of the options given, each once, in the table's order.
    [[nodiscard]] std::vector<const OptionRow*> Given() const;

    [[nodiscard]] CommandId Command() const { return command_; }

  private:
    CommandId command_;
    std::multimap<std::string, std::string, std::less<>> values_;
    std::set<std::string, std::less<>> flags_;
    std::vector<std::string> positional_;
};

// The row of `name` among the options of `command`; nothing when it has none.
[[nodiscard]] const OptionRow* OptionOf(CommandId command, std::string_view name);

// A whole number, or UsageError naming the option.
[[nodiscard]] int ParseWhole(std::string_view option, const std::string& text);

// A decimal number ("12", "-3.5", ".5", "1e6"), or UsageError naming the
// option: the limits take no hexadecimal, infinity, other words or empty
// text.
[[nodiscard]] double ParseDecimal(std::string_view option, const std::string& text);

}  // namespace parvolo
