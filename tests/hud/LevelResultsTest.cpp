/*
 * Wins levels and checks what is left in the settings: pots, medals, unlocked levels, tutorial
 * steps and the state carried into the next level. Most tests go through win(), which sets the
 * level number, makes the level and its interface, takes pots, calls WonEnd() and waits until the
 * count-up is over and the results are saved. Progress strings hold a digit or a pair of digits
 * for each place, so the tests compare whole strings to catch a write in the wrong spot. Rows in a
 * table often share the store, and some rely on what the row before left there.
 */
#include "hud/HudTest.h"

#include "app/GameServiceConfig.h"
#include "level/gameEngine.h"
#include "support/TestSupport.h"

#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/Scene.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <variant>

namespace {

using hud_testing::HudTest;

/// Longer than any count-up of a won level: the carried state is saved by then.
constexpr float kCountUpOver = 20.0f;

class LevelResults : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        settings().setInt("maxLevels", 100);
        // One digit for each level, level 1 at index 0. The digit is a code for the set of pots,
        // not their number: 1 is the first pot, 4 the second, 2 the first and second, 6 the second
        // and third, 7 the first and third, and 3 all three.
        settings().setString("ultGoldtoepfe", std::string(100, '0'));
        settings().setString("ultMedalArray", std::string(100, '0'));
        // Two digits for each slot, the medal first and then the pot code, so ten digits make five
        // slots.
        settings().setString("ultAltLevelArray", std::string(10, '0'));
        // The frontier stands at 30, so winning a lower level, such as 5, unlocks nothing new.
        settings().setInt("1tempLevel", 30);
        settings().setInt("Levels", 30);
        settings().setBool("tutorialFinish", true);
    }

    /// Plays level `level` (taking the pots listed) and wins it; the count-up runs to its end.
    gameGUI& win(int level, std::initializer_list<int> pots = {}) {
        settings().setInt("selectedLevel", level);
        gameEngine& scene = inLevel();
        gameGUI& gui = make();
        // Pots have to be taken before WonEnd(); one added afterwards no longer counts.
        for (int pot : pots) gui.addGoldTopf(pot);
        scene.WonEnd();
        stepSeconds(kCountUpOver);
        return gui;
    }

    // at() throws when the string is too short for the level, so a lost digit fails the test
    // instead of reading past the end.
    static char potDigit(int level) {
        return settings().getString("ultGoldtoepfe").at(static_cast<std::size_t>(level - 1));
    }
};

// Results are compared by the number of pots, not by the code. 7 and 6 both mean two pots, so the
// later set replaces the earlier one, and 3 replaces 6 because it means three. Each win starts
// from the digit left by the row before.
TEST_F(LevelResults, AWorseResultNeverLowersTheStoredPots) {
    const struct {
        std::initializer_list<int> pots;
        char stored;
    } wins[] = {
        {{1, 3}, '7'},  // the first and third pot
        {{2}, '7'},     // one pot: fewer than two
        {{2, 3}, '6'},  // two again: as many, so the new set is kept
        {{}, '6'},     {{1, 2, 3}, '3'},
    };
    for (const auto& row : wins) {
        SCOPED_TRACE(row.stored);
        win(5, row.pots);
        EXPECT_EQ(potDigit(5), row.stored);
        EXPECT_FALSE(settings().isDirty()) << "the results reached the store file";
    }
    EXPECT_EQ(settings().getString("ultGoldtoepfe").size(), 100u);
}

TEST_F(LevelResults, ThePotTotalOnlyGrows) {
    const struct {
        int before;
        int after;
    } rows[] = {{2, 7}, {9, 9}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.before);
        // The codes 3, 7, 4 and 1 stand for 3, 2, 1 and 1 pots, 7 in total. A stored total of 2
        // rises to 7, while a stored 9 stays. Level 10 is won without pots, so it adds nothing.
        settings().setString("ultGoldtoepfe", "3741" + std::string(96, '0'));
        settings().setInt("Goldtoepfe", row.before);
        win(10);
        EXPECT_EQ(settings().getInt("1tempAllGold"), 3 + 2 + 1 + 1);
        EXPECT_EQ(settings().getInt("Goldtoepfe"), row.after);
        EXPECT_EQ(settings().getInt("newWheelGoldPots"), 0);
    }
}

