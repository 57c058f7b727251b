#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace {

std::string ReadAll(std::FILE* file) {
    std::string text;
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
    }
    return text;
}

bool WriteAll(std::FILE* file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    parvolo::CliContext io;
    io.environment = parvolo::Environment::Current();
    io.readInput = [] { return ReadAll(stdin); };
    int status = parvolo::kExitFailed;
    try {
        parvolo::Lcg seeded;
        parvolo::SystemRandom system;
        parvolo::RandomSources sources{seeded, system};
        status = parvolo::RunCli(args, io, sources);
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
