#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace parvolo::test {

struct ProgramLaunch {
    std::filesystem::path program;
    std::vector<std::string> args;
    // Opened as standard input (a file, or a directory to make reading fail);
    // nothing: standard input is closed.
    std::optional<std::filesystem::path> input;
    // The whole environment, as "NAME=value".
    std::vector<std::string> environment;
    // The child's limit of address space, in bytes.
    std::optional<rlim_t> addressSpace = std::nullopt;
    // Where standard output goes instead of a file that is read back (such
    // as /dev/full).
    std::optional<std::filesystem::path> output = std::nullopt;
};

struct ProgramRun {
    int status;  // the exit status, or 128 + the signal that ended it
    std::string out;
    std::string err;
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// Runs the program as a shell would with redirections; its output streams go
// to files in `scratch`, which are read back.
inline ProgramRun RunProgram(const ProgramLaunch& launch, const std::filesystem::path& scratch) {
    const std::filesystem::path outPath = scratch / "stdout";
    const std::filesystem::path errPath = scratch / "stderr";
    const int out = ::open(launch.output ? launch.output->c_str() : outPath.c_str(),
                           O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || err < 0) {
        throw std::runtime_error("cannot make the output files");
    }
    // Everything the child needs is made before the fork: after it, only
    // async-signal-safe calls.
    std::vector<std::string> words{launch.program.string()};
    words.insert(words.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = launch.environment;
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    const std::string input = launch.input ? launch.input->string() : std::string();

    const pid_t child = ::fork();
    if (child < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (child == 0) {
        if (launch.input) {
            const int fd = ::open(input.c_str(), O_RDONLY);
            if (fd < 0 || (fd != STDIN_FILENO && ::dup2(fd, STDIN_FILENO) < 0)) {
                ::_exit(126);
            }
        } else {
            ::close(STDIN_FILENO);
        }
        if (::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) {
            ::_exit(126);
        }
        if (launch.addressSpace) {
            const struct rlimit limit { *launch.addressSpace, *launch.addressSpace };
            if (::setrlimit(RLIMIT_AS, &limit) != 0) {
                ::_exit(126);
            }
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out);
    ::close(err);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("cannot wait for the child");
        }
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            launch.output ? std::string() : ReadText(outPath), ReadText(errPath)};
}

}  // namespace parvolo::test
