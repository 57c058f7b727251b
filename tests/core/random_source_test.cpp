/*
 * Tests the random sources used for list generation: Lcg, a seedable generator whose State can be
 * read; BlockRandom, which draws from a byte filler given by the caller; SystemRandom; and
 * RandomSources, which picks a source for a RunSeed. Below(n) is the shared way to draw an index.
 * DrawCharacters must match one Below per character, so that batched and single draws leave a
 * source at the same point. SplitMixFill and FixedSeedRandom from the test support give byte
 * streams that are the same on every run.
 */
#include "core/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/character_classes.h"
#include "tests/support/test_sources.h"

namespace parvolo {
namespace {

using test::SplitMixFill;

TEST(Lcg, FixedSequences) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> seed;
        std::vector<std::uint32_t> first;
    };
    // An Lcg that was never seeded draws the same values as one seeded with 1.
    const Case cases[] = {
        {"never seeded", std::nullopt, {41, 18467, 6334, 26500, 19169}},
        {"seed 1", 1, {41, 18467, 6334, 26500, 19169}},
        {"seed 1055", 1055, {3483, 9560, 26339}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lcg lcg;
        if (c.seed) {
            lcg.Seed(*c.seed);
        }
        for (const std::uint32_t expected : c.first) {
            EXPECT_EQ(lcg.Next(), expected);
        }
    }
}

TEST(Lcg, DrawsAreValueModuloSizeAndNegativeSeedsKeepAllBits) {
    const std::string line =
        std::string(kCapitals) + std::string(kSmallLetters) + std::string(kDigits);
    Lcg lcg;
    lcg.Seed(1055);
    // Below(n) is the next value modulo n: 3483 mod 62 = 11, 9560 mod 62 = 12 and 26339 mod 62 =
    // 51.
    EXPECT_EQ(lcg.Below(62), 11u);
    EXPECT_EQ(lcg.Below(62), 12u);
    EXPECT_EQ(lcg.Below(62), 51u);

    // Seed takes a signed value, and -1 must keep all 32 bits as the state 0xFFFFFFFF.
    lcg.Seed(-1);
    EXPECT_EQ(lcg.State(), 0xFFFFFFFFu);
}

TEST(RandomSources, EachSeedKindHasItsSource) {
    Lcg lcg;
    BlockRandom system(SplitMixFill(7));
    RandomSources sources{lcg, system};
    // A number seed selects the Lcg and seeds it with that number, as State() shows.
    EXPECT_EQ(&sources.For(RunSeed::Number(1055)), static_cast<RandomSource*>(&lcg));
    EXPECT_EQ(lcg.State(), 1055u);
    (void)lcg.Next();
    // An empty RunSeed selects the system source and leaves the Lcg where the last Next put it.
    EXPECT_EQ(&sources.For(RunSeed{}), static_cast<RandomSource*>(&system));
    EXPECT_NE(lcg.State(), 1055u) << "a random run leaves the generator alone";
    // A phrase seed selects `phrased`, a source that RandomSources holds itself rather than either
    // source passed in.
    EXPECT_EQ(&sources.For(RunSeed::Phrase("x")), static_cast<RandomSource*>(&sources.phrased));
}

TEST(BlockRandom, EveryDrawIsInRangeAndEveryIndexIsReached) {
    BlockRandom random(SplitMixFill(1));
    // The sizes lie on either side of 256, 65536 and 2^31, and include the largest 32-bit value.
    const std::uint32_t sizes[] = {1,   2,    3,     10,    62,    94,          255,        256,
                                   257, 1000, 32768, 65536, 65537, 0x80000001u, 0xFFFFFFFFu};
    for (const std::uint32_t n : sizes) {
        SCOPED_TRACE(n);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_LT(random.Below(n), n);
        }
    }
    for (const std::uint32_t n : {62u, 300u}) {
        SCOPED_TRACE(n);
        std::set<std::uint32_t> seen;
        // A hundred draws per index on average makes it very unlikely that a reachable index stays
        // unseen.
        for (int i = 0; i < 100 * static_cast<int>(n); ++i) {
            seen.insert(random.Below(n));
        }
        EXPECT_EQ(seen.size(), n);
    }
}

