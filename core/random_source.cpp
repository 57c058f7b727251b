#include "core/random_source.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/number_text.h"

namespace parvolo {

void RandomSource::DrawCharacters(std::string_view set, std::span<char> out) {
    const auto n = static_cast<std::uint32_t>(set.size());
    for (char& c : out) {
        c = set[Below(n)];
    }
}

void Lcg::DrawCharacters(std::string_view set, std::span<char> out) {
    const auto n = static_cast<std::uint32_t>(set.size());
    for (char& c : out) {
        c = set[Next() % n];
    }
}

BlockRandom::BlockRandom(Fill fill) : fill_(std::move(fill)) {}

BlockRandom::~BlockRandom() {
    explicit_bzero(block_.data(), block_.size());
}

void BlockRandom::Refill() {
    fill_(block_);
    used_ = 0;
}

template <typename Word>
Word BlockRandom::NextWord() {
    if (block_.size() - used_ < sizeof(Word)) {
        Refill();
    }
    // Little-endian on every machine, so that a phrase gives the same list
    // everywhere.
    Word word = 0;
    for (std::size_t i = 0; i < sizeof(Word); ++i) {
        word = static_cast<Word>(word | static_cast<Word>(block_[used_ + i]) << (8 * i));
    }
    used_ += sizeof(Word);
    return word;
}

template <typename Word, typename Wide>
std::uint32_t BlockRandom::Draw(std::uint32_t n) {
    // Multiply-and-shift maps a word onto [0, n); rejecting the 2^bits mod n
    // lowest remainders leaves every index exactly the same number of words.
    constexpr unsigned kBits = 8 * sizeof(Word);
    if (n != thresholdFor_ || kBits != thresholdBits_) {
        thresholdFor_ = n;
        thresholdBits_ = kBits;
        threshold_ = static_cast<std::uint32_t>((std::uint64_t{1} << kBits) % n);
    }
    for (;;) {
        // n fits in Word's range, so the product fits in Wide.
        const auto product = static_cast<Wide>(static_cast<Wide>(NextWord<Word>()) * n);
        if (static_cast<Word>(product) >= threshold_) {
            return static_cast<std::uint32_t>(product >> kBits);
        }
    }
}

std::uint32_t BlockRandom::Below(std::uint32_t n) {
    // The narrowest word that holds n wastes the least randomness.
    if (n <= 0x100u) {
        return Draw<std::uint8_t, std::uint16_t>(n);
    }
    if (n <= 0x10000u) {
        return Draw<std::uint16_t, std::uint32_t>(n);
    }
    return Draw<std::uint32_t, std::uint64_t>(n);
}

void BlockRandom::DrawCharacters(std::string_view set, std::span<char> out) {
    const auto n = static_cast<std::uint32_t>(set.size());
    if (out.empty()) {
        return;
    }
    if (n > 0x100u) {
        RandomSource::DrawCharacters(set, out);
        return;
    }
    // Below's byte-wide draws, one byte after the other straight from the
    // block: a byte is taken when the low byte of its product with n is not
    // among the 256 mod n rejected ones, and the high byte is the index.
    // Each byte gives a character at most, so as many bytes as characters
    // are still wanted can be looked at without a test for the end; every
    // character is written and kept only when its byte is taken.
    const std::uint32_t threshold = 0x100u % n;
    std::size_t filled = 0;
    while (filled < out.size()) {
        if (used_ == block_.size()) {
            Refill();
        }
        const std::size_t look = std::min(block_.size() - used_, out.size() - filled);
        const std::uint8_t* bytes = block_.data() + used_;
        char* to = out.data() + filled;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < look; ++i) {
            const std::uint32_t product = std::uint32_t{bytes[i]} * n;
            to[kept] = set[product >> 8];
            kept += (product & 0xFFu) >= threshold ? 1 : 0;
        }
        used_ += look;
        filled += kept;
    }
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

namespace {

bool SameIgnoringCase(std::string_view text, std::string_view lower) {
    return std::ranges::equal(text, lower, [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

bool MeansRandom(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
    if (first == std::string_view::npos) {
        return true;
    }
    const std::size_t last = text.find_last_not_of(" \t\n\v\f\r");
    const std::string_view word = text.substr(first, last - first + 1);
    return SameIgnoringCase(word, "random") || SameIgnoringCase(word, "random seed");
}

}  // namespace

RunSeed ReadSeed(std::string_view text) {
    if (MeansRandom(text)) {
        return {};
    }
    if (const auto number = ReadIntIfDigits(text)) {
        return RunSeed::Number(*number);
    }
    return RunSeed::Phrase(std::string(text));
}

RandomSource& RandomSources::For(const RunSeed& seed) {
    switch (seed.kind) {
        case RunSeed::Kind::kNumber:
            seeded.Seed(seed.number);
            return seeded;
        case RunSeed::Kind::kPhrase:
            phrased.Start(seed.phrase);
            return phrased;
        case RunSeed::Kind::kRandom:
            break;
    }
    return system;
}

}  // namespace parvolo
