// The mission counters of a level: its events written in units of 10000 over the values of its
// start, once per level run, and the missions a won tournament level meets.
#include "play/PlayObjects.h"
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "support/FreshEngineState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using play_testing::groundRows;
using play_testing::kT;
using play_testing::LevelSetup;

// Fixture for the mission counters. The stored values a test needs have to be set before level()
// runs, because level() loads them.
class MissionCounters : public play_testing::PlayTest {
protected:
    /// An edition-1 level that read its counters as loading does.
    gameEngine& level(bool tournament, int clock = 100) {
        LevelSetup setup;
        setup.edition = 1;
        setup.daily = tournament;
        gameEngine& s = play(itemsMap(groundRows(20)), setup);
        placeHero(5, 4);
        // The clock is set before the counters load, so it stands at its starting value at that
        // moment. A run's used time is measured against it.
        m_gui->timeLeft = clock;
        s.loadDailyMissionsValues();
        return s;
    }
};

// Most counters are written as the start value plus 10000 for each event: 7 with 3 beetles gives
// 30007, and 20005 with one block gives 30005. The campaign wins and the last-second flag are
// written plainly instead: 4 and one more give 5.
TEST_F(MissionCounters, ALevelsEventsAreWrittenInUnitsOfTenThousandAboveItsStart) {
    const struct {
        const char* key;
        // A pointer to member lets one loop add the events to a different counter for each row.
        std::int32_t gameEngine::*field;
        int stored;
        int events;
        int written;
    } rows[] = {
        {"tournament_KilledBeetle", &gameEngine::missionKilledBeetle, 7, 3, 30007},
        {"tournament_collectedCoins", &gameEngine::missionCollectedCoins, 0, 12, 120000},
        {"tournament_destroyedBlock", &gameEngine::missionDestroyedBlock, 20005, 1, 30005},
        {"tournament_collectedPots", &gameEngine::missionCollectedPots, 4, 0, 4},
        {"tournament_wonGames", &gameEngine::missionWonGames, 2, 1, 10002},
        {"tournament_wonGameCampaign", &gameEngine::missionWonGameCampaign, 4, 1, 5},
        {"tournament_WonLastSec", &gameEngine::missionWonLastSec, 0, 2, 2},
    };
    for (const auto& row : rows) settings().setInt(row.key, row.stored);
    gameEngine& s = level(true);
    // Events are added to what loading left in the field, not assigned, since the save has to tell
    // them from the start value.
    for (const auto& row : rows) s.*row.field += row.events;
    s.saveDailyMissionsValues();
    testing_support::FreshEngineState::killProcess();
    for (const auto& row : rows) EXPECT_EQ(settings().getInt(row.key), row.written) << row.key;
}

// A level can be left through two places that both save. Only the first save may write, or the
// events would be counted twice.
TEST_F(MissionCounters, TheCountersAreWrittenOnceWhenBothWaysOutOfTheLevelRun) {
    settings().setInt("tournament_KilledBeetle", 7);
    settings().setInt("tournament_collectedPines", 1);
    gameEngine& s = level(true);
    s.missionKilledBeetle += 3;
    s.saveDailyMissionsValues();  // the game-over screen
    // This event falls between the saves to expose a second write: the stored pine count would
    // then no longer be 1.
    s.missionCollectedPines += 1;
    s.saveDailyMissionsValues();  // then the main-menu button
    EXPECT_EQ(settings().getInt("tournament_KilledBeetle"), 30007);
    EXPECT_EQ(settings().getInt("tournament_collectedPines"), 1);
}

TEST_F(MissionCounters, ALevelWithoutEventsLeavesEveryCounterAsItWas) {
    const char* keys[] = {"tournament_KilledRedSnail", "tournament_destroyedItem", "tournament_collectedKlee",
                          "tournament_WonWithoutKill", "tournament_WonWithinTime"};
    // The keys get the values 3 to 7, all different, so a counter written under a neighbour's key
    // is noticed.
    int value = 3;
    for (const char* key : keys) settings().setInt(key, value++);
    gameEngine& s = level(true);
    s.saveDailyMissionsValues();
    value = 3;
    for (const char* key : keys) EXPECT_EQ(settings().getInt(key), value++) << key;
}

// The level is started without the fixture's level(), so nothing here loads the counters. The two
// beetles must then not reach the store.
TEST_F(MissionCounters, ALevelThatNeverReadItsCountersWritesNone) {
    settings().setInt("tournament_KilledBeetle", 7);
    gameEngine& s = play(itemsMap(groundRows(20)));  // edition 3 reads none
    s.missionKilledBeetle = 2;
    s.saveDailyMissionsValues();
    EXPECT_EQ(settings().getInt("tournament_KilledBeetle"), 7);
}

