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

// Tells read errors of the data files on standard error.
class StandardErrorReporter final : public ReadErrorReporter {
  public:
    explicit StandardErrorReporter(CliContext& io) : io_(io) {}
    void ReportReadError(const std::string& message) override { Fail(io_, message); }

  private:
    CliContext& io_;
};

}  // namespace parvolo
