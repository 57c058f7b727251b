/*
 * Starts a program in a forked child whose standard input is a file or /dev/null, whose standard
 * output and error go to separate files in a scratch directory, and which can optionally get a
 * pipe on descriptor 3. The constructor does all setup and the fork. `Password` writes once and
 * closes the pipe. `Wait` closes the pipe, reaps the child, reads both files back and removes
 * them. The destructor waits if the test did not, so `Password` must come before `Wait`: once the
 * pipe is closed, `Password` writes nothing.
 */
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace parvolo::test {

// A program started beside the test and left running, for races between
// real processes: it may get a pipe as descriptor 3 (for --password-fd 3)
// that the test writes to when it chooses.
struct ChildLaunch {
    // The program, by its whole path, and its arguments.
    std::vector<std::string> command;
    // The whole environment, as "NAME=value".
    std::vector<std::string> environment;
    // Opened as standard input; nothing: /dev/null.
    std::optional<std::filesystem::path> input = std::nullopt;
    // When true, the read end of a new pipe becomes the child's descriptor 3, and the test keeps
    // the write end.
    bool passwordPipe = false;
};

class Child {
  public:
    Child(const ChildLaunch& launch, const std::filesystem::path& scratch) {
        // The process id plus a shared atomic counter gives each child its own pair of files, even
        // when several threads start children at once.
        static std::atomic<int> counter{0};
        const std::string name = std::to_string(::getpid()) + "-" + std::to_string(counter++);
        outPath_ = scratch / ("out-" + name);
        errPath_ = scratch / ("err-" + name);
        // Close-on-exec keeps these descriptors out of any other program started meanwhile. The
        // child gets its own copies through dup2.
        const int out = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const std::string inputPath = launch.input ? launch.input->string() : "/dev/null";
        const int in = ::open(inputPath.c_str(), O_RDONLY | O_CLOEXEC);
        int pipeFds[2] = {-1, -1};
        if (out < 0 || err < 0 || in < 0 ||
            (launch.passwordPipe && ::pipe2(pipeFds, O_CLOEXEC) != 0)) {
            throw std::runtime_error("cannot set the child up");
        }
        // argv and envp point into these copies, which must stay alive until execve. `argv[0]`
        // must be a whole path, because execve does not search PATH.
        std::vector<std::string> words = launch.command;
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
        // In the child, exit 126 means a redirection failed and 127 means execve failed. `_exit`
        // skips the test process's exit handlers and its buffered output.
        if (pid_ == 0) {
            // dup2 clears close-on-exec on the copies.
            if (::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
                ::dup2(err, STDERR_FILENO) < 0 ||
                (launch.passwordPipe && ::dup2(pipeFds[0], 3) < 0)) {
                ::_exit(126);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out);
        ::close(err);
        ::close(in);
        // The parent closes its read end, so only the child holds the reading side of the pipe.
        if (launch.passwordPipe) {
            ::close(pipeFds[0]);
            passwordFd_ = pipeFds[1];
        }
    }
    // The pipe is closed first so that a child reading descriptor 3 sees end of file instead of
    // waiting for ever, and only then is it waited for.
    ~Child() {
        ClosePassword();
        if (!waited_) {
            static_cast<void>(Wait());
        }
    }
    // Copies would close the same descriptor and wait for the same process twice.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    [[nodiscard]] pid_t Pid() const { return pid_; }

    // Writes `text` to descriptor 3 of the child, then closes it.
    void Password(const std::string& text) {
        if (passwordFd_ >= 0) {
            // A short or failed write is not reported. The `!` and the cast only discard the
            // result.
            static_cast<void>(!::write(passwordFd_, text.data(), text.size()));
        }
        ClosePassword();
    }

    ProgramRun Wait() {
        // A child still reading descriptor 3 would otherwise block this wait for ever.
        ClosePassword();
        int status = 0;
        // Retries when a signal interrupts the wait. A second `Wait` finds the child already
        // reaped and throws.
        while (::waitpid(pid_, &status, 0) < 0) {
            if (errno != EINTR) {
                throw std::runtime_error("cannot wait for the child");
            }
        }
        waited_ = true;
        // A child killed by signal 9, for example, reports status 137.
        ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                       ReadText(outPath_), ReadText(errPath_)};
        // The files are removed only after both are read into `run`.
        std::filesystem::remove(outPath_);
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
    std::filesystem::path outPath_;
    std::filesystem::path errPath_;
};

}  // namespace parvolo::test
