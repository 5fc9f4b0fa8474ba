/*
 * Drives the HUD's timed effects frame by frame and checks the state on both sides of the moment
 * at which a callback should fire. The fixture prepares a player about to lose, and playing() sets
 * up a level before it makes the layer. Time moves when a test steps it, and the steps within a
 * test add up, so inserting or changing one shifts all later checks.
 */
#include "hud/HudTest.h"

#include "level/gameEngine.h"

#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/MenuItem.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using hud_testing::HudTest;

class EffectCallbacks : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        playerBeforeALoss();
        // Seeds the stored values the tests start from; the 40 gems are why the first test expects
        // 41 in the store and "0040", then "0041", on the counter.
        settings().setInt("firstDeath", 1);
        settings().setInt("tempGems", 40);
        answer("hideAds", "()V");
        answer("isVideoAdReady", "()Z", 0);
        answer("postLeaderboard", "(Ljava/lang/String;I)V");
        answer("postAchievement", "(Ljava/lang/String;I)V");
    }
    gameGUI& playing() {
        inLevel();
        gameGUI& gui = make();
        // A new layer starts in its intro; clearing the flag puts it straight into play.
        gui.introRunning = false;
        return gui;
    }
};

TEST_F(EffectCallbacks, TheGemOfAHundredCoinsAddsOneToTheCounterWhenItArrives) {
    gameGUI& gui = playing();
    gui.lastCoinPosition = {100, 100};
    // A mirrored icon comes back mirrored after its flash.
    gui.gemIcon->setScale(-1.0f, 1.0f);
    // The hundredth call completes the gem. The store changes in the same call, while the label
    // follows when the icon lands.
    for (int i = 0; i < 100; ++i) gui.addCoinOldFkt();
    EXPECT_EQ(settings().getInt("tempGems"), 41) << "the gem is kept at once";
    stepSeconds(1.1f);
    EXPECT_EQ(gui.gemLabel->getString(), "0040") << "the counter waits for the flying gem";
    EXPECT_TRUE(gui.hundredCoinsReached);
    engine::AudioEngine::shared().clearCalls();
    // Brings the total to 1.25 s, so the landing has to fall between 1.1 s and 1.25 s. The sound
    // log was emptied just before, so the one play counted belongs to the landing.
    stepSeconds(0.15f);
    EXPECT_EQ(gui.gemLabel->getString(), "0041");
    EXPECT_EQ(playsOf("GetALife.mp3"), 1);
    stepSeconds(2.0f);
    EXPECT_FLOAT_EQ(gui.gemIcon->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(gui.gemIcon->getScaleY(), 1.0f);
    stepSeconds(0.6f);
    EXPECT_FALSE(gui.hundredCoinsReached) << "the counter may fade out again";
}

TEST_F(EffectCallbacks, ThePotsShakeTheLevelByItsStepsAndBackToWhereItStood) {
    const Vec2 start{12, -7};
    // Each step moves the level from wherever it stands; the four real ones cancel out.
    const Vec2 path[] = {{11.5f, -8.5f}, {13, -6}, {13.5f, -8.5f}, {12, -7}};
    // From (12, -7) the path makes the steps (-0.5, -1.5), (1.5, 2.5), (0.5, -2.5) and (-1.5,
    // 1.5). Both coordinates sum to zero, which is why the level ends where it began.
    for (const int pots : {1, 3}) {
        SCOPED_TRACE(pots);
        gameGUI& gui = playing();
        m_level->setPosition(start);
        std::vector<Vec2> visited;
        // One pot runs for 120 frames and three for 240, with pots at frames 0, 60 and 120. The
        // extra second lets the last shake finish.
        for (int frame = 0; frame < 60 * (pots + 1); ++frame) {
            // The pots are revealed a second apart, so that their shakes do not overlap.
            if (frame % 60 == 0 && frame / 60 < pots) gui.GoldtopfSound(nullptr);
            stepFrames(1);
            const Vec2 at = m_level->getPosition();
            // Records changes of position, not frames: the start is skipped until the level first
            // moves, and frames in which it rests add nothing.
            if (visited.empty() ? at != start : at != visited.back()) visited.push_back(at);
        }
        std::vector<Vec2> expected;
        for (int pot = 0; pot < pots; ++pot)
            expected.insert(expected.end(), std::begin(path), std::end(path));
        EXPECT_EQ(visited, expected);
        EXPECT_EQ(m_level->getPosition(), start);
    }
}

TEST_F(EffectCallbacks, AShakeWithoutAParentDoesNothing) {
    gameGUI& gui = playing();
    // Keeps the layer alive after removeFromParent(), so that shakeLevel() can still be called on
    // it.
    engine::RefPtr<gameGUI> kept(&gui);
    gui.GoldtopfSound(nullptr);
    gui.removeFromParent();
    gui.shakeLevel({3, 3});
    EXPECT_EQ(m_level->getPosition(), (Vec2{0, 0}));
}

TEST_F(EffectCallbacks, TheLettersGoForTheRestOfTheLevelWhenTheirTimeRunsOut) {
    gameGUI& gui = playing();
    gui.addMedalGUI();
    ASSERT_NE(gui.letterDark[0], nullptr);
    updateFrames(600);
    stepSeconds(1.1f);
    for (std::size_t i = 0; i < gameGUI::kLetterCount; ++i) {
        EXPECT_EQ(gui.letterDark[i], nullptr);
        EXPECT_EQ(gui.letterLight[i], nullptr);
    }
    // Asking for the row again and adding a letter must not revive it: the timer would leave 0 if
    // it did.
    gui.addMedalGUI();
    gui.addMedal(2);
    EXPECT_EQ(gui.letterTimer, 0) << "nothing shows in the top bar any more";
}

TEST_F(EffectCallbacks, TheBoardAfterTheRewindOfferWithdrawsItsButtons) {
    gameGUI& gui = playing();
    gui.gameOver();
    ASSERT_TRUE(gui.timeBackShown);
    ASSERT_NE(gui.rewindItem, nullptr);
    stepSeconds(3.0f);
    // Both items are copied into locals before the press, so the later checks do not depend on the
    // layer's own pointers.
    engine::MenuItem* rewind = gui.rewindItem;
    engine::MenuItem* giveUp = gui.giveUpItem;
    gui.pushGiveUp(gui.giveUpItem);
    stepSeconds(0.6f);
    EXPECT_TRUE(rewind->isVisible());
    EXPECT_TRUE(giveUp->isVisible());
    stepSeconds(0.1f);
    EXPECT_EQ(rewind->getOpacity(), 0);
    EXPECT_FALSE(rewind->isVisible());
    EXPECT_FALSE(giveUp->isVisible());
}

TEST_F(EffectCallbacks, TheLostHeartsSoundsComeAtTheirPoints) {
    settings().setInt("iHerzLifes", 1);
    gameGUI& gui = playing();
    gui.gameOver();
    ASSERT_FALSE(gui.timeBackShown) << "the last heart: the board at once";
    ASSERT_NE(gui.heartRightHalf, nullptr);
    EXPECT_EQ(gui.heartRightHalf->getOpacity(), 0);
    engine::AudioEngine::shared().clearCalls();
    // The checks bracket the two moments: 2.05 s and 2.15 s lie around 2.1 s, then 2.95 s and 3.05
    // s around 3 s.
    stepSeconds(2.05f);
    EXPECT_EQ(playsOf("LostALife.mp3"), 0);
    stepSeconds(0.1f);
    EXPECT_EQ(playsOf("LostALife.mp3"), 1) << "1.1 s, a 0.6 s fade and 0.4 s";
    stepSeconds(0.8f);
    EXPECT_EQ(playsOf("Intro.mp3"), 0);
    stepSeconds(0.1f);
    EXPECT_EQ(playsOf("Intro.mp3"), 1) << "the right half starts to turn at 3 s";
    EXPECT_EQ(gui.heartRightHalf->getOpacity(), 255);
    stepSeconds(0.3f);
    EXPECT_EQ(gui.boardLivesLabel->getOpacity(), 0) << "the counter blinked and went";
    // Measured as a difference from the place at 3.35 s, so the test needs no absolute position:
    // the half drifts right and drops by more than 200.
    const Vec2 from = gui.heartRightHalf->getPosition();
    stepSeconds(2.0f);
    const Vec2 fell = gui.heartRightHalf->getPosition() - from;
    EXPECT_GT(fell.x, 0.0f);
    EXPECT_LT(fell.y, -200.0f);
}

}  // namespace
