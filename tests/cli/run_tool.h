#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"
#include "core/random_source.h"
#include "store/guarded_bytes.h"
#include "store/kdbx_key.h"
#include "store/protected_database.h"
#include "tests/support/password_pipe.h"
#include "tests/support/temp_directory.h"

namespace parvolo::test {

struct ToolResult {
    int status;
    std::string out;
    std::string err;
};

// How a test runs the tool in-process.
struct ToolCall {
    // Standard input.
    std::string input = {};
    // Its XDG data directory; empty: a directory of its own.
    std::filesystem::path dataHome = {};
    // "{fd}" among the arguments becomes a descriptor that gives this text
    // (--password-fd {fd}).
    std::string passwords = {};
    // The terminal's answers to the password prompts, in turn; none: standard
    // input is not a terminal. An answer more than given fails the test.
    std::vector<std::string> typed = {};
    // Master password and KeePass keys that cost next to nothing, rather
    // than the real cost.
    bool cheapKeys = true;
};

inline ToolResult RunToolCall(std::vector<std::string> args, const ToolCall& call) {
    const TempDirectory own;
    const PasswordPipe pipe(call.passwords);
    for (std::string& arg : args) {
        if (arg == "{fd}") {
            arg = pipe.Fd();
        }
    }
    Lcg lcg;
    SystemRandom system;
    RandomSources sources{lcg, system};
    CliContext io;
    io.readInput = [&call](const ReadRules&) { return FileContents{call.input}; };
    io.environment.xdgDataHome = (call.dataHome.empty() ? own.Path() : call.dataHome).string();
    if (call.cheapKeys) {
        io.newKeyCost = kCheapestKeyCost;
        io.kdbxKey = kCheapKdbxKey;
    }
    if (!call.typed.empty()) {
        io.askPassword = [&typed = call.typed, next = std::size_t{0}](std::string_view,
                                                                      std::string&) mutable {
            EXPECT_LT(next, typed.size()) << "asked once more than answered";
            const std::string answer = next < typed.size() ? typed[next++] : "";
            return std::optional<GuardedBytes>(GuardedBytes(answer));
        };
    }
    const int status = RunCli(args, io, sources);
    return {status, io.out, io.err};
}

// Runs the tool in-process with `input` on standard input and `dataHome` as
// its XDG data directory (a directory of its own when none is given), with
// keys at their real cost.
inline ToolResult RunTool(const std::vector<std::string>& args, const std::string& input = "",
                          const std::filesystem::path& dataHome = {}) {
    return RunToolCall(args, ToolCall{.input = input, .dataHome = dataHome, .cheapKeys = false});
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
