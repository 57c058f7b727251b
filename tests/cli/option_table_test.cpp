// Every option that does not apply is refused, read from the option table
// itself: a new row is checked as soon as it is written.
#include "cli/option_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/commands.h"
#include "tests/cli/run_tool.h"
#include "tests/support/temp_directory.h"

namespace parvolo {
namespace {

// Only the exit status and standard error of a run are kept, because every test here judges a
// refusal by those two alone.
struct StatusAndError {
    int status;
    std::string err;
};

// Each test gets its own temporary data home, so no run sees a database left by another.
class OptionTable : public ::testing::Test {
  protected:
    // Runs the tool in process on this fixture's data home; standard output is dropped.
    StatusAndError Run(const std::vector<std::string>& args) const {
        const test::ToolResult run = test::RunToolCall(args, {.dataHome = home_.Path()});
        return {run.status, run.err};
    }

    // The option as it is given: "--name VALUE", or "--name" for a flag.
    // Two would change nothing on their own, so they come with what they
    // serve: --force with --output, and generate's --password-fd with the
    // one format that has a password.
    static std::vector<std::string> Given(const OptionRow& row) {
        std::vector<std::string> args{"--" + std::string(row.name)};
        // A row with an empty value is a flag and takes no argument; any other row takes the
        // table's own example, so a new row needs no value written into the tests.
        if (!row.value.empty()) {
            args.emplace_back(row.example);
        }
        // The output row's example serves as the companion path; the dereference requires the
        // table to hold an output row.
        const std::string output(FindOption("output")->example);
        if (row.name == "force") {
            // For the force row, Given yields {"--force", "--output", <output example>}.
            args.insert(args.end(), {"--output", output});
        }
        if (row.name == "password-fd" && Holds(row.commands, CommandId::kGenerate)) {
            args.insert(args.end(),
                        {"--format", "kdbx", "--output", output, "--for", "accounts.txt"});
        }
        return args;
    }

    // Takes the first list by value and appends the second, so calls nest, as in Joined(Joined(a,
    // b), c).
    static std::vector<std::string> Joined(std::vector<std::string> a,
                                           const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // The whole text expected on standard error for a usage refusal; tests compare it exactly, not
    // by substring.
    static std::string Refusal(const std::string& message) {
        return "parvolo-cli: " + message + "\nTry 'parvolo-cli --help'.\n";
    }

  private:
    test::TempDirectory home_;
};

TEST_F(OptionTable, AGenerationOptionOfAnotherKindIsRefused) {
    for (const OptionRow& row : OptionRows()) {
        if (!Holds(row.commands, CommandId::kGenerate)) {
            continue;
        }
        // Every kind from 0 to kKindCount - 1 is tried for every generate option, accepted or
        // refused according to the row's kinds.
        for (int kind = 0; kind < kKindCount; ++kind) {
            const std::string word(NameOfKind(kind));
            SCOPED_TRACE(std::string(row.name) + " with --kind " + word);
            const std::vector<std::string> args = Joined({"generate", "--kind", word}, Given(row));
            const StatusAndError result = Run(args);
            if (Holds(row.kinds, kind)) {
                // The kind row puts --kind on the command line twice and the template row adds a
                // template beside --kind, so the status of these two rows is left unchecked.
                if (row.name != "kind" && row.name != "template") {
                    EXPECT_NE(result.status, kExitUsage) << result.err;
                }
            } else {
                EXPECT_EQ(result.status, kExitUsage);
                EXPECT_EQ(result.err, Refusal("--" + std::string(row.name) +
                                              " does not apply to --kind " + word));
            }
        }
    }
}

TEST_F(OptionTable, AnOptionBesideOneItDoesNotApplyWithIsRefused) {
    for (const OptionRow& row : OptionRows()) {
        for (const std::string_view other : row.notWith) {
            SCOPED_TRACE(std::string(row.name) + " with " + std::string(other));
            // The first command the row belongs to; the dereference requires the row to name at
            // least one command.
            const CommandRow& command =
                *std::find_if(CommandRows().begin(), CommandRows().end(),
                              [&](const CommandRow& c) { return Holds(row.commands, c.id); });
            std::vector<std::string> args{std::string(command.name)};
            // A kind that both belong to, where they are generation options.
            const OptionRow& second = *OptionOf(command.id, other);
            // For generate, the first kind both options belong to is added, so that only the
            // pairing itself is left to refuse.
            for (int kind = 0; kind < kKindCount; ++kind) {
                if (command.id == CommandId::kGenerate && Holds(row.kinds, kind) &&
                    Holds(second.kinds, kind)) {
                    args = Joined(args, {"--kind", std::string(NameOfKind(kind))});
                    break;
                }
            }
            // The row's arguments come before its partner's, matching the order of the names in
            // the expected message.
            args = Joined(Joined(args, Given(row)), Given(second));
            const StatusAndError result = Run(args);
            EXPECT_EQ(result.status, kExitUsage);
            EXPECT_EQ(result.err, Refusal("--" + std::string(row.name) + " does not apply with --" +
                                          std::string(other)));
        }
    }
}

TEST_F(OptionTable, ASettingBesideATemplateIsRefused) {
    for (const OptionRow& row : OptionRows()) {
        if (!Holds(row.commands, CommandId::kGenerate) || row.name == "template") {
            continue;
        }
        SCOPED_TRACE(row.name);
        // A template is chosen with "--template 0", and each other generate option is set beside
        // it.
        const StatusAndError result = Run(Joined({"generate", "--template", "0"}, Given(row)));
        if (row.templateSetting) {
            EXPECT_EQ(result.status, kExitUsage);
            EXPECT_EQ(result.err,
                      Refusal("--" + std::string(row.name) + " does not apply with --template"));
        } else {
            EXPECT_NE(result.status, kExitUsage) << result.err;
        }
    }
}

TEST_F(OptionTable, AnOptionOfAnotherCommandIsRefused) {
    for (const CommandRow& command : CommandRows()) {
        for (const OptionRow& row : OptionRows()) {
            // OptionOf gives nullptr for an option the command lacks; only those options are tried
            // here.
            if (OptionOf(command.id, row.name) != nullptr) {
                continue;
            }
            SCOPED_TRACE(std::string(command.name) + " --" + std::string(row.name));
            // Given also adds companions such as --output for --force, yet the refusal must name
            // the row's own option.
            const StatusAndError result = Run(Joined({std::string(command.name)}, Given(row)));
            EXPECT_EQ(result.status, kExitUsage);
            EXPECT_EQ(result.err, Refusal("--" + std::string(row.name) + " does not apply to " +
                                          std::string(command.name)));
        }
    }
}

}  // namespace
}  // namespace parvolo
