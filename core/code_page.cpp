/*
 * Maps between Windows-1252 bytes and Unicode, and converts whole texts among the code page,
 * UTF-16 and UTF-8. Only bytes 0x80 to 0x9F differ from Latin-1, so both directions test ranges
 * first and use the 32-entry table only for the rest; byte to character is a direct index,
 * character to byte a linear scan. Utf8ToCodePage and FirstCharacterBeyondCodePage both walk their
 * text with FirstUtf8Character, which refuses overlong forms, surrogates and values beyond
 * U+10FFFF.
 */
#include "core/code_page.h"

#include <array>

namespace parvolo {
namespace {

// Bytes 0x80...0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t CodePageToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80u];
    }
    return byte;
}

std::optional<unsigned char> UnicodeToCodePage(char32_t character) {
    // Below 0x80 and from 0xA0 to 0xFF a character is its own byte; any other character has a byte
    // only if the table holds it, at 0x80 plus its index.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        return static_cast<unsigned char>(character);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string Utf16ToCodePage(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate followed by a low one is a single character outside the Basic
        // Multilingual Plane and becomes one '?'; a lone surrogate finds no byte in
        // UnicodeToCodePage and becomes '?' as well.
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            ++i;  // no supplementary character is in the code page
            bytes.push_back('?');
            continue;
        }
        bytes.push_back(static_cast<char>(UnicodeToCodePage(unit).value_or('?')));
    }
    return bytes;
}

std::string CodePageToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // The code page's characters all lie in the Basic Multilingual Plane.
        const char32_t c = CodePageToUnicode(static_cast<unsigned char>(byte));
        // One byte below 0x80, two up to 0x7FF, three above: byte 0xE9 is U+00E9, which gives 0xC3
        // (0xC0 | 3) and 0xA9 (0x80 | 0x29).
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

std::optional<Utf8Character> FirstUtf8Character(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return Utf8Character{lead, 1};
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    // The lead byte's high bits give the length and its low bits the first payload bits; smallest
    // is the least value that needs that length, so an overlong form such as 0xC0 0x80 (value 0,
    // below 0x80) is refused.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07u;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is malformed.
    if (text.size() < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (next & 0x3Fu);
    }
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return Utf8Character{c, length};
}

CodePageText Utf8ToCodePage(std::string_view utf8) {
    CodePageText result;
    result.bytes.reserve(utf8.size());
    while (!utf8.empty()) {
        const std::optional<Utf8Character> next = FirstUtf8Character(utf8);
        // The walk stops at the first fault, keeping the bytes converted so far; malformed or
        // unheld tells which fault it was.
        if (!next) {
            result.malformed = true;
            return result;
        }
        const std::optional<unsigned char> byte = UnicodeToCodePage(next->character);
        if (!byte) {
            result.unheld = next->character;
            return result;
        }
        result.bytes += static_cast<char>(*byte);
        utf8.remove_prefix(next->length);
    }
    return result;
}

std::optional<char32_t> FirstCharacterBeyondCodePage(std::string_view utf8) {
    while (!utf8.empty()) {
        const std::optional<Utf8Character> next = FirstUtf8Character(utf8);
        if (!next) {
            // A malformed sequence is reported as U+FFFD.
            return U'\uFFFD';
        }
        if (!UnicodeToCodePage(next->character)) {
            return next->character;
        }
        utf8.remove_prefix(next->length);
    }
    return std::nullopt;
}

}  // namespace parvolo