TEST(BlockRandom, EveryByteValueOnceGivesEveryIndexEquallyOften) {
    // Fed each byte value exactly once, an unbiased sampler rejects exactly
    // 256 mod n of them and maps the rest evenly onto the n indices.
    for (const std::uint32_t n : {1u, 2u, 3u, 10u, 62u, 94u, 255u, 256u}) {
        SCOPED_TRACE(n);
        // The filler numbers each byte of the block it is given by its position, cast to a byte.
        BlockRandom random([](std::span<std::uint8_t> bytes) {
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                bytes[i] = static_cast<std::uint8_t>(i);
            }
        });
        std::vector<int> counts(n);
        // For n = 10, 256 mod 10 = 6 byte values are rejected, so 250 draws use up all 256 values
        // and each index gets 25.
        for (std::uint32_t i = 0; i < 256 - 256 % n; ++i) {
            ++counts[random.Below(n)];
        }
        EXPECT_EQ(counts, std::vector<int>(n, static_cast<int>(256 / n)));
    }
}

TEST(BlockRandom, IsUniformByChiSquare) {
    // Fixed byte stream, so the statistic is the same on every run. The bounds
    // are the 0.1% critical values for the degrees of freedom.
    struct Case {
        std::uint32_t n;
        double critical;
    };
    // Each critical value is for n − 1 degrees of freedom.
    const Case cases[] = {{10, 27.88}, {62, 98.32}, {94, 136.98}, {1000, 1143.92}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Seeding the filler with n gives each case its own fixed stream.
        BlockRandom random(SplitMixFill(c.n));
        // With 200 draws per index, `expected` is 200 for every n.
        const int draws = 200 * static_cast<int>(c.n);
        std::vector<int> counts(c.n);
        for (int i = 0; i < draws; ++i) {
            ++counts[random.Below(c.n)];
        }
        const double expected = static_cast<double>(draws) / c.n;
        double chiSquare = 0.0;
        for (const int count : counts) {
            chiSquare += (count - expected) * (count - expected) / expected;
        }
        EXPECT_LT(chiSquare, c.critical);
    }
}

TEST(SystemRandom, TwoSourcesGiveDifferentDraws) {
    SystemRandom first;
    SystemRandom second;
    std::vector<std::uint32_t> a;
    std::vector<std::uint32_t> b;
    for (int i = 0; i < 8; ++i) {
        // Each draw spans nearly 32 bits, so two sources giving eight equal draws is practically
        // impossible.
        a.push_back(first.Below(0xFFFFFFFFu));
        b.push_back(second.Below(0xFFFFFFFFu));
    }
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace parvolo

namespace parvolo {
namespace {

TEST(DrawCharacters, TheSameCharactersAsOneDrawEachAndThenTheSameDraws) {
    // Sets of every width the byte sampler takes, the widest one and beyond
    // it; more characters than one block holds.
    std::string wide;
    for (int i = 0; i < 300; ++i) {
        // '!' + i % 90 cycles through 90 printable characters, so the wider sets hold repeats and
        // drawing works on positions, not distinct characters.
        wide += static_cast<char>('!' + i % 90);
    }
    const struct {
        const char* name;
        std::string set;
    } sets[] = {
        {"one character", "x"},
        {"two", "01"},
        {"letters and digits", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"},
        {"256 characters", wide.substr(0, 256)},
        {"300 characters", wide},
    };
    for (const auto& s : sets) {
        SCOPED_TRACE(s.name);
        // A count of 0 checks that an empty fill draws nothing.
        for (const std::size_t count : {std::size_t{0}, std::size_t{7}, std::size_t{40000}}) {
            SCOPED_TRACE(count);
            // Each pair starts from the same seed: one copy fills the whole string with
            // DrawCharacters, and the other takes one Below(n) per character.
            test::FixedSeedRandom batched(5);
            test::FixedSeedRandom single(5);
            Lcg seededBatched;
            seededBatched.Seed(99);
            Lcg seededSingle;
            seededSingle.Seed(99);
            std::string fromBatch(count, '\0');
            std::string fromSingles(count, '\0');
            std::string seededFromBatch(count, '\0');
            std::string seededFromSingles(count, '\0');
            batched.DrawCharacters(s.set, fromBatch);
            seededBatched.DrawCharacters(s.set, seededFromBatch);
            const auto n = static_cast<std::uint32_t>(s.set.size());
            for (std::size_t i = 0; i < count; ++i) {
                fromSingles[i] = s.set[single.Below(n)];
                seededFromSingles[i] = s.set[seededSingle.Below(n)];
            }
            EXPECT_EQ(fromBatch, fromSingles);
            EXPECT_EQ(seededFromBatch, seededFromSingles);
            // Both FixedSeedRandom copies must be at the same point of their streams, so the batch
            // may neither leave drawn bytes unused nor read ahead.
            EXPECT_EQ(batched.Below(1000), single.Below(1000)) << "the next draw";
            // For the Lcg, the states themselves are compared.
            EXPECT_EQ(seededBatched.State(), seededSingle.State());
        }
    }
}

}  // namespace
}  // namespace parvolo
