/*
 * Checks ReadJson against texts it must accept and texts it must refuse, and checks the JsonValue
 * accessors that other tests use. Each accepted text is written back with WriteJson and read
 * again, so one case tests both reading and writing. Each refused text must give one exact message
 * naming the line of the text where reading stopped. The last test covers Member lookup by name
 * and Integer, which gives a value only for numbers written as whole numbers that fit in 64 bits.
 */
#include "store/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace parvolo {
namespace {

// Each accepted text with its value written back compactly: what was read,
// and that writing gives a text that reads the same.
TEST(ReadJson, ReadsWhatRfc8259Allows) {
    // One accepted input: name labels the failure trace, text is what is read, and written is the
    // exact compact form WriteJson must give for the value read.
    struct Case {
        const char* name;
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"object of every kind",
         R"({"s": "x", "n": -12.5e+3, "t": true, "f": false, "z": null, "a": [1, [], {}]})",
         R"({"s":"x","n":-12.5e+3,"t":true,"f":false,"z":null,"a":[1,[],{}]})"},
        {"blanks everywhere", " \t\r\n[ 1 ,\n 2 ]\n ", "[1,2]"},
        {"a bare value", "\"only\"", "\"only\""},
        {"byte order mark", "\xEF\xBB\xBF{}", "{}"},
        {"escapes", R"("\" \\ \/ \b \f \n \r \t")", R"("\" \\ / \u0008 \u000c \n \r \t")"},
        {"unicode escapes", R"("\u00e9\u20AC\ud83d\ude00")",
         "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
        {"UTF-8 as it is", "\"caf\xC3\xA9 \xE4\xB8\xAD\"", "\"caf\xC3\xA9 \xE4\xB8\xAD\""},
        {"zero and exponents", "[0, -0, 0.5, 1E2, 1e-2]", "[0,-0,0.5,1E2,1e-2]"},
        {"names are any text", R"({"": 1, "a b": 2})", R"({"":1,"a b":2})"},
    };
    // Each case needs three things: the read succeeds, the written form matches exactly, and
    // reading that written form gives an equal value, so WriteJson's output is itself accepted
    // input.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JsonDocument read = ReadJson(c.text);
        // The streamed *read.error runs only when the assertion fails, that is when error holds a
        // message, so the dereference never meets an empty optional; ASSERT also stops the case
        // before the comparisons below run on a failed read.
        ASSERT_FALSE(read.error) << *read.error;
        EXPECT_EQ(WriteJson(read.value), c.written);
        const JsonDocument again = ReadJson(WriteJson(read.value));
        ASSERT_FALSE(again.error) << *again.error;
        EXPECT_EQ(again.value, read.value);
    }
}

TEST(ReadJson, RefusesWhatItDoesNotAllowWithTheLine) {
    // One refused input and its exact message, with the text line counted from 1; in the trailing
    // comma case the text spans three lines and the stray ']' sits on the third.
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "line 1: the text ends where a value should be"},
        {"trailing comma", "[1,\n2,\n]", "line 3: not a JSON value"},
        {"comma in an object", "{\"a\": 1,}", "line 1: a name in quotes expected"},
        {"a second value", "{} {}", "line 1: more text after the value"},
        {"the same name twice", "{\"a\": 1,\n \"b\": 2, \"a\": 3}",
         "line 2: the name \"a\" appears twice in an object"},
        {"single quotes", "['x']", "line 1: not a JSON value"},
        {"comment", "// no\n{}", "line 1: not a JSON value"},
        {"leading zero", "[01]", "line 1: ',' or ']' expected"},
        {"bare minus", "[-]", "line 1: a digit expected in a number"},
        {"point without digits", "[1.]", "line 1: a digit expected after the decimal point"},
        {"exponent without digits", "[1e]", "line 1: a digit expected in the exponent"},
        {"NaN", "[NaN]", "line 1: not a JSON value"},
        {"raw line feed in a string", "[\"a\nb\"]",
         "line 1: a control character in a string (it must be escaped)"},
        {"unknown escape", R"(["\x41"])", "line 1: an unknown escape \\x"},
        {"short unicode escape", R"(["\u12"])",
         "line 1: four hexadecimal digits expected after \\u"},
        {"lone high surrogate", R"(["\ud83d"])", "line 1: a high surrogate without its low one"},
        {"lone low surrogate", R"(["\ude00"])", "line 1: a low surrogate without its high one"},
        {"high surrogate and no low one", R"(["\ud83d\u0041"])",
         "line 1: a high surrogate without its low one"},
        {"not UTF-8", "[\"caf\xE9\"]", "line 1: a byte that is not UTF-8"},
        {"overlong UTF-8", "[\"\xC0\xAF\"]", "line 1: a byte that is not UTF-8"},
        {"unclosed string", "[\"abc", "line 1: a string without its closing quote"},
        {"unclosed array", "[1, 2", "line 1: ',' or ']' expected"},
        {"colon missing", "{\"a\" 1}", "line 1: ':' expected after a name"},
        {"too deep", std::string(65, '[') + std::string(65, ']'),
         "line 1: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JsonDocument read = ReadJson(c.text);
        // Asserted first, so *read.error below is dereferenced only when an error exists.
        ASSERT_TRUE(read.error);
        EXPECT_EQ(*read.error, c.error);
    }
    // This is the edge of the depth limit: 64 nested arrays are accepted while the 65 above are
    // refused, so the bound includes 64.
    EXPECT_FALSE(ReadJson(std::string(64, '[') + std::string(64, ']')).error)
        << "64 levels are fine";
}

// Member gives nullptr for an absent name, and Integer gives an optional that is empty for
// anything but a whole number within 64 bits.
TEST(JsonValue, FindsMembersAndWholeNumbers) {
    const JsonDocument read =
        ReadJson(R"({"type": 1, "big": 1e3, "neg": -7, "huge": 99999999999999999999})");
    ASSERT_FALSE(read.error);
    const JsonValue& object = read.value;
    ASSERT_NE(object.Member("type"), nullptr);
    EXPECT_EQ(object.Member("type")->Integer(), 1);
    EXPECT_EQ(object.Member("neg")->Integer(), -7);
    // 1e3 equals the whole number 1000, yet Integer is empty for it, so Integer goes by how the
    // number is written and not by its value.
    EXPECT_EQ(object.Member("big")->Integer(), std::nullopt) << "not written as a whole number";
    // Twenty digits exceed the largest signed 64-bit value, which has nineteen, so the result is
    // empty instead of a wrapped number.
    EXPECT_EQ(object.Member("huge")->Integer(), std::nullopt) << "beyond 64 bits";
    EXPECT_EQ(object.Member("missing"), nullptr);
}

}  // namespace
}  // namespace parvolo
