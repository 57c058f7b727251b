/*
 * Turns the parsed options of generate and strength into a CliRun: a recipe for the chosen kind,
 * with its quantity, seed and duplicate flags. RunFromOptions takes one of two paths. With
 * --template it loads the template and builds the run through the window's run setup. Otherwise it
 * checks which options apply to the kind and builds the recipe straight from them. Wrong
 * combinations of options throw UsageError, while values out of range go to standard error through
 * Fail and give no run. Text options pass through FromTerminal into the engine's code page, and
 * RefusalText turns the engine's messages back.
 */
#include "cli/generation_options.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "cli/cli_messages.h"
#include "cli/terminal_text.h"
#include "core/character_classes.h"
#include "core/number_text.h"
#include "settings/password_part.h"
#include "settings/run_setup.h"
#include "settings/window_run.h"
#include "store/data_files.h"
#include "store/template_store.h"
#include "store/word_list_file.h"

namespace parvolo {
namespace {

// The template called `name`, or else the one at that index.
SAll FindTemplate(const TemplateList& templates, const std::string& name) {
    // Names are tried first, so a template named "2" wins over the template at index 2.
    for (const SAll& record : templates) {
        if (record.main.name == name) {
            return record;
        }
    }
    int index = -1;
    // The number must fill the whole name: "1x" stops at x and is refused, and "-1" parses but
    // fails the lower bound. With three templates, "2" picks the last one and "3" is refused.
    const auto [ptr, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (error == std::errc{} && ptr == name.data() + name.size() && index >= 0 &&
        static_cast<std::size_t>(index) < templates.size()) {
        return templates[static_cast<std::size_t>(index)];
    }
    throw UsageError{"no template '" + name + "' (see 'parvolo-cli templates')"};
}

// Refuses every option given that does not apply to `kind`, or beside
// another option given.
void CheckWhatApplies(const ParsedOptions& options, int kind) {
    // Only the options given on the command line are checked. Each must list the kind among its
    // kinds, and none of the options in its notWith list may be given beside it.
    for (const OptionRow* row : options.Given()) {
        if (!Holds(row->kinds, kind)) {
            throw UsageError{"--" + std::string(row->name) + " does not apply to --kind " +
                             std::string(NameOfKind(kind))};
        }
        for (const std::string_view other : row->notWith) {
            if (options.Has(other)) {
                throw UsageError{"--" + std::string(row->name) + " does not apply with --" +
                                 std::string(other)};
            }
        }
    }
}

int KindOption(const ParsedOptions& options) {
    const std::string name = options.Value("kind").value_or("password");
    const auto kind = std::find_if(kKindNames.begin(), kKindNames.end(),
                                   [&name](const KindNames& k) { return k.word == name; });
    if (kind == kKindNames.end()) {
        throw UsageError{"unknown kind '" + name + "'"};
    }
    // The kind is the index of its name in kKindNames, so the table's order must match the kind
    // constants that the switch in RunFromOptions tests.
    return static_cast<int>(kind - kKindNames.begin());
}

std::optional<int> Quantity(const ParsedOptions& options, CliContext& io) {
    const auto text = options.Value("quantity");
    if (!text) {
        // Without --quantity a run makes 15 items.
        return 15;
    }
    const int quantity = ParseWhole("quantity", *text);
    // A whole number outside 1 to kCliMaxQuantity gets the range message on standard error, not a
    // usage error.
    if (quantity < 1 || quantity > kCliMaxQuantity) {
        Fail(io, "Quantity must be 1...1000000");
        return std::nullopt;
    }
    return quantity;
}

// The value of a text option in the code page the engine draws from.
std::optional<std::string> Text(const ParsedOptions& options, std::string_view name) {
    const auto value = options.Value(name);
    if (!value) {
        return std::nullopt;
    }
    return FromTerminal(name, *value);
}

CharacterRules RulesOf(const ParsedOptions& options) {
    return {Text(options, "exclude").value_or(""), options.Flag("no-look-alikes")};
}

// A word list's refusal, with the characters the code page lacks named.
std::optional<std::string> ListFailure(const WordListFile& list) {
    // With no failure, or a failure that names no characters, the list's own failure is returned
    // unchanged.
    if (!list.failure || list.unheld.empty()) {
        return list.failure;
    }
    std::string failure = *list.failure + ":";
    for (const char32_t character : list.unheld) {
        failure += " " + CharacterName(character);
    }
    return failure;
}

// The sets of the first `length` Mask1 positions: capitals, small letters,
// digits, repeating, unless --position gives one; as the window's boxes
// read them.
std::vector<std::string> PositionSets(const ParsedOptions& options, int length) {
    // Positions not given keep the window's start-up boxes. A later --position for the same number
    // replaces an earlier one.
    PositionBoxes boxes = RunInputs::StartUpPositions();
    const std::map<std::string, int, std::less<>> entries{
        {"A", 0}, {"a", 1}, {"1", 2}, {"%", 3}, {"custom", kCustomEntry}};
    for (const std::string& position : options.Values("position")) {
        const std::size_t equals = position.find('=');
        if (equals == std::string::npos) {
            throw UsageError{"--position takes N=SET, not '" + position + "'"};
        }
        const int number = ParseWhole("position", position.substr(0, equals));
        // Both bounds are checked before the set is read: the position must be one the window has,
        // and it must lie within the length. With --length 4, --position 5=a is refused.
        if (number < 1 || number > kPositionCount) {
            throw UsageError{"--position takes a position from 1 to 30, not " +
                             position.substr(0, equals)};
        }
        if (number > length) {
            throw UsageError{"--position " + std::to_string(number) + " is beyond --length " +
                             std::to_string(length)};
        }
        // A set that matches a named entry selects that entry and its text; for --position 2=1 the
        // second box gets entry 2. Any other text, after conversion, is a custom set.
        const std::string set = FromTerminal("position", position.substr(equals + 1));
        const auto entry = entries.find(set);
        PositionBox& box = boxes[static_cast<std::size_t>(number - 1)];
        if (entry != entries.end()) {
            box = {entry->second,
                   std::string(kPositionEntries[static_cast<std::size_t>(entry->second)])};
        } else {
            // An empty custom set selects nothing, as in the window.
            box = set.empty() ? PositionBox{-1, ""} : PositionBox{kCustomSetEntry, set};
        }
    }
    std::vector<std::string> sets;
    // Only the first `length` boxes become sets, one for each character of an item.
    for (int p = 0; p < length; ++p) {
        sets.emplace_back(GetPositionSet(boxes[static_cast<std::size_t>(p)]));
    }
    return sets;
}

WordsRecipe WordsOf(const ParsedOptions& options) {
    WordsRecipe recipe;
    if (const auto words = options.Value("words")) {
        // Without --words the count stays at WordsRecipe's own default.
        recipe.count = ParseWhole("words", *words);
    }
    recipe.separator = Text(options, "separator").value_or("-");
    const std::string caseName = options.Value("case").value_or("lower");
    const auto wordCase = std::find(std::begin(kCaseNames), std::end(kCaseNames), caseName);
    if (wordCase == std::end(kCaseNames)) {
        throw UsageError{"--case takes lower, upper or title, not '" + caseName + "'"};
    }
    // The case is the index of its name in kCaseNames, so that table must follow the order of
    // WordCase.
    recipe.wordCase = static_cast<WordCase>(wordCase - std::begin(kCaseNames));
    if (const auto file = options.Value("wordlist")) {
        // A list that cannot be used is the run's refusal, as in the window.
        WordListFile list = ReadWordListFile(*file);
        // A list that cannot be used is kept as the recipe's failure, along with its words as
        // read; the run is not stopped here.
        recipe.listFailure = ListFailure(list);
        recipe.list = std::move(list.words);
    }
    return recipe;
}

NumberRecipe NumberOf(const ParsedOptions& options, int length) {
    NumberRecipe recipe;
    recipe.zeroPoint = options.Flag("zero-point");
    const auto lower = options.Value("lower");
    const auto upper = options.Value("upper");
    // Either bound alone makes a range. A missing lower bound is 0, and a missing upper bound is
    // 10 to the power of the length, minus one: 999 for --length 3.
    if (lower || upper) {
        recipe.draw =
            NumbersBetween{lower ? ParseDecimal("lower", *lower) : 0.0,
                           upper ? ParseDecimal("upper", *upper) : Power(10.0, length) - 1.0};
    } else if (options.Flag("int-rand")) {
        recipe.draw = NumberRawValues{};
    } else {
        recipe.draw = NumberDigits{Text(options, "line").value_or("0123456789"), length};
    }
    return recipe;
}

PasswordRecipe PasswordOf(const ParsedOptions& options, int length) {
    const std::string classes = options.Value("classes").value_or("Aa1");
    // Only the four symbols are allowed, in any order and repeated. For example, --classes A%
    // turns on capitals and special symbols.
    if (classes.find_first_not_of("Aa1%") != std::string::npos) {
        throw UsageError{"--classes takes the symbols A, a, 1 and %, not '" + classes + "'"};
    }
    // An empty --classes is allowed only beside --line, which still gives characters to draw from.
    if (classes.empty() && !options.Has("line")) {
        throw UsageError{"--classes needs at least one of the symbols A, a, 1 and %"};
    }
    // As the Password page would hold them.
    SPasswordOptions password;
    password.capitals = classes.find('A') != std::string::npos;
    password.smallLetters = classes.find('a') != std::string::npos;
    password.digits = classes.find('1') != std::string::npos;
    password.specials = classes.find('%') != std::string::npos;
    password.customLineOn = options.Has("line");
    password.customLine = Text(options, "line").value_or("");
    password.rules = RulesOf(options);
    password.everyClass = options.Flag("every-class");
    PasswordRecipe recipe = PasswordRecipeOf(password);
    recipe.length = length;
    return recipe;
}

// The run of a template, as choosing it in the window and pressing Generate
// would make it; --seed and --quantity win over the template's own.
std::optional<CliRun> TemplateRun(const ParsedOptions& options, CliContext& io) {
    // Any option marked as a template setting is refused beside --template, before the template is
    // loaded.
    for (const OptionRow* row : options.Given()) {
        if (row->templateSetting) {
            throw UsageError{"--" + std::string(row->name) + " does not apply with --template"};
        }
    }
    StandardErrorReporter reporter(io);
    // An unknown template throws before the quantity is checked. Templates are loaded without
    // writing the data directory back, and problems with them go to standard error.
    SAll settings = FindTemplate(
        DataFiles(DataDirectoryPath(io.environment)).LoadTemplatesWithoutWriting(reporter),
        *Text(options, "template"));
    const std::optional<int> quantity = Quantity(options, io);
    if (!quantity) {
        return std::nullopt;
    }
    // The quantity is range-checked even when it is not given, but only a given --quantity
    // replaces the template's.
    if (options.Has("quantity")) {
        settings.main.quantity = *quantity;
    }
    RunSetup setup = MakeRunSetup(settings);
    RunInputs& inputs = setup.inputs;
    // The terminal's text is UTF-8 already, as a seed box's text is.
    if (const auto seed = options.Value("seed")) {
        // A given --seed replaces the template's seed with the text exactly as typed.
        inputs.seed = SeedBox{-1, *seed};
    }
    // The limit on quantity here is the command line's, kCliMaxQuantity.
    inputs.maxQuantity = kCliMaxQuantity;
    if (!setup.wordListFile.empty()) {
        WordListFile list = ReadWordListFile(setup.wordListFile);
        inputs.words.listFailure = ListFailure(list);
        inputs.words.list = std::move(list.words);
    }
    RunState state = setup.state;
    const RunParameters parameters = ReadRunParameters(inputs, state);
    // Every message is written before giving up, so all of the template's problems show at once.
    for (const std::string_view message : parameters.messages) {
        Fail(io, message);
    }
    if (!parameters.messages.empty()) {
        return std::nullopt;
    }
    // Excluding duplicates follows the template, while --distinct always comes from the command
    // line.
    return CliRun{RecipeOf(inputs, state), state.quantity, parameters.seed,
                  inputs.excludeDuplicates, options.Flag("distinct")};
}

}  // namespace

std::optional<CliRun> RunFromOptions(const ParsedOptions& options, CliContext& io) {
    if (options.Has("template")) {
        return TemplateRun(options, io);
    }
    const int kind = KindOption(options);
    CheckWhatApplies(options, kind);
    // Without --length the length is 10.
    const int length =
        options.Value("length") ? ParseWhole("length", *options.Value("length")) : 10;
    const bool lengthApplies = Holds(OptionOf(options.Command(), "length")->kinds, kind);
    // The range is checked only when --length applies to the kind, and not with --upper or
    // --int-rand, where the length does not bound the numbers.
    if (lengthApplies && !options.Has("upper") && !options.Has("int-rand") &&
        (length < 1 || length > MaxLength(kind))) {
        Fail(io, LengthRangeMessage(kind));
        return std::nullopt;
    }
    const std::optional<int> quantity = Quantity(options, io);
    if (!quantity) {
        return std::nullopt;
    }
    // The recipe starts as a PasswordRecipe and is replaced for each kind below. The seed is a
    // default RunSeed unless --seed is given.
    CliRun run{PasswordRecipe{}, *quantity,
               options.Value("seed") ? ReadSeed(*options.Value("seed")) : RunSeed{},
               options.Flag("exclude-duplicates"), options.Flag("distinct")};
    switch (kind) {
        case kNumber:
            run.recipe = NumberOf(options, length);
            break;
        case kMask1:
            run.recipe = Mask1Recipe{PositionSets(options, length), RulesOf(options)};
            break;
        case kMask2:
            run.recipe = Mask2Recipe{Text(options, "mask").value_or(""), RulesOf(options)};
            break;
        case kWords:
            run.recipe = WordsOf(options);
            break;
        // Every kind not listed above, the password kind among them, gets a password recipe.
        default:
            run.recipe = PasswordOf(options, length);
            break;
    }
    return run;
}

bool ZeroPointOf(const Recipe& recipe) {
    const auto* number = std::get_if<NumberRecipe>(&recipe);
    return number != nullptr && number->zeroPoint;
}

std::string RefusalText(const Refusal& refusal) {
    // A refused mask symbol or set is a character of the code page.
    std::string text = ToTerminal(refusal.message);
    // Positions are counted from 1 for the user, so a refusal at position 0 reads "at position 1".
    // A message that already names its position gets nothing added.
    if (refusal.maskPosition && refusal.message.find("(position") == std::string::npos) {
        text += " at position " + std::to_string(*refusal.maskPosition + 1);
    }
    return text;
}

}  // namespace parvolo
