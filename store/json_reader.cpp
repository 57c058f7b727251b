/*
 * Reads JSON text into a JsonValue tree, and writes a tree back as compact JSON. Parser walks the
 * text once, keeping its place in `at_`, and each rule consumes exactly what it recognizes. The
 * first problem it finds throws a JsonError that carries the line number. ReadJson catches that
 * error and returns it beside a null value, so no exception leaves this file.
 */
#include "store/json_reader.h"

#include <algorithm>
#include <charconv>

#include "core/code_page.h"
#include "store/json_text.h"

namespace parvolo {
namespace {

struct JsonError {
    std::string message;
};

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    // A UTF-8 byte order mark is skipped. After the single value only blanks may follow, so "1 2"
    // fails.
    JsonValue Document() {
        if (text_.starts_with("\xEF\xBB\xBF")) {
            at_ = 3;
        }
        JsonValue value = Value(0);
        SkipBlanks();
        if (at_ != text_.size()) {
            Fail("more text after the value");
        }
        return value;
    }

  private:
    [[noreturn]] void Fail(const std::string& what) const {
        const std::size_t line =
            1 +
            static_cast<std::size_t>(std::count(
                text_.begin(),
                text_.begin() + static_cast<std::ptrdiff_t>(std::min(at_, text_.size())), '\n'));
        throw JsonError{"line " + std::to_string(line) + ": " + what};
    }

    // These are exactly JSON's four whitespace characters; a form feed or other space character is
    // an error.
    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    [[nodiscard]] bool Next(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    JsonValue Value(std::size_t depth) {
        SkipBlanks();
        if (at_ == text_.size()) {
            Fail("the text ends where a value should be");
        }
        JsonValue value;
        const char c = text_[at_];
        if (c == '{' || c == '[') {
            // `depth` counts the containers already open. The top value has depth 0, so containers
            // at depths 0 to 63 are accepted and a 65th nested '[' fails.
            if (depth == kMostJsonDepth) {
                Fail("nested deeper than " + std::to_string(kMostJsonDepth) + " levels");
            }
            ++at_;
            if (c == '{') {
                value.kind = JsonValue::Kind::kObject;
                Object(value, depth + 1);
            } else {
                value.kind = JsonValue::Kind::kArray;
                Array(value, depth + 1);
            }
        } else if (c == '"') {
            value.kind = JsonValue::Kind::kString;
            value.text = String();
        } else if (c == '-' || Digit(c)) {
            value.kind = JsonValue::Kind::kNumeric;
            value.text = Number();
        } else if (Literal("true")) {
            value.kind = JsonValue::Kind::kBool;
            value.boolean = true;
        } else if (Literal("false")) {
            value.kind = JsonValue::Kind::kBool;
        } else if (!Literal("null")) {
            Fail("not a JSON value");
        }
        return value;
    }

    bool Literal(std::string_view word) {
        if (text_.substr(at_).starts_with(word)) {
            at_ += word.size();
            return true;
        }
        return false;
    }

    void Object(JsonValue& object, std::size_t depth) {
        SkipBlanks();
        if (Next('}')) {
            return;
        }
        for (;;) {
            SkipBlanks();
            if (at_ == text_.size() || text_[at_] != '"') {
                Fail("a name in quotes expected");
            }
            // Any quoted text can be a name, including the empty one.
            std::string name = String();
            SkipBlanks();
            if (!Next(':')) {
                Fail("':' expected after a name");
            }
            // Members keep the order of the file. The call to Value runs before push_back.
            object.members.push_back({std::move(name), Value(depth)});
            SkipBlanks();
            if (Next('}')) {
                break;
            }
            if (!Next(',')) {
                Fail("',' or '}' expected");
            }
        }
        // Duplicates are only found after the closing brace, by sorting views into the finished
        // names. The error line therefore points past the object, and the reported name is the
        // first repeated one in sorted order.
        std::vector<std::string_view> names;
        names.reserve(object.members.size());
        for (const JsonMember& member : object.members) {
            names.push_back(member.name);
        }
        std::sort(names.begin(), names.end());
        if (const auto twice = std::adjacent_find(names.begin(), names.end());
            twice != names.end()) {
            Fail("the name \"" + std::string(*twice) + "\" appears twice in an object");
        }
    }

    void Array(JsonValue& array, std::size_t depth) {
        SkipBlanks();
        // An empty array is allowed, but "[1,]" fails inside Value as "not a JSON value".
        if (Next(']')) {
            return;
        }
        for (;;) {
            array.items.push_back(Value(depth));
            SkipBlanks();
            if (Next(']')) {
                return;
            }
            if (!Next(',')) {
                Fail("',' or ']' expected");
            }
        }
    }

    // Accepts -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? and returns the text as written, for
    // example "-1.50e+3". In "01" only the 0 is taken, and the 1 then fails as unexpected text.
    std::string Number() {
        const std::size_t start = at_;
        (void)Next('-');
        if (Next('0')) {
            // A leading zero stands alone.
        } else if (at_ < text_.size() && Digit(text_[at_])) {
            Digits();
        } else {
            Fail("a digit expected in a number");
        }
        if (Next('.')) {
            if (!Digits()) {
                Fail("a digit expected after the decimal point");
            }
        }
        if (Next('e') || Next('E')) {
            if (!Next('+')) {
                (void)Next('-');
            }
            if (!Digits()) {
                Fail("a digit expected in the exponent");
            }
        }
        return std::string(text_.substr(start, at_ - start));
    }

    // Returns whether at least one digit was consumed, which the callers use to require digits.
    bool Digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && Digit(text_[at_])) {
            ++at_;
        }
        return at_ > start;
    }

