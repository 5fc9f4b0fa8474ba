// The level's end: death, the goal rectangle, the boss fight or the win, the keys carried to the
// next part, the won moment, and the store on disk after it.
#include "play/PlayObjects.h"
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"
#include "support/FreshEngineState.h"

#include <engine/Audio.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using play_testing::groundRows;
using play_testing::heroOnMap;
using play_testing::kT;
using play_testing::LevelSetup;

// Counts the Stop calls in the audio engine's recorded call log. The log adds up over time, so a
// caller that asks whether something stopped again compares two counts, as the death test does.
int audioStops() {
    const auto& calls = engine::AudioEngine::shared().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const engine::AudioCall& call) {
        return call.op == engine::AudioOp::Stop;
    }));
}

// Fixture that gives the level a touch listener of its own, so that a test can see when the end of
// the level switches touches off and when the boss fight switches them on again.
class LevelEnd : public play_testing::PlayTest {
protected:
    // Starts a level on a 30-column map with the hero at tile (5, 4) and hands it an enabled
    // listener. Tests call this once per table row, so each row gets a fresh level and a fresh
    // listener.
    gameEngine& level(const LevelSetup& setup = {}) {
        gameEngine& s = play(itemsMap(groundRows(30)), setup);
        placeHero(5, 4);
        m_listener.reset(engine::EventListenerTouchAllAtOnce::create());
        m_listener->setEnabled(true);
        // The level gets a plain pointer, while m_listener keeps the reference. The listener
        // therefore has to outlive the level's use of it.
        s.touchListener = m_listener.get();
        return s;
    }
    // The level's pointer is cleared before the reference is dropped, so that the base class tears
    // the level down with no pointer left to a released listener. The null check covers a test
    // that started no level.
    void TearDown() override {
        if (m_level != nullptr) m_level->touchListener = nullptr;
        m_listener.reset();
        PlayTest::TearDown();
    }
    /// The goal 100 high around its y, and the hero `tiles` right of the goal's x.
    void heroAtGoal(float tiles) {
        m_level->goal->setContentSize({10.0f, 100.0f});
        m_level->goal->setPosition(200.0f, hero().y);
        // Only x changes. The goal was just set to the hero's own y, so the horizontal distance
        // alone decides whether the goal is reached.
        m_level->heroSprite->setPositionX(200.0f + tiles * kT);
    }

    engine::RefPtr<engine::EventListenerTouchAllAtOnce> m_listener;
};

// GameOver must act once only: a second call neither shows the screen nor stops the music again.
TEST_F(LevelEnd, TheHeroDiesOnceAndTheGameOverScreenOpensOnce) {
    gameEngine& s = level();
    clearSounds();
    s.GameOver();
    EXPECT_EQ(s.heroState, 7);
    EXPECT_TRUE(m_gui->gameOverShown);
    EXPECT_EQ(frameOf(s.heroSprite), "Pim_Dead.png");
    const int stops = audioStops();
    EXPECT_GE(stops, 1) << "the music stops";
    // Clearing the flag by hand makes a second opening visible, as it would otherwise just stay
    // true.
    m_gui->gameOverShown = false;
    s.GameOver();
    EXPECT_FALSE(m_gui->gameOverShown) << "not shown again";
    EXPECT_EQ(audioStops(), stops);
    m_gui->gameOverShown = true;  // the level's step plays only the death from now on
    const float y = hero().y;
    stepSeconds(0.4f);
    EXPECT_GT(hero().y, y) << "the hero hops up";
    stepSeconds(1.2f);
    // 1.6 s after the first step the hero rests exactly 300 below the height he died at, so the
    // hop up does not shift where the fall ends.
    EXPECT_NEAR(hero().y, y - 300.0f, 0.01f) << "and falls out of the level";
}

