#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace parvolo {

// The key of the store scrambler: four lowercase letters.
class StoreKey {
  public:
    static constexpr std::string_view kDefault = "qmkr";

    StoreKey() : StoreKey(kDefault) {}
    // `setting` replaces the default when it is exactly four lowercase letters.
    [[nodiscard]] static StoreKey FromSetting(std::optional<std::string_view> setting);

    [[nodiscard]] std::string Scramble(std::string_view text) const;
    [[nodiscard]] std::string Unscramble(std::string_view stored) const;
    [[nodiscard]] std::string_view Text() const { return {key_.data(), key_.size()}; }

  private:
    explicit StoreKey(std::string_view key);
    std::array<char, 4> key_{};
};

// Values in the data files' encoding: little-endian integers, IEEE doubles,
// texts with a length prefix.
class ArchiveWriter {
  public:
    void Byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
    void Bool(bool value) { Byte(value ? 1 : 0); }
    void Int(std::int32_t value);
    void Count(std::size_t count);
    void Double(double value);
    void Text(std::string_view text);
    // Bytes as they are, without a length: a mark a reader looks for.
    void Raw(std::string_view bytes) { bytes_.append(bytes); }

    [[nodiscard]] const std::string& Bytes() const { return bytes_; }

  private:
    void Unsigned(std::uint64_t value, int size);
    std::string bytes_;
};

// A file that ends early or holds an impossible length.
class ReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads values back; every read checks the bytes that remain first, so a
// damaged file is a ReadError and never a large allocation.
class ArchiveReader {
  public:
    explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}
    // It reads through a view: the bytes must outlive it.
    explicit ArchiveReader(std::string&&) = delete;

    [[nodiscard]] std::uint8_t Byte();
    [[nodiscard]] bool Bool() { return Byte() != 0; }
    [[nodiscard]] std::int32_t Int();
    // The number of elements that follow, each at least `minimumSize` bytes
    // long; 0 or below reads as none.
    [[nodiscard]] std::size_t Count(std::size_t minimumSize);
    [[nodiscard]] double Double();
    // A text; one stored as UTF-16 comes back in the 8-bit code page.
    [[nodiscard]] std::string Text();

    [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - at_; }
    // Reads past `expected` when the bytes that remain start with it;
    // otherwise reads nothing.
    [[nodiscard]] bool SkipIf(std::string_view expected);

  private:
    [[nodiscard]] std::uint64_t Unsigned(int size);
    [[nodiscard]] std::string_view Take(std::size_t size);

    std::string_view bytes_;
    std::size_t at_ = 0;
};

}  // namespace parvolo
