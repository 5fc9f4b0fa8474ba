// The per-frame step's order: death and pause branches, idle counting, the goal frame, the
// countdowns and the run resume.
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Audio.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using play_testing::kT;
using play_testing::LevelSetup;
using FrameStep = play_testing::PlayTest;

// Rows 0 to 3 are air, and rows 4 and 5 are ground. That is why the tests place the hero at row 4,
// the topmost solid row.
std::vector<std::string> flatRows(int width) {
    std::vector<std::string> rows(4, std::string(static_cast<std::size_t>(width), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<std::size_t>(width), '#'));
    return rows;
}

// Counts the recorded calls of one kind since the record was last cleared, so a test can show that
// something happened once and was not repeated.
int audioCalls(engine::AudioOp op) {
    const auto& calls = engine::AudioEngine::shared().calls();
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [op](const engine::AudioCall& call) { return call.op == op; }));
}

// A negative run speed is a slide that goes on in the same direction. Pausing turns a run of 10
// into -20 and one of 7 into -14, clears the opposite direction and lets go of the buttons as if
// the fingers had been lifted.
TEST_F(FrameStep, PausingTurnsARunIntoASlideOfTwiceItsSpeedAndReleasesTheButtons) {
    const struct {
        bool right;
        float speed;
        float slide;
    } rows[] = {{true, 10.0f, -20.0f}, {false, 7.0f, -14.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.right ? "right" : "left");
        gameEngine& level = play(itemsMap(flatRows(20)));
        placeHero(8, 4);
        frames(2);
        engine::RefPtr<engine::Sprite> button(engine::Sprite::create());
        (row.right ? m_gui->rightButtonOverlay : m_gui->leftButtonOverlay) = button.get();
        (row.right ? level.runSpeedRight : level.runSpeedLeft) = row.speed;
        (row.right ? level.rightHeld : level.leftHeld) = true;
        // Pressed along with the direction, since the pause has to release all three held flags.
        level.jumpHeld = true;
        m_gui->busyFlag = true;
        frames(1);
        EXPECT_FLOAT_EQ(row.right ? level.runSpeedRight : level.runSpeedLeft, row.slide);
        EXPECT_FLOAT_EQ(row.right ? level.runSpeedLeft : level.runSpeedRight, 0.0f);
        EXPECT_FALSE(level.rightHeld || level.leftHeld || level.jumpHeld);
        EXPECT_FALSE(button->isVisible());
        // Nothing moves while paused.
        const float x = heroMapX();
        // Five more paused frames must neither double the slide again nor let it decay.
        frames(5);
        EXPECT_FLOAT_EQ(row.right ? level.runSpeedRight : level.runSpeedLeft, row.slide);
        EXPECT_FLOAT_EQ(heroMapX(), x);
        // The overlay pointers are cleared before the local button reference ends, so the
        // interface is not left with a sprite that may be gone.
        m_gui->rightButtonOverlay = m_gui->leftButtonOverlay = nullptr;
    }
}

// A tapped jump starts at 8.0 and loses 0.5 a frame. One paused frame leaves it at 8.0, or brings
// it to 7.5 when cameraWhilePaused is set, which shows whether the jump was stepped.
TEST_F(FrameStep, WhilePausedTheHeroRisesOnlyWhenTheCameraKeepsRunning) {
    for (const bool camera : {false, true}) {
        SCOPED_TRACE(camera);
        gameEngine& level = play(itemsMap(flatRows(10)));
        placeHero(4, 4);
        frames(2);
        startJump(false);
        m_gui->busyFlag = true;
        m_gui->cameraWhilePaused = camera;
        frames(1);
        EXPECT_FLOAT_EQ(level.jumpSpeed, camera ? 7.5f : 8.0f);
        m_gui->busyFlag = false;
        m_gui->cameraWhilePaused = false;
    }
}

// At 60 frames a second, 12 seconds are 720 frames. The count stands at 719 with play still
// running, and the very next frame opens the menu.
TEST_F(FrameStep, TwelveSecondsWithoutATouchOpenThePauseMenuOnTheExactFrame) {
    gameEngine& level = play(itemsMap(flatRows(10)));
    m_gui->tutorialState = 0;  // no first-play tutorial waits, which would hold the pause back
    placeHero(4, 4);
    frames(719);
    EXPECT_EQ(level.getTapToContinueCount(), 719);
    EXPECT_TRUE(m_gui->playRunning);
    frames(1);
    EXPECT_FALSE(m_gui->playRunning);
}

