#include "cli/cli.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "core/duplicates.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "core/ordering.h"
#include "core/run.h"
#include "core/text_list.h"
#include "settings/run_setup.h"
#include "store/data_files.h"
#include "store/files.h"
#include "store/template_store.h"

namespace parvolo {
namespace {

constexpr int kCliMaxQuantity = 1'000'000;

constexpr std::string_view kHelp = R"(Usage: parvolo-cli COMMAND [OPTIONS]

Makes lists of random passwords, keys and numbers, and reorders lists.

Commands:
  generate            print a new list
  templates           list the templates of the data directory (the built-in
                      ones when there is none), each with its index
  sort                sort the list on standard input
  reverse             reverse the list on standard input
  shuffle             put the list on standard input in random order
  dedupe              remove repeated items, keeping the first of each
  zero-point on|off   put "0." in front of every item, or take it away

Options of generate:
  --kind KIND           password (default), number, mask1 or mask2
  --length N            characters per item, 1...99 (mask1: 1...30); default 10
  --quantity N          items, 1...1000000; default 15
  --seed TEXT           a custom seed: the same seed and options give the same
                        list, always. Read as a decimal integer ("2005"; text
                        without digits is 0). Absent or "random": the system's
                        cryptographic random source
  --classes SET         password: any of A (capitals), a (small letters),
                        1 (digits), % (special symbols); default Aa1
  --line TEXT           password: a custom parent line to draw from;
                        number: the numeric string, default 0123456789
  --lower X             number: lower limit (whole numbers between the limits)
  --upper Y             number: upper limit; without --lower the lower limit is 0,
                        with --lower alone the upper limit is 10^length - 1
  --int-rand            number: raw values of the random source, 0...32767
  --zero-point          number: write every number as 0.N
  --position N=SET      mask1: the set of position N (1...30): A, a, 1, %, custom
                        (always *), or any other text as its own set; positions
                        not given repeat capitals, small letters, digits
  --mask TEXT           mask2: the pass mask, e.g. "EEE(-)BAB"; symbols
                        A a 1 % B C D E F G H I J K L, (static text), <choices>
  --exclude-duplicates  drop repeated items
  --template NAME       every setting from the template NAME (or its index), as
                        choosing it in the window does; only --seed, --quantity
                        and --crlf may be given beside it, and they win

Options of sort:
  --pattern PAT         the order of the character classes, e.g. %Aa1 (default),
                        aA1%, 1Aa%: any order of the symbols %, 1, A and a
  --numbers             sort numbers by value, written as whole numbers
  --decimal             sort numbers as decimal text (long or 0.N numbers)

Options of shuffle:
  --seed TEXT           a custom seed for a repeatable order (default: system)

Options of every command:
  --crlf                items end in CR LF on input and output, as in the window;
                        an input line without CR LF at its end is dropped
  --help                show this help

Options take "--name VALUE" or "--name=VALUE" (the second form for values that
begin with a minus sign). Without --crlf every input line is an item.

Exit status: 0 done; 1 the input was refused (message on standard error);
2 the command line is wrong.
)";

struct UsageError {
    std::string message;
};

// The options of one command, parsed.
class Options {
  public:
    Options(const std::vector<std::string>& args, std::size_t first,
            const std::set<std::string, std::less<>>& valued,
            const std::set<std::string, std::less<>>& flags) {
        for (std::size_t i = first; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (!arg.starts_with("--")) {
                positional_.push_back(arg);
                continue;
            }
            const std::size_t equals = arg.find('=');
            const std::string name =
                arg.substr(2, equals == std::string::npos ? arg.npos : equals - 2);
            if (valued.contains(name)) {
                if (equals != std::string::npos) {
                    values_.emplace(name, arg.substr(equals + 1));
                } else if (i + 1 < args.size()) {
                    values_.emplace(name, args[++i]);
                } else {
                    throw UsageError{"option '--" + name + "' needs a value"};
                }
            } else if (flags.contains(name)) {
                if (equals != std::string::npos) {
                    throw UsageError{"option '--" + name + "' takes no value"};
                }
                flags_.insert(name);
            } else {
                throw UsageError{"unknown option '" + arg.substr(0, equals) + "'"};
            }
        }
    }