// Level 14 uses slot 2, the digits at index 4 and 5: "1" for the medal and "3" for all pots.
// Winning again without the medal or with fewer pots keeps both. Level 7 writes to slot 0, where
// "04" means no medal and the second pot.
TEST_F(LevelResults, AlternativeLevelsKeepTheirSlotWithTheMedal) {
    settings().setBool("alternativeLevel", true);
    settings().setBool("tempMedal", true);
    win(14, {1, 2, 3});
    EXPECT_EQ(settings().getString("ultAltLevelArray"), "0000130000") << "slot 2: all pots and the medal";
    EXPECT_EQ(settings().getString("ultGoldtoepfe"), std::string(100, '0')) << "the map level's own pots";
    settings().setBool("tempMedal", false);
    win(14);
    EXPECT_EQ(settings().getString("ultAltLevelArray"), "0000130000");
    win(14, {2});
    EXPECT_EQ(settings().getString("ultAltLevelArray"), "0000130000") << "one pot is fewer than three";
    win(7, {2});
    EXPECT_EQ(settings().getString("ultAltLevelArray"), "0400130000") << "other levels share slot 0";
}

TEST_F(LevelResults, MedalsAreKeptInTheGhoulTownLook) {
    ghoulTownLevel();
    settings().setBool("tempMedal", true);
    win(6);
    // Level 6 has its digit at index 5, after five zeros.
    EXPECT_EQ(settings().getString("ultMedalArray"), "000001" + std::string(94, '0'));
}

