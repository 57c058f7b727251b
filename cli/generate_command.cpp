// `generate`: a new list, as lines, or as a table for a list of accounts.
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "cli/generation_options.h"
#include "cli/master_passwords.h"
#include "cli/output_file.h"
#include "cli/terminal_text.h"
#include "core/code_page.h"
#include "core/list_ops.h"
#include "core/text_list.h"
#include "store/bitwarden_json.h"
#include "store/export_entries.h"
#include "store/keepass_document.h"
#include "store/list_formats.h"

namespace parvolo {
namespace {

enum class ListFormat { kLines, kCsv, kJson, kKdbx, kKeePassXml, kBitwardenJson };

// Maps --format, lines when it is absent, to a ListFormat by the position of its name in
// kListFormatNames, so kFormats must follow that table's order. The static_assert checks only that
// the two counts match. A name not in the table is a usage error.
ListFormat FormatOption(const ParsedOptions& options) {
    const std::string name = options.Value("format").value_or("lines");
    constexpr ListFormat kFormats[] = {ListFormat::kLines,      ListFormat::kCsv,
                                       ListFormat::kJson,       ListFormat::kKdbx,
                                       ListFormat::kKeePassXml, ListFormat::kBitwardenJson};
    static_assert(std::size(kFormats) == std::size(kListFormatNames));
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        if (name == kListFormatNames[i]) {
            return kFormats[i];
        }
    }
    throw UsageError{"--format takes lines, csv, json, kdbx, keepass-xml or bitwarden-json, not '" +
                     name + "'"};
}

// A format whose entries are accounts of a password manager.
bool ForPasswordManager(ListFormat format) {
    return format == ListFormat::kKdbx || format == ListFormat::kKeePassXml ||
           format == ListFormat::kBitwardenJson;
}

// The accounts and their items as the password manager's file.
ExportedFile PasswordManagerFile(ListFormat format, std::span<const std::string_view> accounts,
                                 std::span<const std::string_view> items,
                                 const GuardedBytes* password, const CliContext& io) {
    // Each account is paired with the item at the same index. Generate has already refused a list
    // whose item count differs from the account count.
    const std::vector<ExportEntry> entries = EntriesOfAccounts(accounts, items);
    switch (format) {
        case ListFormat::kKdbx:
            // Only this case reads the password. Generate asks for one whenever the format is
            // kdbx, so it is set here.
            return KdbxOf(entries, *password, io);
        case ListFormat::kKeePassXml:
            return KeePassXml(entries);
        default:
            return BitwardenJson(entries);
    }
}

// Walks the text one UTF-8 character at a time, and any bytes FirstUtf8Character cannot read fail
// the whole line. Empty text counts as UTF-8.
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

// True for an empty line and for one of only spaces and tabs. Any other white space makes the line
// an account.
bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The accounts of --for: every line that is not blank, as it is, without its
// line end (LF, CR LF or CR) and without a byte order mark at the start. A
// line that is not UTF-8 is refused with its number; accounts that repeat
// are named on standard error (each gets a password of its own all the
// same).
std::optional<std::vector<std::string>> ReadAccounts(const std::string& operand, CliContext& io) {
    const FileContents input = ReadOperand(io, operand, kListRules);
    const std::string named = OperandName(operand);
    if (input.failure) {
        Fail(io, CannotRead(operand, *input.failure));
        return std::nullopt;
    }
    std::vector<std::string> accounts;
    // Counts each account for the repeat warning. The keys view the file's text, which `input`
    // keeps alive until the function returns.
    std::map<std::string_view, int> seen;
    std::string_view text = input.View();
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    // Blank lines are counted too, so the number in an error is the file's own line number.
    for (std::size_t line = 1; !text.empty(); ++line) {
        // The line ends at the first CR or LF, or at the end of the text. When neither follows,
        // find_first_of gives npos, which min turns into the size.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view account = text.substr(0, end);
        std::size_t next = end;
        if (next < text.size()) {
            // CR LF is one line end of two bytes; a lone CR or LF is one byte. For a, CR, LF, b
            // the end is 1 and next is 3, so the next line starts at b.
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
    // The warnings come after the whole file is read, in the map's sorted order, and they do not
    // stop the run.
    for (const auto& [account, times] : seen) {
        if (times > 1) {
            io.err += "parvolo-cli: '" + std::string(account) + "' is listed " +
                      std::to_string(times) + " times in " + named + "\n";
        }
    }
    return accounts;
}

}  // namespace

// Checks the whole command line before reading anything: every wrong combination of options
// throws, so nothing is asked or written. It then reads the accounts, checks that the output may
// be created, asks for the KeePass password, draws the list and delivers it in the chosen format.
int Generate(const CommandRow&, const ParsedOptions& options, CliContext& io,
             RandomSources& sources) {
    const ListFormat format = FormatOption(options);
    const OutputFile output = OutputOption(options);
    if (ForPasswordManager(format) && !options.Has("for")) {
        throw UsageError{"--format " + *options.Value("format") +
                         " needs --for FILE: an entry for each account"};
    }
    if (format == ListFormat::kKdbx && !output.path) {
        throw UsageError{"--format kdbx writes a database file: give --output FILE"};
    }
    std::optional<int> passwordFd;
    if (const auto text = options.Value("password-fd")) {
        // Only a KeePass database has a password of its own.
        if (format != ListFormat::kKdbx) {
            throw UsageError{"--password-fd applies only with --format kdbx"};
        }
        passwordFd = ParseWhole("password-fd", *text);
        if (*passwordFd < 0) {
            throw UsageError{"option '--password-fd' needs a file descriptor, not '" + *text + "'"};
        }
    }
    // Without a descriptor the password comes from the terminal. A kdbx run with neither is
    // refused before anything is drawn.
    if (format == ListFormat::kKdbx && !passwordFd && !io.askPassword) {
        throw UsageError{"--format kdbx needs --password-fd N, or a terminal"};
    }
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
        // The account count replaces --quantity, so each account gets one item. An accounts file
        // with no accounts gives a quantity of 0.
        if (accounts.size() > static_cast<std::size_t>(kCliMaxQuantity)) {
            return Fail(io, "'" + *accountsFile + "' has more than 1000000 accounts");
        }
        run->quantity = static_cast<int>(accounts.size());
    }
    // Checked before the password is asked and the list is drawn, so a refused output path costs
    // neither.
    if (!MayCreate(output, io)) {
        return kExitFailed;
    }
    // Asked before the draws, which a phrase seed makes take a while.
    std::optional<GuardedBytes> password;
    if (format == ListFormat::kKdbx) {
        MasterPasswords passwords(passwordFd, io);
        password = passwords.New("password of the KeePass database", "nothing was written");
        if (!password) {
            return kExitFailed;
        }
    }
    const Prepared prepared = Prepare(run->recipe);
    if (prepared.refusal) {
        return Fail(io, RefusalText(*prepared.refusal));
    }
    // Each condition rules out a step that needs the whole list first: pairing items with
    // accounts, writing a file, a table, distinct draws, duplicate removal or the 0.N form. When
    // WriteDrawn returns false, the run goes on to the path below.
    if (!accountsFile && !output.path && format == ListFormat::kLines && !run->distinct &&
        !run->excludeDuplicates && !ZeroPointOf(run->recipe)) {
        // A run that nothing changes after the draws is written as it is drawn.
        ListOutput out(io.out, options.Flag("crlf") ? ItemEnd::kCrLf : ItemEnd::kLf, io.drainOut);
        if (WriteDrawn(*prepared.recipe, run->quantity, run->seed, sources, out)) {
            return kExitOk;
        }
    }
    std::string list;
    // With --for and an accounts file that has no accounts, nothing is drawn, and the empty list
    // is what gets delivered.
    if (!accountsFile || !accounts.empty()) {
        if (run->distinct) {
            std::optional<std::string> distinct =
                DrawDistinct(*prepared.recipe, run->quantity, run->seed, sources);
            if (!distinct) {
                return Fail(io, "these settings make fewer than " + std::to_string(run->quantity) +
                                    " different items; nothing was written");
            }
            list = std::move(*distinct);
        } else {
            list = Draw(*prepared.recipe, run->quantity, run->seed, sources);
        }
        // The 0.N form is applied before duplicates are removed, so items are compared in that
        // form. The conversion to the terminal's text comes last.
        if (ZeroPointOf(run->recipe)) {
            list = SetZeroPoint(list, true);
        }
        if (run->excludeDuplicates) {
            list = ExcludeDuplicates(list);
        }
        list = ToTerminal(std::move(list));
    }
    // Only a plain list without accounts is delivered here. Every other format needs the items one
    // by one.
    if (!accountsFile && format == ListFormat::kLines) {
        return Deliver(output,
                       options.Flag("crlf") ? std::move(list) : ListToLines(std::move(list)), io);
    }
    const std::vector<std::string_view> items = SplitItems(list);
    // One item is needed for each account. A shorter list is refused, so no account is left
    // without an item.
    if (accountsFile && items.size() != accounts.size()) {
        // Only --exclude-duplicates makes fewer items than asked for.
        return Fail(io, "only " + std::to_string(items.size()) + " different items for " +
                            std::to_string(accounts.size()) + " accounts; nothing was written");
    }
    const std::vector<std::string_view> names(accounts.begin(), accounts.end());
    // Points at the account names only with --for. Without it, ListAsCsv and ListAsJson get null
    // in place of the names.
    const std::vector<std::string_view>* paired = accountsFile ? &names : nullptr;
    if (ForPasswordManager(format)) {
        ExportedFile file =
            PasswordManagerFile(format, names, items, password ? &*password : nullptr, io);
        if (file.error) {
            return Fail(io, *file.error + "; nothing was written");
        }
        return Deliver(output, std::move(file.bytes), io);
    }
    std::string table;
    switch (format) {
        case ListFormat::kCsv:
            table = ListAsCsv(items, paired);
            break;
        case ListFormat::kJson:
            table = ListAsJson(items, paired);
            break;
        // Reached only with --for, because a lines run without it was delivered above. So names
        // and items have the same size here.
        case ListFormat::kLines: {
            // An account, a tab, its item: as cut and awk read them.
            const std::string_view end = options.Flag("crlf") ? "\r\n" : "\n";
            for (std::size_t i = 0; i < items.size(); ++i) {
                table.append(names[i]).append("\t").append(items[i]).append(end);
            }
            break;
        }
        // These formats were delivered above; they are listed so the switch covers every format.
        case ListFormat::kKdbx:
        case ListFormat::kKeePassXml:
        case ListFormat::kBitwardenJson:
            break;
    }
    return Deliver(output, std::move(table), io);
}

}  // namespace parvolo