    [[nodiscard]] bool Has(std::string_view name) const {
        return flags_.contains(name) || values_.contains(name);
    }
    [[nodiscard]] bool Flag(std::string_view name) const { return flags_.contains(name); }
    // The last value given for `name`.
    [[nodiscard]] std::optional<std::string> Value(std::string_view name) const {
        const auto range = values_.equal_range(std::string(name));
        if (range.first == range.second) {
            return std::nullopt;
        }
        return std::prev(range.second)->second;
    }
    [[nodiscard]] std::vector<std::string> Values(std::string_view name) const {
        std::vector<std::string> all;
        const auto range = values_.equal_range(std::string(name));
        for (auto it = range.first; it != range.second; ++it) {
            all.push_back(it->second);
        }
        return all;
    }
    [[nodiscard]] const std::vector<std::string>& Positional() const { return positional_; }

  private:
    std::multimap<std::string, std::string, std::less<>> values_;
    std::set<std::string, std::less<>> flags_;
    std::vector<std::string> positional_;
};

int ParseWhole(std::string_view option, const std::string& text) {
    int value = 0;
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const auto [ptr, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || ptr != text.data() + text.size()) {
        throw UsageError{"option '--" + std::string(option) + "' needs a whole number, not '" +
                         text + "'"};
    }
    return value;
}

// A list of lines (each ended by LF, the last one optionally not) as a text list.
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

// A text list as lines ended by LF, converted in place: every item loses its CR.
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

int Fail(CliContext& io, std::string_view message) {
    io.err.append(message);
    io.err += '\n';
    return kExitFailed;
}

struct KindOptions {
    const char* option;
    std::set<int> kinds;
    const char* kindsText;
};

// The settings the generation options describe.
SAll SettingsFromOptions(const Options& options) {
    SAll settings;
    const std::map<std::string, int, std::less<>> kinds{
        {"number", kNumber}, {"password", kPassword}, {"mask1", kMask1}, {"mask2", kMask2}};
    const std::string kindName = options.Value("kind").value_or("password");
    const auto kind = kinds.find(kindName);
    if (kind == kinds.end()) {
        throw UsageError{"unknown kind '" + kindName + "'"};
    }
    settings.kind = kind->second;

    const KindOptions kindOptions[] = {
        {"classes", {kPassword}, "password"}, {"line", {kPassword, kNumber}, "password or number"},
        {"lower", {kNumber}, "number"},       {"upper", {kNumber}, "number"},
        {"int-rand", {kNumber}, "number"},    {"zero-point", {kNumber}, "number"},
        {"position", {kMask1}, "mask1"},      {"mask", {kMask2}, "mask2"},
    };
    for (const KindOptions& k : kindOptions) {
        if (options.Has(k.option) && !k.kinds.contains(settings.kind)) {
            throw UsageError{"option '--" + std::string(k.option) + "' needs --kind " +
                             k.kindsText};
        }
    }

    SMainOptions& main = settings.main;
    main.length = options.Value("length") ? ParseWhole("length", *options.Value("length")) : 10;
    main.quantity = 15;
    main.seed = std::string(kRandomSeedEntry);
    main.sortPattern = kDefaultPatternCommand;
    main.excludeDuplicates = options.Flag("exclude-duplicates");

    const std::string classes = options.Value("classes").value_or("Aa1");
    if (classes.find_first_not_of("Aa1%") != std::string::npos) {
        throw UsageError{"--classes takes the symbols A, a, 1 and %, not '" + classes + "'"};
    }
    settings.capitals = classes.find('A') != std::string::npos;
    settings.smallLetters = classes.find('a') != std::string::npos;
    settings.digits = classes.find('1') != std::string::npos;
    settings.specials = classes.find('%') != std::string::npos;
    if (const auto line = options.Value("line")) {
        settings.customLineOn = true;
        settings.customLine = *line;
        settings.number.parentLineOn = true;
        settings.number.parentLine = *line;
    }
    settings.number.lowerOn = options.Has("lower");
    settings.number.upperOn = options.Has("upper");
    settings.number.intRand = options.Flag("int-rand");
    settings.number.zeroPoint = options.Flag("zero-point");

    for (std::size_t p = 0; p < kPositionCount; ++p) {
        settings.positionClass[p] = static_cast<int>(p % 3);
    }
    for (const std::string& position : options.Values("position")) {
        const std::size_t equals = position.find('=');
        if (equals == std::string::npos) {
            throw UsageError{"--position takes N=SET, not '" + position + "'"};
        }
        const int number = ParseWhole("position", position.substr(0, equals));
        if (number < 1 || number > kPositionCount) {
            throw UsageError{"--position takes a position from 1 to 30, not " +
                             std::to_string(number)};
        }
        const std::string set = position.substr(equals + 1);
        const std::map<std::string, int, std::less<>> entries{
            {"A", 0}, {"a", 1}, {"1", 2}, {"%", 3}, {"custom", kCustomEntry}};
        const auto entry = entries.find(set);
        const auto index = static_cast<std::size_t>(number - 1);
        settings.positionClass[index] = entry != entries.end() ? entry->second : kCustomSetEntry;
        settings.positionText[index] = entry != entries.end() ? "" : set;
    }
    settings.mask = options.Value("mask").value_or("");
    return settings;
}

// Tells read errors of the data files on standard error.
class ErrorStreamReporter final : public ReadErrorReporter {
  public:
    explicit ErrorStreamReporter(CliContext& io) : io_(io) {}
    void ReportReadError(const std::string& message) override { Fail(io_, message); }

