#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/random_source.h"
#include "store/files.h"
#include "store/protected_database.h"

namespace parvolo {

// Exit statuses of parvolo-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the run refused its input
inline constexpr int kExitUsage = 2;   // the command line is wrong

// Standard input as read: all of its text, or why it could not be read.
struct CliInput {
    std::string text;
    // The system's reason ("Is a directory"); nothing when it was read to its end.
    std::optional<std::string> error = std::nullopt;
};

struct CliContext {
    // Reads all of standard input; called only by the commands that take a list.
    std::function<CliInput()> readInput;
    // Where the data directory is.
    Environment environment;
    // What a master password set by `database protect` costs to derive.
    KeyCost newKeyCost = kNewKeyCost;
    std::string out;
    std::string err;
};

// Runs parvolo-cli with `args` (without the program name).
[[nodiscard]] int RunCli(const std::vector<std::string>& args, CliContext& io,
                         RandomSources& sources);

}  // namespace parvolo