// Ends a level both ways and reads the coin count back after the process is killed, when only
// values already written to the store are left.
TEST_F(LevelEnd, DeathAndWinReachTheDiskAtOnce) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "died");
        gameEngine& s = level();
        // The two rounds use different numbers, 17 and 31, so the second cannot pass on what the
        // first left in the store.
        settings().setInt("1tempCoins", won ? 31 : 17);
        m_gui->levelCoins = won ? 31 : 17;  // the win saves the interface's count
        if (won) {
            heroAtGoal(1.0f);
            s.GewonnenFkt();
        } else {
            // With hearts to spare the interface offers the time back first, saving nothing yet.
            settings().setInt("iHerzLifes", 3);
            s.GameOver();
            EXPECT_TRUE(m_gui->timeBackShown);
        }
        testing_support::FreshEngineState::killProcess();
        EXPECT_EQ(settings().getInt("1tempCoins"), won ? 31 : 17);
    }
}

// Each row puts the hero a tenth of a tile or more inside or outside an edge. Measured in tiles
// right of the goal's x, the reach is 0 to 5 by default, starts at -3 in edition 1 and at -4 in
// the last ghoul part, and runs from 2 to 5 in an earlier ghoul part. The ghoul rule comes before
// the edition 1 rule: 2.1 wins in the last row though edition 1 alone rejects it.
TEST_F(LevelEnd, TheGoalRectangleDependsOnTheEditionAndTheLevelPart) {
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        int part;
        int parts;
        float tiles;  // hero right of the goal's x
        bool reached;
    } rows[] = {
        {"from the goal", 3, false, 1, 1, 0.5f, true},
        {"five tiles wide", 3, false, 1, 1, 4.9f, true},
        {"past it", 3, false, 1, 1, 5.1f, false},
        {"before it", 3, false, 1, 1, -0.5f, false},
        {"edition 1, three tiles before", 1, false, 1, 1, -2.9f, true},
        {"edition 1, too far before", 1, false, 1, 1, -3.1f, false},
        {"edition 1, past it", 1, false, 1, 1, 2.1f, false},
        {"ghoul, last part, four before", 3, true, 2, 2, -3.9f, true},
        {"ghoul, last part, seven wide", 3, true, 2, 2, 2.9f, true},
        {"ghoul, last part, too far before", 3, true, 2, 2, -4.1f, false},
        {"ghoul, a part before, two after", 3, true, 1, 2, 2.1f, true},
        {"ghoul, a part before, too near", 3, true, 1, 2, 1.9f, false},
        {"ghoul, a part before, three wide", 3, true, 1, 2, 5.1f, false},
        {"ghoul beats edition 1", 1, true, 1, 2, 2.1f, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.edition = row.edition;
        setup.ghoul = row.ghoul;
        gameEngine& s = level(setup);
        // The part numbers go straight into the started level, and must be there before
        // GewonnenFkt chooses the rectangle by them.
        s.levelPartCurrent = row.part;
        s.levelPartCount = row.parts;
        heroAtGoal(row.tiles);
        s.GewonnenFkt();
        EXPECT_EQ(s.levelWon, row.reached);
        EXPECT_EQ(m_gui->levelWonFlag, row.reached) << "the interface takes over";
    }
}

// One level serves all the steps, so the request that wins has to come last.
TEST_F(LevelEnd, ABonusLevelOutsideGhoulModeIsNotWonAtTheGoalAndARequestWinsAnywhere) {
    gameEngine& s = level();
    s.bonusLevel = 2;
    // One tile right of the goal is inside the default reach, so only the bonus level number can
    // hold the win back here.
    heroAtGoal(1.0f);
    s.GewonnenFkt();
    EXPECT_FALSE(s.levelWon);
    s.bonusLevel = 0;
    // 20 tiles is far outside the reach of 5. The win that follows can come only from the request,
    // which is used up by it.
    heroAtGoal(20.0f);
    s.GewonnenFkt();
    EXPECT_FALSE(s.levelWon);
    s.goalRequest = true;
    s.GewonnenFkt();
    EXPECT_TRUE(s.levelWon);
    EXPECT_FALSE(s.goalRequest);
}

