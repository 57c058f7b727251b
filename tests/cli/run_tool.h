#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/random_source.h"
#include "tests/support/temp_directory.h"

namespace parvolo::test {

struct ToolResult {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool in-process with `input` on standard input and `dataHome` as
// its XDG data directory (a directory of its own when none is given).
inline ToolResult RunTool(const std::vector<std::string>& args, const std::string& input = "",
                          const std::filesystem::path& dataHome = {}) {
    const TempDirectory own;
    Lcg lcg;
    SystemRandom system;
    RandomSources sources{lcg, system};
    CliContext io;
    io.readInput = [&input] { return CliInput{input}; };
    io.environment.xdgDataHome = (dataHome.empty() ? own.Path() : dataHome).string();
    const int status = RunCli(args, io, sources);
    return {status, io.out, io.err};
}

// The lines of a text whose lines end in LF.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace parvolo::test
