/*
 * Converts option text from UTF-8 to the code page on its way in and lists back to UTF-8 on their
 * way out, naming in the usage message any character the code page lacks.
 */
#include "cli/terminal_text.h"

#include <algorithm>
#include <cstdio>

#include "cli/cli_messages.h"
#include "core/code_page.h"

namespace parvolo {

std::string FromTerminal(std::string_view option, std::string_view text) {
    CodePageText held = Utf8ToCodePage(text);
    if (held.malformed) {
        throw UsageError{"--" + std::string(option) + " is not UTF-8 text"};
    }
    if (held.unheld) {
        throw UsageError{"--" + std::string(option) + " holds " + CharacterName(*held.unheld) +
                         ", a character the program's character set (Windows-1252) lacks"};
    }
    return std::move(held.bytes);
}

std::string ToTerminal(std::string text) {
    // Pure ASCII is the same in both encodings, so the text is handed back unconverted.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return text;
    }
    return CodePageToUtf8(text);
}

std::string CharacterName(char32_t character) {
    char name[16];
    // At least four hex digits: 0xE9 shows as U+00E9, and larger values take more digits, still
    // within the 16 bytes.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
    return name;
}

}  // namespace parvolo
