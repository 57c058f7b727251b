#pragma once

// Every option of parvolo-cli in one table: what it means, which commands
// and generator kinds it belongs to, what it cannot be given beside, and what
// its value may be. The parser, the checks of what applies, the help and the
// shell completions all read it.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "core/kinds.h"

namespace parvolo {

// The commands of parvolo-cli, as a bit each in a CommandSet.
enum class CommandId : std::uint8_t {
    kGenerate,
    kStrength,
    kTemplates,
    kSort,
    kReverse,
    kShuffle,
    kDedupe,
    kZeroPoint,
    kCompletion,
    kDatabase,
};

using CommandSet = std::uint16_t;
[[nodiscard]] constexpr CommandSet Commands(std::initializer_list<CommandId> ids) {
    CommandSet set = 0;
    for (const CommandId id : ids) {
        set = static_cast<CommandSet>(set | (1u << static_cast<unsigned>(id)));
    }
    return set;
}
[[nodiscard]] constexpr bool Holds(CommandSet set, CommandId id) {
    return (set & (1u << static_cast<unsigned>(id))) != 0;
}

// Generator kinds (core/kinds.h) as a bit each; 0 for an option that is not
// a generation option.
using KindSet = std::uint8_t;
[[nodiscard]] constexpr KindSet Kinds(std::initializer_list<int> kinds) {
    KindSet set = 0;
    for (const int kind : kinds) {
        set = static_cast<KindSet>(set | (1u << kind));
    }
    return set;
}
[[nodiscard]] constexpr bool Holds(KindSet set, int kind) {
    return (set & (1u << kind)) != 0;
}

// What an option's value may be, for the completions.
enum class ValueWords : std::uint8_t {
    kAny,
    kKinds,
    kPatterns,
    kCases,
    kListFormats,
    kDatabaseExportFormats,
    kFile,
    kTemplates,
};

struct OptionRow {
    std::string_view name;
    // The value's name in the help ("N", "TEXT"); empty for a flag.
    std::string_view value;
    // What the help shows beside it; each line at most 52 characters, so
    // that the help fits in 80 columns.
    std::string_view help;
    // The one-letter form ("-k"), if the option has one.
    char shortName;
    CommandSet commands;
    // The generator kinds it applies to (generate and strength).
    KindSet kinds;
    // A setting a template carries: given beside --template it would be
    // silently lost.
    bool templateSetting;
    // Options beside which it does not apply.
    std::span<const std::string_view> notWith;
    ValueWords values;
    // A value a test may give it.
    std::string_view example;
};

// Every option, in the order the help shows them.
[[nodiscard]] std::span<const OptionRow> OptionRows();

[[nodiscard]] const OptionRow* FindOption(std::string_view name);

// The word --kind takes for a generator kind.
[[nodiscard]] std::string_view NameOfKind(int kind);

// The cases --case takes, in the order of WordCase.
inline constexpr std::string_view kCaseNames[] = {"lower", "upper", "title"};

// The list formats of generate's --format; the last three are for a password
// manager and need --for.
inline constexpr std::string_view kListFormatNames[] = {"lines", "csv",         "json",
                                                        "kdbx",  "keepass-xml", "bitwarden-json"};

}  // namespace parvolo
