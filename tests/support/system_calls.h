#pragma once

// A program run under strace: the system calls it makes, counted, and a
// kill at any one of them, for tests that a crash at any moment leaves the
// files whole.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

namespace parvolo::test {

inline constexpr const char* kStrace = "/usr/bin/strace";

// `launch` run under strace with `traceArgs`, its children followed.
[[nodiscard]] inline ProgramLaunch UnderStrace(ProgramLaunch launch,
                                               std::vector<std::string> traceArgs) {
    traceArgs.insert(traceArgs.begin(), {"-f", "-qq"});
    traceArgs.push_back(launch.program.string());
    launch.args.insert(launch.args.begin(), traceArgs.begin(), traceArgs.end());
    launch.program = kStrace;
    return launch;
}

// `launch` logging its system calls to `log`.
[[nodiscard]] inline ProgramLaunch LoggingSystemCalls(ProgramLaunch launch,
                                                      const std::filesystem::path& log) {
    return UnderStrace(std::move(launch), {"-o", log.string()});
}

// `launch` killed by SIGKILL at the `at`th call (from 1) of `call`.
[[nodiscard]] inline ProgramLaunch KilledAt(ProgramLaunch launch, const std::string& call, int at) {
    return UnderStrace(
        std::move(launch),
        {"-o", "/dev/null", "-e", "inject=" + call + ":signal=KILL:when=" + std::to_string(at)});
}

// How often each system call comes in the log that LoggingSystemCalls wrote.
[[nodiscard]] inline std::map<std::string, int> CountSystemCalls(const std::filesystem::path& log) {
    std::map<std::string, int> counts;
    std::ifstream lines(log);
    const std::regex call(R"(^\d+\s+([a-z0-9_]+)\()");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, call)) {
            ++counts[match[1]];
        }
    }
    return counts;
}

}  // namespace parvolo::test
