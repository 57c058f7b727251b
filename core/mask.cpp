/*
 * Turns a typed mask into compiled steps and draws items from them. CheckMask walks the typed text
 * and refuses the first bad character. CompileMask then joins away line breaks and turns each
 * group or symbol, with any repeat count after it, into a static or draw step that keeps its typed
 * position. PrepareMask chains the two, refuses masks that give no steps, and narrows every draw
 * set by the character rules. Mask2Kind wraps that result for runs: Draw writes each step count
 * times per item followed by the item terminator, while Bits and Distinct measure the item space
 * from the draw steps alone.
 */
#include "core/mask.h"

#include <array>
#include <cmath>

#include "core/character_classes.h"
#include "core/entropy.h"
#include "core/mask_symbols.h"
#include "core/text_list.h"

namespace parvolo {
namespace {

// The set that ClassSet returns for every byte value the symbol table leaves unset.
constexpr std::string_view kFallbackSet = "***";

// Whether a character outside brackets belongs to the mask language.
bool Accepted(char c) {
    for (const MaskSymbol& s : kMaskSymbols) {
        if (s.symbol == c) {
            return true;
        }
    }
    // Placeholders, line breaks and blanks also pass; the blank is neither 'S' nor 'P', so
    // CompileMask turns it into a draw from ClassSet(' ').
    return kMaskLayoutSymbols.find(c) != std::string_view::npos;
}

// Whether a repeat count may follow this character outside brackets: the
// placeholders and line breaks make no step of their own to repeat.
bool Repeatable(char c) {
    return c != 'S' && c != 'P' && c != '\r' && c != '\n';
}

bool IsCountDigit(char c) {
    return c >= '0' && c <= '9';
}

// The count of a well-formed "{n}" at `open`, and where it ends; nothing
// for any other text.
struct RepeatCount {
    int count;
    std::size_t end;
};
std::optional<RepeatCount> ReadRepeatCount(std::string_view text, std::size_t open) {
    std::size_t at = open + 1;
    int count = 0;
    // At most two digits are read, because the test stops once `at` is three past the '{'. For
    // "{12}" the count becomes 12 and the result ends just after '}'; "{123}" stops at '3', which
    // is not '}', and is refused.
    while (at < text.size() && IsCountDigit(text[at]) && at - open <= 2) {
        count = count * 10 + (text[at] - '0');
        ++at;
    }
    // Refused: no digit at all ("{}"), text ending before a '}', anything but '}' after the
    // digits, or a count of 0 or above kMaxRepeat.
    if (at == open + 1 || at >= text.size() || text[at] != '}' || count < 1 || count > kMaxRepeat) {
        return std::nullopt;
    }
    return RepeatCount{count, at + 1};
}

struct ClassSets {
    std::array<std::string, 256> sets;

    // Every byte starts with the fallback set, and each symbol's entry is cleared before its
    // classes are appended in the fixed order capitals, small letters, digits, specials.
    ClassSets() {
        for (std::string& set : sets) {
            set = kFallbackSet;
        }
        for (const MaskSymbol& s : kMaskSymbols) {
            // The cast to unsigned char keeps bytes above 127 from giving a negative index.
            std::string& set = sets[static_cast<unsigned char>(s.symbol)];
            set.clear();
            if (s.capitals)
                set += kCapitals;
            if (s.smallLetters)
                set += kSmallLetters;
            if (s.digits)
                set += kDigits;
            if (s.specials)
                set += kSpecials;
        }
    }
};

// A mask without its line breaks, with where each character stood before.
struct JoinedMask {
    std::string text;
    std::vector<std::size_t> typedAt;
};

// Removes every carriage return + line feed pair, including the pairs that
// meet only once an inner pair is gone ("\r\r\n\n" leaves nothing).
JoinedMask RemoveLineBreaks(std::string_view mask) {
    JoinedMask joined;
    joined.text.reserve(mask.size());
    joined.typedAt.reserve(mask.size());
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        // A line feed cancels the carriage return kept just before it, and typedAt drops its entry
        // too, so typedAt[k] stays the typed index of text[k]. Trace "\r\r\n\n": both returns are
        // pushed, the first line feed pops the second return, and the next pops the first.
        if (c == '\n' && !joined.text.empty() && joined.text.back() == '\r') {
            joined.text.pop_back();
            joined.typedAt.pop_back();
        } else {
            joined.text.push_back(c);
            joined.typedAt.push_back(i);
        }
    }
    return joined;
}

MaskRefusal UnknownSymbol(std::string_view mask, std::size_t at) {
    return {at, "Unknown symbol '" + std::string(1, mask[at]) + "'"};
}

// How a message names the step: its symbol, or its group as typed.
std::string StepName(std::string_view mask, const MaskStep& step) {
    const char c = mask[step.at];
    if (c == '<') {
        // Only draw steps are named, and a draw group opens with '<'; CheckMask has already found
        // its '>', so the name is the group exactly as typed, line breaks included.
        const std::size_t close = mask.find('>', step.at + 1);
        return std::string(mask.substr(step.at, close - step.at + 1));
    }
    return std::string{'\'', c, '\''};
}

}  // namespace