// A flag that is met goes from 0 to 2, or to 1 if it stood at 2 before; one that is not met keeps
// its value. The last-second flag is met with 10 seconds left but not with 11. The time flag is
// met after 39 seconds (49 - 10) but not after 40 (51 - 11).
TEST_F(MissionCounters, AWonTournamentLevelMeetsTheMissionsOfItsRun) {
    const struct {
        const char* name;
        int clockAtStart;
        int left;
        int before;  // every flag's value before
        bool clean;
        int lastSecond;
        int withinTime;
        int cleanFlags;
    } rows[] = {
        {"ten seconds left, 39 used", 49, 10, 0, true, 2, 2, 2},
        {"eleven left, 40 used", 51, 11, 0, true, 0, 0, 2},
        {"met before", 49, 10, 2, true, 1, 1, 1},
        {"a run that shot and killed", 200, 100, 0, false, 0, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        gameEngine& s = level(true, row.clockAtStart);
        // The flags are set after level(), because loading would replace them.
        for (std::int32_t* flag : {&s.missionWonLastSec, &s.missionWonWithinTime, &s.missionWonWithoutKill,
                                   &s.missionWonWithoutShoot, &s.missionWonWithoutLeft,
                                   &s.missionWonWithoutDJump, &s.missionWonWithoutBrick})
            *flag = row.before;
        if (!row.clean) {
            // A new level starts with these marks set, and the clean rows leave them so. Clearing
            // them stands for a run that killed, shot, went left, double-jumped and broke bricks.
            s.cleanNoKill = s.cleanNoShoot = s.cleanNoLeft = s.cleanNoDJump = s.cleanNoBrick = 0;
        }
        m_gui->timeLeft = row.left;
        const int won = s.missionWonGames;
        s.countWonMissions();
        EXPECT_EQ(s.missionWonGames, won + 1);
        EXPECT_EQ(s.missionWonLastSec, row.lastSecond);
        EXPECT_EQ(s.missionWonWithinTime, row.withinTime);
        // A run that was not clean leaves the five flags at the value they had before.
        const int expectedClean = row.clean ? row.cleanFlags : row.before;
        for (const std::int32_t flag :
             {s.missionWonWithoutKill, s.missionWonWithoutShoot, s.missionWonWithoutLeft,
              s.missionWonWithoutDJump, s.missionWonWithoutBrick})
            EXPECT_EQ(flag, expectedClean);
    }
}

// A tournament win adds 10000 to its counter, 3 to 10003, while a map level adds a plain 1 to the
// campaign counter, 8 to 9. Neither touches the other's counter.
TEST_F(MissionCounters, WinningAnEdition1LevelWritesItsCounters) {
    for (const bool tournament : {true, false}) {
        SCOPED_TRACE(tournament ? "tournament" : "map level");
        // Both values are stored anew in each round, before level() loads them, because the round
        // before has changed one.
        settings().setInt("tournament_wonGames", 3);
        settings().setInt("tournament_wonGameCampaign", 8);
        gameEngine& s = level(tournament);
        s.goal->setContentSize({10.0f, 100.0f});
        // This puts the hero one tile right of the goal, inside edition 1's reach.
        s.goal->setPosition(hero().x - kT, hero().y);
        s.GewonnenFkt();
        ASSERT_TRUE(s.levelWon);
        testing_support::FreshEngineState::killProcess();
        EXPECT_EQ(settings().getInt("tournament_wonGames"), tournament ? 10003 : 3);
        EXPECT_EQ(settings().getInt("tournament_wonGameCampaign"), tournament ? 8 : 9);
    }
}

// The default level is edition 3. Even with the load called by hand, winning it leaves the stored
// 3 alone.
TEST_F(MissionCounters, OtherEditionsWriteNoCountersWhenALevelIsWon) {
    settings().setInt("tournament_wonGames", 3);
    gameEngine& s = play(itemsMap(groundRows(20)));
    placeHero(5, 4);
    s.loadDailyMissionsValues();
    s.goal->setContentSize({10.0f, 100.0f});
    s.goal->setPosition(hero().x - kT, hero().y);
    s.GewonnenFkt();
    ASSERT_TRUE(s.levelWon);
    s.missionWonGames += 1;  // nothing should count it
    EXPECT_EQ(settings().getInt("tournament_wonGames"), 3);
}

}  // namespace
