/*
 * Builds and draws passwords from a parent line, optionally filtered by character rules and
 * required to contain every chosen character class. PreparePassword applies the rules, checks that
 * each required class still has characters, and checks that the length can hold one of each; it
 * records each class's bit and character count. DrawPassword redraws whole items until all
 * required classes appear. EveryClassBits counts the passing items by inclusion-exclusion.
 * PasswordKind takes this path only when rules or classes are set; otherwise it draws straight
 * from the line with DrawFromLine.
 */
#include "core/password.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

#include "core/entropy.h"
#include "core/line_draw.h"
#include "core/text_list.h"

namespace parvolo {
namespace {

// The class bit of every byte of the classes: the classes do not overlap.
std::array<ClassBits, 256> ClassOfEachCharacter() {
    // Bytes outside every class stay 0, so they add no bit when a password's classes are gathered.
    std::array<ClassBits, 256> table{};
    for (std::size_t i = 0; i < kCharacterClasses.size(); ++i) {
        for (const char c : kCharacterClasses[i].characters) {
            table[static_cast<unsigned char>(c)] = ClassBits{1} << i;
        }
    }
    return table;
}

}  // namespace

PreparedPassword PreparePassword(std::string_view line, const CharacterRules& rules,
                                 ClassBits everyClass, int length) {
    PreparedPassword password;
    if (line.empty()) {
        password.refusal = std::string(kEnterParentLine);
        return password;
    }
    // Rules are applied before the class checks, so a class counts as present only if some of its
    // characters survive them.
    password.line = ApplyRules(line, rules);
    if (password.line.empty()) {
        password.refusal = EmptiedSetMessage("the parent line");
        return password;
    }
    const std::array<ClassBits, 256> classOf = ClassOfEachCharacter();
    for (std::size_t i = 0; i < kCharacterClasses.size(); ++i) {
        const ClassBits bit = ClassBits{1} << i;
        if ((everyClass & bit) == 0) {
            continue;
        }
        // Counts the characters of the filtered line that fall in class i, each occurrence
        // separately, so the sizes match the way n counts the line in EveryClassBits.
        const auto size = static_cast<std::size_t>(
            std::count_if(password.line.begin(), password.line.end(),
                          [&](char c) { return classOf[static_cast<unsigned char>(c)] == bit; }));
        if (size == 0) {
            password.refusal = "Every " + std::string(kCharacterClasses[i].name) + " is excluded";
            return password;
        }
        password.classes.push_back(bit);
        password.classSizes.push_back(size);
    }
    // The length refusal does not return early, but the classes and sizes are already filled by
    // this point.
    if (std::cmp_less(length, password.classes.size())) {
        password.refusal = "Every class at least once needs a length of at least " +
                           std::to_string(password.classes.size());
    }
    return password;
}

std::string DrawPassword(const PreparedPassword& password, int length, int quantity,
                         RandomSource& random) {
    const std::string& line = password.line;
    length = std::max(length, 0);
    std::string text;
    if (quantity <= 0) {
        return text;
    }
    text.reserve(static_cast<std::size_t>(quantity) *
                 (static_cast<std::size_t>(length) + kItemEnd.size()));
    ClassBits required = 0;
    for (const ClassBits bit : password.classes) {
        required |= bit;
    }
    const std::array<ClassBits, 256> classOf = ClassOfEachCharacter();
    std::string item(static_cast<std::size_t>(length), '\0');
    for (int i = 0; i < quantity; ++i) {
        // The whole item is redrawn until it holds every required class, so accepted items keep
        // the relative chances that the plain draw gives them.
        for (;;) {
            random.DrawCharacters(line, item);
            ClassBits held = 0;
            for (const char c : item) {
                held |= classOf[static_cast<unsigned char>(c)];
            }
            if ((held & required) == required) {
                break;
            }
        }
        text += item;
        text += kItemEnd;
    }
    return text;
}

double EveryClassBits(const PreparedPassword& password, int length) {
    // Accepted draws = sum over every subset S of the classes of
    // (-1)^|S| (n - characters of S)^length. Divided by n^length each term
    // is at most 1, so the sum loses nothing to the size of the powers.
    const auto n = static_cast<double>(password.line.size());
    const std::size_t classes = password.classSizes.size();
    double share = 0.0;
    // Worked example: line "ab12", letters and digits required, length 2. The empty subset gives
    // 1, each single class (2/4)^2 = 0.25, and both together 0, so share is 0.5. The bits are then
    // 2 × 2 + log2 0.5 = 3, matching the 8 of 16 pairs that hold one of each.
    for (std::size_t subset = 0; subset < (std::size_t{1} << classes); ++subset) {
        double left = n;
        for (std::size_t i = 0; i < classes; ++i) {
            if (subset & (std::size_t{1} << i)) {
                left -= static_cast<double>(password.classSizes[i]);
            }
        }
        const double term = std::pow(left / n, static_cast<double>(length));
        share += std::popcount(subset) % 2 == 0 ? term : -term;
    }
    return static_cast<double>(std::max(length, 0)) * std::log2(n) + std::log2(share);
}

std::variant<PasswordKind::Prepared, Refusal> PasswordKind::Prepare(const Recipe& recipe) {
    Prepared prepared;
    prepared.length = recipe.length;
    // The rule path runs only when a rule is active or some class is required. Otherwise the line
    // is used as it stands, and only its emptiness is checked.
    prepared.ruled = recipe.rules.Active() || recipe.everyClass != 0;
    if (!prepared.ruled) {
        if (recipe.line.empty()) {
            return Refusal{std::string(kEnterParentLine), std::nullopt};
        }
        prepared.password.line = recipe.line;
        return prepared;
    }
    prepared.password =
        PreparePassword(recipe.line, recipe.rules, recipe.everyClass, recipe.length);
    if (prepared.password.refusal) {
        return Refusal{*prepared.password.refusal, std::nullopt};
    }
    return prepared;
}

std::string PasswordKind::Draw(const Prepared& prepared, int quantity, const RunSeed& seed,
                               RandomSources& sources) {
    RandomSource& random = sources.For(seed);
    return prepared.ruled ? DrawPassword(prepared.password, prepared.length, quantity, random)
                          : DrawFromLine(prepared.password.line, prepared.length, quantity, random);
}

double PasswordKind::Bits(const Prepared& prepared) {
    const PreparedPassword& password = prepared.password;
    // With required classes, the bits come from counting the accepted items. Otherwise each of the
    // `length` positions adds the line's entropy.
    if (!password.classes.empty()) {
        return EveryClassBits(password, prepared.length);
    }
    return static_cast<double>(std::max(prepared.length, 0)) * LineEntropy(password.line);
}

double PasswordKind::Distinct(const Prepared& prepared) {
    if (!prepared.password.classes.empty()) {
        // 2 raised to the bits is the number of accepted items, which is 8 in the "ab12" example.
        return std::exp2(EveryClassBits(prepared.password, prepared.length));
    }
    return std::pow(static_cast<double>(DistinctCharacters(prepared.password.line)),
                    static_cast<double>(std::max(prepared.length, 0)));
}

}  // namespace parvolo
