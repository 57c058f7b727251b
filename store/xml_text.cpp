/*
 * Tests text against XML 1.0 and writes it escaped into a TextSink. XmlTextProblem and
 * WellFormedUtf8 walk the text one UTF-8 character at a time with FirstUtf8Character and stop at
 * the first failure, so whichever problem comes first is the one reported. AppendXmlEscaped works
 * on single bytes, which is enough because each character it replaces is ASCII and no byte of a
 * multi-byte UTF-8 sequence is ASCII.
 */
#include "store/xml_text.h"

#include <cstdio>

#include "core/code_page.h"

namespace parvolo {

bool XmlCharacter(char32_t c) {
    if (c < 0x20) {
        return c == U'\t' || c == U'\n' || c == U'\r';
    }
    return (c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::string UnicodeName(char32_t c) {
    char name[16];
    // %04X pads to at least four hex digits, so 0xE9 gives U+00E9 while 0x1F600 keeps all five.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

bool WellFormedUtf8(std::string_view text) {
    while (!text.empty()) {
        const auto next = FirstUtf8Character(text);
        if (!next) {
            return false;
        }
        text.remove_prefix(next->length);
    }
    return true;
}

std::optional<std::string> XmlTextProblem(std::string_view text) {
    while (!text.empty()) {
        const auto next = FirstUtf8Character(text);
        if (!next) {
            return "a byte that is not UTF-8";
        }
        if (!XmlCharacter(next->character)) {
            return "the character " + UnicodeName(next->character) + ", which XML cannot hold";
        }
        text.remove_prefix(next->length);
    }
    return std::nullopt;
}

void AppendXmlEscaped(TextSink& out, std::string_view text) {
    std::size_t plain = 0;  // the start of the run not yet written
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view entity;
        switch (text[i]) {
            case '&':
                entity = "&amp;";
                break;
            case '<':
                entity = "&lt;";
                break;
            case '>':
                entity = "&gt;";
                break;
            case '"':
                entity = "&quot;";
                break;
            case '\'':
                entity = "&apos;";
                break;
            case '\r':
                entity = "&#13;";
                break;
            default:
                continue;
        }
        // Flushes the plain run before the entity: for "a<b", at i = 1 this writes "a" and then
        // "&lt;", and plain moves to 2.
        out.Append(text.substr(plain, i - plain));
        out.Append(entity);
        plain = i + 1;
    }
    // Writes the tail after the last special byte, or the whole text when there was none.
    out.Append(text.substr(plain));
}

}  // namespace parvolo