std::string_view ClassSet(char symbol) {
    static const ClassSets kSets;
    return kSets.sets[static_cast<unsigned char>(symbol)];
}

std::optional<MaskRefusal> CheckMask(std::string_view mask) {
    std::size_t at = 0;
    // True just after a group or a repeatable symbol; a count clears it, so in "A{2}{3}" the
    // second '{' is refused as an unknown symbol.
    bool repeatable = false;
    while (at < mask.size()) {
        const char c = mask[at];
        if (c == '<' || c == '(') {
            const char closing = c == '<' ? '>' : ')';
            const std::size_t close = mask.find(closing, at + 1);
            if (close == std::string_view::npos) {
                // A group left open is reported as its opening character being unknown.
                return UnknownSymbol(mask, at);
            }
            // It would make a part of every item empty, or the whole item.
            if (close == at + 1) {
                return MaskRefusal{at, std::string("Nothing between ") + c + " and " + closing};
            }
            at = close + 1;
            repeatable = true;
        } else if (c == '{' && repeatable) {
            const auto count = ReadRepeatCount(mask, at);
            if (!count) {
                return MaskRefusal{at, "Repeat count must be 1...99"};
            }
            at = count->end;
            repeatable = false;
        } else if (Accepted(c)) {
            repeatable = Repeatable(c);
            ++at;
        } else {
            return UnknownSymbol(mask, at);
        }
    }
    return std::nullopt;
}

std::vector<MaskStep> CompileMask(std::string_view mask) {
    // Expects a mask CheckMask accepted; a count that does not read is simply not applied here.
    const JoinedMask joined = RemoveLineBreaks(mask);
    const std::string& text = joined.text;
    std::vector<MaskStep> steps;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        std::optional<MaskStep> step;
        std::size_t next = at + 1;
        // Groups are searched in the joined text, so a line break typed inside a group is not part
        // of its body.
        const std::size_t close =
            c == '(' || c == '<' ? text.find(c == '(' ? ')' : '>', at + 1) : std::string::npos;
        if (close != std::string::npos) {
            const std::string body = text.substr(at + 1, close - at - 1);
            // A group holding only line breaks passes CheckMask but has an empty body here: it
            // gives no step, yet a count after it is still consumed below.
            if (!body.empty()) {
                step = MaskStep{c == '(' ? MaskStep::Kind::kStatic : MaskStep::Kind::kDraw, body};
            }
            next = close + 1;
        } else if (c != 'S' && c != 'P') {
            step = MaskStep{MaskStep::Kind::kDraw, std::string(ClassSet(c))};
        }
        int count = 1;
        if (next < text.size() && text[next] == '{') {
            if (const auto repeat = ReadRepeatCount(text, next)) {
                count = repeat->count;
                next = repeat->end;
            }
        }
        if (step) {
            step->count = count;
            // Positions point into the mask as typed, not into the joined text, so messages and
            // the page's selection match what the user sees.
            step->at = joined.typedAt[at];
            steps.push_back(std::move(*step));
        }
        at = next;
    }
    return steps;
}

