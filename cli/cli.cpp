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

#include "core/list_ops.h"
#include "core/number_text.h"
#include "core/numbers.h"
#include "core/run.h"
#include "core/strength.h"
#include "core/text_list.h"
#include "settings/run_setup.h"
#include "store/data_files.h"
#include "store/files.h"
#include "store/guarded_bytes.h"
#include "store/template_store.h"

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
};

// The options of more than one command.
constexpr OptionSpec kCrlfOption{"crlf", "",
                                 "items end in CR LF on input and output, as in the window;\n"
                                 "an input line without CR LF at its end is dropped"};
constexpr OptionSpec kHelpOption{"help", "", "show this help"};

constexpr OptionSpec kGenerateOptions[] = {
    {"kind", "KIND", "password (default), number, mask1 or mask2"},
    {"length", "N", "characters per item, 1...99 (mask1: 1...30); default 10"},
    {"quantity", "N", "items, 1...1000000; default 15"},
    {"seed", "TEXT",
     "a custom seed: the same seed and options give the same\n"
     "list, always. Read as a decimal integer (\"2005\"; text\n"
     "without digits is 0). Absent or \"random\": the system's\n"
     "cryptographic random source"},
    {"classes", "SET",
     "password: any of A (capitals), a (small letters),\n"
     "1 (digits), % (special symbols); default Aa1"},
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
     "A a 1 % B C D E F G H I J K L, (static text), <choices>"},
    {"exclude-duplicates", "", "drop repeated items"},
    {"template", "NAME",
     "every setting from the template NAME (or its index), as\n"
     "choosing it in the window does; only --seed, --quantity\n"
     "and --crlf may be given beside it, and they win"},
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
    {"seed", "TEXT", "a custom seed for a repeatable order (default: system)"},
    kCrlfOption,
};
constexpr OptionSpec kListOptions[] = {kCrlfOption};
constexpr OptionSpec kDatabaseOptions[] = {
    {"password-fd", "N",
     "read the master password from file descriptor N (up to\n"
     "its first line end), never from the command line; export\n"
     "needs it for a protected database"},
};

struct UsageError {
    std::string message;
};

// The options of one command, parsed.
class Options {
  public:
    // Parses `args` from `first` on against the options a command takes.
    Options(const std::vector<std::string>& args, std::size_t first,
            std::span<const OptionSpec> accepted) {
        std::set<std::string, std::less<>> valued;
        std::set<std::string, std::less<>> flags{std::string(kHelpOption.name)};
        for (const OptionSpec& option : accepted) {
            (option.value.empty() ? flags : valued).insert(std::string(option.name));
        }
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

// The run the generation options describe, or nothing when they are refused
// (told on standard error).
std::optional<RunSetup> RunFromOptions(const Options& options, CliContext& io) {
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
            Fail(io, "Quantity must be 1...1000000");
            return std::nullopt;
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
    return setup;
}

// Tells the messages of a run that does not go ahead; true when there are any.
bool Refused(const std::vector<std::string_view>& messages, CliContext& io) {
    for (const std::string_view message : messages) {
        Fail(io, message);
    }
    return !messages.empty();
}

int Generate(std::string_view, const Options& options, CliContext& io, RandomSources& sources) {
    const std::optional<RunSetup> setup = RunFromOptions(options, io);
    if (!setup) {
        return kExitFailed;
    }
    RunOutcome outcome = OnGenerate(setup->inputs, setup->state, sources);
    if (Refused(outcome.messages, io)) {
        return kExitFailed;
    }
    if (outcome.failure) {
        return Fail(io, *outcome.failure);
    }
    io.out =
        options.Flag("crlf") ? std::move(outcome.output) : ListToLines(std::move(outcome.output));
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
        return Fail(io, *strength.failure);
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

// A command that reorders or filters the list on standard input.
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
                                   pattern.value_or(PatternIndexOfCommand(kDefaultPatternCommand)));
        }
    } else if (command == "reverse") {
        result = ReverseList(list);
    } else if (command == "shuffle") {
        const auto seedText = options.Value("seed");
        const RunSeed seed = seedText ? GetSeed(-1, *seedText) : std::nullopt;
        result = ShuffleList(list, sources, seed);
    } else if (command == "dedupe") {
        result = ExcludeDuplicates(list);
    } else {
        result = SetZeroPoint(list, zeroPointOn);
    }
    io.out = crlf ? std::move(result) : ListToLines(std::move(result));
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
            Fail(io, "parvolo-cli: cannot read the master password from file descriptor " +
                         std::to_string(fd) + ": " + std::generic_category().message(errno));
            return std::nullopt;
        }
        if (got == 0 || password.Data()[size] == '\n') {
            break;
        }
        ++size;
    }
    if (size > kMaxPasswordSize) {
        Fail(io, "parvolo-cli: the master password is longer than " +
                     std::to_string(kMaxPasswordSize) + " bytes");
        return std::nullopt;
    }
    if (size > 0 && password.Data()[size - 1] == '\r') {
        --size;
    }
    password.Shrink(size);
    return password;
}

// The records of dbs.dat as the database window would first show them: the
// sample records when there is no file. Nothing when it cannot be read or
// decoded (told on standard error): its records must not be taken for the
// samples.
std::optional<Database> ReadScrambledDatabase(const DataFiles& files, const StoreKey& key,
                                              CliContext& io) {
    const std::filesystem::path path = files.File(kDatabaseFile);
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        Database samples;
        MakeSampleDatabase(samples);
        return samples;
    }
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) {
        Fail(io, "parvolo-cli: cannot read " + path.string());
        return std::nullopt;
    }
    try {
        return DecodeDatabase(*bytes, key);
    } catch (const ReadError&) {
        Fail(io, "parvolo-cli: " + path.string() + " is damaged; nothing was changed");
        return std::nullopt;
    }
}

