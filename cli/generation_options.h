#pragma once

#include <optional>

#include "cli/cli.h"
#include "cli/option_parser.h"
#include "core/generator.h"

namespace parvolo {

// The largest quantity of one run of parvolo-cli.
inline constexpr int kCliMaxQuantity = 1'000'000;

// A run of generate or strength as its options describe it.
struct CliRun {
    Recipe recipe;
    int quantity = 15;
    RunSeed seed;
    bool excludeDuplicates = false;
    // Exactly `quantity` different items (--distinct).
    bool distinct = false;
};

// The run the options describe, built as a recipe straight from them, or
// through the window's settings for --template. An option that does not
// apply (to the kind, beside another option, beside --template) throws
// UsageError; a value out of its range is told on standard error (the
// window's message, status 1) and gives nothing.
[[nodiscard]] std::optional<CliRun> RunFromOptions(const ParsedOptions& options, CliContext& io);

// Whether the run's items are written as 0.N.
[[nodiscard]] bool ZeroPointOf(const Recipe& recipe);

// The message of a recipe that makes no list. On the command line a
// refusal at a place in the mask says the place, which the window shows by
// selecting it.
[[nodiscard]] std::string RefusalText(const Refusal& refusal);

}  // namespace parvolo