// Each case runs 800 frames, well past the 720 at which the menu would open, so a count that
// merely lagged would still be caught.
TEST_F(FrameStep, IdleFramesAreNotCountedOnAPlatformInWaterOrOnTheRope) {
    const char* cases[] = {"platform", "water", "rope"};
    for (const char* where : cases) {
        SCOPED_TRACE(where);
        gameEngine& level = play(itemsMap(flatRows(10)));
        placeHero(4, 4);
        // A std::string makes the comparisons below compare text; two character pointers would be
        // compared by address.
        const std::string w = where;
        level.swimming = w == "water" ? 1 : 0;
        level.onRope = w == "rope";
        for (int frame = 0; frame < 800; ++frame) {
            // The platform walk finds the hero on a platform again in every frame.
            level.onPlatform = w == "platform";
            frames(1);
        }
        EXPECT_EQ(level.getTapToContinueCount(), 0);
        EXPECT_TRUE(m_gui->playRunning);
    }
}

// Edition 1 freezes after 540 idle frames, nine seconds, in place of the pause menu at 720. The
// freeze has to pause the music once, hold the hero without losing his speed, and lift when the
// idle count returns to 0.
TEST_F(FrameStep, Edition1FreezesBehindItsOverlayFromTheFiveHundredAndFortyFirstIdleFrame) {
    settings().setBool("tapToContinueEnabled", true);
    LevelSetup edition1;
    edition1.edition = 1;
    gameEngine& level = play(itemsMap(flatRows(20)), edition1);
    engine::Sprite* overlay = engine::Sprite::create();
    engine::Node* button = engine::Node::create();
    overlay->setVisible(false);
    button->setVisible(false);
    level.addChild(overlay, 10);
    level.addChild(button, 12);
    // The level reaches the overlay and its button through these two fields, so the test builds
    // plain hidden nodes and hands them over.
    level.tapToContinuePicture = overlay;
    level.tapToContinueMenu = button;
    placeHero(4, 4);
    frames(540);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(audioCalls(engine::AudioOp::Pause), 0);
    // Given just before the freezing frame, so that the hero has a run which the freeze must hold
    // back.
    level.runSpeedRight = 10.0f;
    frames(1);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(audioCalls(engine::AudioOp::Pause), 1) << "the music pauses";
    // Nothing moves while the overlay shows; the music paused only once.
    const float x = heroMapX();
    const float speed = level.runSpeedRight;
    // Twenty frames are enough for the overlay to reach full opacity and for the button to show. A
    // pause of the music repeated in each frame would show up in the count.
    frames(20);
    EXPECT_FLOAT_EQ(heroMapX(), x);
    EXPECT_FLOAT_EQ(level.runSpeedRight, speed);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(audioCalls(engine::AudioOp::Pause), 1);
    EXPECT_EQ(overlay->getOpacity(), 255) << "faded in";
    // A touch brings the count back and the level goes on.
    level.setTapToContinueCount(0);
    frames(2);
    EXPECT_FALSE(overlay->isVisible());
    // He moves without a new press, because the run speed was kept through the freeze.
    EXPECT_GT(heroMapX(), x);
}

// With the setting off, 600 frames pass the 540 limit and the count has not even started.
TEST_F(FrameStep, Edition1WithoutTapToContinueNeverCountsIdleFrames) {
    settings().setBool("tapToContinueEnabled", false);
    LevelSetup edition1;
    edition1.edition = 1;
    gameEngine& level = play(itemsMap(flatRows(20)), edition1);
    placeHero(4, 4);
    frames(600);
    EXPECT_EQ(level.getTapToContinueCount(), 0);
}