    char32_t Hex4() {
        // The size check stops from_chars at the end of the text. The end check then requires all
        // four characters to be hexadecimal, so "00e9" gives 0xE9 and "00e" followed by a quote
        // fails.
        if (text_.size() - at_ < 4) {
            Fail("four hexadecimal digits expected after \\u");
        }
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
        if (error != std::errc() || end != text_.data() + at_ + 4) {
            Fail("four hexadecimal digits expected after \\u");
        }
        at_ += 4;
        return value;
    }

    std::string String() {
        // Called with `at_` on the opening quote. Every byte up to the closing quote is either a
        // whole UTF-8 character, copied as it is, or an escape.
        ++at_;  // the opening quote
        std::string text;
        for (;;) {
            if (at_ == text_.size()) {
                Fail("a string without its closing quote");
            }
            const auto byte = static_cast<unsigned char>(text_[at_]);
            if (byte == '"') {
                ++at_;
                return text;
            }
            if (byte < 0x20) {
                Fail("a control character in a string (it must be escaped)");
            }
            if (byte != '\\') {
                const auto next = FirstUtf8Character(text_.substr(at_));
                if (!next) {
                    Fail("a byte that is not UTF-8");
                }
                text.append(text_.substr(at_, next->length));
                at_ += next->length;
                continue;
            }
            ++at_;
            if (at_ == text_.size()) {
                Fail("a string without its closing quote");
            }
            const char escaped = text_[at_++];
            switch (escaped) {
                case '"':
                case '\\':
                case '/':
                    text += escaped;
                    break;
                case 'b':
                    text += '\b';
                    break;
                case 'f':
                    text += '\f';
                    break;
                case 'n':
                    text += '\n';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 't':
                    text += '\t';
                    break;
                case 'u': {
                    char32_t c = Hex4();
                    if (c >= 0xDC00 && c <= 0xDFFF) {
                        Fail("a low surrogate without its high one");
                    }
                    if (c >= 0xD800 && c <= 0xDBFF) {
                        if (!Next('\\') || !Next('u')) {
                            Fail("a high surrogate without its low one");
                        }
                        const char32_t low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) {
                            Fail("a high surrogate without its low one");
                        }
                        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(text, c);
                    break;
                }
                default:
                    Fail("an unknown escape \\" + std::string(1, escaped));
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The output has no blanks at all. A number is written as the text it was read with, and members
// are written in their stored order.
void Write(std::string& out, const JsonValue& value) {
    switch (value.kind) {
        case JsonValue::Kind::kNull:
            out += "null";
            break;
        case JsonValue::Kind::kBool:
            out += value.boolean ? "true" : "false";
            break;
        case JsonValue::Kind::kNumeric:
            out += value.text;
            break;
        case JsonValue::Kind::kString:
            AppendJsonString(out, value.text);
            break;
        case JsonValue::Kind::kArray:
            out += '[';
            for (std::size_t i = 0; i < value.items.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                Write(out, value.items[i]);
            }
            out += ']';
            break;
        case JsonValue::Kind::kObject:
            out += '{';
            for (std::size_t i = 0; i < value.members.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                AppendJsonString(out, value.members[i].name);
                out += ':';
                Write(out, value.members[i].value);
            }
            out += '}';
            break;
    }
}

}  // namespace

// This is a linear search that returns the first match. Parsed objects never repeat a name, so for
// them the match is unique.
const JsonValue* JsonValue::Member(std::string_view name) const {
    for (const JsonMember& member : members) {
        if (member.name == name) {
            return &member.value;
        }
    }
    return nullptr;
}

std::optional<std::int64_t> JsonValue::Integer() const {
    if (kind != Kind::kNumeric) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    // The whole text must be consumed, so "1.0" and "1e3" give nothing. A value outside the int64
    // range fails from_chars and also gives nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Every field is compared whatever the kind, so numbers are equal only when written alike: "1.0"
// differs from "1".
bool JsonValue::operator==(const JsonValue& other) const {
    return kind == other.kind && boolean == other.boolean && text == other.text &&
           items == other.items && members == other.members;
}

JsonDocument ReadJson(std::string_view text) {
    try {
        return {Parser(text).Document(), std::nullopt};
    } catch (const JsonError& error) {
        return {{}, error.message};
    }
}

std::string WriteJson(const JsonValue& value) {
    std::string out;
    Write(out, value);
    return out;
}

}  // namespace parvolo
