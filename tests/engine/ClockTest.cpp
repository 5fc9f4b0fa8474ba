/*
 * Tests the engine's clock: pinning and advancing it, turning times into local fields and back,
 * and reading it from a second thread. Pinned time is shared by the whole process and local time
 * depends on the TZ variable, so a fixture member and scoped environment settings confine both.
 * The zone has to be in place before a conversion is called.
 */
#include <engine/Clock.h>

#include <atomic>
#include <ctime>
#include <thread>

#include <gtest/gtest.h>

#include "support/FreshEngineState.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

namespace {

using testing_support::ScopedEnv;

// POSIX offsets count westwards, so CET-1 lies one hour ahead of UTC. Summer time runs from the
// last Sunday in March to the last Sunday in October.
constexpr const char* kVienna = "CET-1CEST,M3.5.0,M10.5.0/3";  // POSIX rules: no zone files needed
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr std::time_t kBeforeSpringForward = 1711846799;  // 2024-03-31 00:59:59 UTC

class Clock : public testing::Test {
protected:
    // gtest builds a fixture object for each test, so this member is created before the test body
    // and destroyed after it. The last test ends with the clock pinned, while the second expects
    // it unpinned.
    testing_support::FreshEngineState fresh;
};

TEST_F(Clock, PinnedClockStandsStillUntilAdvanced) {
    engine::pinTime(kBeforeSpringForward);
    EXPECT_TRUE(engine::isTimePinned());
    EXPECT_EQ(engine::currentTime(), kBeforeSpringForward);
    EXPECT_EQ(engine::currentTime(), kBeforeSpringForward);
    engine::advancePinnedTime(90);
    engine::advancePinnedTime(-30);
    // Advances add up and may be negative: 90 - 30 leaves the clock 60 seconds on.
    EXPECT_EQ(engine::diffTime(engine::currentTime(), kBeforeSpringForward), 60.0);

    engine::unpinTime();
    const std::time_t real = std::time(nullptr);
    // The two clocks are read one after the other, so a second may tick over in between.
    EXPECT_LE(std::abs(engine::diffTime(engine::currentTime(), real)), 2.0);
}

TEST_F(Clock, AdvancingAnUnpinnedClockIsIgnoredAndLogged) {
    testing_support::LogCapture log;
    engine::advancePinnedTime(3600);
    EXPECT_FALSE(engine::isTimePinned());
    EXPECT_LE(std::abs(engine::diffTime(engine::currentTime(), std::time(nullptr))), 2.0);
    EXPECT_TRUE(log.contains("not pinned"));
}

TEST_F(Clock, LocalTimeFollowsTheTimeZoneOfTheEnvironment) {
    const struct {
        const char* zone;
        std::time_t time;
        int year, month, day, hour, minute, weekday, dst;
    } rows[] = {
        {"UTC0", 0, 1970, 1, 1, 0, 0, 4, 0},
        {"UTC0", kBeforeSpringForward, 2024, 3, 31, 0, 59, 0, 0},
        {kVienna, kBeforeSpringForward, 2024, 3, 31, 1, 59, 0, 0},
        {kVienna, kBeforeSpringForward + 1, 2024, 3, 31, 3, 0, 0, 1},
        {kNewYork, kBeforeSpringForward, 2024, 3, 30, 20, 59, 6, 1},
        {"IST-5:30", kBeforeSpringForward + 1, 2024, 3, 31, 6, 30, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.zone) + " at " + std::to_string(row.time));
        // Lives for one row, so the next zone starts from the restored environment.
        ScopedEnv zone("TZ", row.zone);
        const std::tm local = engine::localTime(row.time);
        EXPECT_EQ(local.tm_year + 1900, row.year);
        EXPECT_EQ(local.tm_mon + 1, row.month);
        EXPECT_EQ(local.tm_mday, row.day);
        EXPECT_EQ(local.tm_hour, row.hour);
        EXPECT_EQ(local.tm_min, row.minute);
        EXPECT_EQ(local.tm_wday, row.weekday);
        EXPECT_EQ(local.tm_isdst, row.dst);
    }
}

TEST_F(Clock, MakeTimeNormalisesTheFields) {
    const struct {
        const char* name;
        const char* zone;
        // The order is second, minute, hour, day, month from 0, year from 1900. {0, 75, 10, 31, 2,
        // 124} is 10:75 on 31 March 2024 and becomes 11:15. In Vienna 01:59:60 would be 02:00,
        // which that day lacks, so it becomes 03:00.
        std::tm in;  // fields as a date group may hold them
        int month, day, hour, minute, second, weekday;
    } rows[] = {
        {"minute 75", "UTC0", {0, 75, 10, 31, 2, 124, 0, 0, 0, 0, nullptr}, 3, 31, 11, 15, 0, 0},
        {"day 32 of January", "UTC0", {0, 0, 12, 32, 0, 124, 0, 0, 0, 0, nullptr}, 2, 1, 12, 0, 0, 4},
        {"negative minutes", "UTC0", {0, -1, 0, 1, 0, 124, 0, 0, 0, 0, nullptr}, 12, 31, 23, 59, 0, 0},
        {"second into summer time", kVienna, {60, 59, 1, 31, 2, 124, 0, 0, 0, 0, nullptr}, 3, 31, 3, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedEnv zone("TZ", row.zone);
        // makeTime() writes the normalised fields back into its argument, so it gets a copy of the
        // constant row.
        std::tm broken = row.in;
        const std::time_t made = engine::makeTime(broken);
        ASSERT_NE(made, -1);
        EXPECT_EQ(broken.tm_mon + 1, row.month);
        EXPECT_EQ(broken.tm_mday, row.day);
        EXPECT_EQ(broken.tm_hour, row.hour);
        EXPECT_EQ(broken.tm_min, row.minute);
        EXPECT_EQ(broken.tm_sec, row.second);
        EXPECT_EQ(broken.tm_wday, row.weekday);
        const std::tm back = engine::localTime(made);
        EXPECT_EQ(back.tm_hour, broken.tm_hour);
        EXPECT_EQ(back.tm_min, broken.tm_min);
        EXPECT_EQ(back.tm_mday, broken.tm_mday);
    }
}

TEST_F(Clock, ReadersOnOtherThreadsSeeOnlyPinnedValues) {
    constexpr int kSteps = 2000;
    engine::pinTime(1000);
    std::atomic<bool> done{false};
    std::atomic<bool> wrong{false};
    std::thread reader([&] {
        std::time_t last = 1000;
        while (!done.load()) {
            const std::time_t now = engine::currentTime();
            // The writer moves from 1000 to 3000 in steps of one, so a value that falls, or a real
            // time far above 3000, shows that a read went wrong.
            if (now < last || now > 1000 + kSteps) wrong = true;
            last = now;
        }
    });
    for (int i = 0; i < kSteps; ++i) engine::advancePinnedTime(1);
    // Must come before the join, since the reader loops until it sees this flag.
    done = true;
    reader.join();
    EXPECT_FALSE(wrong.load());
    EXPECT_EQ(engine::currentTime(), 1000 + kSteps);
}

}  // namespace
