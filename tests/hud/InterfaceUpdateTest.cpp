/*
 * Drives the interface through time by two separate paths. animationTick moves the level clock and
 * the icons; most clock tests call it by hand and count calls. updateFrames calls Update once per
 * frame, which moves the offer countdown, progress bar, hints, speed countdown and letter row.
 * Tests that need a level call inLevel() or scrollTo() before make(). The tick's counters belong
 * to the class and run on from one interface to the next, so exact tick counts need either a new
 * program's counters or a secondTicks set by the test.
 */
#include "hud/HudTest.h"

#include "level/gameEngine.h"

#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hud_testing::HudTest;

/// Ticks of the animation callback that make one clock second.
constexpr int kTicksPerSecond = 11;

class InterfaceUpdate : public HudTest {
protected:
    /// A level's interface whose animation tick the test runs by hand, with its music started.
    gameGUI& levelInterface() {
        inLevel();
        gameGUI& gui = make();
        // Otherwise the scheduled tick would add calls of its own whenever a test steps frames,
        // and counts made by hand would be off.
        gui.unschedule("animationTick");
        // Lifts the hold that keeps the clock still until the music has started.
        gui.clockHold = 0;
        return gui;
    }
    static void tick(gameGUI& gui, int ticks) {
        for (int i = 0; i < ticks; ++i) gui.animationTick(0.0f);
    }
    /// Effects played since the last call.
    static std::vector<std::string> played() {
        auto& audio = engine::AudioEngine::shared();
        std::vector<std::string> names;
        for (const auto& call : audio.calls()) {
            if (call.op == engine::AudioOp::Play) names.push_back(call.file);
        }
        audio.clearCalls();
        return names;
    }
    static bool shows(const engine::Sprite* sprite, const std::string& frame) {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }
    /// The level's map, scrolled to `x`.
    void scrollTo(float x) {
        gameEngine& level = inLevel();
        // A later row may find the map already there and then only moves it.
        if (level.tileMap == nullptr) {
            engine::TmxMap data;
            data.width = 10;
            data.height = 10;
            data.tileWidth = 27;
            data.tileHeight = 27;
            level.tileMap = engine::TMXTiledMap::createWithMap(data);
            ASSERT_NE(level.tileMap, nullptr);
            level.addChild(level.tileMap, 0);
        }
        level.tileMap->setPositionX(x);
    }
};

// Tick 6 brings 199 and tick 17 brings 198; the 33 after that take three more seconds, down to
// 195. The early first second needs counters that no other tick has moved.
TEST_F(InterfaceUpdate, AClockSecondComesEveryElevenTicks) {
    settings().setInt("selectedLevel", 1);  // 200 s
    gameGUI& gui = levelInterface();
    // A new program's counters: the first second after 6 ticks, then every 11.
    tick(gui, 5);
    EXPECT_EQ(gui.timeLeft, 200);
    tick(gui, 1);
    EXPECT_EQ(gui.timeLeft, 199);
    EXPECT_EQ(gui.timeLabel->getString(), "199");
    tick(gui, kTicksPerSecond - 1);
    EXPECT_EQ(gui.timeLeft, 199);
    tick(gui, 1);
    EXPECT_EQ(gui.timeLeft, 198);
    tick(gui, 3 * kTicksPerSecond);
    EXPECT_EQ(gui.timeLeft, 195);
}

// Edition 1 ticks every 0.1 s, so eleven ticks take 1.1 s. Edition 3 ticks 14 times a second,
// which makes a clock second about 0.786 s.
TEST_F(InterfaceUpdate, TheTickRunsOnItsOwnAtItsInterval) {
    const struct {
        int edition;
        float secondsPerClockSecond;
    } rows[] = {{1, 1.1f}, {3, 11.0f / 14.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.edition);
        settings().setInt("QX_Version", row.edition);
        settings().setInt("selectedLevel", 1);
        gameGUI::secondTicks = 1;  // a second has just gone by
        inLevel();
        // Built without levelInterface(), which would switch off the schedule this test measures.
        gameGUI& gui = make();
        gui.clockHold = 0;
        const int start = gui.timeLeft;
        // The extra 0.05 s absorbs rounding and is shorter than one tick in either edition, so it
        // cannot add a clock second.
        stepSeconds(10 * row.secondsPerClockSecond + 0.05f);
        EXPECT_EQ(gui.timeLeft, start - 10);
    }
}