// `database protect`: the scrambled database sealed under a master password,
// and dbs.dat removed. `database export`: the records as the database
// window's Save writes them, protected or not.
int DatabaseCommand(std::string_view, const Options& options, CliContext& io, RandomSources&) {
    const std::string& action = options.Positional().front();
    if (action != "protect" && action != "export") {
        throw UsageError{"database needs 'protect' or 'export', not '" + action + "'"};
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
        if (!fd) {
            throw UsageError{"database protect needs --password-fd N"};
        }
        const DataFiles files(DataDirectory(io.environment), key, io.newKeyCost);
        if (files.DatabaseProtected()) {
            return Fail(io, "parvolo-cli: the database is already protected");
        }
        std::optional<Database> records = ReadScrambledDatabase(files, key, io);
        if (!records) {
            return kExitFailed;
        }
        const std::optional<GuardedBytes> password = ReadPassword(*fd, io);
        if (!password) {
            return kExitFailed;
        }
        if (password->Size() == 0) {
            return Fail(io, "parvolo-cli: the master password cannot be empty");
        }
        DatabaseSession session;
        session.records = std::move(*records);
        session.loaded = true;
        const DataFiles::ProtectionResult result = files.ProtectDatabase(session, password->View());
        if (!result.written.Ok()) {
            return Fail(io, "parvolo-cli: cannot write " +
                                files.File(kProtectedDatabaseFile).string() + ": " +
                                result.written.Reason());
        }
        if (!result.removed.Ok()) {
            return Fail(io, "parvolo-cli: the database is protected, but " +
                                files.File(kDatabaseFile).string() + " cannot be removed: " +
                                result.removed.Reason() + "; it still holds the records");
        }
        return kExitOk;
    }

    const DataFiles files(DataDirectoryPath(io.environment), key);
    Database records;
    if (files.DatabaseProtected()) {
        if (!fd) {
            return Fail(io,
                        "parvolo-cli: the database is protected: give its master password "
                        "with --password-fd N");
        }
        const std::optional<GuardedBytes> password = ReadPassword(*fd, io);
        if (!password) {
            return kExitFailed;
        }
        DatabaseSession session;
        switch (files.UnlockDatabase(session, password->View())) {
            case DataFiles::UnlockStatus::kUnlocked:
                break;
            case DataFiles::UnlockStatus::kRefused:
                return Fail(io,
                            "parvolo-cli: the protected database is damaged, or the password "
                            "is wrong");
            case DataFiles::UnlockStatus::kOutOfMemory:
                return Fail(io, "parvolo-cli: out of memory");
            case DataFiles::UnlockStatus::kUnreadable:
                return Fail(
                    io, "parvolo-cli: cannot read " + files.File(kProtectedDatabaseFile).string());
        }
        records = std::move(session.records);
    } else {
        std::optional<Database> scrambled = ReadScrambledDatabase(files, key, io);
        if (!scrambled) {
            return kExitFailed;
        }
        records = std::move(*scrambled);
    }
    io.out = BuildDatabaseText(records);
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
};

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
    {"sort", "", 0, "", "sort the list on standard input", kSortOptions, ListCommand},
    {"reverse", "", 0, "", "reverse the list on standard input", kListOptions, ListCommand},
    {"shuffle", "", 0, "", "put the list on standard input in random order", kShuffleOptions,
     ListCommand},
    {"dedupe", "", 0, "", "remove repeated items, keeping the first of each", kListOptions,
     ListCommand},
    {"zero-point", "on|off", 1, "zero-point needs 'on' or 'off'",
     "put \"0.\" in front of every item, or take it away", kListOptions, ListCommand},
    {"database", "ACTION", 1, "database needs 'protect' or 'export'",
     "ACTION protect: seal the password database of the data\n"
     "directory under a master password, and remove dbs.dat;\n"
     "export: print its records as the database window's Save\n"
     "writes them",
     kDatabaseOptions, DatabaseCommand},
};

// Whether an option belongs to every command that reads or writes a list,
// and is shown once for them all rather than under each.
bool Common(const OptionSpec& option) {
    return option.name == kCrlfOption.name || option.name == kHelpOption.name;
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
    std::string label = "--" + std::string(option.name);
    if (!option.value.empty()) {
        label += ' ' + std::string(option.value);
    }
    AppendEntry(help, label, 24, option.help);
}

std::string Help() {
    std::string help =
        "Usage: parvolo-cli COMMAND [OPTIONS]\n\n"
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
    help +=
        "\nOptions take \"--name VALUE\" or \"--name=VALUE\" (the second form for values that\n"
        "begin with a minus sign). Without --crlf every input line is an item.\n\n"
        "Exit status: 0 done; 1 the input was refused (message on standard error);\n"
        "2 the command line is wrong.\n";
    return help;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, CliContext& io, RandomSources& sources) {
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        io.out += Help();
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
        const std::vector<std::string>& given = options.Positional();
        if (given.size() != command->argumentCount) {
            if (given.size() < command->argumentCount) {
                throw UsageError{std::string(command->missingArgument)};
            }
            throw UsageError{"unexpected argument '" + given[command->argumentCount] + "'"};
        }
        return command->run(command->name, options, io, sources);
    } catch (const UsageError& error) {
        io.err += "parvolo-cli: " + error.message + "\nTry 'parvolo-cli --help'.\n";
        return kExitUsage;
    }
}

}  // namespace parvolo
