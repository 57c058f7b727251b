#pragma once

#include <string>
#include <string_view>

#include "cli/cli.h"
#include "store/read_errors.h"

namespace parvolo {

// The command line is wrong: said with the usage hint, status kExitUsage.
struct UsageError {
    std::string message;
};

// Tells `message` on standard error; the run failed (kExitFailed). Every
// message of the tool begins with its name, as the messages of other tools
// in a pipeline do.
inline int Fail(CliContext& io, std::string_view message) {
    io.err += "parvolo-cli: ";
    io.err.append(message);
    io.err += '\n';
    return kExitFailed;
}

// How a message names an operand: "the input" for "-", else the file's name
// in quotes.
inline std::string OperandName(const std::string& operand) {
    return operand == "-" ? "the input" : "'" + operand + "'";
}

// An operand that could not be read, and why.
inline std::string CannotRead(const std::string& operand, const ReadFailure& failure) {
    return "cannot read " + OperandName(operand) + ": " + failure.Message();
}

// Reads the file an operand names, or standard input for "-" (whatever it
// is: a pipe as a rule), under `rules`.
inline FileContents ReadOperand(CliContext& io, const std::string& operand, ReadRules rules) {
    if (operand == "-") {
        rules.regularOnly = false;
        return io.readInput(rules);
    }
    return io.readFile(operand, rules);
}

// Tells read errors of the data files on standard error.
class StandardErrorReporter final : public ReadErrorReporter {
  public:
    explicit StandardErrorReporter(CliContext& io) : io_(io) {}
    void ReportReadError(const std::string& message) override { Fail(io_, message); }

  private:
    CliContext& io_;
};

}  // namespace parvolo
