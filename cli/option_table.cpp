/*
 * Holds the fixed table of command-line options. Each row gives a long name, the value it takes
 * (empty for a flag), help text, a short letter (0 for none), the commands and generation kinds it
 * belongs to, the names it may not be given with, and the kind of words its value takes. Lookups
 * walk the rows in written order. A long name may have several rows, one for each group of
 * commands, as "seed", "format" and "password-fd" do, so a lookup by name must also check the
 * command.
 */
#include "cli/option_table.h"

#include <algorithm>

namespace parvolo {
namespace {

using enum CommandId;

// Every generation kind; a row with this set applies whatever kind is chosen.
constexpr KindSet kAllKinds = Kinds({kNumber, kPassword, kMask1, kMask2, kWords});
// Rows with kGeneration apply to generate and strength alike; rows for generate alone use
// Commands({kGenerate}).
constexpr CommandSet kGeneration = Commands({kGenerate, kStrength});
// The list commands, joined with others by '|' in the "crlf" row.
constexpr CommandSet kLists = Commands({kSort, kReverse, kShuffle, kDedupe, kZeroPoint});
// Every command, for the rows that all of them take, such as help and version.
constexpr CommandSet kEvery = Commands({kGenerate, kStrength, kTemplates, kSort, kReverse, kShuffle,
                                        kDedupe, kZeroPoint, kCompletion, kDatabase});

// kNone only gives kNoConflict a pointer; the span has length zero, so its one element is never
// read.
constexpr std::string_view kNone[] = {""};
constexpr std::span<const std::string_view> kNoConflict(kNone, 0);
// Each array is the notWith list of the rows that point to it. A pair needs naming on one side
// only, because ListCommand walks every given row. "length" names "upper" and "int-rand" but not
// "lower", and the help text of "upper" uses length with --lower alone (10^length - 1).
constexpr std::string_view kNotWithLimitsOrRaw[] = {"upper", "int-rand"};
// Named by both "classes" and "every-class".
constexpr std::string_view kNotWithLine[] = {"line"};
// Named by "line", so its numeric string is listed against the limits and raw values.
constexpr std::string_view kNotWithNumbersDrawn[] = {"lower", "upper", "int-rand"};
// Named by "int-rand": raw values 0...32767 are listed against both limits.
constexpr std::string_view kNotWithLimits[] = {"lower", "upper"};
// Named by "for", whose quantity is the number of accounts.
constexpr std::string_view kNotWithQuantity[] = {"quantity"};
// Named by "numbers"; "decimal" names only "pattern", so "numbers" with "decimal" is caught from
// the "numbers" row.
constexpr std::string_view kNotWithOtherOrders[] = {"pattern", "decimal"};
constexpr std::string_view kNotWithPattern[] = {"pattern"};
// Named by "distinct".
constexpr std::string_view kNotWithDuplicatesDropped[] = {"exclude-duplicates"};

// OptionOf and ByLetter both return the first matching row, so a later row that shares a name or
// letter with an earlier one for the same command is never found. Given lists rows in this order,
// so the first conflicting pair in table order decides which UsageError ListCommand throws.
constexpr OptionRow kOptionRows[] = {
    {"kind", "KIND", "password (default), number, mask1, mask2 or words", 'k', kGeneration,
     kAllKinds, true, kNoConflict, ValueWords::kKinds, "number"},
    {"length", "N",
     "characters per item, 1...99 (mask1: 1...30);\n"
     "default 10",
     'l', kGeneration, Kinds({kPassword, kNumber, kMask1}), true, kNotWithLimitsOrRaw,
     ValueWords::kAny, "5"},
    {"quantity", "N", "items, 1...1000000; default 15", 'n', Commands({kGenerate}), kAllKinds,
     false, kNoConflict, ValueWords::kAny, "3"},
    {"seed", "TEXT",
     "a custom seed: the same seed and options give\n"
     "the same list, always. A text that starts with\n"
     "a number (\"2005\") is a number seed (at most 31\n"
     "bits for the whole list); any other text is a\n"
     "phrase, stretched with Argon2id, and the list is\n"
     "as hard to guess as the phrase. Absent, blank\n"
     "or \"random\": the system's random source",
     's', kGeneration, kAllKinds, false, kNoConflict, ValueWords::kAny, "7"},
    {"classes", "SET",
     "any of A (capitals), a (small letters), 1\n"
     "(digits), % (special symbols); default Aa1",
     'c', kGeneration, Kinds({kPassword}), true, kNotWithLine, ValueWords::kAny, "A1"},
    {"line", "TEXT",
     "password: a parent line of your own to draw\n"
     "from; number: the numeric string, default\n"
     "0123456789",
     0, kGeneration, Kinds({kPassword, kNumber}), true, kNotWithNumbersDrawn, ValueWords::kAny,
     "xyz"},
    {"lower", "X", "the lower limit: whole numbers between limits", 0, kGeneration,
     Kinds({kNumber}), true, kNoConflict, ValueWords::kAny, "1"},
    {"upper", "Y",
     "the upper limit; without --lower the lower limit\n"
     "is 0, with --lower alone the upper limit is\n"
     "10^length - 1",
     0, kGeneration, Kinds({kNumber}), true, kNoConflict, ValueWords::kAny, "6"},
    {"int-rand", "", "raw values of the random source, 0...32767", 0, kGeneration, Kinds({kNumber}),
     true, kNotWithLimits, ValueWords::kAny, ""},
    {"zero-point", "", "write every number as 0.N", 0, kGeneration, Kinds({kNumber}), true,
     kNoConflict, ValueWords::kAny, ""},
    {"position", "N=SET",
     "the set of position N (1...length): A, a, 1, %,\n"
     "custom (always *), or any other text as its own\n"
     "set; positions not given repeat capitals, small\n"
     "letters, digits",
     0, kGeneration, Kinds({kMask1}), true, kNoConflict, ValueWords::kAny, "1=A"},
    {"mask", "TEXT",
     "the pass mask, e.g. \"EEE(-)BAB\"; symbols A a 1 %\n"
     "B C D E F G H I J K L (see below), (static\n"
     "text), <choices>; {N} repeats what it follows N\n"
     "times (1...99): A{5}, <xyz>{3}, (-){2}",
     0, kGeneration, Kinds({kMask2}), true, kNoConflict, ValueWords::kAny, "A1"},
    {"exclude", "CHARS",
     "leave these characters out of every set drawn\n"
     "from (static text stays as typed)",
     0, kGeneration, Kinds({kPassword, kMask1, kMask2}), true, kNoConflict, ValueWords::kAny, "x"},
    {"no-look-alikes", "",
     "leave out the characters easily confused:\n"
     "0 O o 1 l I |",
     0, kGeneration, Kinds({kPassword, kMask1, kMask2}), true, kNoConflict, ValueWords::kAny, ""},
    {"every-class", "",
     "every class of --classes at least once in each\n"
     "item (whole items are drawn again until they\n"
     "hold them)",
     0, kGeneration, Kinds({kPassword}), true, kNotWithLine, ValueWords::kAny, ""},
    {"words", "N", "words per item, 1...20; default 6", 0, kGeneration, Kinds({kWords}), true,
     kNoConflict, ValueWords::kAny, "4"},
    {"separator", "TEXT", "what joins the words; default \"-\", \"\" for none", 0, kGeneration,
     Kinds({kWords}), true, kNoConflict, ValueWords::kAny, "."},
    {"case", "CASE", "lower (default), upper or title", 0, kGeneration, Kinds({kWords}), true,
     kNoConflict, ValueWords::kCases, "upper"},
    {"wordlist", "FILE",
     "draw from FILE, one word a line, instead of the\n"
     "built-in EFF large word list of 7776 words",
     0, kGeneration, Kinds({kWords}), true, kNoConflict, ValueWords::kFile, "words.txt"},
    {"exclude-duplicates", "", "drop repeated items", 'x', Commands({kGenerate}), kAllKinds, true,
     kNoConflict, ValueWords::kAny, ""},
    {"distinct", "",
     "exactly N different items (N the quantity, or\n"
     "the accounts of --for), drawn uniformly, as shuf\n"
     "-n draws; refused when fewer different items\n"
     "exist",
     0, Commands({kGenerate}), kAllKinds, false, kNotWithDuplicatesDropped, ValueWords::kAny, ""},
    {"template", "NAME",
     "every setting from the template NAME (or its\n"
     "index), as choosing it in the window does; only\n"
     "--seed, --quantity, --distinct, --for, --format,\n"
     "--crlf and the options of the output may be\n"
     "given beside it, and they win",
     't', kGeneration, kAllKinds, false, kNoConflict, ValueWords::kTemplates, "0"},
    {"for", "FILE",
     "one item for each non-empty line of FILE (- for\n"
     "standard input), in order: a list of accounts;\n"
     "the quantity is the number of accounts",
     0, Commands({kGenerate}), kAllKinds, false, kNotWithQuantity, ValueWords::kFile,
     "accounts.txt"},
    {"format", "FORMAT",
     "lines (default), csv or json: a table with a\n"
     "column password, after a column account with\n"
     "--for; csv is RFC 4180 (CR LF), json UTF-8.\n"
     "With --for, for a password manager: kdbx (a\n"
     "KeePass database, to --output FILE), keepass-xml\n"
     "or bitwarden-json (entries titled by account)",
     0, Commands({kGenerate}), kAllKinds, false, kNoConflict, ValueWords::kListFormats, "csv"},
    {"password-fd", "N",
     "--format kdbx: read the new database's password\n"
     "from file descriptor N, a line, never from the\n"
     "command line. Without it, it is asked on the\n"
     "terminal with echo off, twice",
     0, Commands({kGenerate}), kAllKinds, false, kNoConflict, ValueWords::kAny, "3"},
    {"pattern", "PAT",
     "the order of the character classes, e.g. %Aa1\n"
     "(default), aA1%, 1Aa%: any order of the\n"
     "symbols %, 1, A and a",
     0, Commands({kSort}), kAllKinds, false, kNoConflict, ValueWords::kPatterns, "aA1%"},
    {"numbers", "", "sort numbers by value, written as whole numbers", 0, Commands({kSort}),
     kAllKinds, false, kNotWithOtherOrders, ValueWords::kAny, ""},
    {"decimal", "", "sort numbers as decimal text (long or 0.N)", 0, Commands({kSort}), kAllKinds,
     false, kNotWithPattern, ValueWords::kAny, ""},
    {"seed", "TEXT",
     "a custom seed (number or phrase) for a\n"
     "repeatable order (default: system)",
     's', Commands({kShuffle}), kAllKinds, false, kNoConflict, ValueWords::kAny, "7"},
    {"password-fd", "N",
     "read the master passwords from file descriptor\n"
     "N, a line each (change-password: the current\n"
     "one, then the new one), never from the command\n"
     "line; export --format kdbx: the master password\n"
     "if the database is protected, then the new\n"
     "file's. Without it they are asked on the\n"
     "terminal with echo off (a new one twice)",
     0, Commands({kDatabase}), kAllKinds, false, kNoConflict, ValueWords::kAny, "3"},
    {"format", "FORMAT",
     "export: text (default, as the window's Save\n"
     "writes it), csv (url,login,password,comment),\n"
     "keepassxc-csv, bitwarden-csv (as those\n"
     "import), json, keepass-xml, bitwarden-json (the\n"
     "managers' own exports), or kdbx (a KeePass\n"
     "database under a new password, to --output)",
     0, Commands({kDatabase}), kAllKinds, false, kNoConflict, ValueWords::kDatabaseExportFormats,
     "csv"},
    {"output", "FILE",
     "write to FILE instead of standard output: mode\n"
     "0600, whole or not at all; a FILE that exists\n"
     "is refused without --force (database: export)",
     'o', Commands({kGenerate, kDatabase}), kAllKinds, false, kNoConflict, ValueWords::kFile,
     "/dev/null"},
    {"force", "", "replace the FILE of --output if it exists", 0, Commands({kGenerate, kDatabase}),
     kAllKinds, false, kNoConflict, ValueWords::kAny, ""},
    {"crlf", "",
     "items end in CR LF on input and output, as in\n"
     "the window; an input line without CR LF at its\n"
     "end is dropped (database export: lines end in\n"
     "CR LF, as the window's Save writes them)",
     0, Commands({kGenerate, kStrength, kDatabase}) | kLists, kAllKinds, false, kNoConflict,
     ValueWords::kAny, ""},
    {"help", "", "show this help", 'h', kEvery, kAllKinds, false, kNoConflict, ValueWords::kAny,
     ""},
    {"version", "", "show the version", 0, kEvery, kAllKinds, false, kNoConflict, ValueWords::kAny,
     ""},
};

}  // namespace

// Returns the whole table in written order; the span views static storage and stays valid for the
// life of the program.
std::span<const OptionRow> OptionRows() {
    return kOptionRows;
}

// Matches the name alone across all commands and returns the first row, so for "seed", "format" or
// "password-fd" the row may belong to another command. Known uses it only to tell whether the name
// exists at all.
const OptionRow* FindOption(std::string_view name) {
    const auto found = std::find_if(std::begin(kOptionRows), std::end(kOptionRows),
                                    [name](const OptionRow& row) { return row.name == name; });
    return found == std::end(kOptionRows) ? nullptr : found;
}

// A kind that is negative or at least kKindCount gives an empty view instead of indexing past
// kKindNames.
std::string_view NameOfKind(int kind) {
    return kind >= 0 && kind < kKindCount ? kKindNames[static_cast<std::size_t>(kind)].word
                                          : std::string_view();
}

}  // namespace parvolo
