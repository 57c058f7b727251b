/*
 * Tests the byte format of the store. ArchiveWriter appends values and length-prefixed text to a
 * buffer, and ArchiveReader reads them back in the same order, throwing ReadError on short or
 * damaged input. StoreKey scrambles stored bytes with a four-character key. Reader and writer
 * share nothing but the bytes passed between them, so reads must mirror the order of writes.
 */
#include "store/archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace parvolo {
namespace {

// Builds a string from raw byte values so that zeros and bytes above 127 can be written out
// directly.
std::string ByteString(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(ArchiveWriter, ValuesAreLittleEndian) {
    ArchiveWriter out;
    out.Byte(0xAB);
    out.Bool(true);
    out.Bool(false);
    out.Int(-2);
    out.Count(3);
    out.Double(1.0);
    // Values follow each other with no padding or type tags, so the byte order alone fixes the
    // layout.
    EXPECT_EQ(out.Bytes(), ByteString({0xAB, 1, 0, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0,
                                       0, 0, 0xF0, 0x3F}));
}

TEST(ArchiveWriter, TextLengthPrefixes) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // The prefix grows in width as the text gets longer, and each case pins the writer's choice at
    // a boundary. Each result is also read back.
    const Case cases[] = {
        {0, ByteString({0x00})},
        {254, ByteString({0xFE})},
        {255, ByteString({0xFF, 0xFF, 0x00})},
        {65533, ByteString({0xFF, 0xFD, 0xFF})},
        {65534, ByteString({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {70000, ByteString({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        ArchiveWriter out;
        out.Text(text);
        EXPECT_EQ(out.Bytes(), c.prefix + text);
        ArchiveReader in(out.Bytes());
        EXPECT_EQ(in.Text(), text);
        // A Remaining of zero shows that the reader consumed exactly the prefix and the text.
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(ArchiveReader, ReadsEveryPrefixForm) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    // The reader must accept every prefix width, not only those the writer produces. It also takes
    // UTF-16 text and converts it to single bytes, turning a lone surrogate into '?'.
    const Case cases[] = {
        {"one byte", ByteString({2, 'h', 'i'}), "hi"},
        {"two bytes", ByteString({0xFF, 2, 0, 'h', 'i'}), "hi"},
        {"four bytes", ByteString({0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 'h', 'i'}), "hi"},
        {"eight bytes",
         ByteString({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 'h', 'i'}),
         "hi"},
        {"zero byte inside", ByteString({3, 'a', 0, 'b'}), std::string("a\0b", 3)},
        {"bytes above 127", ByteString({2, 0xE9, 0xFF}), "\xE9\xFF"},
        {"UTF-16", ByteString({0xFF, 0xFE, 0xFF, 2, 'h', 0, 'i', 0}), "hi"},
        {"UTF-16 with a two-byte length", ByteString({0xFF, 0xFE, 0xFF, 0xFF, 1, 0, 'h', 0}), "h"},
        {"UTF-16 with a four-byte length",
         ByteString({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 'h', 0}), "h"},
        // e acute and the euro sign have bytes of their own; a Greek letter
        // and a character beyond the basic plane do not.
        {"UTF-16 to the code page",
         ByteString(
             {0xFF, 0xFE, 0xFF, 5, 0xE9, 0x00, 0xAC, 0x20, 0xB1, 0x03, 0x3D, 0xD8, 0x00, 0xDE}),
         "\xE9\x80??"},
        {"UTF-16 lone surrogate", ByteString({0xFF, 0xFE, 0xFF, 1, 0x00, 0xD8}), "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveReader in(c.bytes);
        EXPECT_EQ(in.Text(), c.text);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(ArchiveReader, DamagedInputIsAReadError) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each of these inputs must make Text throw rather than return a partial string or read past
    // the end.
    const Case cases[] = {
        {"empty", ""},
        {"text shorter than its prefix", ByteString({5, 'a', 'b'})},
        {"prefix cut short", ByteString({0xFF, 0x10})},
        {"eight-byte length above 2^31 - 1",
         ByteString({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0})},
        {"huge four-byte length", ByteString({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F, 'a'})},
        {"UTF-16 text cut in a code unit", ByteString({0xFF, 0xFE, 0xFF, 2, 'h', 0, 'i'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveReader in(c.bytes);
        EXPECT_THROW((void)in.Text(), ReadError);
    }
    // Three bytes are too few for an Int and seven too few for a Double.
    const std::string seven = ByteString({1, 2, 3, 4, 5, 6, 7});
    ArchiveReader shortInt(std::string_view(seven).substr(0, 3));
    EXPECT_THROW((void)shortInt.Int(), ReadError);
    ArchiveReader shortDouble(seven);
    EXPECT_THROW((void)shortDouble.Double(), ReadError);
}

// Count(minimumSize) rejects a count whose items, at minimumSize bytes each, could not fit in what
// remains. Three items of 4 bytes fit in 12 bytes, but four would need 16. A negative count reads
// as 0.
TEST(ArchiveReader, CountsAreCheckedAgainstTheRemainingBytes) {
    struct Case {
        const char* name;
        std::int32_t count;
        std::size_t following;
        std::size_t minimumSize;
        std::optional<std::size_t> read;
    };
    const Case cases[] = {
        {"zero", 0, 0, 1, 0},
        {"negative", -5, 0, 1, 0},
        {"as many as fit", 3, 12, 4, 3},
        {"one more than fits", 4, 12, 4, std::nullopt},
        {"huge", std::numeric_limits<std::int32_t>::max(), 10, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArchiveWriter out;
        out.Int(c.count);
        const std::string bytes = out.Bytes() + std::string(c.following, '\0');
        ArchiveReader in(bytes);
        if (c.read) {
            EXPECT_EQ(in.Count(c.minimumSize), *c.read);
        } else {
            EXPECT_THROW((void)in.Count(c.minimumSize), ReadError);
        }
    }
}

TEST(ArchiveReader, AnyNonZeroByteIsTrue) {
    const std::string bytes = ByteString({0, 1, 2, 0xFF});
    ArchiveReader in(bytes);
    EXPECT_FALSE(in.Bool());
    EXPECT_TRUE(in.Bool());
    EXPECT_TRUE(in.Bool());
    EXPECT_TRUE(in.Bool());
}

// Scramble adds key character i % 4 to byte i modulo 256, and Unscramble subtracts it again.
// EXPECT_NE on every byte shows that no key character adds zero.
TEST(StoreKey, ScramblesEveryByteAndWrapsAround) {
    const StoreKey key;
    std::string every;
    for (int i = 0; i < 256; ++i) {
        every.push_back(static_cast<char>(i));
    }
    const std::string stored = key.Scramble(every);
    ASSERT_EQ(stored.size(), every.size());
    for (std::size_t i = 0; i < every.size(); ++i) {
        EXPECT_NE(stored[i], every[i]) << i;
        const auto expected = static_cast<unsigned char>(
            static_cast<unsigned char>(every[i]) + static_cast<unsigned char>(key.Text()[i % 4]));
        EXPECT_EQ(static_cast<unsigned char>(stored[i]), expected) << i;
    }
    EXPECT_EQ(key.Unscramble(stored), every);
    // 0xFF plus a lowercase letter wraps past 255.
    EXPECT_LT(static_cast<unsigned char>(key.Scramble("\xFF")[0]), 0x80);
}

// FromSetting accepts only exactly four lowercase letters; a missing, empty, short, long,
// mixed-case or digit-bearing setting falls back to kDefault.
TEST(StoreKey, ASettingOfFourLowercaseLettersReplacesTheDefault) {
    struct Case {
        std::optional<std::string_view> setting;
        std::string_view key;
    };
    const Case cases[] = {
        {std::nullopt, StoreKey::kDefault}, {"abcd", "abcd"},
        {"abc", StoreKey::kDefault},        {"abcde", StoreKey::kDefault},
        {"abCd", StoreKey::kDefault},       {"ab1d", StoreKey::kDefault},
        {"", StoreKey::kDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.setting.value_or("(none)")));
        EXPECT_EQ(StoreKey::FromSetting(c.setting).Text(), c.key);
    }
    // A different key must change the stored bytes of the same text.
    EXPECT_NE(StoreKey::FromSetting("abcd").Scramble("secret"), StoreKey().Scramble("secret"));
}

}  // namespace
}  // namespace parvolo
