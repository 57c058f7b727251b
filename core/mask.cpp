#include "core/mask.h"

#include <array>

#include "core/character_classes.h"
#include "core/mask_symbols.h"
#include "core/text_list.h"

namespace parvolo {
namespace {

constexpr std::string_view kFallbackSet = "***";

// Whether a character outside brackets belongs to the mask language.
bool Accepted(char c) {
    for (const MaskSymbol& s : kMaskSymbols) {
        if (s.symbol == c) {
            return true;
        }
    }
    return kMaskLayoutSymbols.find(c) != std::string_view::npos;
}

struct ClassSets {
    std::array<std::string, 256> sets;

    ClassSets() {
        for (std::string& set : sets) {
            set = kFallbackSet;
        }
        for (const MaskSymbol& s : kMaskSymbols) {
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

// Removes every carriage return + line feed pair, including the pairs that
// meet only once an inner pair is gone ("\r\r\n\n" leaves nothing).
std::string RemoveLineBreaks(std::string_view mask) {
    std::string text;
    text.reserve(mask.size());
    for (const char c : mask) {
        if (c == '\n' && !text.empty() && text.back() == '\r') {
            text.pop_back();
        } else {
            text.push_back(c);
        }
    }
    return text;
}

}  // namespace

std::string_view ClassSet(char symbol) {
    static const ClassSets kSets;
    return kSets.sets[static_cast<unsigned char>(symbol)];
}

std::optional<std::size_t> CheckMask(std::string_view mask) {
    std::size_t at = 0;
    while (at < mask.size()) {
        const char c = mask[at];
        if (c == '<' || c == '(') {
            const std::size_t close = mask.find(c == '<' ? '>' : ')', at + 1);
            if (close != std::string_view::npos) {
                at = close + 1;
                continue;
            }
        } else if (Accepted(c)) {
            ++at;
            continue;
        }
        return at;
    }
    return std::nullopt;
}

std::vector<MaskStep> CompileMask(std::string_view mask) {
    const std::string text = RemoveLineBreaks(mask);
    std::vector<MaskStep> steps;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '(' || c == '<') {
            const std::size_t close = text.find(c == '(' ? ')' : '>', at + 1);
            if (close != std::string::npos) {
                const std::string body = text.substr(at + 1, close - at - 1);
                if (!body.empty()) {
                    steps.push_back(
                        {c == '(' ? MaskStep::Kind::kStatic : MaskStep::Kind::kDraw, body});
                }
                at = close + 1;
                continue;
            }
        }
        if (c != 'S' && c != 'P') {
            steps.push_back({MaskStep::Kind::kDraw, std::string(ClassSet(c))});
        }
        ++at;
    }
    return steps;
}

std::string RefusedMaskMessage(std::string_view mask, std::size_t at) {
    return "Unknown symbol '" + std::string(1, mask[at]) + "'";
}

MaskResult GenerateMasks(std::string_view mask, int quantity, RandomSources& sources,
                         const RunSeed& seed) {
    if (const auto refused = CheckMask(mask)) {
        return {RefusedMaskMessage(mask, *refused), refused};
    }
    const std::vector<MaskStep> steps = CompileMask(mask);
    RandomSource& random = sources.For(seed);
    std::size_t itemSize = kItemEnd.size();
    for (const MaskStep& step : steps) {
        itemSize += step.kind == MaskStep::Kind::kStatic ? step.text.size() : 1;
    }
    std::string text;
    text.reserve(itemSize * static_cast<std::size_t>(quantity > 0 ? quantity : 0));
    for (int i = 0; i < quantity; ++i) {
        for (const MaskStep& step : steps) {
            if (step.kind == MaskStep::Kind::kStatic) {
                text += step.text;
            } else {
                const auto size = static_cast<std::uint32_t>(step.text.size());
                text += step.text[random.Below(size)];
            }
        }
        text += kItemEnd;
    }
    return {std::move(text), std::nullopt};
}

}  // namespace parvolo
