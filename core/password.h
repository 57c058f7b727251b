#pragma once

// Passwords: characters drawn from a parent line, with the rules of a
// policy: characters left out of the line, and every class of it at least
// once in each item.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/character_classes.h"
#include "core/character_rules.h"
#include "core/random_source.h"
#include "core/refusal.h"

namespace parvolo {

// The parent line with the rules applied, and for "every class at least
// once" how many of its characters each required class has.
struct PreparedPassword {
    std::string line;
    // One entry per required class, in the order of kCharacterClasses.
    std::vector<ClassBits> classes;
    std::vector<std::size_t> classSizes;
    // Set when the run cannot go ahead: the message it shows instead.
    std::optional<std::string> refusal;
};

// `everyClass` holds the bits of the classes every item must hold one of,
// each; the rules must have left each of them a character, and `length`
// must be at least their number.
[[nodiscard]] PreparedPassword PreparePassword(std::string_view line, const CharacterRules& rules,
                                               ClassBits everyClass, int length);

// `quantity` items of `length` characters of the prepared line. With
// required classes every item is drawn whole and drawn again while it lacks
// one of them: each accepted item is then exactly as likely as any other,
// which placing one character of each class and shuffling would not give.
[[nodiscard]] std::string DrawPassword(const PreparedPassword& password, int length, int quantity,
                                       RandomSource& random);

// The bits of one item of an accepted password with required classes: log2
// of the number of accepted draws, counted by inclusion and exclusion over
// the classes.
[[nodiscard]] double EveryClassBits(const PreparedPassword& password, int length);

struct PasswordKind;

// One run of passwords.
struct PasswordRecipe {
    using Kind = PasswordKind;

    // What every character is drawn from, each position alike: a character
    // the line holds twice is twice as likely.
    std::string line;
    // Characters per item; below 1 the items are empty.
    int length = 10;
    CharacterRules rules;
    // The classes every item holds a character of, each; 0 for none.
    ClassBits everyClass = 0;

    bool operator==(const PasswordRecipe&) const = default;
};

// How a password recipe is checked, drawn and counted.
struct PasswordKind {
    using Recipe = PasswordRecipe;
    struct Prepared {
        using Kind = PasswordKind;
        PreparedPassword password;
        int length = 0;
        // A line without rules is drawn from as it always was, so that every
        // custom seed keeps its list.
        bool ruled = false;
    };

    [[nodiscard]] static std::variant<Prepared, Refusal> Prepare(const Recipe& recipe);
    [[nodiscard]] static std::string Draw(const Prepared& prepared, int quantity,
                                          const RunSeed& seed, RandomSources& sources);
    [[nodiscard]] static double Bits(const Prepared& prepared);
    // How many different items there are to draw (beyond 2^53 the nearest
    // double): what exactly N different items need.
    [[nodiscard]] static double Distinct(const Prepared& prepared);
};

}  // namespace parvolo
