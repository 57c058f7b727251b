#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace parvolo {

// Where every random choice comes from. A draw is always "an index below n".
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // An index in [0, n); n must be at least 1.
    [[nodiscard]] virtual std::uint32_t Below(std::uint32_t n) = 0;
    // Fills `out` with characters of `set` (not empty), each the one that
    // Below(set.size()) picks, in order: the same draws as that many calls,
    // without a call for every character.
    virtual void DrawCharacters(std::string_view set, std::span<char> out);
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
    void DrawCharacters(std::string_view set, std::span<char> out) override;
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
    void DrawCharacters(std::string_view set, std::span<char> out) override;

  protected:
    // Drops what is left of the block, so that the next draw reads a new one.
    void DropBlock() { used_ = block_.size(); }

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

// A source whose whole stream follows from a phrase: the phrase is stretched
// with Argon2id into a key for a ChaCha20 key stream, which the same unbiased
// sampler as the system source reads. The stretching takes a noticeable part
// of a second, so the key of the last phrase is kept for the next run.
class PhraseRandom final : public BlockRandom {
  public:
    PhraseRandom();
    ~PhraseRandom() override;
    PhraseRandom(const PhraseRandom&) = delete;
    PhraseRandom& operator=(const PhraseRandom&) = delete;

    // Starts the stream of `phrase` (UTF-8) from its beginning. Throws
    // std::bad_alloc when the stretching finds too little memory.
    void Start(std::string_view phrase);

  private:
    void FillStream(std::span<std::uint8_t> bytes);

    std::array<std::uint8_t, 32> key_{};
    // A digest of the phrase the key is for, so the phrase itself is not kept.
    std::array<std::uint8_t, 32> keyFor_{};
    bool haveKey_ = false;
    std::uint64_t nextBlock_ = 0;
};

// The seed of a run.
struct RunSeed {
    enum class Kind {
        kRandom,  // the system source
        kNumber,  // the program's generator, seeded with `number`
        kPhrase,  // a stream that `phrase` (UTF-8) decides
    };
    Kind kind = Kind::kRandom;
    std::int32_t number = 0;
    std::string phrase;

    [[nodiscard]] static RunSeed Number(std::int32_t value) { return {Kind::kNumber, value, {}}; }
    [[nodiscard]] static RunSeed Phrase(std::string text) {
        return {Kind::kPhrase, 0, std::move(text)};
    }
    // A number seed repeats the lists its seed always made, with the
    // algorithms of the program's generator; random and phrase runs draw
    // with the uniform ones.
    [[nodiscard]] bool IsNumber() const { return kind == Kind::kNumber; }
    [[nodiscard]] bool IsRandom() const { return kind == Kind::kRandom; }
    bool operator==(const RunSeed&) const = default;
};

// The seed a text (UTF-8) names. An empty or blank text, and "random" or
// "Random seed" in any letter case, mean system randomness. A text from
// which the number reading takes a digit is a number seed; any other text is
// a phrase seed, taken exactly as typed.
[[nodiscard]] RunSeed ReadSeed(std::string_view text);

// The random sources a run chooses between; the generator and the system
// source belong to the caller.
struct RandomSources {
    Lcg& seeded;
    RandomSource& system;
    PhraseRandom phrased{};

    // The source for a run with `seed`: the system source, the generator
    // freshly seeded, or the phrase's stream from its start.
    [[nodiscard]] RandomSource& For(const RunSeed& seed);
};

}  // namespace parvolo
