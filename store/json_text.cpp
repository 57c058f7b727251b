/*
 * Encodes code points as UTF-8, escapes text as JSON strings, and lays out export files as arrays
 * of objects whose values are all strings. JsonObjects builds its output through AppendJsonString,
 * which uses AppendUtf8 for bytes that are not well-formed UTF-8.
 */
#include "store/json_text.h"

#include <array>

#include "core/code_page.h"

namespace parvolo {

// This picks the shortest form by range: below 0x80 one byte, below 0x800 two, below 0x10000
// three, else four. For example 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void AppendJsonString(std::string& out, std::string_view text) {
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += '"';
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.front());
        // A byte that starts a well-formed character is copied together with its whole sequence.
        // Any other high byte is mapped alone through the code page.
        if (byte >= 0x80) {
            if (const auto next = FirstUtf8Character(text)) {
                out.append(text.substr(0, next->length));
                text.remove_prefix(next->length);
            } else {
                AppendUtf8(out, CodePageToUnicode(byte));
                text.remove_prefix(1);
            }
            continue;
        }
        text.remove_prefix(1);
        switch (byte) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0x0F];
                } else {
                    out += static_cast<char>(byte);
                }
        }
    }
    out += '"';
}

std::string JsonObjects(const std::vector<std::string_view>& keys,
                        const std::vector<std::vector<std::string_view>>& rows) {
    std::string out = "[";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += r == 0 ? "\n  {" : ",\n  {";
        // Only min(keys, row) pairs are written, so a short row loses its last keys and extra
        // values are dropped. For example, keys {a} and rows {{x}} give "[\n  {\"a\":
        // \"x\"}\n]\n".
        for (std::size_t k = 0; k < keys.size() && k < rows[r].size(); ++k) {
            if (k > 0) {
                out += ", ";
            }
            AppendJsonString(out, keys[k]);
            out += ": ";
            AppendJsonString(out, rows[r][k]);
        }
        out += '}';
    }
    // No rows give "[]\n".
    out += rows.empty() ? "]\n" : "\n]\n";
    return out;
}

}  // namespace parvolo
