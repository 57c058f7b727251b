#pragma once

#include <cstddef>
#include <string_view>

namespace parvolo {

// Sets libsodium up; true when its functions may be used. Every function
// that needs it calls it first: it is cheap after the first call.
[[nodiscard]] bool SodiumReady();

// Secret bytes in libsodium's guarded memory: pages of their own between
// guard pages, kept out of swap where the system allows it, and wiped when
// they are freed. For keys and master passwords, which must not linger in
// memory that the allocator hands on or the system writes to disk.
//
// The bytes are readable and writable from the start; NoAccess makes every
// touch of them a crash until ReadOnly or ReadWrite opens them again.
class GuardedBytes {
  public:
    // `size` bytes, zeroed. Throws std::bad_alloc.
    explicit GuardedBytes(std::size_t size);
    // A copy of `bytes`.
    explicit GuardedBytes(std::string_view bytes);
    ~GuardedBytes();
    GuardedBytes(GuardedBytes&& other) noexcept;
    GuardedBytes& operator=(GuardedBytes&& other) noexcept;
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;

    [[nodiscard]] unsigned char* Data() { return data_; }
    [[nodiscard]] const unsigned char* Data() const { return data_; }
    [[nodiscard]] std::size_t Size() const { return size_; }
    [[nodiscard]] std::string_view View() const;
    // Shortens the bytes in place; the rest is wiped.
    void Shrink(std::size_t size);

    void NoAccess();
    void ReadOnly();
    void ReadWrite();

  private:
    unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

// Zeroes `bytes` in a way the compiler cannot leave out: for copies of a
// secret in ordinary memory, before that memory is given back.
void Wipe(void* bytes, std::size_t size);

}  // namespace parvolo
