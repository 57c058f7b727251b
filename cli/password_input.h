#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "store/guarded_bytes.h"

namespace parvolo {

// The longest master password read: a descriptor that never ends a line
// must not fill the memory.
inline constexpr std::size_t kMaxPasswordSize = 4096;

// The first line of what file descriptor `fd` gives, without its line end
// (LF or CR LF), in guarded memory; nothing when it cannot be read, with the
// whole message in `error` (`from` names the descriptor in it). Read a byte at a time so that
// nothing after the line is taken from a descriptor someone else reads on, or that holds a second
// password.
[[nodiscard]] std::optional<GuardedBytes> ReadPasswordLine(int fd, std::string_view from,
                                                           std::string& error);

// Whether standard input is a terminal, on which a password can be asked.
[[nodiscard]] bool StandardInputIsTerminal();

// Asks for a password on the terminal of standard input: `prompt` on
// standard error, then one line read with echo off. The terminal is put back
// as it was afterwards, also when the program is interrupted meanwhile.
// Nothing when it cannot be read, with the whole message in `error`.
[[nodiscard]] std::optional<GuardedBytes> AskOnTerminal(std::string_view prompt,
                                                        std::string& error);

}  // namespace parvolo