  private:
    CliContext& io_;
};

// The template list of the data directory, or the built-in one where there is
// none; nothing is created or changed.
TemplateList DataDirectoryTemplates(CliContext& io) {
    ErrorStreamReporter reporter(io);
    return DataFiles(DataDirectoryPath(io.environment)).LoadTemplatesWithoutWriting(reporter);
}

// The template called `name`, or else the one at that index.
SAll FindTemplate(const TemplateList& templates, const std::string& name) {
    for (const SAll& record : templates) {
        if (record.main.name == name) {
            return record;
        }
    }
    int index = -1;
    const auto [ptr, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (error == std::errc{} && ptr == name.data() + name.size() && index >= 0 &&
        static_cast<std::size_t>(index) < templates.size()) {
        return templates[static_cast<std::size_t>(index)];
    }
    throw UsageError{"no template '" + name + "' (see 'parvolo-cli templates')"};
}

int Generate(const std::vector<std::string>& args, CliContext& io, RandomSources& sources) {
    const Options options(args, 1,
                          {"kind", "length", "quantity", "seed", "classes", "line", "lower",
                           "upper", "position", "mask", "template"},
                          {"int-rand", "zero-point", "exclude-duplicates", "crlf", "help"});
    if (options.Flag("help")) {
        io.out.append(kHelp);
        return kExitOk;
    }
    if (!options.Positional().empty()) {
        throw UsageError{"unexpected argument '" + options.Positional().front() + "'"};
    }

    SAll settings;
    if (const auto name = options.Value("template")) {
        for (const char* option :
             {"kind", "length", "classes", "line", "lower", "upper", "position", "mask", "int-rand",
              "zero-point", "exclude-duplicates"}) {
            if (options.Has(option)) {
                throw UsageError{"option '--" + std::string(option) +
                                 "' cannot be combined with --template"};
            }
        }
        settings = FindTemplate(DataDirectoryTemplates(io), *name);
    } else {
        settings = SettingsFromOptions(options);
    }
    if (const auto seed = options.Value("seed")) {
        settings.main.seed = *seed;
    }
    if (const auto quantity = options.Value("quantity")) {
        settings.main.quantity = ParseWhole("quantity", *quantity);
        if (settings.main.quantity < 1 || settings.main.quantity > kCliMaxQuantity) {
            return Fail(io, "Quantity must be 1...1000000");
        }
    }

    RunSetup setup = MakeRunSetup(settings);
    // The limit boxes take any text the user types, fractions included.
    if (const auto lower = options.Value("lower")) {
        setup.inputs.number.lowerText = *lower;
    }
    if (const auto upper = options.Value("upper")) {
        setup.inputs.number.upperText = *upper;
    }
    setup.inputs.maxQuantity = kCliMaxQuantity;

    RunOutcome outcome = OnGenerate(setup.inputs, setup.state, sources);
    if (!outcome.messages.empty()) {
        for (const std::string_view message : outcome.messages) {
            Fail(io, message);
        }
        return kExitFailed;
    }
    if (outcome.failure) {
        return Fail(io, *outcome.failure);
    }
    io.out =
        options.Flag("crlf") ? std::move(outcome.output) : ListToLines(std::move(outcome.output));
    return kExitOk;
}

// The templates, one a line: the index, a tab, the name.
int Templates(const std::vector<std::string>& args, CliContext& io) {
    const Options options(args, 1, {}, {"help"});
    if (options.Flag("help")) {
        io.out.append(kHelp);
        return kExitOk;
    }
    if (!options.Positional().empty()) {
        throw UsageError{"unexpected argument '" + options.Positional().front() + "'"};
    }
    const TemplateList templates = DataDirectoryTemplates(io);
    for (std::size_t i = 0; i < templates.size(); ++i) {
        io.out += std::to_string(i) + '\t' + templates[i].main.name + '\n';
    }
    return kExitOk;
}

// A command that reorders or filters the list on standard input.
int ListCommand(const std::string& command, const std::vector<std::string>& args, CliContext& io,
                RandomSources& sources) {
    std::set<std::string, std::less<>> valued;
    std::set<std::string, std::less<>> flags{"crlf", "help"};
    std::size_t positionals = 0;
    if (command == "sort") {
        valued = {"pattern"};
        flags.insert({"numbers", "decimal"});
    } else if (command == "shuffle") {
        valued = {"seed"};
    } else if (command == "zero-point") {
        positionals = 1;
    }
    const Options options(args, 1, valued, flags);
    if (options.Flag("help")) {
        io.out.append(kHelp);
        return kExitOk;
    }
    if (options.Positional().size() != positionals) {
        if (command == "zero-point" && options.Positional().empty()) {
            throw UsageError{"zero-point needs 'on' or 'off'"};
        }
        throw UsageError{"unexpected argument '" + options.Positional().back() + "'"};
    }

    std::optional<int> pattern;
    bool zeroPointOn = false;
    if (command == "sort") {
        const int chosen = (options.Has("pattern") ? 1 : 0) + (options.Flag("numbers") ? 1 : 0) +
                           (options.Flag("decimal") ? 1 : 0);
        if (chosen > 1) {
            throw UsageError{"sort takes one of --pattern, --numbers and --decimal"};
        }
        if (const auto label = options.Value("pattern")) {
            pattern = PatternIndex(*label);
            if (!pattern) {
                throw UsageError{"unknown sort pattern '" + *label +
                                 "': give the four symbols %, 1, A and a in any order"};
            }
        }
    } else if (command == "zero-point") {
        const std::string& state = options.Positional().front();
        if (state != "on" && state != "off") {
            throw UsageError{"zero-point needs 'on' or 'off', not '" + state + "'"};
        }
        zeroPointOn = state == "on";
    }

    const bool crlf = options.Flag("crlf");
    const CliInput input = io.readInput();
    if (input.error) {
        // A list cut short by the error must not pass for the whole one.
        return Fail(io, "parvolo-cli: cannot read the input: " + *input.error);
    }
    const std::string list = crlf ? input.text : LinesToList(input.text);
    std::string result;
    if (command == "sort") {
        if (options.Flag("numbers")) {
            result = SortNumbers(list);
        } else if (options.Flag("decimal")) {
            result = SortDecimalText(list);
        } else {
            result = SortByPattern(list,
                                   pattern.value_or(kDefaultPatternCommand - kFirstPatternCommand));
        }
    } else if (command == "reverse") {
        result = ReverseList(list);
    } else if (command == "shuffle") {
        const auto seedText = options.Value("seed");
        const RunSeed seed = seedText ? GetSeed(-1, *seedText) : std::nullopt;
        result = ShuffleList(list, sources.For(seed));
    } else if (command == "dedupe") {
        result = ExcludeDuplicates(list);
    } else {
        result = SetZeroPoint(list, zeroPointOn);
    }
    io.out = crlf ? std::move(result) : ListToLines(std::move(result));
    return kExitOk;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, CliContext& io, RandomSources& sources) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        io.out.append(kHelp);
        return kExitOk;
    }
    try {
        if (args.empty()) {
            throw UsageError{"no command given"};
        }
        const std::string& command = args.front();
        if (command == "generate") {
            return Generate(args, io, sources);
        }
        if (command == "templates") {
            return Templates(args, io);
        }
        if (command == "sort" || command == "reverse" || command == "shuffle" ||
            command == "dedupe" || command == "zero-point") {
            return ListCommand(command, args, io, sources);
        }
        throw UsageError{"unknown command '" + command + "'"};
    } catch (const UsageError& error) {
        io.err += "parvolo-cli: " + error.message + "\nTry 'parvolo-cli --help'.\n";
        return kExitUsage;
    }
}

}  // namespace parvolo
