// The commands that reorder or filter the lists of their files or standard
// input: sort, reverse, shuffle, dedupe and zero-point.
#include <optional>
#include <span>
#include <string>

#include "cli/cli_messages.h"
#include "cli/commands.h"
#include "core/list_ops.h"
#include "core/text_list.h"

namespace parvolo {
namespace {

// The last text of `text` that a window's list holds: up to its last CR LF.
std::string_view WholeItems(std::string_view text) {
    const std::size_t last = text.rfind(kItemEnd);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 2);
}

// The lists of the operands, in their order, as one text: the files, and
// standard input for "-" or when there is no operand. Every file's last line
// is an item of its own even without its line end. Nothing when one cannot
// be read, which is told: a list cut short must not pass for the whole one.
std::optional<FileContents> ReadLists(std::span<const std::string> operands, bool crlf,
                                      CliContext& io) {
    static const std::string kStandardInput = "-";
    if (operands.empty()) {
        operands = std::span(&kStandardInput, 1);
    }
    FileContents lists;
    for (const std::string& operand : operands) {
        FileContents input = ReadOperand(io, operand, kListRules);
        if (input.failure) {
            Fail(io, CannotRead(operand, *input.failure));
            return std::nullopt;
        }
        if (operands.size() == 1) {
            return input;
        }
        const std::string_view text = input.View();
        if (crlf) {
            lists.text += WholeItems(text);
        } else {
            lists.text += text;
            if (!text.empty() && !text.ends_with('\n')) {
                lists.text += '\n';
            }
        }
    }
    return lists;
}

}  // namespace

std::string LinesToList(std::string_view text) {
    std::string list;
    list.reserve(text.size() + text.size() / 8 + 2);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        list.append(text, start, end - start);
        list += kItemEnd;
        start = end + 1;
    }
    return list;
}

std::string ListToLines(std::string list) {
    std::size_t kept = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = list.find(kItemEnd, start);
        if (end == std::string::npos) {
            break;
        }
        // The item moves left over the CRs already dropped; never right.
        std::copy(list.begin() + static_cast<std::ptrdiff_t>(start),
                  list.begin() + static_cast<std::ptrdiff_t>(end),
                  list.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += end - start;
        list[kept++] = '\n';
        start = end + kItemEnd.size();
    }
    list.resize(kept);
    return list;
}

int ListCommand(const CommandRow& command, const ParsedOptions& options, CliContext& io,
                RandomSources& sources) {
    std::optional<int> pattern;
    bool zeroPointOn = false;
    if (const auto label = options.Value("pattern")) {
        pattern = PatternIndex(*label);
        if (!pattern) {
            throw UsageError{"unknown sort pattern '" + *label +
                             "': give the four symbols %, 1, A and a in any order"};
        }
    }
    for (const OptionRow* row : options.Given()) {
        for (const std::string_view other : row->notWith) {
            if (options.Has(other)) {
                throw UsageError{"--" + std::string(row->name) + " does not apply with --" +
                                 std::string(other)};
            }
        }
    }
    if (command.id == CommandId::kZeroPoint) {
        const std::string& state = options.Positional().front();
        if (state != "on" && state != "off") {
            throw UsageError{"zero-point needs 'on' or 'off', not '" + state + "'"};
        }
        zeroPointOn = state == "on";
    }

    const bool crlf = options.Flag("crlf");
    // zero-point's state comes before the files.
    const auto operands = std::span(options.Positional()).subspan(command.argumentCount);
    const std::optional<FileContents> lists = ReadLists(operands, crlf, io);
    if (!lists) {
        return kExitFailed;
    }
    // The lines are the items as they are, views into the one text read.
    const ItemText in{lists->View(), crlf ? ItemEnd::kCrLf : ItemEnd::kLf};
    ListOutput out(io.out, in.end, io.drainOut);
    switch (command.id) {
        case CommandId::kSort:
            if (options.Flag("numbers")) {
                WriteSortNumbers(in, out);
            } else if (options.Flag("decimal")) {
                WriteSortDecimalText(in, out);
            } else {
                WriteSortByPattern(
                    in, pattern.value_or(PatternIndexOfCommand(kDefaultPatternCommand)), out);
            }
            break;
        case CommandId::kReverse:
            WriteReverseList(in, out);
            break;
        case CommandId::kShuffle: {
            const auto seedText = options.Value("seed");
            WriteShuffleList(in, sources, seedText ? ReadSeed(*seedText) : RunSeed{}, out);
            break;
        }
        case CommandId::kDedupe:
            WriteExcludeDuplicates(in, out);
            break;
        default:
            WriteSetZeroPoint(in, zeroPointOn, out);
            break;
    }
    return kExitOk;
}

}  // namespace parvolo