PreparedMask PrepareMask(std::string_view mask, const CharacterRules& rules) {
    PreparedMask prepared;
    prepared.refusal = CheckMask(mask);
    if (prepared.refusal) {
        return prepared;
    }
    prepared.steps = CompileMask(mask);
    // Reached by masks of only placeholders and line breaks, or of groups emptied by removed line
    // breaks; the refusal is placed at position 0.
    if (prepared.steps.empty()) {
        prepared.refusal = MaskRefusal{0, std::string(kEmptyMask)};
        return prepared;
    }
    if (!rules.Active()) {
        return prepared;
    }
    for (MaskStep& step : prepared.steps) {
        if (step.kind != MaskStep::Kind::kDraw) {
            continue;
        }
        // Static steps keep their text; only draw sets are filtered, and the first set left empty
        // refuses the whole mask with its 1-based typed position and clears the steps.
        step.text = ApplyRules(step.text, rules);
        if (step.text.empty()) {
            prepared.refusal =
                MaskRefusal{step.at, EmptiedSetMessage(StepName(mask, step) + " (position " +
                                                       std::to_string(step.at + 1) + ")")};
            prepared.steps.clear();
            return prepared;
        }
    }
    return prepared;
}

std::variant<Mask2Kind::Prepared, Refusal> Mask2Kind::Prepare(const Recipe& recipe) {
    PreparedMask prepared = PrepareMask(recipe.mask, recipe.rules);
    if (prepared.refusal) {
        // A mask that makes empty items has no one place to show.
        const bool placed = prepared.refusal->message != kEmptyMask;
        return Refusal{prepared.refusal->message,
                       placed ? std::optional(prepared.refusal->at) : std::nullopt};
    }
    return Prepared{std::move(prepared.steps)};
}

std::string Mask2Kind::Draw(const Prepared& prepared, int quantity, const RunSeed& seed,
                            RandomSources& sources) {
    RandomSource& random = sources.For(seed);
    // The exact item size: a static step adds its text and a draw step one character, each count
    // times, plus the terminator. For "(ab)1{3}" that is 2 + 3 characters before kItemEnd.
    std::size_t itemSize = kItemEnd.size();
    for (const MaskStep& step : prepared.steps) {
        const std::size_t size = step.kind == MaskStep::Kind::kStatic ? step.text.size() : 1;
        itemSize += size * static_cast<std::size_t>(step.count);
    }
    std::string text;
    // A quantity of 0 or below reserves nothing, and the loop then draws no items.
    text.reserve(itemSize * static_cast<std::size_t>(quantity > 0 ? quantity : 0));
    for (int i = 0; i < quantity; ++i) {
        for (const MaskStep& step : prepared.steps) {
            for (int r = 0; r < step.count; ++r) {
                if (step.kind == MaskStep::Kind::kStatic) {
                    text += step.text;
                } else {
                    const auto size = static_cast<std::uint32_t>(step.text.size());
                    // One draw per character, so the source advances count times for each draw
                    // step of every item, in step order.
                    text += step.text[random.Below(size)];
                }
            }
        }
        text += kItemEnd;
    }
    return text;
}

double Mask2Kind::Bits(const Prepared& prepared) {
    double bits = 0.0;
    for (const MaskStep& step : prepared.steps) {
        if (step.kind == MaskStep::Kind::kDraw) {
            // A step drawn count times adds count times its set's entropy.
            bits += step.count * LineEntropy(step.text);
        }
    }
    return bits;
}

MaskResult GenerateMasks(std::string_view mask, int quantity, RandomSources& sources,
                         const RunSeed& seed, const CharacterRules& rules) {
    // Preparing first means sources.For is reached only through Draw, after the mask has been
    // accepted.
    auto prepared = Mask2Kind::Prepare({std::string(mask), rules});
    if (const auto* refusal = std::get_if<Refusal>(&prepared)) {
        return {refusal->message, refusal->maskPosition};
    }
    return {Mask2Kind::Draw(std::get<Mask2Kind::Prepared>(prepared), quantity, seed, sources),
            std::nullopt};
}

double Mask2Kind::Distinct(const Prepared& prepared) {
    double items = 1.0;
    for (const MaskStep& step : prepared.steps) {
        if (step.kind == MaskStep::Kind::kDraw) {
            // Each draw step multiplies by its set's distinct characters raised to its count;
            // static steps leave the product alone, so a mask of only static steps gives 1.
            items *= std::pow(static_cast<double>(DistinctCharacters(step.text)), step.count);
        }
    }
    return items;
}

}  // namespace parvolo
