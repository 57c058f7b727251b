#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parvolo {

// Texts are bytes in Windows-1252, the single-byte code page the data files
// come from. Where they meet Unicode (UTF-16 texts in files, the windows),
// these convert one character at a time.

// The character a byte stands for. The five bytes the code page leaves
// undefined stand for the control characters of the same value, so that
// every byte survives a round trip.
[[nodiscard]] char32_t CodePageToUnicode(unsigned char byte);

// The byte of a character, if the code page has it.
[[nodiscard]] std::optional<unsigned char> UnicodeToCodePage(char32_t character);

// UTF-16 code units to bytes; a character the code page lacks, a surrogate
// pair included, becomes one '?', as does a surrogate without its partner.
[[nodiscard]] std::string Utf16ToCodePage(std::u16string_view text);

// Bytes of the code page to the UTF-8 of the characters they stand for.
[[nodiscard]] std::string CodePageToUtf8(std::string_view bytes);

// The character of the well-formed UTF-8 sequence that `text` starts with and
// the sequence's length, or nothing (overlong forms, surrogates and values
// beyond U+10FFFF are not well formed).
struct Utf8Character {
    char32_t character;
    std::size_t length;
};
[[nodiscard]] std::optional<Utf8Character> FirstUtf8Character(std::string_view text);

// UTF-8 text in the code page; `unheld` is the first character the code page
// lacks, `malformed` set when the text is not UTF-8. The bytes are only
// complete when neither is set.
struct CodePageText {
    std::string bytes;
    std::optional<char32_t> unheld;
    bool malformed = false;
};
[[nodiscard]] CodePageText Utf8ToCodePage(std::string_view utf8);

// The first character of UTF-8 `utf8` that the code page lacks, or nothing
// when it holds them all. A byte that is not UTF-8 counts as U+FFFD, which
// the code page lacks as well.
[[nodiscard]] std::optional<char32_t> FirstCharacterBeyondCodePage(std::string_view utf8);

}  // namespace parvolo
