// The Password page's part of the settings: its classes or typed line, its
// policy, and every class at least once, which the window's run holds as
// the recipe they make.

#include "settings/password_part.h"

#include "core/character_classes.h"
#include "settings/kind_parts.h"

namespace parvolo {
namespace {

ClassBits ClassBitsOf(bool capitals, bool smallLetters, bool digits, bool specials) {
    return (capitals ? kCapitalsBit : 0) | (smallLetters ? kSmallLettersBit : 0) |
           (digits ? kDigitsBit : 0) | (specials ? kSpecialsBit : 0);
}

// Every kind's part names its functions alike; a unity build compiles
// several parts as one file.
namespace password_part {

void SetUp(const SAll& record, RunSetup& setup) {
    setup.inputs.password = PasswordRecipeOf(record.password);
}

Recipe RecipeFrom(const RunInputs& in, const RunState& state) {
    PasswordRecipe recipe = in.password;
    recipe.length = state.length;
    return recipe;
}

bool SameRun(const RunInputs& a, const RunInputs& b) {
    return a.password == b.password;
}

// The typed line counts only while it is on.
bool SamePage(const SAll& a, const SAll& b) {
    return a.password.InEffect() == b.password.InEffect();
}

CharacterRules* Policy(SAll& record) {
    return &record.password.rules;
}

}  // namespace password_part
}  // namespace

std::string ClassLine(bool capitals, bool smallLetters, bool digits, bool specials) {
    std::string line;
    if (capitals)
        line += kCapitals;
    if (smallLetters)
        line += kSmallLetters;
    if (digits)
        line += kDigits;
    if (specials)
        line += kSpecials;
    return line;
}

PasswordRecipe PasswordRecipeOf(const SPasswordOptions& options) {
    PasswordRecipe recipe;
    recipe.line = options.customLineOn ? options.customLine
                                       : ClassLine(options.capitals, options.smallLetters,
                                                   options.digits, options.specials);
    recipe.rules = options.rules;
    if (options.everyClass && !options.customLineOn) {
        recipe.everyClass =
            ClassBitsOf(options.capitals, options.smallLetters, options.digits, options.specials);
    }
    return recipe;
}

const KindPart kPasswordPart{password_part::SetUp, password_part::RecipeFrom,
                             password_part::SameRun, password_part::SamePage,
                             password_part::Policy};

}  // namespace parvolo