TEST_F(InterfaceUpdate, TheClockWaitsForTheMusicAndForPlay) {
    const struct {
        const char* name;
        void (*set)(gameGUI&);
    } rows[] = {
        {"music not started", [](gameGUI& gui) { gui.clockHold = gameGUI::kClockHeld; }},
        {"boost tutorial", [](gameGUI& gui) { gui.tutorialBoostStep = 2; }},
        {"paused", [](gameGUI& gui) { gui.busyFlag = true; }},
        {"won", [](gameGUI& gui) { gui.levelWonFlag = true; }},
        {"speed level", [](gameGUI& gui) { gui.speedLevelFlag = true; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("selectedLevel", 1);
        gameGUI& gui = levelInterface();
        // Has to follow levelInterface(), which clears the clockHold that the first row sets.
        row.set(gui);
        const int start = gui.timeLeft;
        tick(gui, 5 * kTicksPerSecond);
        EXPECT_EQ(gui.timeLeft, start);
    }
}

TEST_F(InterfaceUpdate, GhoulTownMapLevelsHaveNoClockButBonusLevelsDo) {
    const struct {
        int bonus;
        bool counts;
    } rows[] = {{0, false}, {2, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bonus);
        ghoulTownLevel();
        settings().setInt("BonusLevel", row.bonus);
        gameGUI& gui = levelInterface();
        gameGUI::secondTicks = 1;  // the tick's counters run on from level to level
        const int start = gui.timeLeft;
        // With the counter at 1 a full eleven ticks lie before the next second, so 33 ticks make
        // exactly three.
        tick(gui, 3 * kTicksPerSecond);
        EXPECT_EQ(gui.timeLeft, row.counts ? start - 3 : start);
    }
}

// Reaching 0 does not end the level yet. The clock shows 0 for one more clock second, and the
// second that finds it at 0 ends the level.
TEST_F(InterfaceUpdate, TheLastSecondsHurryAndThenTheLevelIsLostForTime) {
    settings().setInt("iHerzLifes", 5);
    settings().setInt("1tempLevel", 10);
    gameGUI& gui = levelInterface();
    gui.timeLeft = 101;
    played();
    tick(gui, 6);
    EXPECT_EQ(gui.timeLeft, 100);
    EXPECT_EQ(played(), (std::vector<std::string>{"SecondsRemaining.mp3"}));
    gui.timeLeft = 1;
    tick(gui, kTicksPerSecond);
    EXPECT_EQ(gui.timeLeft, 0);
    EXPECT_FALSE(gui.gameOverShown);
    tick(gui, kTicksPerSecond);
    EXPECT_TRUE(gui.timeOver);
    EXPECT_TRUE(gui.gameOverShown);
    EXPECT_TRUE(gui.timeBackShown) << "five hearts: the rewind is offered first";
    EXPECT_EQ(gui.timeLeft, 220) << "a play-on starts on a new clock";
    // The clock stops for good while the level is over.
    tick(gui, 3 * kTicksPerSecond);
    EXPECT_EQ(gui.timeLeft, 220);
}

// The countdown is kept in frames, 900 for 15 s, and the label shows whole seconds: 899 / 60 gives
// 14 after a single frame, and 61 / 60 still gives 1 after 839. At 60 the label begins to fade; at
// 0 the interface gives up for the player, takes the heart and opens the board.
TEST_F(InterfaceUpdate, AnUnansweredOfferGivesUpIntoTheBoard) {
    settings().setInt("iHerzLifes", 5);
    settings().setInt("1tempLevel", 10);
    gameGUI& gui = levelInterface();
    gui.gameOver();
    ASSERT_EQ(gui.offerCountdown, 900);
    engine::Label* seconds = gui.playOnTimeLabel;
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(seconds->getString(), "15");
    updateFrames(1);
    EXPECT_EQ(seconds->getString(), "14");
    updateFrames(838);
    EXPECT_EQ(seconds->getString(), "1");
    EXPECT_EQ(seconds->getNumberOfRunningActions(), 0u);
    updateFrames(1);
    EXPECT_EQ(gui.offerCountdown, 60);
    EXPECT_EQ(seconds->getNumberOfRunningActions(), 1u) << "the last second fades out";
    EXPECT_EQ(gui.boardMenuPicture, nullptr);
    updateFrames(60);
    EXPECT_TRUE(gui.gaveUp);
    EXPECT_TRUE(gui.gameOverShown);
    ASSERT_NE(gui.boardMenuPicture, nullptr);
    EXPECT_TRUE(shows(gui.boardMenuPicture, "LifeOverMenu.png"));
    EXPECT_EQ(settings().getInt("iHerzLifes"), 4) << "giving up costs the heart";
}

// The coin has sixteen pictures, so tick 17 shows the first again. The cone is on its second
// picture at that tick, as it runs on a cycle of its own.
TEST_F(InterfaceUpdate, IconsAnimateUnlessTheLevelIdles) {
    gameGUI& gui = levelInterface();
    tick(gui, 1);
    EXPECT_TRUE(shows(gui.coinIcon, "GUI_coin_01.png"));
    tick(gui, 1);
    EXPECT_TRUE(shows(gui.coinIcon, "GUI_coin_02.png"));
    tick(gui, 14);
    EXPECT_TRUE(shows(gui.coinIcon, "GUI_coin_16.png"));
    tick(gui, 1);
    EXPECT_TRUE(shows(gui.coinIcon, "GUI_coin_01.png")) << "sixteen frames round";
    EXPECT_TRUE(shows(gui.pineconeIcon, "GUI_pinecone_02.png"));

    // With this count the level is idle and the tick moves neither icon nor clock. An icon still
    // running would have gone 33 steps, two rounds and one more, and would show frame 02.
    inLevel().setTapToContinueCount(541);
    const int start = gui.timeLeft;
    tick(gui, 3 * kTicksPerSecond);
    EXPECT_TRUE(shows(gui.coinIcon, "GUI_coin_01.png"));
    EXPECT_EQ(gui.timeLeft, start);
}

TEST_F(InterfaceUpdate, ProgressBarShowsTheShareOfTheLevel) {
    // Scroll positions chosen so that the share before the look's corrections is 38.5 % (40 shown).
    const struct {
        const char* name;
        // Negative once the map has moved on. In the first row 2675.75 / 6950 is 38.5 %, and 1.5
        // points on top make the 40 shown; the bonus row gets the same share from 1712.48 / 4448.
        float x;
        // The last 400 of a level's own length lie past the goal and are left out: 770 / (2400 -
        // 400) is 38.5 % again. At 400 or less no distance would remain to divide by, so the
        // default length is used.
        float length;
        int bonus;
        bool ghoul;
        int level;
        const char* shown;
        // The bar takes the unrounded share and the label the rounded one: 1.5 % at the start
        // fills 0.015 but reads 2%. ghoulTown turns 40 into (40 - 2) x 1.03 = 39.14. Results
        // outside 0 to 100 % are cut off at the ends.
        float fill;
    } rows[] = {
        {"default length", -2675.75f, 0, 0, false, 5, "40%", 0.40f},
        {"level length", -770.0f, 2400, 0, false, 5, "40%", 0.40f},
        {"length of exactly the part past the goal", -2675.75f, 400, 0, false, 5, "40%", 0.40f},
        {"length shorter than the part past the goal", -2675.75f, 300, 0, false, 5, "40%", 0.40f},
        {"bonus level", -1712.48f, 0, 2, false, 5, "40%", 0.40f},
        {"running back", -16886.5f, 0, 0, false, 5, "60%", 0.60f},
        {"ghoulTown look", -2675.75f, 0, 0, true, 5, "39%", 0.3914f},
        {"start", 0.0f, 0, 0, false, 5, "2%", 0.015f},
        {"before the start", 500.0f, 0, 0, false, 5, "0%", 0.0f},
        {"past the end", -8000.0f, 0, 0, false, 5, "100%", 1.0f},
        {"95 %", -6498.25f, 0, 0, false, 5, "95%", 0.95f},
        {"95 % in a tutorial", -6498.25f, 0, 0, false, 803, "100%", 1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setBool("ghoulTownEnabled", row.ghoul);
        settings().setInt("BonusLevel", row.bonus);
        settings().setInt("selectedLevel", row.level);
        scrollTo(row.x);
        inLevel().levelLength = row.length;
        gameGUI& gui = make();
        updateFrames(1);
        ASSERT_NE(gui.progressHead, nullptr);
        EXPECT_EQ(gui.levelNameLabel->getString(), row.shown);
        EXPECT_NEAR(gui.progressFill->getScaleX(), row.fill, 0.001f);
        const float barMiddle = gui.progressBack->getContentSize().width / 2;
        // The head starts 74.5 left of the bar's middle and travels 137. At 40 % it has gone 54.8
        // and stands 19.7 left of the middle.
        EXPECT_NEAR(gui.progressHead->getPositionX(), barMiddle - 74.5f + row.fill * 137, 0.2f);
        EXPECT_TRUE(gui.progressBack->isVisible());
    }
}

TEST_F(InterfaceUpdate, WideScreensStretchTheShare) {
    useScreen(640, 320);
    scrollTo(-2675.75f);
    gameGUI& gui = make();
    // The same scroll position reads 40% on the 480 wide screen; here the share is 40.7 and rounds
    // up.
    updateFrames(1);
    EXPECT_EQ(gui.levelNameLabel->getString(), "41%");  // (40 - 3) x 1.1
}

TEST_F(InterfaceUpdate, LevelsWithoutProgressHideTheBar) {
    inLevel().tallLevel = true;
    gameGUI& gui = make();
    updateFrames(1);
    EXPECT_FALSE(gui.progressBack->isVisible());
    EXPECT_EQ(gui.levelNameLabel->getString(), "0%");
}

TEST_F(InterfaceUpdate, BoostDHintComesOnceAtFiftyNinePercent) {
    ghoulTownLevel();
    settings().setInt("selectedLevel", 4);
    // 58 % and 60 % of the ghoulTown share: q = (share - 2) x 1.03.
    const float at58 = -(58.0f / 1.03f + 2.0f + 0.5f - 2.0f) / 100.0f * 6950.0f;
    // Solves the share for the scroll position. 60 / 1.03 is 58.25, and 0.5 more gives 58.75 % of
    // 6950, so x is about -4083. The 0.5 is what remains of the look's 2 points after the 1.5
    // added to the share.
    const float at60 = -(60.0f / 1.03f + 2.0f + 0.5f - 2.0f) / 100.0f * 6950.0f;
    scrollTo(at58);
    gameGUI& gui = make();
    ASSERT_NE(gui.boostItemD, nullptr);
    updateFrames(1);
    const std::size_t pulsing = gui.boostItemD->getNumberOfRunningActions();
    EXPECT_TRUE(gui.boostDHintPending);
    // The interface follows the live map, so moving it under the finished interface is enough.
    scrollTo(at60);
    updateFrames(1);
    EXPECT_FALSE(gui.boostDHintPending);
    EXPECT_EQ(gui.boostItemD->getNumberOfRunningActions(), pulsing + 2) << "swelling and turning";
    updateFrames(1);
    EXPECT_EQ(gui.boostItemD->getNumberOfRunningActions(), pulsing + 2) << "once a level";
}

// The test only raises kills; Update notices the change. highlightFrames grows by one per frame,
// and a highlight sets it to 146, not 0. The first highlight need not wait 1800 frames.
TEST_F(InterfaceUpdate, KillsAreHighlightedAtMostEvery1800Frames) {
    gameGUI& gui = make();
    updateFrames(480);
    EXPECT_EQ(gui.highlightFrames, 481) << "counting since the start";
    gui.kills += 1;
    updateFrames(1);
    EXPECT_EQ(gui.highlightFrames, 146);
    updateFrames(100);
    // 146 + 100 + 1 = 247: the count just goes on, so a kill in between does not prolong the wait.
    gui.kills += 1;
    updateFrames(1);
    EXPECT_EQ(gui.highlightFrames, 247) << "a kill within the cooldown is not highlighted again";
    // Leads to 1947, which is 1801 frames after the highlight, so the next kill is shown again.
    updateFrames(1700);
    gui.kills += 1;
    updateFrames(1);
    EXPECT_EQ(gui.highlightFrames, 146);
}

TEST_F(InterfaceUpdate, SpeedLevelsCountDownThenRunTheStopwatch) {
    gameGUI& gui = make();
    gui.speedLevel();
    ASSERT_NE(gui.speedCountdownLabel, nullptr);
    played();
    std::vector<int> soundFrames;
    for (int frame = 1; frame <= 183; ++frame) {
        // One frame at a time, with the sound log emptied after each, ties each sound to its
        // frame.
        updateFrames(1);
        if (!played().empty()) soundFrames.push_back(frame);
        if (frame == 61) {
            EXPECT_EQ(gui.speedCountdownLabel->getString(), "2");
        } else if (frame == 121) {
            EXPECT_EQ(gui.speedCountdownLabel->getString(), "1");
        }
    }
    EXPECT_EQ(soundFrames, (std::vector<int>{60, 120, 180}));
    EXPECT_EQ(gui.levelFrames, 1) << "the stopwatch starts at frame 183";
    // 1 + 89 makes 90 frames, or 1.5 s: one whole second, 5 tenths and "50" on the last label. In
    // a speed level timeLeft holds tenths, not the seconds left.
    updateFrames(89);
    EXPECT_EQ(gui.elapsedSeconds, 1);
    EXPECT_EQ(gui.timeLeft, 5) << "the tenths";
    EXPECT_EQ(gui.stopwatchLabels[0]->getString(), "001");
    EXPECT_EQ(gui.stopwatchLabels[2]->getString(), "50");
    EXPECT_GT(gui.jumpButtonSprite->getOpacity(), 0) << "the controls came in at frame 180";
}

// Each Update takes one from the timer. At 0 the letters fade first; only then are they removed
// and their fields set to null, which UpdateLetters has to accept afterwards.
TEST_F(InterfaceUpdate, TheLetterRowLeavesWhenItsTimeIsUp) {
    ghoulTownLevel();
    gameGUI& gui = make();
    gui.addMedalGUI();
    ASSERT_EQ(gui.letterTimer, 585);
    updateFrames(584);
    EXPECT_EQ(gui.letterTimer, 1);
    updateFrames(1);
    EXPECT_EQ(gui.letterTimer, 0);
    EXPECT_NE(gui.letterDark[0], nullptr) << "fading first";
    stepSeconds(1.1f);
    for (std::size_t i = 0; i < gameGUI::kLetterCount; ++i) {
        EXPECT_EQ(gui.letterDark[i], nullptr);
        EXPECT_EQ(gui.letterLight[i], nullptr);
    }
    gui.UpdateLetters();  // nothing left to place
    gui.addMedalGUI();
    EXPECT_EQ(gui.letterTimer, 0);
}

// While busyFlag is set the row is placed 200 higher. Places are worked out from the top edge on
// each call, so clearing the flag brings the letters back without drift; the outer one sits 7
// below the middle one.
TEST_F(InterfaceUpdate, LettersRiseOutOfSightWhilePaused) {
    ghoulTownLevel();
    gameGUI& gui = make();
    const engine::Vec2 place = gui.letterDark[2]->getPosition();
    gui.busyFlag = true;
    gui.UpdateLetters();
    EXPECT_FLOAT_EQ(gui.letterDark[2]->getPositionY(), place.y + 200 + 1) << "the row's middle sits at -34";
    EXPECT_EQ(gui.letterLight[2]->getPosition(), gui.letterDark[2]->getPosition());
    gui.busyFlag = false;
    gui.UpdateLetters();
    EXPECT_FLOAT_EQ(gui.letterDark[0]->getPositionY(), gui.topEdge - 41);
    EXPECT_FLOAT_EQ(gui.letterDark[2]->getPositionY(), gui.topEdge - 34);
    EXPECT_EQ(gui.letterLight[4]->getPosition(), gui.letterDark[4]->getPosition());
}

// The scale follows the frames held, frames / 110 + 1.05: 1.323 at 30 and 1.595 at 60, where it
// stops; 90 would give 1.868. Holding also sets the level's idle count back to 0.
TEST_F(InterfaceUpdate, HoldingTheQuickBoostSwellsItAndKeepsTheLevelAwake) {
    gameEngine& level = inLevel();
    gameGUI& gui = make();
    engine::MenuItem* quick = engine::MenuItem::create();
    // As a child the item stays alive while quickBoostItem points to it.
    gui.addChild(quick);
    gui.quickBoostItem = quick;
    quick->selected();
    level.setTapToContinueCount(300);
    updateFrames(30);
    EXPECT_EQ(level.getTapToContinueCount(), 0);
    EXPECT_NEAR(quick->getScaleX(), 30.0f / 110 + 1.05f, 1e-4f);
    updateFrames(30);
    EXPECT_NEAR(quick->getScaleX(), 1.59545f, 1e-4f);
    EXPECT_EQ(quick->getNumberOfRunningActions(), 1u) << "rocking from the 60th frame";
    updateFrames(30);
    EXPECT_NEAR(quick->getScaleX(), 1.59545f, 1e-4f);
    quick->unselected();
    updateFrames(1);
    EXPECT_EQ(gui.quickHoldFrames, 0);
}

}  // namespace
