#include "cli/password_input.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

#include "store/file_reader.h"

namespace parvolo {
namespace {

// The terminal as it was before the prompt, for the signal handler.
termios gSavedTerminal{};

// The signals that end a program waiting at a prompt.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

// Echo back on before the signal does what it would have done: a program
// interrupted at the prompt must not leave the user's terminal silent.
extern "C" void RestoreTerminalAndRaise(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSavedTerminal);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Echo off for as long as it lives, and the ending signals caught meanwhile.
class EchoOff {
  public:
    explicit EchoOff(const termios& saved) {
        gSavedTerminal = saved;
        struct sigaction restore {};
        restore.sa_handler = RestoreTerminalAndRaise;
        sigemptyset(&restore.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], &restore, &previous_[i]);
        }
        termios quiet = saved;
        // The line end still shows, so that what follows starts a new line.
        quiet.c_lflag = (quiet.c_lflag & ~static_cast<tcflag_t>(ECHO)) | ECHONL;
        ok_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &gSavedTerminal);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

    [[nodiscard]] bool Ok() const { return ok_; }

  private:
    struct sigaction previous_[std::size(kEndingSignals)]{};
    bool ok_ = false;
};

}  // namespace

std::optional<GuardedBytes> ReadPasswordLine(int fd, std::string_view from, std::string& error) {
    GuardedBytes password(kMaxPasswordSize + 1);
    std::size_t size = 0;
    while (size <= kMaxPasswordSize) {
        const ssize_t got = ::read(fd, password.Data() + size, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = "cannot read the master password from " + std::string(from) + ": " +
                    SystemReason(errno);
            return std::nullopt;
        }
        if (got == 0 || password.Data()[size] == '\n') {
            break;
        }
        ++size;
    }
    if (size > kMaxPasswordSize) {
        error = "the master password is longer than " + std::to_string(kMaxPasswordSize) + " bytes";
        return std::nullopt;
    }
    if (size > 0 && password.Data()[size - 1] == '\r') {
        --size;
    }
    password.Shrink(size);
    return password;
}

bool StandardInputIsTerminal() {
    return ::isatty(STDIN_FILENO) == 1;
}

std::optional<GuardedBytes> AskOnTerminal(std::string_view prompt, std::string& error) {
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) {
        error = "cannot read the master password from the terminal: " + SystemReason(errno);
        return std::nullopt;
    }
    std::optional<GuardedBytes> password;
    {
        const EchoOff quiet(saved);
        if (!quiet.Ok()) {
            // Never read a password that would show as it is typed.
            error = "cannot turn the terminal's echo off: " + SystemReason(errno) +
                    "; give the password with --password-fd N";
            return std::nullopt;
        }
        (void)!::write(STDERR_FILENO, prompt.data(), prompt.size());
        password = ReadPasswordLine(STDIN_FILENO, "the terminal", error);
    }
    return password;
}

}  // namespace parvolo
