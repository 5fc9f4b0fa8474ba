// A new set of tournament missions, drawn through the pinned random source.
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/LaunchedAppTest.h"
#include "level/missionCounters.h"

namespace {

using app_testing::LaunchedAppTest;

/// The counters a played level writes back to the store: the reset must clear every one.
std::vector<std::string> counterKeys() {
    // The keys come from the table itself, so a counter added there is covered by these tests
    // without a change here.
    std::vector<std::string> keys;
    for (const MissionCounterRow& row : kMissionCounters) keys.emplace_back(row.key);
    return keys;
}

// Both ends belong to the range.
struct Range {
    const char* key;
    int low, high;
};

// A value is the low end plus the draw. The beetle target has 12 possible values, so draws 0 to 11
// give 15 to 26. Missions B and C have a gap inside their range, which the tests below check
// separately.
const Range kRanges[] = {
    {"tournament_KilledBeetle_End", 15, 26},
    {"tournament_KilledRedSnail_End", 20, 34},
    {"tournament_KilledBlueSnail_End", 12, 23},
    {"tournament_KilledStachel_End", 25, 39},
    {"tournament_destroyedBlock_End", 40, 59},
    {"tournament_destroyedItem_End", 25, 44},
    {"tournament_collectedCoins_End", 150, 249},
    {"tournament_collectedPines_End", 30, 44},
    {"tournament_collectedKlee_End", 5, 7},
    {"tournament_collectedPots_End", 7, 11},
    {"tournament_Mission_A", 1, 6},
    {"tournament_Mission_B", 7, 12},
    {"tournament_Mission_C", 13, 19},
    {"tournament_Mission_D_Reward", 12, 14},
};

class TournamentReset : public LaunchedAppTest {
protected:
    // The base class must set up first, as the setting is written to the store it provides.
    // Edition 1 is needed because in edition 2 the reset writes nothing.
    void SetUp() override {
        LaunchedAppTest::SetUp();
        settings().setInt("QX_Version", 1);
    }

    // Gives every counter and completion flag a value other than 0, so that a key the reset
    // forgets is noticed.
    static void dirtyEverything() {
        for (const std::string& counter : counterKeys()) settings().setInt(counter, 10012);
        for (const char* mission : {"A", "B", "C", "D"})
            settings().setInt(std::string("tournament_Mission_") + mission + "_Complete", 1);
    }
};

TEST_F(TournamentReset, LowestAndHighestDrawsStayInRange) {
    // 0 gives every draw its least value; the second script gives each draw, in order, its bound - 1:
    // ten targets, the kinds of A to C, tens and ones of three rewards, the reward of D.
    const std::vector<std::uint32_t> highest = {11, 14, 11, 14, 19, 19, 99, 14, 2, 4,
                                                5,  5,  6,  3,  2,  3,  2,  3,  2, 2};
    for (const auto& script : {std::vector<std::uint32_t>{0}, highest}) {
        SCOPED_TRACE(script.size());
        dirtyEverything();
        engine::pinRandom(script);
        app()->resetTournament();
        // The default of -1 tells a key that was never written from one that was set to 0.
        for (const std::string& counter : counterKeys())
            EXPECT_EQ(settings().getInt(counter, -1), 0) << counter;
        for (const char* mission : {"A", "B", "C", "D"})
            EXPECT_EQ(settings().getInt(std::string("tournament_Mission_") + mission + "_Complete", -1), 0);
        // The scripts are told apart by length alone, so the low script must stay the one with a
        // single value.
        const bool low = script.size() == 1;
        for (const Range& range : kRanges) {
            const int value = settings().getInt(range.key, -1);
            if (std::string(range.key) == "tournament_Mission_B") {
                EXPECT_EQ(value, low ? 7 : 12);
            } else if (std::string(range.key) == "tournament_Mission_C") {
                EXPECT_EQ(value, low ? 13 : 19);
            } else {
                EXPECT_EQ(value, low ? range.low : range.high) << range.key;
            }
        }
        // A reward is two digits, each drawn from 0 and raised by one: draws 0 and 0 give 11,
        // draws 3 and 2 give 43.
        for (const char* mission : {"A", "B", "C"})
            EXPECT_EQ(settings().getInt(std::string("tournament_Mission_") + mission + "_Reward"),
                      low ? 11 : 43);
        // The reset also stores its own time as a date group.
        EXPECT_EQ(DateGroup::toTime(settings(), "resetTime"), kNoon);
    }
}

TEST_F(TournamentReset, SkippedKindsAreReplaced) {
    // Ten target draws, then the kinds of A, B and C: B draws 4 (11), C draws 4 (17).
    std::vector<std::uint32_t> script(10, 0);
    // Kind 11 becomes 10 and kind 17 becomes 18, so one moves down and the other up. The draws
    // after these 13 belong to the rewards, which this test does not read.
    script.insert(script.end(), {0, 4, 4});
    engine::pinRandom(script);
    app()->resetTournament();
    EXPECT_EQ(settings().getInt("tournament_Mission_B"), 10);
    EXPECT_EQ(settings().getInt("tournament_Mission_C"), 18);
}

TEST_F(TournamentReset, RandomDrawsCoverEachRangeAndNeverTheSkippedKinds) {
    // No script is pinned here. The sets collect what was drawn, and 400 rounds make it very
    // unlikely that one of the 12 rewards is missed.
    std::set<int> kindsB, kindsC, rewards;
    for (int round = 0; round < 400; ++round) {
        app()->resetTournament();
        for (const Range& range : kRanges) {
            const int value = settings().getInt(range.key, -1);
            EXPECT_GE(value, range.low) << range.key;
            EXPECT_LE(value, range.high) << range.key;
        }
        kindsB.insert(settings().getInt("tournament_Mission_B"));
        kindsC.insert(settings().getInt("tournament_Mission_C"));
        rewards.insert(settings().getInt("tournament_Mission_A_Reward"));
    }
    // Comparing whole sets proves two things at once: 11 and 17 do not appear, and every other
    // kind does.
    EXPECT_EQ(kindsB, (std::set<int>{7, 8, 9, 10, 12}));
    EXPECT_EQ(kindsC, (std::set<int>{13, 14, 15, 16, 18, 19}));
    // Tens from 1 to 4 with ones from 1 to 3 give 12 different rewards.
    EXPECT_EQ(rewards, (std::set<int>{11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43}));
}

TEST_F(TournamentReset, TheBridgeResetsOnlyWhileTheApplicationIsLive) {
    dirtyEverything();
    objcppwrapper::ObjCppInterface::resetTournamentVars();
    EXPECT_EQ(settings().getInt("tournament_KilledBeetle"), 0);
    EXPECT_NE(settings().getInt("resetTimeYear", -1), -1);

    // After the shutdown the counters are filled again, so the old value shows that the bridge
    // call left the store alone instead of resetting it.
    shutDown();
    dirtyEverything();
    objcppwrapper::ObjCppInterface::resetTournamentVars();
    EXPECT_EQ(settings().getInt("tournament_KilledBeetle"), 10012);
}

TEST_F(TournamentReset, OtherEditionsWriteNothing) {
    settings().setInt("QX_Version", 2);
    settings().setInt("tournament_KilledBeetle", 5);
    app()->resetTournament();
    EXPECT_EQ(settings().getInt("tournament_KilledBeetle"), 5);
    // The default comes back, so neither a target nor a reset time was written, and the counter
    // above kept its 5.
    EXPECT_EQ(settings().getInt("tournament_KilledBeetle_End", -1), -1);
    EXPECT_EQ(settings().getInt("resetTimeYear", -1), -1);
}

}  // namespace
