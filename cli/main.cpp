#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli.h"
#include "cli/input.h"

namespace {

bool WriteAll(std::FILE* file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Asked before anything is opened: a closed standard input's descriptor
    // could otherwise be handed to some other file and read in its place.
    const bool inputOpen = ::fcntl(STDIN_FILENO, F_GETFD) != -1;
    const std::vector<std::string> args(argv + 1, argv + argc);
    parvolo::CliContext io;
    io.environment = parvolo::Environment::Current();
    io.readInput = [inputOpen] {
        return inputOpen ? parvolo::ReadDescriptor(STDIN_FILENO)
                         : parvolo::CliInput{"", std::generic_category().message(EBADF)};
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
        io.err += std::string("parvolo-cli: ") + error.what() + "\n";
        status = parvolo::kExitFailed;
    }
    if (!WriteAll(stdout, io.out)) {
        std::fputs("parvolo-cli: cannot write the output\n", stderr);
        status = parvolo::kExitFailed;
    }
    WriteAll(stderr, io.err);
    return status;
}
