#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace parvolo {

// Where every random choice comes from. A draw is always "an index below n".
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // An index in [0, n); n must be at least 1.
    [[nodiscard]] virtual std::uint32_t Below(std::uint32_t n) = 0;
};

// The program's own linear congruential generator. Its sequence is fixed
// forever: a list made from a custom seed must come out the same on any
// machine and in any later version.
class Lcg final : public RandomSource {
  public:
    static constexpr std::uint32_t kRandMax = 32767;

    // The seed's 32 bits become the state unchanged.
    void Seed(std::int32_t seed) { state_ = static_cast<std::uint32_t>(seed); }
    // The next value in 0...32767: bits 16 to 30 of the new state.
    [[nodiscard]] std::uint32_t Next() {
        state_ = state_ * 214013u + 2531011u;
        return (state_ >> 16) & 0x7FFFu;
    }
    [[nodiscard]] std::uint32_t Below(std::uint32_t n) override { return Next() % n; }
    [[nodiscard]] std::uint32_t State() const { return state_; }

  private:
    std::uint32_t state_ = 1;
};

// Uniform indices from a stream of random bytes, read a block at a time.
// Rejection sampling on the narrowest word that holds n keeps every index
// exactly equally likely. The block is wiped when the source goes, since it
// holds the material of the user's passwords.
class BlockRandom : public RandomSource {
  public:
    // Fills the whole span with random bytes or throws.
    using Fill = std::function<void(std::span<std::uint8_t>)>;

    explicit BlockRandom(Fill fill);
    ~BlockRandom() override;
    BlockRandom(const BlockRandom&) = delete;
    BlockRandom& operator=(const BlockRandom&) = delete;

    [[nodiscard]] std::uint32_t Below(std::uint32_t n) override;

  private:
    template <typename Word>
    Word NextWord();
    template <typename Word, typename Wide>
    std::uint32_t Draw(std::uint32_t n);
    void Refill();

    Fill fill_;
    std::array<std::uint8_t, 16384> block_{};
    std::size_t used_ = block_.size();
    // 2^bits mod n for the last n drawn, which is nearly always the next one.
    std::uint32_t thresholdFor_ = 0;
    unsigned thresholdBits_ = 0;
    std::uint32_t threshold_ = 0;
};

// Fills `bytes` from the operating system's cryptographic random source;
// throws std::system_error when it is unavailable.
void FillFromSystem(std::span<std::uint8_t> bytes);

// The operating system's cryptographic random source.
class SystemRandom final : public BlockRandom {
  public:
    SystemRandom() : BlockRandom(FillFromSystem) {}
};

// The seed of a run: a custom seed, or nothing for system randomness.
using RunSeed = std::optional<std::int32_t>;

// The seed chosen in the seed box: entry 0 ("Random seed") or the exact text
// "random" mean system randomness; any other text is read as a decimal integer.
// `selectedIndex` is -1 when no entry is selected.
[[nodiscard]] RunSeed GetSeed(int selectedIndex, std::string_view text);

// The two random sources a run chooses between; both belong to the caller.
struct RandomSources {
    Lcg& seeded;
    RandomSource& system;

    // The source for a run with `seed`: the generator freshly seeded with a
    // custom seed, or the system source.
    [[nodiscard]] RandomSource& For(RunSeed seed) {
        if (!seed) {
            return system;
        }
        seeded.Seed(*seed);
        return seeded;
    }
};

}  // namespace parvolo