// Reaching the goal ends the frame early: neither the hero's move nor the countdowns behind the
// goal test may run, and the step is unscheduled so that no later frame makes up for it.
TEST_F(FrameStep, TheFrameThatReachesTheGoalStopsEverythingAfterTheGoalTest) {
    gameEngine& level = play(itemsMap(flatRows(30)));
    placeHero(3, 4);
    level.goal->setContentSize({10.0f, 100.0f});
    level.goal->setPosition(hero().x + 40.0f, hero().y);
    level.runSpeedRight = 22.0f;
    level.runTargetBase = 22.0f;
    // Large enough to be still counting down when the goal is reached; a countdown already at 0
    // would prove nothing.
    level.magnetFrames = 1000;
    float x = heroMapX();
    int magnet = level.magnetFrames;
    int frame = 0;
    // Position and countdown are saved before each frame, so on leaving the loop they hold the
    // values from just before the goal frame. The limit of 100 ends the loop if the goal is never
    // reached, and the assertion then fails.
    while (!level.levelWon && frame < 100) {
        x = heroMapX();
        magnet = level.magnetFrames;
        frames(1);
        ++frame;
    }
    ASSERT_TRUE(level.levelWon);
    EXPECT_FLOAT_EQ(heroMapX(), x) << "no move in the goal frame";
    EXPECT_EQ(level.magnetFrames, magnet) << "no countdown in the goal frame";
    EXPECT_FALSE(level.isScheduled("AnimationFkt"));
    frames(10);
    EXPECT_FLOAT_EQ(heroMapX(), x);
    EXPECT_EQ(level.magnetFrames, magnet);
}

// Each countdown loses 1 a frame and is held at 0, so a superFrames of 0.5 becomes 0 and not -0.5.
// The invincibility effect lasts through the count of 1 and goes in the frame that reaches 0.
TEST_F(FrameStep, CountdownsStopAtZeroAndInvincibilityTakesItsEffectAlong) {
    gameEngine& level = play(itemsMap(flatRows(10)));
    placeHero(4, 4);
    level.invincibleFrames = 2;
    level.invincibleEffect = true;
    level.magnetFrames = 3;
    level.gravityFrames = 1;
    level.superFrames = 0.5f;
    level.hitCooldownFrames = 2;
    frames(1);
    EXPECT_EQ(level.invincibleFrames, 1);
    EXPECT_TRUE(level.invincibleEffect);
    EXPECT_EQ(level.magnetFrames, 2);
    EXPECT_EQ(level.gravityFrames, 0);
    EXPECT_FLOAT_EQ(level.superFrames, 0.0f);
    EXPECT_EQ(level.hitCooldownFrames, 1);
    frames(1);
    EXPECT_EQ(level.invincibleFrames, 0);
    EXPECT_FALSE(level.invincibleEffect);
    // Five frames beyond the end would take an unguarded counter below zero.
    frames(5);
    EXPECT_EQ(level.invincibleFrames, 0);
    EXPECT_EQ(level.magnetFrames, 0);
    EXPECT_EQ(level.gravityFrames, 0);
    EXPECT_EQ(level.itemFadeFrames, 0);
    EXPECT_EQ(level.hitCooldownFrames, 0);
    EXPECT_FLOAT_EQ(level.superFrames, 0.0f);
}

// Three frames become 2, with the costume still on, and then 1, where edition 3 takes it off one
// frame before the countdown is through. Edition 2 still wears it at that point.
TEST_F(FrameStep, TheSuperCostumeEndsAtOneFrameLeftInEdition3Only) {
    settings().setBool("IAPKidPimEnabled", true);
    for (const int edition : {3, 2}) {
        SCOPED_TRACE(edition);
        LevelSetup setup;
        setup.edition = edition;
        gameEngine& level = play(itemsMap(flatRows(10)), setup);
        placeHero(4, 4);
        level.superFrames = 3.0f;
        level.superCostume = true;
        level.kidCostume = false;
        frames(1);
        EXPECT_TRUE(level.superCostume);
        frames(1);
        EXPECT_EQ(level.superCostume, edition != 3);
        EXPECT_EQ(level.kidCostume, edition == 3) << "the chosen kid costume comes back";
    }
}

