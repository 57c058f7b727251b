#pragma once

// The Password page's rules: characters left out of the parent line, and
// every checked class at least once in each item.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/character_classes.h"
#include "core/character_rules.h"
#include "core/random_source.h"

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

}  // namespace parvolo
