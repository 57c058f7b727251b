// `generate`: a new list, as lines, or as a table for a list of accounts.
#include <string>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/generation_options.h"
#include "core/list_ops.h"
#include "core/text_list.h"
#include "store/list_formats.h"

namespace parvolo {
namespace {

enum class ListFormat { kLines, kCsv, kJson };

ListFormat FormatOption(const ParsedOptions& options) {
    const std::string name = options.Value("format").value_or("lines");
    if (name == "lines") {
        return ListFormat::kLines;
    }
    if (name == "csv") {
        return ListFormat::kCsv;
    }
    if (name == "json") {
        return ListFormat::kJson;
    }
    throw UsageError{"--format takes lines, csv or json, not '" + name + "'"};
}

// The accounts of --for: every non-empty line, without its line end.
std::optional<std::vector<std::string>> ReadAccounts(const std::string& operand, CliContext& io) {
    const CliInput input = operand == "-" ? io.readInput() : io.readFile(operand);
    if (input.error) {
        Fail(io, (operand == "-" ? std::string("cannot read the input")
                                 : "cannot read '" + operand + "'") +
                     ": " + *input.error);
        return std::nullopt;
    }
    std::vector<std::string> accounts;
    std::string_view text = input.View();
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            accounts.emplace_back(line);
        }
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return accounts;
}

}  // namespace

int Generate(const CommandRow&, const ParsedOptions& options, CliContext& io,
             RandomSources& sources) {
    const ListFormat format = FormatOption(options);
    std::optional<CliRun> run = RunFromOptions(options, io);
    if (!run) {
        return kExitFailed;
    }
    std::vector<std::string> accounts;
    const auto accountsFile = options.Value("for");
    if (accountsFile) {
        std::optional<std::vector<std::string>> read = ReadAccounts(*accountsFile, io);
        if (!read) {
            return kExitFailed;
        }
        accounts = std::move(*read);
        if (accounts.size() > static_cast<std::size_t>(kCliMaxQuantity)) {
            return Fail(io, "'" + *accountsFile + "' has more than 1000000 accounts");
        }
        run->quantity = static_cast<int>(accounts.size());
    }
    const Prepared prepared = Prepare(run->recipe);
    if (prepared.refusal) {
        return Fail(io, RefusalText(*prepared.refusal));
    }
    std::string output;
    if (!accountsFile || !accounts.empty()) {
        output = Draw(*prepared.recipe, run->quantity, run->seed, sources);
        if (ZeroPointOf(run->recipe)) {
            output = SetZeroPoint(output, true);
        }
        if (run->excludeDuplicates) {
            output = ExcludeDuplicates(output);
        }
    }
    if (!accountsFile && format == ListFormat::kLines) {
        io.out = options.Flag("crlf") ? std::move(output) : ListToLines(std::move(output));
        return kExitOk;
    }
    const std::vector<std::string_view> items = SplitItems(output);
    if (accountsFile && items.size() != accounts.size()) {
        // Only --exclude-duplicates makes fewer items than asked for.
        return Fail(io, "only " + std::to_string(items.size()) + " different items for " +
                            std::to_string(accounts.size()) + " accounts; nothing was written");
    }
    const std::vector<std::string_view> names(accounts.begin(), accounts.end());
    const std::vector<std::string_view>* paired = accountsFile ? &names : nullptr;
    switch (format) {
        case ListFormat::kCsv:
            io.out = ListAsCsv(items, paired);
            break;
        case ListFormat::kJson:
            io.out = ListAsJson(items, paired);
            break;
        case ListFormat::kLines: {
            // An account, a tab, its item: as cut and awk read them.
            const std::string_view end = options.Flag("crlf") ? "\r\n" : "\n";
            for (std::size_t i = 0; i < items.size(); ++i) {
                io.out.append(names[i]).append("\t").append(items[i]).append(end);
            }
            break;
        }
    }
    return kExitOk;
}

}  // namespace parvolo
