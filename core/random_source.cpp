#include "core/random_source.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "core/number_text.h"

namespace parvolo {

BlockRandom::BlockRandom(Fill fill) : fill_(std::move(fill)) {}

BlockRandom::~BlockRandom() { explicit_bzero(block_.data(), block_.size()); }

void BlockRandom::Refill() {
    fill_(block_);
    used_ = 0;
}

template <typename Word>
Word BlockRandom::NextWord() {
    if (block_.size() - used_ < sizeof(Word)) {
        Refill();
    }
    Word word;
    std::memcpy(&word, block_.data() + used_, sizeof word);
    std::memset(block_.data() + used_, 0, sizeof word);
    used_ += sizeof word;
    return word;
}

std::uint32_t BlockRandom::Below(std::uint32_t n) {
    // Accept only words below the largest multiple of n that the word can hold.
    const auto draw = [this, n]<typename Word>(Word) -> std::uint32_t {
        constexpr std::uint64_t kSpan = std::uint64_t{std::numeric_limits<Word>::max()} + 1;
        const std::uint64_t limit = kSpan - kSpan % n;
        for (;;) {
            const Word word = NextWord<Word>();
            if (word < limit) {
                return static_cast<std::uint32_t>(word % n);
            }
        }
    };
    if (n <= 0x100u) {
        return draw(std::uint8_t{});
    }
    if (n <= 0x10000u) {
        return draw(std::uint16_t{});
    }
    return draw(std::uint32_t{});
}

void FillFromSystem(std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        done += static_cast<std::size_t>(got);
    }
}

RunSeed GetSeed(int selectedIndex, std::string_view text) {
    if (selectedIndex == 0 || text == "random") {
        return std::nullopt;
    }
    return ReadInt(text);
}

}  // namespace parvolo
