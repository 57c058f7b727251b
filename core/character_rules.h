#pragma once

#include <string>
#include <string_view>

namespace parvolo {

// What a site's password policy asks of the characters drawn: those it
// refuses, typed by the user, and those easily confused (kLookAlikes). The
// Password, Mask1 and Mask2 pages each have their own. Text a mask copies
// as it is, "(...)", is never touched.
struct CharacterRules {
    std::string exclude;
    bool noLookAlikes = false;

    // Whether the rules take anything out; runs without are drawn exactly as
    // before the rules existed.
    [[nodiscard]] bool Active() const { return !exclude.empty() || noLookAlikes; }
    bool operator==(const CharacterRules&) const = default;
};

// `set` without the characters the rules take out, in its order; a
// character it holds twice stays twice.
[[nodiscard]] std::string ApplyRules(std::string_view set, const CharacterRules& rules);

// The message for a set the rules left empty: "Every character of WHAT is
// excluded".
[[nodiscard]] std::string EmptiedSetMessage(std::string_view what);

}  // namespace parvolo
