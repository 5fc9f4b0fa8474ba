/*
 * Checks three small value formats: a date split over integer settings, a code for a set of gold
 * pots, and a string with one digit per level. Each test writes or encodes a value and reads it
 * back; the pot and digit tests also try input outside the valid range.
 */
#include <engine/Clock.h>
#include <engine/SettingsStore.h>

#include <gtest/gtest.h>

#include <string>

#include "app/DateGroup.h"
#include "app/GoldPotCode.h"
#include "app/LevelDigitString.h"
#include "support/EngineTest.h"
#include "support/ScopedEnv.h"

namespace {

class SharedTypes : public testing_support::EngineTest {};

TEST_F(SharedTypes, DateGroupRoundTripsThroughItsEightKeys) {
    const testing_support::ScopedEnv utc("TZ", "UTC");
    // This is 22:13:20 UTC on 14 November 2023. The fields count as in std::tm: year 123 is 2023 -
    // 1900, and day 317 is the 318th day from zero. Without the fixed zone the hour would depend
    // on the machine.
    constexpr std::time_t kThen = 1'700'000'000;
    DateGroup::write(settings(), "wheelDayTimer", engine::localTime(kThen));
    EXPECT_EQ(settings().getInt("wheelDayTimerHour"), 22);
    EXPECT_EQ(settings().getInt("wheelDayTimerYear"), 123);
    EXPECT_EQ(settings().getInt("wheelDayTimerYday"), 317);
    EXPECT_EQ(DateGroup::toTime(settings(), "wheelDayTimer"), kThen);
    EXPECT_DOUBLE_EQ(DateGroup::secondsSince(settings(), "wheelDayTimer", kThen + 43'200), 43'200.0);
    EXPECT_DOUBLE_EQ(DateGroup::secondsSince(settings(), "wheelDayTimer", kThen - 5), -5.0);
    engine::pinTime(kThen + 61);
    EXPECT_EQ(DateGroup::now().tm_min, 14);
}

TEST_F(SharedTypes, GoldPotCodesAndTheirCounts) {
    using namespace GoldPotCode;
    // The code is not a bit mask: 3 means all three pots, while the second pot alone is 4.
    const struct {
        int code;
        int pots;
        int count;
    } rows[] = {
        {0, 0, 0},
        {1, kFirstPot, 1},
        {2, kFirstPot | kSecondPot, 2},
        {3, kFirstPot | kSecondPot | kThirdPot, 3},
        {4, kSecondPot, 1},
        {5, kThirdPot, 1},
        {6, kSecondPot | kThirdPot, 2},
        {7, kFirstPot | kThirdPot, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(potsOf(row.code), row.pots);
        EXPECT_EQ(codeOf(row.pots), row.code);
        EXPECT_EQ(potCount(row.code), row.count);
    }
    EXPECT_FALSE(potsOf(8).has_value());
    EXPECT_FALSE(potsOf(-1).has_value());
    EXPECT_EQ(potCount(9), 0);
}

TEST_F(SharedTypes, LevelDigitStringsReadAndWriteTheirPlaceSafely) {
    std::string digits = LevelDigitString::filled(4);
    EXPECT_EQ(digits, "0000");
    LevelDigitString::setDigit(digits, 2, 7);
    EXPECT_EQ(digits, "0700");
    LevelDigitString::setDigit(digits, 6, 3);  // beyond a short string: padded
    EXPECT_EQ(digits, "070003");
    LevelDigitString::setDigit(digits, 0, 5);
    LevelDigitString::setDigit(digits, 1, 10);
    EXPECT_EQ(digits, "070003");
    // Levels count from 1, so level 4 of "3217" is 7. Level 0, a level past the end and a
    // character that is no digit all read as 0.
    const struct {
        const char* text;
        int level;
        int digit;
    } rows[] = {{"3217", 1, 3}, {"3217", 4, 7}, {"3217", 5, 0}, {"3217", 0, 0}, {"3x17", 2, 0}, {"", 1, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " level " + std::to_string(row.level));
        EXPECT_EQ(LevelDigitString::digitOf(row.text, row.level), row.digit);
    }
}

}  // namespace
