#pragma once

#include <optional>
#include <string_view>

#include "cli/cli.h"
#include "store/guarded_bytes.h"

namespace parvolo {

// The passwords of one command: the lines of --password-fd in turn, or else
// asked on the terminal with echo off, a new one twice. A password that
// cannot be had is told on standard error.
class MasterPasswords {
  public:
    MasterPasswords(std::optional<int> fd, CliContext& io) : fd_(fd), io_(io) {}

    // The master password of the protected database.
    [[nodiscard]] std::optional<GuardedBytes> Current();

    // A new password, not empty: `what` names it in the prompts and
    // messages, `nothing` ends the refusal of two that differ.
    [[nodiscard]] std::optional<GuardedBytes> New(std::string_view what = "master password",
                                                  std::string_view nothing = "nothing was changed");

  private:
    std::optional<GuardedBytes> Read(std::string_view prompt, std::string_view withoutTerminal);

    std::optional<int> fd_;
    CliContext& io_;
};

}  // namespace parvolo
