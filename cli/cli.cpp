#include "cli/cli.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <system_error>

#include "core/item_text.h"
#include "core/list_ops.h"
#include "core/mask.h"
#include "core/mask_symbols.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "core/run.h"
#include "core/strength.h"
#include "core/text_list.h"
#include "core/version.h"
#include "settings/run_setup.h"
#include "store/data_files.h"
#include "store/database_exchange.h"
#include "store/files.h"
#include "store/guarded_bytes.h"
#include "store/list_formats.h"
#include "store/template_store.h"
#include "store/word_list_file.h"

namespace parvolo {
namespace {

constexpr int kCliMaxQuantity = 1'000'000;

// One option of a command: a flag, or an option that takes a value. `help`
// is what the help shows beside it; its later lines continue under the first.
struct OptionSpec {
    std::string_view name;
    // The value's name in the help ("N", "TEXT"); empty for a flag.
    std::string_view value;
    std::string_view help;
    // The one-letter form ("-k"), if the option has one.
    char shortName = 0;
};

// The options of more than one command.
constexpr OptionSpec kCrlfOption{"crlf", "",
                                 "items end in CR LF on input and output, as in the window;\n"
                                 "an input line without CR LF at its end is dropped"};
constexpr OptionSpec kHelpOption{"help", "", "show this help", 'h'};
constexpr OptionSpec kVersionOption{"version", "", "show the version"};

constexpr OptionSpec kGenerateOptions[] = {
    {"kind", "KIND", "password (default), number, mask1, mask2 or words", 'k'},
    {"length", "N", "characters per item, 1...99 (mask1: 1...30); default 10", 'l'},
    {"quantity", "N", "items, 1...1000000; default 15", 'n'},
    {"seed", "TEXT",
     "a custom seed: the same seed and options give the same\n"
     "list, always. A text that starts with a number (\"2005\")\n"
     "is a number seed (at most 31 bits for the whole list); any\n"
     "other text is a phrase, stretched with Argon2id, and the\n"
     "list is as hard to guess as the phrase. Absent, blank or\n"
     "\"random\": the system's cryptographic random source",
     's'},
    {"classes", "SET",
     "password: any of A (capitals), a (small letters),\n"
     "1 (digits), % (special symbols); default Aa1",
     'c'},
    {"line", "TEXT",
     "password: a custom parent line to draw from;\n"
     "number: the numeric string, default 0123456789"},
    {"lower", "X", "number: lower limit (whole numbers between the limits)"},
    {"upper", "Y",
     "number: upper limit; without --lower the lower limit is 0,\n"
     "with --lower alone the upper limit is 10^length - 1"},
    {"int-rand", "", "number: raw values of the random source, 0...32767"},
    {"zero-point", "", "number: write every number as 0.N"},
    {"position", "N=SET",
     "mask1: the set of position N (1...30): A, a, 1, %, custom\n"
     "(always *), or any other text as its own set; positions\n"
     "not given repeat capitals, small letters, digits"},
    {"mask", "TEXT",
     "mask2: the pass mask, e.g. \"EEE(-)BAB\"; symbols\n"
     "A a 1 % B C D E F G H I J K L (see below), (static text),\n"
     "<choices>;\n"
     "{N} repeats what it follows N times (1...99):\n"
     "A{5}, <xyz>{3}, (-){2}"},
    {"exclude", "CHARS",
     "password, mask1, mask2: leave these characters out of\n"
     "every set drawn from (static text stays as typed)"},
    {"no-look-alikes", "",
     "password, mask1, mask2: leave out the characters easily\n"
     "confused: 0 O o 1 l I |"},
    {"every-class", "",
     "password: every class of --classes at least once in each\n"
     "item (whole items are drawn again until they hold them)"},
    {"words", "N", "words: words per item, 1...20; default 6"},
    {"separator", "TEXT", "words: what joins the words; default \"-\", \"\" for none"},
    {"case", "CASE", "words: lower (default), upper or title"},
    {"wordlist", "FILE",
     "words: draw from FILE, one word a line, instead of the\n"
     "built-in EFF large word list of 7776 words"},
    {"exclude-duplicates", "", "drop repeated items", 'x'},
    {"template", "NAME",
     "every setting from the template NAME (or its index), as\n"
     "choosing it in the window does; only --seed, --quantity\n"
     "and --crlf may be given beside it, and they win",
     't'},
    {"for", "FILE",
     "one item for each non-empty line of FILE (- for standard\n"
     "input), in order: a list of accounts; the quantity is the\n"
     "number of accounts"},
    {"format", "FORMAT",
     "lines (default), csv or json: a table with a column\n"
     "password, after a column account with --for; csv is\n"
     "RFC 4180 (CR LF), json UTF-8"},
    kCrlfOption,
};
constexpr OptionSpec kSortOptions[] = {
    {"pattern", "PAT",
     "the order of the character classes, e.g. %Aa1 (default),\n"
     "aA1%, 1Aa%: any order of the symbols %, 1, A and a"},
    {"numbers", "", "sort numbers by value, written as whole numbers"},
    {"decimal", "", "sort numbers as decimal text (long or 0.N numbers)"},
    kCrlfOption,
};
constexpr OptionSpec kShuffleOptions[] = {
    {"seed", "TEXT", "a custom seed (number or phrase) for a repeatable order\n(default: system)",
     's'},
    kCrlfOption,
};
constexpr OptionSpec kListOptions[] = {kCrlfOption};
constexpr OptionSpec kDatabaseOptions[] = {
    {"password-fd", "N",
     "read the master password from file descriptor N (up to\n"
     "its first line end), never from the command line; export\n"
     "and import need it for a protected database"},
    {"format", "FORMAT",
     "export: text (default, as the window's Save writes it),\n"
     "csv (url,login,password,comment), keepassxc-csv,\n"
     "bitwarden-csv (as those import), or json"},
};

struct UsageError {
    std::string message;
};

// The options of one command, parsed. Options and operands may come in any
// order; "--" ends the options, so that every argument after it is an operand.
// A short option's value is the rest of its argument or else the next one,
// and flags may share one argument ("-xh").
class Options {
  public:
    // Parses `args` from `first` on against the options a command takes.
    Options(const std::vector<std::string>& args, std::size_t first,
            std::span<const OptionSpec> accepted) {
        std::vector<OptionSpec> known(accepted.begin(), accepted.end());
        known.push_back(kHelpOption);
        known.push_back(kVersionOption);
        const auto byName = [&known](std::string_view name) -> const OptionSpec* {
            const auto found = std::find_if(known.begin(), known.end(),
                                            [name](const OptionSpec& o) { return o.name == name; });
            return found == known.end() ? nullptr : &*found;
        };
        const auto byLetter = [&known](char letter) -> const OptionSpec* {
            const auto found =
                std::find_if(known.begin(), known.end(), [letter](const OptionSpec& o) {
                    return o.shortName != 0 && o.shortName == letter;
                });
            return found == known.end() ? nullptr : &*found;
        };
        bool optionsEnded = false;
        for (std::size_t i = first; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
                positional_.push_back(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else if (arg.starts_with("--")) {
                const std::size_t equals = arg.find('=');
                const std::string name =
                    arg.substr(2, equals == std::string::npos ? arg.npos : equals - 2);
                const OptionSpec* option = byName(name);
                if (option == nullptr) {
                    throw UsageError{"unknown option '" + arg.substr(0, equals) + "'"};
                }
                if (option->value.empty()) {
                    if (equals != std::string::npos) {
                        throw UsageError{"option '--" + name + "' takes no value"};
                    }
                    flags_.insert(name);
                } else if (equals != std::string::npos) {
                    values_.emplace(name, arg.substr(equals + 1));
                } else if (i + 1 < args.size()) {
                    values_.emplace(name, args[++i]);
                } else {
                    throw UsageError{"option '--" + name + "' needs a value"};
                }
            } else {
                for (std::size_t at = 1; at < arg.size(); ++at) {
                    const OptionSpec* option = byLetter(arg[at]);
                    if (option == nullptr) {
                        throw UsageError{"unknown option '-" + arg.substr(at, 1) + "'"};
                    }
                    const std::string name(option->name);
                    if (option->value.empty()) {
                        flags_.insert(name);
                        continue;
                    }
                    if (at + 1 < arg.size()) {
                        values_.emplace(name, arg.substr(at + 1));
                    } else if (i + 1 < args.size()) {
                        values_.emplace(name, args[++i]);
                    } else {
                        throw UsageError{"option '-" + arg.substr(at, 1) + "' needs a value"};
                    }
                    break;
                }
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

// Every message of the tool begins with its name, as the messages of other
// tools in a pipeline do.
int Fail(CliContext& io, std::string_view message) {
    io.err += "parvolo-cli: ";
    io.err.append(message);
    io.err += '\n';
    return kExitFailed;
}

struct KindOptions {
    const char* option;
    std::set<int> kinds;
    const char* kindsText;
};

// The generator kinds by the names --kind takes; the help and the shell
// completions read them from here.
struct KindName {
    std::string_view name;
    int kind;
};
constexpr KindName kKindNames[] = {{"password", kPassword},
                                   {"number", kNumber},
                                   {"mask1", kMask1},
                                   {"mask2", kMask2},
                                   {"words", kWords}};

// The settings the generation options describe.
SAll SettingsFromOptions(const Options& options) {
    SAll settings;
    const std::string kindName = options.Value("kind").value_or("password");
    const auto kind = std::find_if(std::begin(kKindNames), std::end(kKindNames),
                                   [&kindName](const KindName& k) { return k.name == kindName; });
    if (kind == std::end(kKindNames)) {
        throw UsageError{"unknown kind '" + kindName + "'"};
    }
    settings.kind = kind->kind;

    const KindOptions kindOptions[] = {
        {"classes", {kPassword}, "password"},
        {"line", {kPassword, kNumber}, "password or number"},
        {"lower", {kNumber}, "number"},
        {"upper", {kNumber}, "number"},
        {"int-rand", {kNumber}, "number"},
        {"zero-point", {kNumber}, "number"},
        {"position", {kMask1}, "mask1"},
        {"mask", {kMask2}, "mask2"},
        {"exclude", {kPassword, kMask1, kMask2}, "password, mask1 or mask2"},
        {"no-look-alikes", {kPassword, kMask1, kMask2}, "password, mask1 or mask2"},
        {"every-class", {kPassword}, "password"},
        {"words", {kWords}, "words"},
        {"separator", {kWords}, "words"},
        {"case", {kWords}, "words"},
        {"wordlist", {kWords}, "words"},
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

    settings.rules.exclude = options.Value("exclude").value_or("");
    settings.rules.noLookAlikes = options.Flag("no-look-alikes");
    settings.everyClass = options.Flag("every-class");
    if (settings.everyClass && settings.customLineOn) {
        throw UsageError{"--every-class takes the classes of --classes, not a --line"};
    }
    if (const auto words = options.Value("words")) {
        settings.words.count = ParseWhole("words", *words);
    }
    settings.words.separator = options.Value("separator").value_or("-");
    const std::map<std::string, WordCase, std::less<>> cases{
        {"lower", WordCase::kLower}, {"upper", WordCase::kUpper}, {"title", WordCase::kTitle}};
    const std::string caseName = options.Value("case").value_or("lower");
    const auto wordCase = cases.find(caseName);
    if (wordCase == cases.end()) {
        throw UsageError{"--case takes lower, upper or title, not '" + caseName + "'"};
    }
    settings.words.wordCase = static_cast<int>(wordCase->second);
    settings.words.listFile = options.Value("wordlist").value_or("");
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

// The run the generation options describe, or nothing when they are refused
// (told on standard error).
std::optional<RunSetup> RunFromOptions(const Options& options, CliContext& io) {
    SAll settings;
    if (const auto name = options.Value("template")) {
        for (const char* option :
             {"kind", "length", "classes", "line", "lower", "upper", "position", "mask", "int-rand",
              "zero-point", "exclude-duplicates", "exclude", "no-look-alikes", "every-class",
              "words", "separator", "case", "wordlist"}) {
            if (options.Has(option)) {
                throw UsageError{"option '--" + std::string(option) +
                                 "' cannot be combined with --template"};
            }
        }
        settings = FindTemplate(DataDirectoryTemplates(io), *name);
    } else {
        settings = SettingsFromOptions(options);
    }
    if (const auto quantity = options.Value("quantity")) {
        settings.main.quantity = ParseWhole("quantity", *quantity);
        if (settings.main.quantity < 1 || settings.main.quantity > kCliMaxQuantity) {
            Fail(io, "Quantity must be 1...1000000");
            return std::nullopt;
        }
    }

    RunSetup setup = MakeRunSetup(settings);
    // The terminal's text is UTF-8 already, as a seed box's text is.
    if (const auto seed = options.Value("seed")) {
        setup.inputs.seed = SeedBox{-1, std::string(*seed)};
    }
    // The limit boxes take any text the user types, fractions included.
    if (const auto lower = options.Value("lower")) {
        setup.inputs.number.lowerText = *lower;
    }
    if (const auto upper = options.Value("upper")) {
        setup.inputs.number.upperText = *upper;
    }
    setup.inputs.maxQuantity = kCliMaxQuantity;
    if (!setup.wordListFile.empty()) {
        // A list that cannot be used is the run's refusal, as in the window.
        WordListFile list = ReadWordListFile(setup.wordListFile);
        setup.inputs.words.list = std::move(list.words);
        setup.inputs.words.listFailure = std::move(list.failure);
    }
    return setup;
}

// The message of a run that makes no list. On the command line a refused
// mask symbol also gets its place, which the window shows by selecting it.
std::string FailureText(const std::string& failure, const RunInputs& inputs) {
    if (inputs.kind == kMask2) {
        if (const auto refused = CheckMask(inputs.mask); refused && refused->message == failure) {
            return failure + " at position " + std::to_string(refused->at + 1);
        }
    }
    return failure;
}

// Tells the messages of a run that does not go ahead; true when there are any.
bool Refused(const std::vector<std::string_view>& messages, CliContext& io) {
    for (const std::string_view message : messages) {
        Fail(io, message);
    }
    return !messages.empty();
}

enum class ListFormat { kLines, kCsv, kJson };

ListFormat FormatOption(const Options& options) {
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

int Generate(std::string_view, const Options& options, CliContext& io, RandomSources& sources) {
    const ListFormat format = FormatOption(options);
    std::optional<RunSetup> setup = RunFromOptions(options, io);
    if (!setup) {
        return kExitFailed;
    }
    std::vector<std::string> accounts;
    const auto accountsFile = options.Value("for");
    if (accountsFile) {
        if (options.Has("quantity")) {
            throw UsageError{"--for makes one item for each account: it takes no --quantity"};
        }
        std::optional<std::vector<std::string>> read = ReadAccounts(*accountsFile, io);
        if (!read) {
            return kExitFailed;
        }
        accounts = std::move(*read);
        if (accounts.size() > static_cast<std::size_t>(kCliMaxQuantity)) {
            return Fail(io, "'" + *accountsFile + "' has more than 1000000 accounts");
        }
        setup->inputs.quantityText = std::to_string(accounts.size());
    }
    if (!accountsFile && format == ListFormat::kLines) {
        // A run that nothing changes after the draws is written as it is drawn.
        RunState state = setup->state;
        const RunParameters parameters = ReadRunParameters(setup->inputs, state);
        if (Refused(parameters.messages, io)) {
            return kExitFailed;
        }
        ListOutput out(io.out, options.Flag("crlf") ? ItemEnd::kCrLf : ItemEnd::kLf, io.drainOut);
        if (WritePlainRun(setup->inputs, state, parameters.seed, sources, out)) {
            return kExitOk;
        }
    }
    std::string output;
    if (!accountsFile || !accounts.empty()) {
        RunOutcome outcome = OnGenerate(setup->inputs, setup->state, sources);
        if (Refused(outcome.messages, io)) {
            return kExitFailed;
        }
        if (outcome.failure) {
            return Fail(io, FailureText(*outcome.failure, setup->inputs));
        }
        output = std::move(outcome.output);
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

// What the window shows under the list after a run with these settings.
int StrengthCommand(std::string_view, const Options& options, CliContext& io, RandomSources&) {
    const std::optional<RunSetup> setup = RunFromOptions(options, io);
    if (!setup) {
        return kExitFailed;
    }
    RunState state = setup->state;
    if (Refused(ReadRunParameters(setup->inputs, state).messages, io)) {
        return kExitFailed;
    }
    const Strength strength = StrengthOf(setup->inputs, state);
    if (strength.failure) {
        return Fail(io, FailureText(*strength.failure, setup->inputs));
    }
    const std::string text = StrengthText(strength) + '\n';
    io.out = options.Flag("crlf") ? LinesToList(text) : text;
    return kExitOk;
}

// The templates, one a line: the index, a tab, the name.
int Templates(std::string_view, const Options&, CliContext& io, RandomSources&) {
    const TemplateList templates = DataDirectoryTemplates(io);
    for (std::size_t i = 0; i < templates.size(); ++i) {
        io.out += std::to_string(i) + '\t' + templates[i].main.name + '\n';
    }
    return kExitOk;
}

// The last text of `text` that a window's list holds: up to its last CR LF.
std::string_view WholeItems(std::string_view text) {
    const std::size_t last = text.rfind(kItemEnd);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 2);
}

// The lists of the operands, in their order, as one text: the files, and
// standard input for "-" or when there is no operand. Every file's last line
// is an item of its own even without its line end. Nothing when one cannot
// be read, which is told: a list cut short must not pass for the whole one.
std::optional<CliInput> ReadLists(std::span<const std::string> operands, bool crlf,
                                  CliContext& io) {
    static const std::string kStandardInput = "-";
    if (operands.empty()) {
        operands = std::span(&kStandardInput, 1);
    }
    CliInput lists;
    for (const std::string& operand : operands) {
        CliInput input = operand == "-" ? io.readInput() : io.readFile(operand);
        if (input.error) {
            Fail(io, (operand == "-" ? std::string("cannot read the input")
                                     : "cannot read '" + operand + "'") +
                         ": " + *input.error);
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

// A command that reorders or filters the lists of its files or standard input.
int ListCommand(std::string_view command, const Options& options, CliContext& io,
                RandomSources& sources) {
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
    // zero-point's state comes before the files.
    const auto operands = std::span(options.Positional()).subspan(command == "zero-point" ? 1 : 0);
    const std::optional<CliInput> lists = ReadLists(operands, crlf, io);
    if (!lists) {
        return kExitFailed;
    }
    // The lines are the items as they are, views into the one text read.
    const ItemText in{lists->View(), crlf ? ItemEnd::kCrLf : ItemEnd::kLf};
    ListOutput out(io.out, in.end, io.drainOut);
    if (command == "sort") {
        if (options.Flag("numbers")) {
            WriteSortNumbers(in, out);
        } else if (options.Flag("decimal")) {
            WriteSortDecimalText(in, out);
        } else {
            WriteSortByPattern(in, pattern.value_or(PatternIndexOfCommand(kDefaultPatternCommand)),
                               out);
        }
    } else if (command == "reverse") {
        WriteReverseList(in, out);
    } else if (command == "shuffle") {
        const auto seedText = options.Value("seed");
        const RunSeed seed = seedText ? GetSeed(-1, *seedText) : RunSeed{};
        WriteShuffleList(in, sources, seed, out);
    } else if (command == "dedupe") {
        WriteExcludeDuplicates(in, out);
    } else {
        WriteSetZeroPoint(in, zeroPointOn, out);
    }
    return kExitOk;
}

// The longest master password read: a descriptor that never ends a line
// must not fill the memory.
constexpr std::size_t kMaxPasswordSize = 4096;

// The first line of what file descriptor `fd` gives, without its line end,
// in guarded memory; nothing when it cannot be read (told on standard
// error). Read a byte at a time so that nothing after the line is taken
// from a descriptor someone else reads on.
std::optional<GuardedBytes> ReadPassword(int fd, CliContext& io) {
    GuardedBytes password(kMaxPasswordSize + 1);
    std::size_t size = 0;
    while (size <= kMaxPasswordSize) {
        const ssize_t got = ::read(fd, password.Data() + size, 1);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            Fail(io, "cannot read the master password from file descriptor " + std::to_string(fd) +
                         ": " + std::generic_category().message(errno));
            return std::nullopt;
        }
        if (got == 0 || password.Data()[size] == '\n') {
            break;
        }
        ++size;
    }
    if (size > kMaxPasswordSize) {
        Fail(io,
             "the master password is longer than " + std::to_string(kMaxPasswordSize) + " bytes");
        return std::nullopt;
    }
    if (size > 0 && password.Data()[size - 1] == '\r') {
        --size;
    }
    password.Shrink(size);
    return password;
}

// What `database` does when the data directory has no database yet.
enum class WithoutDatabase {
    kSamples,  // the sample records, as the database window first shows
    kEmpty,    // no records: an import starts a database of its own
};

// The database of the data directory with what saving it back needs, or
// nothing when it cannot be opened (told on standard error). A damaged
// dbs.dat is never taken for the samples: its records must not be lost.
std::optional<DatabaseSession> OpenForCommand(const DataFiles& files, const StoreKey& key,
                                              std::optional<int> fd, WithoutDatabase without,
                                              CliContext& io) {
    DatabaseSession session;
    if (files.DatabaseProtected()) {
        if (!fd) {
            Fail(io, "the database is protected: give its master password with --password-fd N");
            return std::nullopt;
        }
        const std::optional<GuardedBytes> password = ReadPassword(*fd, io);
        if (!password) {
            return std::nullopt;
        }
        switch (files.UnlockDatabase(session, password->View())) {
            case DataFiles::UnlockStatus::kUnlocked:
                return session;
            case DataFiles::UnlockStatus::kRefused:
                Fail(io, "the protected database is damaged, or the password is wrong");
                return std::nullopt;
            case DataFiles::UnlockStatus::kOutOfMemory:
                Fail(io, "out of memory");
                return std::nullopt;
            case DataFiles::UnlockStatus::kUnreadable:
                Fail(io, "cannot read " + files.File(kProtectedDatabaseFile).string());
                return std::nullopt;
        }
    }
    const std::filesystem::path path = files.File(kDatabaseFile);
    session.loaded = true;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        if (without == WithoutDatabase::kSamples) {
            MakeSampleDatabase(session.records);
        }
        session.lastSeen = DatabaseSession::FileContents{std::nullopt};
        return session;
    }
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        Fail(io, "cannot read " + path.string());
        return std::nullopt;
    }
    try {
        session.records = DecodeDatabase(*bytes, key);
    } catch (const ReadError&) {
        Fail(io, path.string() + " is damaged; nothing was changed");
        return std::nullopt;
    }
    session.lastSeen = DatabaseSession::FileContents{std::move(bytes)};
    return session;
}

// `database protect`: the scrambled database sealed under a master password,
// and dbs.dat removed.
int ProtectCommand(const DataFiles& files, const StoreKey& key, std::optional<int> fd,
                   CliContext& io) {
    if (!fd) {
        throw UsageError{"database protect needs --password-fd N"};
    }
    if (files.DatabaseProtected()) {
        return Fail(io, "the database is already protected");
    }
    std::optional<DatabaseSession> session =
        OpenForCommand(files, key, std::nullopt, WithoutDatabase::kSamples, io);
    if (!session) {
        return kExitFailed;
    }
    const std::optional<GuardedBytes> password = ReadPassword(*fd, io);
    if (!password) {
        return kExitFailed;
    }
    if (password->Size() == 0) {
        return Fail(io, "the master password cannot be empty");
    }
    const DataFiles::ProtectionResult result = files.ProtectDatabase(*session, password->View());
    if (!result.written.Ok()) {
        return Fail(io, "cannot write " + files.File(kProtectedDatabaseFile).string() + ": " +
                            result.written.Reason());
    }
    if (!result.removed.Ok()) {
        return Fail(io, "the database is protected, but " + files.File(kDatabaseFile).string() +
                            " cannot be removed: " + result.removed.Reason() +
                            "; it still holds the records");
    }
    return kExitOk;
}

// `database import FILE`: the records of a CSV appended to the database and
// written as the window writes them, or nothing written at all.
int ImportCommand(const DataFiles& files, const StoreKey& key, std::optional<int> fd,
                  const std::string& operand, CliContext& io) {
    const CliInput input = operand == "-" ? io.readInput() : io.readFile(operand);
    if (input.error) {
        return Fail(io, (operand == "-" ? std::string("cannot read the input")
                                        : "cannot read '" + operand + "'") +
                            ": " + *input.error);
    }
    DatabaseImport imported = ImportDatabaseCsv(input.View());
    if (imported.error) {
        return Fail(io, (operand == "-" ? std::string("the input") : "'" + operand + "'") + ", " +
                            *imported.error + "; nothing was imported");
    }
    std::optional<DatabaseSession> session =
        OpenForCommand(files, key, fd, WithoutDatabase::kEmpty, io);
    if (!session) {
        return kExitFailed;
    }
    session->records.insert(session->records.end(),
                            std::make_move_iterator(imported.records.begin()),
                            std::make_move_iterator(imported.records.end()));
    // Another copy of the program may have saved the database since it was
    // read here: its changes are not written over.
    if (files.DatabaseChangedElsewhere(*session)) {
        return Fail(io, "the database was changed while it was read; nothing was imported");
    }
    if (const WriteResult written = files.SaveDatabase(*session); !written.Ok()) {
        return Fail(io, "cannot write the database: " + written.Reason());
    }
    const std::size_t count = imported.records.size();
    io.out = std::to_string(count) + (count == 1 ? " record" : " records") + " imported\n";
    return kExitOk;
}

// `database protect`, `export` and `import`.
int DatabaseCommand(std::string_view, const Options& options, CliContext& io, RandomSources&) {
    const std::vector<std::string>& given = options.Positional();
    const std::string& action = given.front();
    if (action != "protect" && action != "export" && action != "import") {
        throw UsageError{"database needs 'protect', 'export' or 'import', not '" + action + "'"};
    }
    if (action == "import" ? given.size() != 2 : given.size() != 1) {
        throw UsageError{action == "import" ? "database import needs one FILE"
                                            : "unexpected argument '" + given[1] + "'"};
    }
    const DatabaseFormatInfo* format = FindDatabaseFormat(options.Value("format").value_or("text"));
    if (!format) {
        throw UsageError{"--format takes text, csv, keepassxc-csv, bitwarden-csv or json, not '" +
                         *options.Value("format") + "'"};
    }
    if (options.Has("format") && action != "export") {
        throw UsageError{"--format belongs to database export"};
    }
    std::optional<int> fd;
    if (const auto text = options.Value("password-fd")) {
        fd = ParseWhole("password-fd", *text);
        if (*fd < 0) {
            throw UsageError{"option '--password-fd' needs a file descriptor, not '" + *text + "'"};
        }
    }
    const StoreKey key = StoreKey::FromSetting(io.environment.storeKey);
    if (action == "protect") {
        return ProtectCommand(DataFiles(DataDirectory(io.environment), key, io.newKeyCost), key, fd,
                              io);
    }
    if (action == "import") {
        return ImportCommand(DataFiles(DataDirectory(io.environment), key), key, fd, given[1], io);
    }
    const DataFiles files(DataDirectoryPath(io.environment), key);
    const std::optional<DatabaseSession> session =
        OpenForCommand(files, key, fd, WithoutDatabase::kSamples, io);
    if (!session) {
        return kExitFailed;
    }
    io.out = ExportDatabase(session->records, format->format);
    return kExitOk;
}

using Handler = int (*)(std::string_view command, const Options& options, CliContext& io,
                        RandomSources& sources);

// The commands of parvolo-cli: dispatch and help both come from here.
struct Command {
    std::string_view name;
    // Its arguments as the help shows them, and how many it takes.
    std::string_view arguments;
    std::size_t argumentCount;
    // What the command line lacks when an argument is missing.
    std::string_view missingArgument;
    std::string_view summary;
    std::span<const OptionSpec> options;
    Handler run;
    // Whether the arguments after its own are files to read, as with sort.
    bool takesFiles = false;
};

int Completion(std::string_view command, const Options& options, CliContext& io,
               RandomSources& sources);

constexpr Command kCommands[] = {
    {"generate", "", 0, "", "print a new list", kGenerateOptions, Generate},
    {"strength", "", 0, "",
     "print the strength (bits per item) of the list that\n"
     "generate makes with the same options",
     kGenerateOptions, StrengthCommand},
    {"templates",
     "",
     0,
     "",
     "list the templates of the data directory (the built-in\n"
     "ones when there is none), each with its index",
     {},
     Templates},
    {"sort", "[FILE]...", 0, "", "sort the list", kSortOptions, ListCommand, true},
    {"reverse", "[FILE]...", 0, "", "reverse the list", kListOptions, ListCommand, true},
    {"shuffle", "[FILE]...", 0, "", "put the list in random order", kShuffleOptions, ListCommand,
     true},
    {"dedupe", "[FILE]...", 0, "", "remove repeated items, keeping the first of each", kListOptions,
     ListCommand, true},
    {"zero-point", "on|off [FILE]...", 1, "zero-point needs 'on' or 'off'",
     "put \"0.\" in front of every item, or take it away", kListOptions, ListCommand, true},
    {"completion",
     "bash|zsh|fish",
     1,
     "completion needs 'bash', 'zsh' or 'fish'",
     "print the script that completes this tool's command lines\n"
     "in that shell (the package installs all three)",
     {},
     Completion},
    {"database", "ACTION [FILE]", 1, "database needs 'protect', 'export' or 'import'",
     "ACTION protect: seal the password database of the data\n"
     "directory under a master password, and remove dbs.dat;\n"
     "export: print its records (--format); import FILE: add\n"
     "the records of a CSV in one of the export's CSV layouts",
     kDatabaseOptions, DatabaseCommand, true},
};

// Whether an option belongs to every command that reads or writes a list,
// and is shown once for them all rather than under each.
bool Common(const OptionSpec& option) {
    return option.name == kCrlfOption.name || option.name == kHelpOption.name ||
           option.name == kVersionOption.name;
}

// `label` in a column `width` wide, then `text`, whose later lines start in
// the same column.
void AppendEntry(std::string& help, std::string_view label, std::size_t width,
                 std::string_view text) {
    std::string line = "  " + std::string(label);
    line.resize(std::max(width, line.size() + 2), ' ');
    help += line;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        help.append(text.substr(start, end - start));
        help += '\n';
        if (end == std::string_view::npos) {
            break;
        }
        help.append(width, ' ');
        start = end + 1;
    }
}

void AppendOption(std::string& help, const OptionSpec& option) {
    std::string label = option.shortName != 0 ? std::string{'-', option.shortName, ','} : "   ";
    label += " --" + std::string(option.name);
    if (!option.value.empty()) {
        label += ' ' + std::string(option.value);
    }
    AppendEntry(help, label, 28, option.help);
}

// What each symbol of a pass mask draws from, from the mask language's own table.
void AppendMaskSymbols(std::string& help) {
    help += "\nSymbols of a pass mask (--mask), each drawing one character from:\n";
    for (const MaskSymbol& symbol : kMaskSymbols) {
        std::vector<std::string_view> classes;
        if (symbol.capitals) {
            classes.push_back("capitals");
        }
        if (symbol.smallLetters) {
            classes.push_back("small letters");
        }
        if (symbol.digits) {
            classes.push_back("digits");
        }
        if (symbol.specials) {
            classes.push_back("special symbols");
        }
        std::string text;
        for (std::size_t i = 0; i < classes.size(); ++i) {
            text += i == 0 ? "" : i + 1 == classes.size() ? " or " : ", ";
            text += classes[i];
        }
        AppendEntry(help, std::string(1, symbol.symbol), 8, text);
    }
    help +=
        "  (text) is copied into every item as it is; <xyz> draws one of the characters\n"
        "  between the brackets.\n";
}

std::string VersionText() {
    return "parvolo-cli " + std::string(kVersion) + "\n";
}

// Shell completion, made from the same tables as the help: the commands, their
// options, the kinds and sort patterns, and the template names, which the
// scripts ask `parvolo-cli templates` for as they complete.

// The words an option's value can be; `dynamicTemplates` for --template.
struct ValueWords {
    std::vector<std::string_view> words;
    bool templates = false;
};

ValueWords WordsFor(const OptionSpec& option) {
    ValueWords values;
    if (option.name == "kind") {
        for (const KindName& kind : kKindNames) {
            values.words.push_back(kind.name);
        }
    } else if (option.name == "pattern") {
        values.words.assign(kPatternLabels.begin(), kPatternLabels.end());
    } else if (option.name == "template") {
        values.templates = true;
    }
    return values;
}

// The options of a command, with the ones every command takes.
std::vector<OptionSpec> AllOptions(const Command& command) {
    std::vector<OptionSpec> all(command.options.begin(), command.options.end());
    all.push_back(kHelpOption);
    all.push_back(kVersionOption);
    return all;
}

std::string FirstLine(std::string_view text) {
    return std::string(text.substr(0, text.find('\n')));
}

std::string Joined(const std::vector<std::string_view>& words) {
    std::string joined;
    for (const std::string_view word : words) {
        joined += (joined.empty() ? "" : " ") + std::string(word);
    }
    return joined;
}

// `text` for the inside of a single-quoted shell word.
std::string SingleQuoted(std::string_view text) {
    std::string quoted;
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted;
}

constexpr std::string_view kTemplateNames = "parvolo-cli templates 2>/dev/null | cut -f2-";

std::string BashCompletion() {
    std::string script =
        "# bash completion for parvolo-cli (made by 'parvolo-cli completion bash')\n"
        "_parvolo_cli() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
        "    local IFS=$'\\n'\n"
        "    if ((COMP_CWORD == 1)); then\n"
        "        COMPREPLY=($(compgen -W $'";
    for (const Command& command : kCommands) {
        script += std::string(command.name) + "\\n";
    }
    script +=
        "--help\\n--version' -- \"$cur\"))\n"
        "        return\n"
        "    fi\n"
        "    local options='' takes_files=0 state=0\n"
        "    case ${COMP_WORDS[1]} in\n";
    for (const Command& command : kCommands) {
        script += "    " + std::string(command.name) + ")\n";
        std::string valued;
        std::string words;
        for (const OptionSpec& option : AllOptions(command)) {
            const std::string names =
                (option.shortName != 0 ? std::string{'-', option.shortName, '|'} : std::string()) +
                "--" + std::string(option.name);
            words += (option.shortName != 0 ? std::string{'-', option.shortName} + "\\n" : "") +
                     "--" + std::string(option.name) + "\\n";
            if (option.value.empty()) {
                continue;
            }
            const ValueWords values = WordsFor(option);
            valued += "            " + names + ") ";
            if (values.templates) {
                // Names hold blanks and quotes: each is quoted as typed.
                valued +=
                    "local name; while read -r name; do [[ $name == \"$cur\"* ]] && "
                    "COMPREPLY+=(\"$(printf %q \"$name\")\"); done < <(" +
                    std::string(kTemplateNames) + ") ;;\n";
            } else if (!values.words.empty()) {
                std::string lines;
                for (const std::string_view word : values.words) {
                    lines += std::string(word) + "\\n";
                }
                valued += "COMPREPLY=($(compgen -W $'" + lines + "' -- \"$cur\")) ;;\n";
            } else {
                valued += "COMPREPLY=() ;;\n";
            }
        }
        if (!valued.empty()) {
            script += "        case $prev in\n" + valued + "            *) false ;;\n" +
                      "        esac && return\n";
        }
        script += "        options=$'" + words + "'\n";
        if (command.takesFiles) {
            script += "        takes_files=1\n";
        }
        if (command.name == "zero-point") {
            script += "        state=1\n";
        }
        script += "        ;;\n";
    }
    script +=
        "    esac\n"
        "    if [[ $cur == -* ]]; then\n"
        "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
        "    elif ((state && COMP_CWORD == 2)); then\n"
        "        COMPREPLY=($(compgen -W $'on\\noff' -- \"$cur\"))\n"
        "    elif ((takes_files)); then\n"
        "        compopt -o filenames 2>/dev/null\n"
        "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "    fi\n"
        "}\n"
        "complete -F _parvolo_cli parvolo-cli\n";
    return script;
}

// Text for the inside of a zsh _arguments description: no brackets or colons.
std::string ZshDescription(std::string_view text) {
    std::string description;
    for (const char c : FirstLine(text)) {
        description += c == '[' ? '(' : c == ']' ? ')' : c == ':' ? ',' : c;
    }
    return SingleQuoted(description);
}

std::string ZshCompletion() {
    std::string script =
        "#compdef parvolo-cli\n"
        "# zsh completion for parvolo-cli (made by 'parvolo-cli completion zsh')\n"
        "_parvolo_cli_templates() {\n"
        "    local -a names\n"
        "    names=(${(f)\"$(" +
        std::string(kTemplateNames) +
        ")\"})\n"
        "    compadd -a names\n"
        "}\n"
        "_parvolo_cli() {\n"
        "    local -a commands\n"
        "    commands=(\n";
    for (const Command& command : kCommands) {
        script += "        '" + std::string(command.name) + ":" +
                  SingleQuoted(FirstLine(command.summary)) + "'\n";
    }
    script +=
        "    )\n"
        "    if ((CURRENT == 2)); then\n"
        "        _describe -t commands command commands\n"
        "        return\n"
        "    fi\n"
        "    local -a arguments\n"
        "    case $words[2] in\n";
    for (const Command& command : kCommands) {
        script += "    " + std::string(command.name) + ")\n        arguments=(\n";
        for (const OptionSpec& option : AllOptions(command)) {
            const std::string name = "--" + std::string(option.name);
            std::string entry = option.shortName != 0
                                    ? "'(-" + std::string(1, option.shortName) + " " + name +
                                          ")'{-" + std::string(1, option.shortName) +
                                          (option.value.empty() ? "," : "+,") + name +
                                          (option.value.empty() ? "" : "=") + "}'"
                                    : "'" + name + (option.value.empty() ? "" : "=");
            entry += "[" + ZshDescription(option.help) + "]";
            if (!option.value.empty()) {
                const ValueWords values = WordsFor(option);
                entry += ":" + SingleQuoted(std::string(option.value)) + ":";
                if (values.templates) {
                    entry += "_parvolo_cli_templates";
                } else if (!values.words.empty()) {
                    entry += "(" + SingleQuoted(Joined(values.words)) + ")";
                } else {
                    entry += " ";
                }
            }
            script += "            " + entry + "'\n";
        }
        if (command.name == "zero-point") {
            script += "            '1:state:(on off)'\n";
        }
        if (command.takesFiles) {
            script += "            '*:file:_files'\n";
        }
        script += "        ) ;;\n";
    }
    script +=
        "    *) return 1 ;;\n"
        "    esac\n"
        "    shift words\n"
        "    ((CURRENT--))\n"
        "    _arguments -s -S $arguments\n"
        "}\n"
        "_parvolo_cli \"$@\"\n";
    return script;
}

std::string FishCompletion() {
    std::string script =
        "# fish completion for parvolo-cli (made by 'parvolo-cli completion fish')\n"
        "complete -c parvolo-cli -f\n";
    for (const Command& command : kCommands) {
        script += "complete -c parvolo-cli -n __fish_use_subcommand -a " +
                  std::string(command.name) + " -d '" + SingleQuoted(FirstLine(command.summary)) +
                  "'\n";
    }
    for (const Command& command : kCommands) {
        const std::string when = "complete -c parvolo-cli -n '__fish_seen_subcommand_from " +
                                 std::string(command.name) + "'";
        for (const OptionSpec& option : AllOptions(command)) {
            std::string line = when;
            if (option.shortName != 0) {
                line += " -s " + std::string(1, option.shortName);
            }
            line += " -l " + std::string(option.name);
            if (!option.value.empty()) {
                const ValueWords values = WordsFor(option);
                if (values.templates) {
                    line += " -x -a '(" + std::string(kTemplateNames) + ")'";
                } else if (!values.words.empty()) {
                    line += " -x -a '" + SingleQuoted(Joined(values.words)) + "'";
                } else {
                    line += " -x";
                }
            }
            script += line + " -d '" + SingleQuoted(FirstLine(option.help)) + "'\n";
        }
        if (command.name == "zero-point") {
            script +=
                "complete -c parvolo-cli -n '__fish_seen_subcommand_from zero-point; and "
                "not __fish_seen_subcommand_from on off' -a 'on off'\n";
        }
        if (command.takesFiles) {
            script += when + " -F\n";
        }
    }
    return script;
}

int Completion(std::string_view, const Options& options, CliContext& io, RandomSources&) {
    const std::string& shell = options.Positional().front();
    if (shell == "bash") {
        io.out = BashCompletion();
    } else if (shell == "zsh") {
        io.out = ZshCompletion();
    } else if (shell == "fish") {
        io.out = FishCompletion();
    } else {
        throw UsageError{"completion needs 'bash', 'zsh' or 'fish', not '" + shell + "'"};
    }
    return kExitOk;
}

std::string Help() {
    std::string help =
        "Usage: parvolo-cli COMMAND [OPTIONS] [ARGUMENTS]\n\n"
        "Makes lists of random passwords, keys and numbers, and reorders lists.\n\n"
        "Commands:\n";
    for (const Command& command : kCommands) {
        std::string label(command.name);
        if (!command.arguments.empty()) {
            label += ' ' + std::string(command.arguments);
        }
        AppendEntry(help, label, 22, command.summary);
    }
    const auto sameOptions = [](const Command& a, const Command& b) {
        return a.options.data() == b.options.data();
    };
    for (const Command& command : kCommands) {
        const auto own = std::count_if(command.options.begin(), command.options.end(),
                                       [](const OptionSpec& option) { return !Common(option); });
        // Commands that take the same options share one list, under the first of them.
        const Command* first = std::find_if(std::begin(kCommands), &command, [&](const Command& c) {
            return sameOptions(c, command);
        });
        if (own == 0 || first != &command) {
            continue;
        }
        std::string names(command.name);
        for (const Command* other = &command + 1; other != std::end(kCommands); ++other) {
            if (sameOptions(*other, command)) {
                names += " and " + std::string(other->name);
            }
        }
        help += "\nOptions of " + names + ":\n";
        for (const OptionSpec& option : command.options) {
            if (!Common(option)) {
                AppendOption(help, option);
            }
        }
    }
    help += "\nOptions of every command:\n";
    AppendOption(help, kCrlfOption);
    AppendOption(help, kHelpOption);
    AppendOption(help, kVersionOption);
    AppendMaskSymbols(help);
    help +=
        "\nOptions take \"--name VALUE\" or \"--name=VALUE\" (the second form for values that\n"
        "begin with a minus sign); short ones \"-n VALUE\" or \"-nVALUE\", and flags may\n"
        "share one dash (\"-xn 5\"). \"--\" ends the options: every argument after it is\n"
        "a file or an argument of the command.\n\n"
        "The commands that take a list read the FILEs in their order, or standard input\n"
        "when there is none or for \"-\". Without --crlf every input line is an item.\n\n"
        "Exit status: 0 done; 1 the input was refused or could not be read (message on\n"
        "standard error); 2 the command line is wrong.\n";
    return help;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, CliContext& io, RandomSources& sources) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        io.out += Help();
        return kExitOk;
    }
    if (!args.empty() && args[0] == "--version") {
        io.out += VersionText();
        return kExitOk;
    }
    try {
        if (args.empty()) {
            throw UsageError{"no command given"};
        }
        const std::string& name = args.front();
        const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                          [&name](const Command& c) { return c.name == name; });
        if (command == std::end(kCommands)) {
            throw UsageError{"unknown command '" + name + "'"};
        }
        const Options options(args, 1, command->options);
        if (options.Flag(kHelpOption.name)) {
            io.out += Help();
            return kExitOk;
        }
        if (options.Flag(kVersionOption.name)) {
            io.out += VersionText();
            return kExitOk;
        }
        const std::vector<std::string>& given = options.Positional();
        if (given.size() < command->argumentCount) {
            throw UsageError{std::string(command->missingArgument)};
        }
        if (given.size() > command->argumentCount && !command->takesFiles) {
            throw UsageError{"unexpected argument '" + given[command->argumentCount] + "'"};
        }
        return command->run(command->name, options, io, sources);
    } catch (const UsageError& error) {
        io.err += "parvolo-cli: " + error.message + "\nTry 'parvolo-cli --help'.\n";
        return kExitUsage;
    }
}

}  // namespace parvolo