// Whether a level leads to a boss depends on edition, ghoul mode and level number together: level
// 20 does in edition 3 but not in editions 1 or 2, and level 10 of edition 3 does only in ghoul
// mode.
TEST_F(LevelEnd, BossLevelsFadeToTheBossFightAndOthersAreWon) {
    const struct {
        int edition;
        bool ghoul;
        int level;
        bool boss;
    } rows[] = {{1, false, 20, false}, {1, false, 40, false}, {2, false, 16, true}, {2, false, 20, false},
                {3, false, 20, true},  {3, false, 10, false}, {3, true, 10, true},  {3, true, 20, true},
                {3, true, 15, false},  {2, true, 8, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE("edition " + std::to_string(row.edition) + (row.ghoul ? " ghoul" : "") + " level " +
                     std::to_string(row.level));
        LevelSetup setup;
        setup.edition = row.edition;
        setup.ghoul = row.ghoul;
        setup.level = row.level;
        gameEngine& s = level(setup);
        s.levelPartCurrent = s.levelPartCount = 1;
        // One tile right of the goal lies inside the rectangle of every row here: ghoul rows count
        // as the last part because part and count are both 1.
        heroAtGoal(1.0f);
        // The hero is given speed both ways and a held jump, so that the reset is visible: 10
        // becomes -20, 4 becomes 0 and the jump is let go.
        s.runSpeedRight = 10.0f;
        s.runSpeedLeft = 4.0f;
        s.jumpHeld = true;
        s.GewonnenFkt();
        EXPECT_EQ(s.bossTransition, row.boss);
        // A boss level is not won at the goal. Exactly one of the two flags is set.
        EXPECT_EQ(s.levelWon, !row.boss);
        EXPECT_FALSE(m_listener->isEnabled());
        EXPECT_FLOAT_EQ(s.runSpeedRight, -20.0f);
        EXPECT_FLOAT_EQ(s.runSpeedLeft, 0.0f);
        EXPECT_FALSE(s.jumpHeld);
        if (!row.boss) continue;
        // The screen goes black over 1 s; then the fight starts and takes the touches back.
        EXPECT_EQ(play_testing::childrenAtZ(s, 10), 1);
        // A second call while the screen darkens must not stack another layer on the first.
        s.GewonnenFkt();
        EXPECT_EQ(play_testing::childrenAtZ(s, 10), 1) << "one fade";
        // The checks at 0.9 s and 1.1 s lie on either side of the 1 s fade, so touches may return
        // neither early nor late.
        stepSeconds(0.9f);
        EXPECT_FALSE(m_listener->isEnabled());
        stepSeconds(0.2f);
        EXPECT_TRUE(m_listener->isEnabled());
        stepSeconds(1.6f);
        // Only the boss tutorial of ghoul mode's level 10 stays at that height.
        const int tutorial = row.ghoul && row.level == 10 && row.edition != 2 ? 1 : 0;
        EXPECT_EQ(play_testing::childrenAtZ(s, 10), tutorial) << "faded out and gone";
    }
}

// Invincibility is carried on only in ghoul mode and only above 60 frames: 61 is stored as 61,
// exactly 60 as 0. The pots of the part are stored in every row.
TEST_F(LevelEnd, ThePartsOfALevelCarryTheirPotsAndALongInvincibility) {
    const struct {
        const char* name;
        bool ghoul;
        int part;
        int invincible;
        int carried;
        const char* sound;
    } rows[] = {
        {"61 frames", true, 1, 61, 61, "GetALife"},
        {"exactly 60", true, 1, 60, 0, "GetALife"},
        {"the last part", true, 2, 300, 300, "Complete"},
        {"outside ghoul mode", false, 1, 300, 0, "Complete"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        gameEngine& s = level(setup);
        s.levelPartCurrent = row.part;
        s.levelPartCount = 2;
        s.invincibleFrames = row.invincible;
        s.potsThisPart = 2;
        // Part 1 of 2 in ghoul mode is reached only from 2 tiles past the goal, so that case needs
        // 3. The other rows win at 1.
        heroAtGoal(row.ghoul && row.part == 1 ? 3.0f : 1.0f);
        clearSounds();
        s.GewonnenFkt();
        ASSERT_TRUE(s.levelWon);
        // The sound tells the two endings apart: a ghoul part with another to follow plays
        // GetALife, the others Complete.
        EXPECT_EQ(played(row.sound), 1);
        testing_support::FreshEngineState::killProcess();
        EXPECT_EQ(settings().getInt("1tempImmortalTime"), row.carried);
        EXPECT_EQ(settings().getInt("1tempPotsInThisParts"), 2);
    }
}

// On land the hero changes from state 4 to 24 and takes a run frame as his pose. In water he keeps
// state 4. Both fade away the same way.
TEST_F(LevelEnd, TheWonHeroStandsInItsWonPoseAndFadesAway) {
    for (const bool swimming : {false, true}) {
        SCOPED_TRACE(swimming ? "in water" : "on land");
        gameEngine& s = level();
        engine::Sprite* bubble = engine::Sprite::create();
        s.heroSprite->addChild(bubble, 1);
        // The bubble is a child of the hero, but its own visible flag is tested as well, so hiding
        // the hero alone would not do.
        s.bubbleSprite = bubble;
        s.swimming = swimming ? 1 : 0;
        s.heroState = 4;
        heroAtGoal(1.0f);
        s.GewonnenFkt();
        EXPECT_EQ(s.heroState, swimming ? 4 : 24);
        if (!swimming) {
            EXPECT_EQ(frameOf(s.heroSprite), "Pim_Run_0005.png");
        }
        EXPECT_TRUE(s.heroSprite->isVisible());
        stepSeconds(0.55f);
        EXPECT_FALSE(s.heroSprite->isVisible());
        EXPECT_FALSE(bubble->isVisible());
        EXPECT_EQ(s.heroSprite->getOpacity(), 0);
    }
}

// Here the win comes out of the pickup pass, checkCoins, and GewonnenFkt is not called by the
// test.
TEST_F(LevelEnd, TheEdition2GemWinsTheLevelWhenTheHeroTouchesIt) {
    LevelSetup setup;
    setup.edition = 2;
    gameEngine& s = level(setup);
    engine::Sprite* gem = engine::Sprite::create();
    engine::Sprite* shine = engine::Sprite::create();
    // The gem hangs on the tile map, so its place is worked out from the hero's position on the
    // map. Between the two passes only x changes, from 40 to 10 beside him; y stays 20 above.
    gem->setPosition(heroOnMap(s) + engine::Vec2{40.0f, 20.0f});
    s.tileMap->addChild(gem, 2);
    s.tileMap->addChild(shine, 2);
    s.goalGem = gem;
    s.goalGemShine = shine;
    s.checkCoins();
    EXPECT_FALSE(s.levelWon) << "more than a tile away";
    gem->setPosition(heroOnMap(s) + engine::Vec2{10.0f, 20.0f});
    s.checkCoins();
    EXPECT_TRUE(s.levelWon);
    EXPECT_TRUE(m_gui->levelWonFlag);
    EXPECT_FALSE(gem->isVisible());
    EXPECT_FALSE(shine->isVisible());
    EXPECT_FALSE(m_listener->isEnabled());
    // The hero is given 5.1 s to fade after the gem, far longer than the 0.55 s allowed at the
    // goal.
    stepSeconds(5.1f);
    EXPECT_EQ(s.heroSprite->getOpacity(), 0);
}

}  // namespace