// Both items are of kind 2 and differ in their state alone, so the state has to tell the letters
// from a coin, which must stay fully visible.
TEST_F(FrameStep, TheMiniGameLettersFadeWhenTheirTimeRunsOut) {
    gameEngine& level = play(itemsMap(flatRows(10)));
    placeHero(4, 4);
    engine::Sprite* letter = engine::Sprite::create();
    engine::Sprite* coin = engine::Sprite::create();
    objectRecord(letter).kind = 2.0f;
    objectRecord(letter).state = 3;
    objectRecord(coin).kind = 2.0f;
    for (engine::Sprite* item : {letter, coin}) {
        level.tileMap->addChild(item, 1);
        level.items.append(item);
    }
    level.itemFadeFrames = 3;
    frames(1);
    // The count is now 2, and no fade may have been started yet.
    EXPECT_EQ(letter->getNumberOfRunningActions(), 0u);
    frames(1);
    EXPECT_EQ(level.itemFadeFrames, 1);
    frames(35);
    EXPECT_EQ(letter->getOpacity(), 0);
    EXPECT_EQ(coin->getOpacity(), 255);
}

TEST_F(FrameStep, AfterTheGameOverOnlyTheDeathPlays) {
    gameEngine& level = play(itemsMap(flatRows(20)));
    placeHero(4, 4);
    frames(2);
    level.runSpeedRight = 10.0f;
    m_gui->gameOverShown = true;  // the clock ran out
    // Drops what starting the level recorded, so that the one stop counted below comes from the
    // death.
    engine::AudioEngine::shared().clearCalls();
    frames(1);
    EXPECT_EQ(level.heroState, 7);
    EXPECT_EQ(frameOf(level.heroSprite), "Pim_Dead.png");
    EXPECT_EQ(audioCalls(engine::AudioOp::Stop), 1) << "the music stops";
    const float x = heroMapX();
    // The run of 10 set earlier must not carry him on, and the death must not begin anew and stop
    // the music again.
    frames(10);
    EXPECT_FLOAT_EQ(heroMapX(), x);
    EXPECT_EQ(level.heroState, 7);
    EXPECT_EQ(audioCalls(engine::AudioOp::Stop), 1);
}

// A direction still held after an interruption is kept in pendingRunResume. On the ground it gives
// 22 at once, without the usual growth, and is used up. In the air it stays at 1 and the speed at
// 0, so that it can take effect later.
TEST_F(FrameStep, AHeldDirectionResumesAtFullSpeedOnTheGround) {
    const struct {
        bool inAir;
        float speed;
    } rows[] = {{false, 22.0f}, {true, 0.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.inAir);
        gameEngine& level = play(itemsMap(flatRows(20)));
        placeHero(4, 4);
        frames(2);
        engine::RefPtr<engine::Sprite> button(engine::Sprite::create());
        m_gui->rightButtonOverlay = button.get();
        level.pendingRunResume = 1.0f;
        if (row.inAir) {
            // Lifted to the top row, so that he is still falling when the frame has run.
            level.heroSprite->setPositionY(rowTop(0));
            level.fallAirborne = true;
        }
        frames(1);
        EXPECT_FLOAT_EQ(level.runSpeedRight, row.speed);
        EXPECT_EQ(level.pendingRunResume, row.inAir ? 1.0f : 0.0f);
        m_gui->rightButtonOverlay = nullptr;
    }
}

// The field is both flag and counter: any value but 0 means in water, and five frames take it from
// 1 to 6.
TEST_F(FrameStep, TheSwimCounterCountsFramesInWater) {
    gameEngine& level = play(itemsMap(flatRows(10)));
    placeHero(4, 4);
    level.swimming = 1;
    frames(5);
    EXPECT_EQ(level.swimming, 6);
}

}  // namespace

// The shot flag must outlast the flight and drop on landing. It stays while jumpAirborne is set
// and is cleared once both airborne flags are down and the hero is in state 1.
TEST_F(FrameStep, ACannonFlightEndsWhenTheHeroIsBackOnHisFeet) {
    gameEngine& level = play(itemsMap(flatRows(20)));
    placeHero(8, 4);
    frames(2);
    level.cannonShot = true;
    level.heroState = 32;
    level.jumpAirborne = true;
    frames(1);
    EXPECT_TRUE(level.cannonShot) << "still flying";
    // The landing is set by hand, so the test does not depend on how long a real flight takes.
    level.jumpAirborne = false;
    level.fallAirborne = false;
    level.heroState = 1;
    frames(1);
    EXPECT_FALSE(level.cannonShot) << "landed: the next cannon may fire him again";
}
