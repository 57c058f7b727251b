#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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
    // The program, by its whole path.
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
    // A pipe as descriptor 3 (for --password-fd 3), which the test writes
    // to when it chooses (Child::Password).
    bool passwordPipe = false;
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

// A program started beside the test as a shell would start it with
// redirections, and left running: for races between real processes. Its
// output streams go to files in `scratch`, read back when it is waited for.
class Child {
  public:
    Child(const ProgramLaunch& launch, const std::filesystem::path& scratch) {
        static std::atomic<int> counter{0};
        const std::string name = std::to_string(::getpid()) + "-" + std::to_string(counter++);
        outPath_ = launch.output ? *launch.output : scratch / ("out-" + name);
        readOut_ = !launch.output;
        errPath_ = scratch / ("err-" + name);
        const int out = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int in = launch.input ? ::open(launch.input->c_str(), O_RDONLY | O_CLOEXEC) : -1;
        int pipeFds[2] = {-1, -1};
        if (out < 0 || err < 0 || (launch.input && in < 0) ||
            (launch.passwordPipe && ::pipe2(pipeFds, O_CLOEXEC) != 0)) {
            throw std::runtime_error("cannot set the child up");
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
        pid_ = ::fork();
        if (pid_ < 0) {
            throw std::runtime_error("cannot fork");
        }
        if (pid_ == 0) {
            if (in < 0) {
                ::close(STDIN_FILENO);
            }
            // dup2 clears close-on-exec on the copies.
            if ((in >= 0 && ::dup2(in, STDIN_FILENO) < 0) || ::dup2(out, STDOUT_FILENO) < 0 ||
                ::dup2(err, STDERR_FILENO) < 0 ||
                (launch.passwordPipe && ::dup2(pipeFds[0], 3) < 0)) {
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
        if (in >= 0) {
            ::close(in);
        }
        if (launch.passwordPipe) {
            ::close(pipeFds[0]);
            passwordFd_ = pipeFds[1];
        }
    }
    ~Child() {
        ClosePassword();
        if (!waited_) {
            static_cast<void>(Wait());
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid_; }

    // Writes `text` to descriptor 3 of the child, then closes it.
    void Password(const std::string& text) {
        if (passwordFd_ >= 0) {
            static_cast<void>(!::write(passwordFd_, text.data(), text.size()));
        }
        ClosePassword();
    }

    ProgramRun Wait() {
        ClosePassword();
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0) {
            if (errno != EINTR) {
                throw std::runtime_error("cannot wait for the child");
            }
        }
        waited_ = true;
        ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                       readOut_ ? ReadText(outPath_) : std::string(), ReadText(errPath_)};
        if (readOut_) {
            std::filesystem::remove(outPath_);
        }
        std::filesystem::remove(errPath_);
        return run;
    }

  private:
    void ClosePassword() {
        if (passwordFd_ >= 0) {
            ::close(passwordFd_);
            passwordFd_ = -1;
        }
    }

    pid_t pid_ = -1;
    int passwordFd_ = -1;
    bool waited_ = false;
    bool readOut_ = true;
    std::filesystem::path outPath_;
    std::filesystem::path errPath_;
};

// Runs the program to its end.
inline ProgramRun RunProgram(const ProgramLaunch& launch, const std::filesystem::path& scratch) {
    return Child(launch, scratch).Wait();
}

}  // namespace parvolo::test
