/*
 * Holds the store scrambler's key and the byte encoding of the data files. StoreKey adds each key
 * letter, by index modulo 4, to the text's bytes, and Unscramble subtracts it, both wrapping
 * modulo 256. ArchiveWriter appends little-endian values and length-prefixed texts to a string.
 * ArchiveReader walks a view with a cursor and checks the remaining bytes before each take.
 */
#include "store/archive.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/code_page.h"

namespace parvolo {

StoreKey::StoreKey(std::string_view key) {
    // Copies exactly four characters; the callers shown pass the four-letter default or a setting
    // already checked for length four.
    std::copy_n(key.begin(), key_.size(), key_.begin());
}

StoreKey StoreKey::FromSetting(std::optional<std::string_view> setting) {
    // Anything else, including no setting, three letters or capitals, falls back to the default
    // key.
    if (setting && setting->size() == 4 &&
        std::all_of(setting->begin(), setting->end(),
                    [](char c) { return c >= 'a' && c <= 'z'; })) {
        return StoreKey(*setting);
    }
    return StoreKey();
}

std::string StoreKey::Scramble(std::string_view text) const {
    std::string stored(text);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Wraps through unsigned char: byte 0xA0 plus 'a' (0x61) gives 0x101, stored as 0x01, and
        // Unscramble subtracts 0x61 back to 0xA0.
        stored[i] = static_cast<char>(static_cast<unsigned char>(stored[i]) +
                                      static_cast<unsigned char>(key_[i % 4]));
    }
    return stored;
}

std::string StoreKey::Unscramble(std::string_view stored) const {
    std::string text(stored);
    for (std::size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) -
                                    static_cast<unsigned char>(key_[i % 4]));
    }
    return text;
}

void ArchiveWriter::Unsigned(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        // Least significant byte first: 0x01020304 in four bytes writes 04 03 02 01.
        Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void ArchiveWriter::Int(std::int32_t value) {
    Unsigned(static_cast<std::uint32_t>(value), 4);
}

void ArchiveWriter::Count(std::size_t count) {
    Int(static_cast<std::int32_t>(count));
}

void ArchiveWriter::Double(double value) {
    Unsigned(std::bit_cast<std::uint64_t>(value), 8);
}

void ArchiveWriter::Text(std::string_view text) {
    // Each form of the prefix escapes to the next wider one with its largest value.
    const std::uint64_t size = text.size();
    // A 10-byte text gets the prefix 0A. One of 300 bytes gets FF 2C 01. Sizes of exactly 0xFF,
    // 0xFFFE and 0xFFFF also escape, since the reader gives those values other meanings.
    if (size < 0xFF) {
        Unsigned(size, 1);
    } else {
        Unsigned(0xFF, 1);
        if (size < 0xFFFE) {
            Unsigned(size, 2);
        } else {
            Unsigned(0xFFFF, 2);
            if (size < 0xFFFFFFFF) {
                Unsigned(size, 4);
            } else {
                Unsigned(0xFFFFFFFF, 4);
                Unsigned(size, 8);
            }
        }
    }
    bytes_.append(text);
}

std::string_view ArchiveReader::Take(std::size_t size) {
    // Throws before the cursor moves, so a failed read leaves the position unchanged.
    if (size > Remaining()) {
        throw ReadError("the file ends too early");
    }
    const std::string_view taken = bytes_.substr(at_, size);
    at_ += size;
    return taken;
}

bool ArchiveReader::SkipIf(std::string_view expected) {
    // Only the bytes after the cursor are compared; a mark longer than what remains is no match.
    if (!bytes_.substr(at_).starts_with(expected)) {
        return false;
    }
    at_ += expected.size();
    return true;
}

std::uint64_t ArchiveReader::Unsigned(int size) {
    const std::string_view taken = Take(static_cast<std::size_t>(size));
    std::uint64_t value = 0;
    // Builds the value from the last byte down, undoing the writer's little-endian order.
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(taken[static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint8_t ArchiveReader::Byte() {
    return static_cast<std::uint8_t>(Unsigned(1));
}

std::int32_t ArchiveReader::Int() {
    // Narrowing to 32 bits gives back negative values that the writer stored as their two's
    // complement.
    return static_cast<std::int32_t>(Unsigned(4));
}

std::size_t ArchiveReader::Count(std::size_t minimumSize) {
    const std::int32_t count = Int();
    if (count <= 0) {
        return 0;
    }
    const auto elements = static_cast<std::size_t>(count);
    // With 100 bytes left and minimumSize 4, at most 25 elements pass; a minimumSize of 0 counts
    // as 1, which avoids a division by zero.
    if (elements > Remaining() / std::max<std::size_t>(minimumSize, 1)) {
        throw ReadError("more elements than the file holds");
    }
    return elements;
}

double ArchiveReader::Double() {
    return std::bit_cast<double>(Unsigned(8));
}

std::string ArchiveReader::Text() {
    // As written, plus one form that is read but never written: 0xFFFE in
    // the two-byte form marks a UTF-16 text and the prefix starts over.
    bool utf16 = false;
    std::uint64_t size = Unsigned(1);
    if (size == 0xFF) {
        size = Unsigned(2);
        // After the UTF-16 mark the size starts over in the one-byte form. A two-byte 0xFFFF from
        // either path then continues into the four- and eight-byte forms below.
        if (size == 0xFFFE) {
            utf16 = true;
            size = Unsigned(1);
            if (size == 0xFF) {
                size = Unsigned(2);
            }
        }
        if (size == 0xFFFF) {
            size = Unsigned(4);
            if (size == 0xFFFFFFFF) {
                size = Unsigned(8);
                // Caps an eight-byte size before any take, so a damaged prefix cannot ask for more
                // than 0x7FFFFFFF units.
                if (size > 0x7FFFFFFF) {
                    throw ReadError("a text longer than any file");
                }
            }
        }
    }
    if (!utf16) {
        return std::string(Take(static_cast<std::size_t>(size)));
    }
    // Compares against half of Remaining, so size * 2 cannot overflow before the check.
    if (size > Remaining() / 2) {
        throw ReadError("the file ends too early");
    }
    const std::string_view units = Take(static_cast<std::size_t>(size) * 2);
    std::u16string text(static_cast<std::size_t>(size), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each UTF-16 unit is two bytes, low byte first.
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(units[2 * i]) |
                                        static_cast<unsigned char>(units[2 * i + 1]) << 8);
    }
    return Utf16ToCodePage(text);
}

}  // namespace parvolo
