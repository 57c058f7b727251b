/*
 * Owns secret bytes in libsodium's guarded memory, moving them only by handing over the pointer,
 * and frees them with sodium_free. Shrink and the three protection calls act on that same region.
 */
#include "store/guarded_bytes.h"

#include <sodium.h>

#include <algorithm>
#include <new>
#include <utility>

namespace parvolo {

bool SodiumReady() {
    // 0: set up now; 1: already set up; -1: it cannot work here.
    return ::sodium_init() >= 0;
}

GuardedBytes::GuardedBytes(std::size_t size) : size_(size) {
    if (!SodiumReady()) {
        throw std::bad_alloc();
    }
    // A region of its own even for no bytes, so that Data() is never null.
    data_ = static_cast<unsigned char*>(::sodium_malloc(std::max<std::size_t>(size, 1)));
    // sodium_malloc returns null on failure, which is turned into the same bad_alloc as a
    // libsodium that cannot start.
    if (data_ == nullptr) {
        throw std::bad_alloc();
    }
    ::sodium_memzero(data_, std::max<std::size_t>(size, 1));
}

GuardedBytes::GuardedBytes(std::string_view bytes) : GuardedBytes(bytes.size()) {
    std::copy(bytes.begin(), bytes.end(), data_);
}

GuardedBytes::~GuardedBytes() {
    // A moved-from object holds null and frees nothing.
    if (data_ != nullptr) {
        // sodium_free wipes the bytes, whatever their protection.
        ::sodium_free(data_);
    }
}

// The source is left empty (null, size 0), so its destructor and any later move from it do no
// harm.
GuardedBytes::GuardedBytes(GuardedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

GuardedBytes& GuardedBytes::operator=(GuardedBytes&& other) noexcept {
    // Without this check a self-move would free data_ and then take back the pointer it had just
    // freed.
    if (this != &other) {
        if (data_ != nullptr) {
            ::sodium_free(data_);
        }
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

std::string_view GuardedBytes::View() const {
    return {reinterpret_cast<const char*>(data_), size_};
}

void GuardedBytes::Shrink(std::size_t size) {
    // Only shortens: a larger size is ignored. Going from 32 to 16 wipes bytes 16 to 31, and the
    // region keeps its full allocation until it is freed.
    if (size < size_) {
        ::sodium_memzero(data_ + size, size_ - size);
        size_ = size;
    }
}

void GuardedBytes::NoAccess() {
    ::sodium_mprotect_noaccess(data_);
}

void GuardedBytes::ReadOnly() {
    ::sodium_mprotect_readonly(data_);
}

void GuardedBytes::ReadWrite() {
    ::sodium_mprotect_readwrite(data_);
}

void Wipe(void* bytes, std::size_t size) {
    ::sodium_memzero(bytes, size);
}

}  // namespace parvolo
