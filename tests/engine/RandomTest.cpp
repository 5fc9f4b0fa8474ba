/*
 * Checks the engine's random numbers in both modes: a seeded generator, and a pinned script whose
 * values are handed out in order and then repeat. random() and randomUniform() draw from one
 * shared source, so a call to either moves the script on by one value, on whichever thread it is
 * made. Seed and pin are independent: a seed given under a pin takes effect once the pin is
 * lifted.
 */
#include <engine/Random.h>

#include <array>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/FreshEngineState.h"

namespace {

class Random : public testing::Test {
protected:
    // Some tests end with a script still pinned and undo nothing themselves; this member is built
    // before each test body and destroyed after it.
    testing_support::FreshEngineState fresh;
};

std::vector<int> draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(engine::random());
    return out;
}

TEST_F(Random, ScriptIsReadInOrderByBothDrawsAndThenRepeats) {
    engine::pinRandom({3, 7, 100});
    EXPECT_TRUE(engine::isRandomPinned());
    EXPECT_EQ(engine::random(), 3);
    EXPECT_EQ(engine::randomUniform(5), 2U);  // 7 % 5
    EXPECT_EQ(engine::random() % 150, 100);
    EXPECT_EQ(engine::random(), 3);           // the script starts again
    EXPECT_EQ(engine::randomUniform(0), 0U);  // still takes its value (7)
    EXPECT_EQ(engine::randomUniform(1000), 100U);

    engine::pinRandom({5});
    EXPECT_EQ(draws(3), (std::vector<int>{5, 5, 5}));
    // An empty script still counts as a script and yields zeros.
    engine::pinRandom({});
    EXPECT_EQ(draws(2), (std::vector<int>{0, 0}));
}

TEST_F(Random, ScriptedValuesStayInRange) {
    // The cast comes first so that the sum is unsigned and cannot overflow an int. The result is
    // RAND_MAX + 6, which modulo RAND_MAX + 1 leaves the 5 expected below.
    const std::uint32_t aboveRandMax = static_cast<std::uint32_t>(RAND_MAX) + 1U + 5U;
    engine::pinRandom({aboveRandMax, 0xffffffffU});
    EXPECT_EQ(engine::random(), 5);
    // Only the range is checked, since the reduced value depends on the platform's RAND_MAX.
    const int wrapped = engine::random();
    EXPECT_GE(wrapped, 0);
    EXPECT_LE(wrapped, RAND_MAX);
}

TEST_F(Random, SeedRepeatsTheSequenceEvenWhenGivenWhilePinned) {
    engine::seedRandom(42);
    const std::vector<int> first = draws(20);
    for (const int value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, RAND_MAX);
    }
    engine::seedRandom(43);
    EXPECT_NE(draws(20), first);

    engine::pinRandom({1});
    // The pinned draw returns the script's 1 and takes nothing from the generator, so the sequence
    // seen after unpinning starts at its first value.
    engine::seedRandom(42);
    EXPECT_EQ(engine::random(), 1);
    engine::unpinRandom();
    EXPECT_FALSE(engine::isRandomPinned());
    EXPECT_EQ(draws(20), first);
}

TEST_F(Random, UniformDrawsCoverTheRangeWithoutBias) {
    constexpr int kDraws = 6000;
    // Small bound: each value about a third of the draws.
    std::array<int, 3> counts{};
    for (int i = 0; i < kDraws; ++i) {
        const std::uint32_t value = engine::randomUniform(3);
        ASSERT_LT(value, 3U);
        ++counts[value];
    }
    for (const int count : counts) EXPECT_NEAR(count, kDraws / 3, 300);  // ~8 standard deviations

    // Bound about 2/3 of 2^32: a plain 32-bit modulo would put two thirds of the draws in the lower half.
    constexpr std::uint32_t kLargeBound = 0xAAAAAAABU;
    // A plain modulo would fold the top 2^32 - kLargeBound = 1431655765 raw values back onto the
    // lowest results, which are exactly the lower half counted here. About 4000 of the 6000 draws
    // would land there instead of 3000, far outside the tolerance.
    int lowerHalf = 0;
    for (int i = 0; i < kDraws; ++i) {
        const std::uint32_t value = engine::randomUniform(kLargeBound);
        ASSERT_LT(value, kLargeBound);
        if (value < kLargeBound / 2) ++lowerHalf;
    }
    EXPECT_NEAR(lowerHalf, kDraws / 2, 300);

    EXPECT_EQ(engine::randomUniform(0), 0U);
    EXPECT_EQ(engine::randomUniform(1), 0U);
}

// The 4 * 2500 = 10000 draws go round the 10-value script 1000 times, so each value must turn up
// 1000 times. A value skipped or handed out twice by racing threads would shift a total.
TEST_F(Random, EveryDrawOnAnyThreadTakesExactlyOneScriptValue) {
    constexpr int kThreads = 4;
    constexpr int kDrawsPerThread = 2500;
    constexpr int kScriptLength = 10;
    std::vector<std::uint32_t> script;
    for (std::uint32_t i = 0; i < kScriptLength; ++i) script.push_back(i);
    engine::pinRandom(script);
    // One row of counters per thread, sized before the first thread starts, so the script position
    // is the only thing the threads compete for.
    std::vector<std::array<int, kScriptLength>> counts(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&counts, t] {
            for (int i = 0; i < kDrawsPerThread; ++i)
                ++counts[static_cast<std::size_t>(t)][static_cast<std::size_t>(engine::random())];
        });
    for (std::thread& thread : threads) thread.join();
    for (int value = 0; value < kScriptLength; ++value) {
        int total = 0;
        for (const auto& perThread : counts) total += perThread[static_cast<std::size_t>(value)];
        EXPECT_EQ(total, kThreads * kDrawsPerThread / kScriptLength) << "value " << value;
    }
}

}  // namespace
