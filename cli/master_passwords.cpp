/*
 * Gets master passwords in one of two ways: as lines read in turn from the descriptor of
 * --password-fd, or through the context's askPassword prompt when there is no descriptor. Every
 * failure is reported through Fail and yields nothing. New builds on Read, adding the checks for a
 * new password.
 */
#include "cli/master_passwords.h"

#include <string>

#include "cli/cli_messages.h"
#include "cli/password_input.h"

namespace parvolo {

std::optional<GuardedBytes> MasterPasswords::Current() {
    return Read("Master password: ",
                "the database is protected: give its master password with --password-fd N");
}

std::optional<GuardedBytes> MasterPasswords::New(std::string_view what, std::string_view nothing) {
    const std::string named(what);
    std::optional<GuardedBytes> password =
        Read("New " + named + ": ", "give the new " + named + " with --password-fd N");
    if (!password) {
        return std::nullopt;
    }
    // An empty password is refused whatever its source, even a line read from the descriptor.
    if (password->Size() == 0) {
        Fail(io_, "the " + named + " cannot be empty");
        return std::nullopt;
    }
    // Only a password typed at the prompt is asked a second time; a descriptor's line is read
    // once.
    if (!fd_) {
        const std::optional<GuardedBytes> again = Read("Repeat the new " + named + ": ", "");
        if (!again) {
            return std::nullopt;
        }
        if (again->View() != password->View()) {
            Fail(io_, "the two passwords differ; " + std::string(nothing));
            return std::nullopt;
        }
    }
    return password;
}

std::optional<GuardedBytes> MasterPasswords::Read(std::string_view prompt,
                                                  std::string_view withoutTerminal) {
    std::string error;
    std::optional<GuardedBytes> password;
    if (fd_) {
        password = ReadPasswordLine(*fd_, "file descriptor " + std::to_string(*fd_), error);
    } else if (!io_.askPassword) {
        Fail(io_, withoutTerminal);
        return std::nullopt;
    } else {
        password = io_.askPassword(prompt, error);
    }
    if (!password) {
        Fail(io_, error);
    }
    return password;
}

}  // namespace parvolo