// A string too short for level 5 is filled with zeros up to its place, then gets code 2 for the
// first two pots: "37" becomes "37002". Characters that aren't digits stay as they are and count
// as no pots, so "3x7?" adds 3 + 2 to the new 2. A digit outside the codes, the 9 already at level
// 5, is neither replaced nor counted.
TEST_F(LevelResults, DamagedProgressStringsGiveTheSafeDefault) {
    const struct {
        const char* name;
        const char* stored;
        const char* written;
        int total;
    } rows[] = {
        {"empty", "", "00002", 2},
        {"too short", "37", "37002", 3 + 2 + 2},
        {"not digits", "3x7?", "3x7?2", 3 + 2 + 2},
        {"a code that is no pot code", "0000900", "0000900", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setString("ultGoldtoepfe", row.stored);
        settings().setString("ultMedalArray", "1");
        ghoulTownLevel();
        settings().setBool("tempMedal", true);
        win(5, {1, 2});
        EXPECT_EQ(settings().getString("ultGoldtoepfe"), row.written);
        EXPECT_EQ(settings().getInt("1tempAllGold"), row.total);
        EXPECT_EQ(settings().getString("ultMedalArray"), "10001");
    }
}

// Level 40 has no digit on a map of 20 levels, so the string must not grow. The total is still
// worked out from the twenty stored ones, and the lost result is reported in the log.
TEST_F(LevelResults, LevelsBeyondTheMapLeaveTheStringsAlone) {
    settings().setInt("maxLevels", 20);
    settings().setString("ultGoldtoepfe", std::string(20, '1'));
    testing_support::LogCapture log;
    win(40, {1, 2, 3});
    EXPECT_EQ(settings().getString("ultGoldtoepfe"), std::string(20, '1'));
    EXPECT_EQ(settings().getInt("1tempAllGold"), 20);
    EXPECT_TRUE(log.contains("no place in \"ultGoldtoepfe\""));
}

TEST_F(LevelResults, WinningTheFrontierUnlocksTheNextLevel) {
    settings().setInt("1tempLevel", 12);
    settings().setInt("Levels", 12);
    settings().setBool("newLevel", false);
    win(12, {1});
    // The store as a new process finds it: everything was saved.
    testing_support::FreshEngineState::killProcess([this] { m_gui.reset(); });
    EXPECT_EQ(settings().getInt("1tempLevel"), 13);
    EXPECT_TRUE(settings().getBool("newLevel"));
    EXPECT_EQ(settings().getInt("Levels"), 13);
    EXPECT_EQ(settings().getInt("currentLevel"), 12) << "the map stays on the won level";
    EXPECT_EQ(potDigit(12), '1');
    // The first pot was taken in this win, so the flag would still be set if the win did not reset
    // it.
    EXPECT_FALSE(settings().getBool("1tempTopf1")) << "the next level starts with no pots";
}

// The ghoulTown look is used because the normal look would change the carried hearts. The values
// also stay clear of the start's own limits: 3 hearts need no robot, and 17 cones are plenty.
TEST_F(LevelResults, TheCarriedStateComesBackAtTheNextLevel) {
    ghoulTownLevel();
    settings().setInt("1tempZapfen", 17);
    settings().setInt("1tempState", 3);
    settings().setInt("1tempLifes", 7);
    settings().setInt("1tempCoins", 42);
    settings().setInt("1tempPoints", 1000);
    settings().setInt("Kills", 9);
    win(4);
    EXPECT_EQ(settings().getInt("1tempPoints"), 1000);
    settings().setInt("selectedLevel", 5);
    gameGUI& next = make();
    EXPECT_EQ(next.levelNumber, 5);
    EXPECT_EQ(next.pineCones, 17);
    EXPECT_EQ(next.heroPower, 3);
    EXPECT_EQ(next.lives, 7);
    EXPECT_EQ(next.levelCoins, 42);
    // The shown score starts level with the real one, so the carried points are not counted up
    // again.
    EXPECT_EQ(next.shownScore, 1000);
    EXPECT_EQ(next.score, 1000);
    EXPECT_EQ(next.kills, 9);
    EXPECT_FALSE(next.potTaken1);
}

// In the normal look the start sets two hearts, whether 3 or 1 were carried, and raises the cones
// to at least 5: 3 becomes 5 and 12 stays. The first two tutorials start with 2 cones even when 30
// were carried. The ghoulTown look keeps the cones and lowers 4 hearts to 3 without the robot.
// Edition 1 with a score of 600 starts on one heart.
TEST_F(LevelResults, TheStartAdjustsTheCarriedHeartsAndCones) {
    const struct {
        const char* name;
        bool ghoul;
        int level;
        int state;
        int cones;
        bool robot;
        int elo;
        int edition;
        int power;
        int conesAfter;
    } rows[] = {
        {"normal look starts on two hearts", false, 5, 3, 3, false, 0, 3, 2, 5},
        {"many cones stay", false, 5, 1, 12, false, 0, 3, 2, 12},
        {"first tutorials start without cones", false, 801, 3, 30, false, 0, 3, 2, 2},
        {"second tutorial", false, 802, 3, 30, false, 0, 3, 2, 2},
        {"ghoulTown: the helmet needs the robot", true, 5, 4, 3, false, 0, 3, 3, 3},
        {"ghoulTown with the robot", true, 5, 4, 3, true, 0, 3, 4, 3},
        {"strong tournament player in edition 1", false, 5, 3, 3, false, 600, 1, 1, 5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("selectedLevel", row.level);
        settings().setInt("1tempState", row.state);
        settings().setInt("1tempZapfen", row.cones);
        settings().setBool("IAPRoboterPimEnabled", row.robot);
        settings().setInt("pimEloScore", row.elo);
        const gameGUI& gui = make();
        EXPECT_EQ(gui.heroPower, row.power);
        EXPECT_EQ(gui.pineCones, row.conesAfter);
        EXPECT_EQ(gui.tutorialNumber, row.level > 800 ? row.level - 800 : 0);
    }
}

// Level 805 finishes the tutorials and sets the step back to 0, but it must not be taken for a map
// level. Its pots go to tutLevelE, where code 7 (two pots) replaces code 1 (one pot), and the long
// pot string stays all zeros.
TEST_F(LevelResults, ATutorialWinKeepsLevelsOnTheMap) {
    settings().setBool("tutorialFinish", false);
    settings().setInt("tutorialVar", 5);
    settings().setInt("1tempLevel", 1);
    settings().setInt("Levels", 0);
    settings().setInt("tutLevelE", 1);
    settings().setInt("FireBaseTestUser", 1);
    win(805, {1, 3});
    EXPECT_EQ(settings().getInt("Levels"), 0) << "tutorial numbers are no map levels";
    EXPECT_TRUE(settings().getBool("tutorialFinish"));
    EXPECT_EQ(settings().getInt("tutorialVar"), 0);
    EXPECT_EQ(settings().getInt("1tempLevel"), 1);
    EXPECT_EQ(settings().getInt("mapLevelAnimation"), 0);
    EXPECT_EQ(settings().getInt("tutLevelE"), 7) << "its own key holds the pots";
    EXPECT_EQ(settings().getString("ultGoldtoepfe"), std::string(100, '0'));
    EXPECT_EQ(settings().getInt("newWheelGoldPots"), 2);
}

// The step moves to the one after the tutorial just won and never back: winning 3 gives 4 and
// leaves an existing 4 alone, and winning 1 gives 2 even from 0.
TEST_F(LevelResults, EarlyTutorialsAdvanceTheTutorialStep) {
    const struct {
        int tutorial;
        int stepBefore;
        int stepAfter;
    } rows[] = {{3, 3, 4}, {3, 4, 4}, {1, 0, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tutorial);
        settings().setBool("tutorialFinish", false);
        settings().setInt("tutorialVar", row.stepBefore);
        win(800 + row.tutorial);
        EXPECT_EQ(settings().getInt("tutorialVar"), row.stepAfter);
        EXPECT_FALSE(settings().getBool("tutorialFinish"));
    }
}

TEST_F(LevelResults, AlternativeUnlocksAreIntegers) {
    const struct {
        const char* name;
        bool ghoul;
        int level;
        const char* key;
    } rows[] = {
        {"alternative 32 unlocks the other 33", false, 32, "ALternativ4B"},
        {"alternative 2 unlocks the other 3", false, 2, "ALternativ1B"},
        {"alternative 33 won in the ghoulTown look", true, 33, "ALternativ4B"},
        {"alternative 3 won in the ghoulTown look", true, 3, "ALternativ1B"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setBool("alternativeLevel", true);
        // The level is made the frontier on purpose, since a normal win there would unlock the
        // next map level.
        settings().setInt("1tempLevel", row.level);
        settings().setInt("Levels", row.level);
        // Several rows share a key, so it is cleared first; otherwise a later row could pass on
        // the value written by an earlier one.
        settings().setInt(row.key, 0);
        win(row.level);
        EXPECT_EQ(settings().getString(row.key), "2") << "stored as the integer 2";
        EXPECT_EQ(settings().getInt("1tempLevel"), row.level) << "an alternative level unlocks no map level";
    }
}

// The prompt hides the next button while it is open. The stored lvl8Rate flag keeps it from
// returning on the second win of level 8, and level 9 brings no prompt.
TEST_F(LevelResults, TheRatingPromptComesOnceAfterItsLevels) {
    gameGUI& first = win(8);
    EXPECT_NE(first.getChildByName("ratePopup"), nullptr);
    EXPECT_FALSE(first.nextItem->isVisible());
    EXPECT_TRUE(settings().getBool("lvl8Rate"));
    gameGUI& again = win(8);
    EXPECT_EQ(again.getChildByName("ratePopup"), nullptr);
    gameGUI& other = win(9);
    EXPECT_EQ(other.getChildByName("ratePopup"), nullptr);
}

// The limit is sharp: 211 seconds left earn the achievement and 210 do not.
TEST_F(LevelResults, AQuickWinEarnsItsAchievement) {
    answer("postAchievement", "(Ljava/lang/String;I)V");
    answer("postLeaderboard", "(Ljava/lang/String;I)V");
    const std::string quickWin(GameServiceConfig::achievementId(3, 9));
    const struct {
        int secondsLeft;
        bool earned;
    } rows[] = {{211, true}, {210, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.secondsLeft);
        // Without this the post from the first row would still be in the log and would count for
        // the second.
        engine::clearHostCallLog();
        settings().setInt("selectedLevel", 5);
        gameEngine& scene = inLevel();
        gameGUI& gui = make();
        gui.timeLeft = row.secondsLeft;
        scene.WonEnd();
        bool posted = false;
        // One win may post several achievements, so the whole list is searched; the first argument
        // is the id.
        for (const engine::HostCall& call : callsOf("postAchievement"))
            posted = posted || std::get<std::string>(call.args.at(0)) == quickWin;
        EXPECT_EQ(posted, row.earned);
        EXPECT_FALSE(callsOf("postLeaderboard").empty()) << "the won level posts the scores";
    }
}

TEST_F(LevelResults, ALevelIsWonOnce) {
    settings().setInt("selectedLevel", 5);
    gameEngine& scene = inLevel();
    gameGUI& gui = make();
    gui.addGoldTopf(1);
    scene.WonEnd();
    // This pot and the second WonEnd() come after the win and must have no effect. Had they
    // counted, the digit would be 2, for the first two pots, instead of 1.
    gui.addGoldTopf(2);
    scene.WonEnd();
    stepSeconds(kCountUpOver);
    EXPECT_EQ(potDigit(5), '1');
    EXPECT_EQ(settings().getInt("currentLevel"), 5);
}

// Winning part 1 of 3 saves the time and cones and moves on to part 2 without a won screen. The
// values are stored and both shared instances cleared within WonEnd(), since no time is stepped
// before these checks; the change of scene follows after the fade.
TEST_F(LevelResults, AGhoulTownLevelInPartsMovesToItsNextPart) {
    ghoulTownLevel();
    settings().setInt("selectedLevel", 6);
    gameEngine& scene = inLevel();
    gameGUI& gui = make();
    gui.createLevelProgressParts(3, 1);
    gui.timeLeft = 77;
    gui.pineCones = 9;
    scene.WonEnd();
    EXPECT_EQ(settings().getInt("levelPart"), 2);
    EXPECT_EQ(settings().getInt("1tempTime"), 77);
    EXPECT_EQ(settings().getInt("1tempZapfen"), 9);
    EXPECT_FALSE(settings().isDirty());
    EXPECT_EQ(gameEngine::sharedInstance(), nullptr);
    EXPECT_EQ(gameGUI::sharedInstance(), nullptr);
    EXPECT_FALSE(gui.busyFlag) << "no won screen";
    stepSeconds(0.2f);  // the fade
    EXPECT_NE(engine::Director::getInstance().getRunningScene(), &scene)
        << "the next part's scene takes over";
}

}  // namespace
