#include "cli/program.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/cli.h"
#include "cli/password_input.h"

namespace {

// 0, or the errno of the write that failed.
int WriteAll(std::FILE* file, std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0) {
        return 0;
    }
    return errno != 0 ? errno : EIO;
}

// A mapped file cut short by another program while it is read: its pages
// are gone. Said plainly, and nothing more is written.
extern "C" void FileCutShort(int) {
    static constexpr char kMessage[] = "parvolo-cli: a file was cut short while it was read\n";
    (void)!::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    ::_exit(parvolo::kExitFailed);
}

}  // namespace

int parvolo::RunProgram(int argc, char** argv, const KeyCost& newKeyCost,
                        std::optional<KdbxKeyParameters> kdbxKey) {
    std::signal(SIGBUS, FileCutShort);
    // Asked before anything is opened: a closed standard input's descriptor
    // could otherwise be handed to some other file and read in its place.
    const bool inputOpen = ::fcntl(STDIN_FILENO, F_GETFD) != -1;
    const std::vector<std::string> args(argv + 1, argv + argc);
    parvolo::CliContext io;
    io.newKeyCost = newKeyCost;
    io.kdbxKey = kdbxKey;
    io.environment = parvolo::Environment::Current();
    io.readInput = [inputOpen](const parvolo::ReadRules& rules) {
        return inputOpen ? parvolo::ReadFrom(STDIN_FILENO, rules)
                         : parvolo::FileContents{"", parvolo::ReadFailure{{}, EBADF}};
    };
    if (parvolo::StandardInputIsTerminal()) {
        io.askPassword = parvolo::AskOnTerminal;
    }
    io.drainOut = [](std::string_view piece) {
        if (const int error = WriteAll(stdout, piece); error != 0) {
            throw parvolo::OutputFailed(error);
        }
    };
    int status = parvolo::kExitFailed;
    try {
        parvolo::Lcg seeded;
        parvolo::SystemRandom system;
        parvolo::RandomSources sources{seeded, system};
        status = parvolo::RunCli(args, io, sources);
    } catch (const std::bad_alloc&) {
        // what() names only the exception. A part of the list made before it
        // must not pass for the whole list.
        io.out.clear();
        io.err += "parvolo-cli: out of memory\n";
        status = parvolo::kExitFailed;
    } catch (const std::exception& error) {
        // Whatever is left of the output goes unwritten after a failure.
        io.out.clear();
        io.err += std::string("parvolo-cli: ") + error.what() + "\n";
        status = parvolo::kExitFailed;
    }
    if (const int error = WriteAll(stdout, io.out); error != 0) {
        io.err += std::string("parvolo-cli: ") + parvolo::OutputFailed(error).what() + "\n";
        status = parvolo::kExitFailed;
    }
    static_cast<void>(WriteAll(stderr, io.err));
    return status;
}
