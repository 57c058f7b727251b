#pragma once

// A strict reader of JSON (RFC 8259) for the files other programs export:
// UTF-8 only (a byte order mark before the value is allowed), no comments, no
// trailing commas, no repeated name within an object, no lone surrogate in an
// escape, and nesting no deeper than kMostJsonDepth. Numbers are kept as
// written; nothing here needs their value beyond small integers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvolo {

inline constexpr std::size_t kMostJsonDepth = 64;

struct JsonMember;

struct JsonValue {
    // kNumeric rather than kNumber, the name of a kind of list (core/kinds.h).
    enum class Kind { kNull, kBool, kNumeric, kString, kArray, kObject };

    Kind kind = Kind::kNull;
    bool boolean = false;
    // A string's text in UTF-8, or a number as written.
    std::string text;
    std::vector<JsonValue> items;
    // In the order of the file.
    std::vector<JsonMember> members;

    // The member of that name of an object, or null.
    [[nodiscard]] const JsonValue* Member(std::string_view name) const;
    // A number written as a whole number that fits, or nothing.
    [[nodiscard]] std::optional<std::int64_t> Integer() const;

    bool operator==(const JsonValue&) const;
};

struct JsonMember {
    std::string name;
    JsonValue value;

    bool operator==(const JsonMember&) const = default;
};

struct JsonDocument {
    JsonValue value;
    // What is wrong and on which line; then `value` is null.
    std::optional<std::string> error;
};

[[nodiscard]] JsonDocument ReadJson(std::string_view text);

// The value as compact JSON, which ReadJson reads back as the same value.
[[nodiscard]] std::string WriteJson(const JsonValue& value);

}  // namespace parvolo
