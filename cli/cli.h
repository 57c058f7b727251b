#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/random_source.h"
#include "store/file_reader.h"
#include "store/files.h"
#include "store/guarded_bytes.h"
#include "store/kdbx_key.h"
#include "store/protected_database.h"

namespace parvolo {

// Exit statuses of parvolo-cli.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the run refused its input
inline constexpr int kExitUsage = 2;   // the command line is wrong

struct CliContext {
    // Reads all of standard input under the rules the command gives (no
    // limit for a list, the import's limit for an import); called only for
    // no file operand or for "-".
    std::function<FileContents(const ReadRules& rules)> readInput;
    // Reads all of a file named on the command line.
    std::function<FileContents(const std::string& path, const ReadRules& rules)> readFile =
        [](const std::string& path, const ReadRules& rules) { return ReadFile(path, rules); };
    // Where the data directory is.
    Environment environment;
    // What a master password set by `database protect` costs to derive.
    KeyCost newKeyCost = kNewKeyCost;
    // What the key of a new KeePass database costs; nothing: tuned on this
    // machine to about a second, as KeePassXC tunes a new database.
    std::optional<KdbxKeyParameters> kdbxKey;
    // Asks for a password on the terminal, echo off: `prompt` on standard
    // error, then a line read; nothing when it cannot be read, with the
    // reason in `error`. Empty when standard input is not a terminal: then a
    // password comes only from --password-fd.
    std::function<std::optional<GuardedBytes>(std::string_view prompt, std::string& error)>
        askPassword;
    std::string out;
    std::string err;
    // Takes the output of the list commands a piece at a time as they make
    // it, so that a long list is never whole in memory; without it, it all
    // stays in `out`. What it is handed is written: it throws OutputFailed
    // when it cannot write.
    std::function<void(std::string_view)> drainOut;
};

// Standard output could not be written, for the system's reason (an errno).
struct OutputFailed : std::runtime_error {
    explicit OutputFailed(int error)
        : std::runtime_error("cannot write the output: " + SystemReason(error)) {}
};

// Runs parvolo-cli with `args` (without the program name).
[[nodiscard]] int RunCli(const std::vector<std::string>& args, CliContext& io,
                         RandomSources& sources);

}  // namespace parvolo
