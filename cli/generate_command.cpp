// `generate`: a new list, as lines, or as a table for a list of accounts.
#include <map>
#include <string>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/generation_options.h"
#include "cli/terminal_text.h"
#include "core/code_page.h"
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

bool Utf8(std::string_view text) {
    while (!text.empty()) {
        const std::optional<Utf8Character> next = FirstUtf8Character(text);
        if (!next) {
            return false;
        }
        text.remove_prefix(next->length);
    }
    return true;
}

bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The accounts of --for: every line that is not blank, as it is, without its
// line end (LF, CR LF or CR) and without a byte order mark at the start. A
// line that is not UTF-8 is refused with its number; accounts that repeat
// are named on standard error (each gets a password of its own all the
// same).
std::optional<std::vector<std::string>> ReadAccounts(const std::string& operand, CliContext& io) {
    const CliInput input = operand == "-" ? io.readInput() : io.readFile(operand);
    const std::string named = operand == "-" ? "the input" : "'" + operand + "'";
    if (input.error) {
        Fail(io, (operand == "-" ? std::string("cannot read the input")
                                 : "cannot read '" + operand + "'") +
                     ": " + *input.error);
        return std::nullopt;
    }
    std::vector<std::string> accounts;
    std::map<std::string_view, int> seen;
    std::string_view text = input.View();
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    for (std::size_t line = 1; !text.empty(); ++line) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view account = text.substr(0, end);
        std::size_t next = end;
        if (next < text.size()) {
            next += text.substr(next).starts_with("\r\n") ? 2u : 1u;
        }
        text.remove_prefix(next);
        if (Blank(account)) {
            continue;
        }
        if (!Utf8(account)) {
            Fail(io, named + ", line " + std::to_string(line) + ": not UTF-8; nothing was written");
            return std::nullopt;
        }
        accounts.emplace_back(account);
        ++seen[account];
    }
    for (const auto& [account, times] : seen) {
        if (times > 1) {
            io.err += "parvolo-cli: '" + std::string(account) + "' is listed " +
                      std::to_string(times) + " times in " + named + "\n";
        }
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
    if (!accountsFile && format == ListFormat::kLines && !run->distinct &&
        !run->excludeDuplicates && !ZeroPointOf(run->recipe)) {
        // A run that nothing changes after the draws is written as it is drawn.
        ListOutput out(io.out, options.Flag("crlf") ? ItemEnd::kCrLf : ItemEnd::kLf, io.drainOut);
        if (WriteDrawn(*prepared.recipe, run->quantity, run->seed, sources, out)) {
            return kExitOk;
        }
    }
    std::string output;
    if (!accountsFile || !accounts.empty()) {
        if (run->distinct) {
            std::optional<std::string> distinct =
                DrawDistinct(*prepared.recipe, run->quantity, run->seed, sources);
            if (!distinct) {
                return Fail(io, "these settings make fewer than " + std::to_string(run->quantity) +
                                    " different items; nothing was written");
            }
            output = std::move(*distinct);
        } else {
            output = Draw(*prepared.recipe, run->quantity, run->seed, sources);
        }
        if (ZeroPointOf(run->recipe)) {
            output = SetZeroPoint(output, true);
        }
        if (run->excludeDuplicates) {
            output = ExcludeDuplicates(output);
        }
        output = ToTerminal(std::move(output));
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
