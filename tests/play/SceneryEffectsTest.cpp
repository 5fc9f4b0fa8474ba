// Clouds, wall fog and the invincibility look: puffs of a wall slide, the colour pulse and the
// shield, after-images of the power-ups and their timers, cloud drift and wrap.
#include "play/PlayTest.h"

#include "hud/gameGUI.h"
#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using play_testing::kT;
using play_testing::LevelSetup;

// Builds a map of six rows, four of air over two of solid ground, so nothing but the floor can
// touch the hero. Row 4 is the first ground row, which is the row effectsLevel passes to
// placeHero.
std::vector<std::string> flatRows(int width) {
    std::vector<std::string> rows(4, std::string(static_cast<std::size_t>(width), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<std::size_t>(width), '#'));
    return rows;
}

// Fixture for tests that mostly call the effect methods directly instead of running whole frames,
// so one call is one step of a counter, a fade or a drift and the expected values can be worked
// out by hand.
class SceneryEffects : public play_testing::PlayTest {
protected:
    gameEngine& effectsLevel(const LevelSetup& setup = {}) {
        gameEngine& level = play(itemsMap(flatRows(60)), setup);
        addShield();
        placeHero(6, 4);
        // Two frames let the hero settle on the ground first. The sounds are cleared after them,
        // so a later count holds nothing from the start of the level.
        frames(2);
        clearSounds();
        return level;
    }

    // Puffs live in the level's enemies list and are told apart only by a record of kind 16. An
    // enemy without a record is skipped. The result keeps the list's order, so a puff that was
    // just appended comes last.
    [[nodiscard]] std::vector<engine::Sprite*> puffs() const {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* enemy : m_level->enemies) {
            const LevelObjectRecord* r = findObjectRecord(enemy);
            if (r != nullptr && r->kind == 16.0f) found.push_back(enemy);
        }
        return found;
    }

    /// A cloud of the level's list, in the scene at `at` with `scale`.
    engine::Sprite* addCloud(const Vec2& at, float scale) {
        engine::Sprite* cloud = engine::Sprite::createWithSpriteFrameName("SmokePoof0001.png");
        cloud->setPosition(at);
        cloud->setScale(scale);
        // The cloud has to be in the scene as well as in the list: the tests read its position as
        // a child of the level, while Wolken works on the list.
        m_level->addChild(cloud, -11);
        m_level->clouds.append(cloud);
        return cloud;
    }
};

// A slide at -0.3 takes the slow interval and one at -0.55 already takes the fast one, so the
// switch lies between them; -1.0 shows that the interval gets no shorter after that. The sound
// stands in for the puff here.
TEST_F(SceneryEffects, AWallSlidePuffsEveryNineteenFramesSlowAndElevenFast) {
    const struct {
        float slide;
        int every;
    } rows[] = {{-0.3f, 19}, {-0.55f, 11}, {-1.0f, 11}};
    gameEngine& level = effectsLevel();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.slide);
        // The counter is static and outlives a row, so without the reset the next row would start
        // partway through an interval.
        gameEngine::wallFogCounter = 0;
        clearSounds();
        level.wallSlideSpeed = row.slide;
        level.wallRight = true;
        // Runs one call fewer than the interval: 18 silent calls for the slow row, then the 19th
        // sounds. The two further intervals, 38 calls, bring the total to 3 and show that the
        // counter starts over after each puff.
        for (int frame = 1; frame < row.every; ++frame) level.wallFog();
        EXPECT_EQ(played("WallSlide"), 0);
        level.wallFog();
        EXPECT_EQ(played("WallSlide"), 1);
        for (int frame = 0; frame < 2 * row.every; ++frame) level.wallFog();
        EXPECT_EQ(played("WallSlide"), 3);
    }
}

// The offset is mirrored in both axes: 20 right and 2 up at a right wall, 20 left and 2 down at a
// left wall.
TEST_F(SceneryEffects, ThePuffRisesOnTheSideOfTheWall) {
    const struct {
        bool right;
        Vec2 offset;
    } rows[] = {{true, {20.0f, 2.0f}}, {false, {-20.0f, -2.0f}}};
    gameEngine& level = effectsLevel();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.right ? "right wall" : "left wall");
        const std::size_t before = puffs().size();
        // With 18 calls already counted and a speed of 0, which uses the slow interval, the very
        // next call is the 19th and makes exactly one puff.
        gameEngine::wallFogCounter = 18;
        level.wallSlideSpeed = 0.0f;
        level.wallRight = row.right;
        level.wallLeft = !row.right;
        level.wallFog();
        const std::vector<engine::Sprite*> now = puffs();
        ASSERT_EQ(now.size(), before + 1);
        // The puff is a child of the level, not of the tile map, so its position compares directly
        // with the hero's place on the screen.
        EXPECT_EQ(now.back()->getParent(), &level);
        EXPECT_FLOAT_EQ(now.back()->getPositionX(), hero().x + row.offset.x);
        EXPECT_FLOAT_EQ(now.back()->getPositionY(), hero().y + row.offset.y);
    }
    // Off the wall the counter runs on without a puff.
    level.wallRight = level.wallLeft = false;
    clearSounds();
    gameEngine::wallFogCounter = 18;
    level.wallFog();
    EXPECT_EQ(played("WallSlide"), 0);
}

// The step grows by 15 a call and wraps at 510, hence 34 calls to a cycle. Green is the distance
// of the step from 255: call 17 gives step 255 and green 0, call 18 gives step 270 and green 15.
// Red and blue stay full, so the hero swings between white and magenta.
TEST_F(SceneryEffects, TheInvincibleHeroPulsesThroughItsColoursEveryThirtyFourFrames) {
    gameEngine& level = effectsLevel();
    level.invincibleFrames = 2000;
    level.ghostColourStep = 0;
    std::vector<int> green;
    for (int frame = 0; frame < 68; ++frame) {
        level.calcGhostEffect();
        EXPECT_EQ(level.heroSprite->getColor().r, 255);
        EXPECT_EQ(level.heroSprite->getColor().b, 255);
        green.push_back(level.heroSprite->getColor().g);
    }
    // Steps 15, 30, ... 495, then 0: green falls from 240 to 0 at step 255 and comes back up.
    EXPECT_EQ(green[0], 240);
    EXPECT_EQ(green[16], 0);
    EXPECT_EQ(green[17], 15);
    EXPECT_EQ(green[32], 240);
    EXPECT_EQ(green[33], 255);
    // The second 34 values must match the first, which proves that the wrap loses no step.
    for (int frame = 0; frame < 34; ++frame) EXPECT_EQ(green[frame], green[frame + 34]) << frame;
}

// The shield's opacity is kept between calls and moves a little each time: up by 3 while plenty of
// invincible frames remain, down by 10 once few are left.
TEST_F(SceneryEffects, TheShieldGrowsWhileInvincibleAndFadesAfter) {
    gameEngine& level = effectsLevel();
    ASSERT_NE(level.bubbleSprite, nullptr);
    level.bubbleSprite->setOpacity(0);
    level.invincibleFrames = 2000;
    level.calcGhostEffect();
    EXPECT_TRUE(level.bubbleSprite->isVisible());
    EXPECT_EQ(level.bubbleSprite->getOpacity(), 3);
    for (int frame = 0; frame < 100; ++frame) level.calcGhostEffect();
    // At 3 a call, 101 calls would give 303, so 245 is the ceiling and not a value passed on the
    // way.
    EXPECT_EQ(level.bubbleSprite->getOpacity(), 245);

    // With 60 frames left the fade has already begun, although the timer has not run out.
    level.invincibleFrames = 60;
    level.calcGhostEffect();
    EXPECT_EQ(level.bubbleSprite->getOpacity(), 235);
    EXPECT_EQ(level.heroSprite->getColor().g, 255) << "white again";
    // 23 more steps of 10 take 235 down to 5. The next step would go below zero, so it stops at 0,
    // and only then is the sprite hidden.
    for (int frame = 0; frame < 23; ++frame) level.calcGhostEffect();
    EXPECT_EQ(level.bubbleSprite->getOpacity(), 5);
    EXPECT_TRUE(level.bubbleSprite->isVisible());
    level.calcGhostEffect();
    EXPECT_EQ(level.bubbleSprite->getOpacity(), 0);
    EXPECT_FALSE(level.bubbleSprite->isVisible());
}

// Level type 6 replaces the plain white that the hero otherwise returns to with a pale blue tint.
TEST_F(SceneryEffects, UnderwaterTheHeroIsTintedBlueOnceInvincibilityEnds) {
    LevelSetup setup;
    setup.levelType = 6;
    gameEngine& level = effectsLevel(setup);
    level.invincibleFrames = 0;
    level.calcGhostEffect();
    EXPECT_EQ(level.heroSprite->getColor(), (engine::Color3B{221, 227, 230}));
}

// Runs whole frames, because images must be both made and removed over time. The 300 power-up
// frames outlast the 120 frames of the loop.
TEST_F(SceneryEffects, AfterImagesFadeAndLeaveTheItemsList) {
    gameEngine& level = effectsLevel();
    const std::size_t items = level.items.size();
    level.runFasterFrames = 300;
    level.runSpeedRight = 22.0f;
    level.rightHeld = true;
    // The peak is tracked because images come and go during the run; the size at the end alone
    // would not show that many had been made.
    std::size_t most = items;
    for (int frame = 0; frame < 120; ++frame) {
        frames(1);
        most = std::max(most, level.items.size());
    }
    EXPECT_GT(most, items) << "after-images were left";
    // Only the last few images may still be fading here. Once the power-up is off, ten frames are
    // enough for the list to return to its exact starting size.
    EXPECT_LE(level.items.size(), items + 4) << "and went again";
    level.runFasterFrames = 0;
    frames(10);
    EXPECT_EQ(level.items.size(), items);
}

// On the rope an image is still added to the list, but with opacity 0, so the list grows by one in
// every row. The anchor height depends on the edition.
TEST_F(SceneryEffects, AnAfterImageCopiesTheHeroAndHidesWhereTheHeroDoes) {
    const struct {
        const char* name;
        int edition;
        bool onRope;
        float anchorY;
        int opacity;
    } rows[] = {{"edition 3", 3, false, 0.13f, 200},
                {"edition 2", 2, false, 0.1f, 200},
                {"on the rope", 3, true, 0.13f, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.edition = row.edition;
        gameEngine& level = effectsLevel(setup);
        // The hero is mirrored first, so a copy that ignored the facing direction would fail on
        // the scale.
        level.heroSprite->setScaleX(-1.0f);
        level.runFasterFrames = 300;
        level.runSpeedRight = 5.0f;
        level.onRope = row.onRope;
        const std::size_t before = level.items.size();
        level.calcGhostEffect();
        ASSERT_EQ(level.items.size(), before + 1);
        // New images are appended, so the old size is the index of the new one. It hangs in the
        // tile map and is therefore compared with the hero's map position, not the screen
        // position.
        const engine::Sprite* image = level.items.at(before);
        EXPECT_EQ(image->getParent(), level.tileMap);
        EXPECT_FLOAT_EQ(image->getPositionX(), heroMapX());
        EXPECT_FLOAT_EQ(image->getScaleX(), -1.0f);
        EXPECT_FLOAT_EQ(image->getAnchorPoint().y, row.anchorY);
        EXPECT_EQ(image->getOpacity(), row.opacity);
        EXPECT_EQ(level.runFasterFrames, 299);
    }
}

// One timer above a thousand is enough to stop the images, even when the other would allow them:
// 300 with 1200 gives none. A timer about to run out gives none either.
TEST_F(SceneryEffects, AfterImagesStopWhileEitherPowerUpHoldsMoreThanAThousandFrames) {
    const struct {
        const char* name;
        int runFaster;
        int jumpHigher;
        bool image;
    } rows[] = {{"run faster", 500, 0, true},
                {"jump higher", 0, 500, true},
                {"long run faster", 1200, 0, false},
                {"long jump higher", 300, 1200, false},
                {"jump higher at its last frame", 0, 2, false}};
    gameEngine& level = effectsLevel();
    level.runSpeedRight = 5.0f;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        level.runFasterFrames = row.runFaster;
        level.jumpHigherFrames = row.jumpHigher;
        const std::size_t before = level.items.size();
        level.calcGhostEffect();
        EXPECT_EQ(level.items.size() > before, row.image);
        // Each row starts from an empty list, so an older image that leaves during the call cannot
        // cancel out the new one in the size comparison.
        level.items.clear();
    }
}

TEST_F(SceneryEffects, TheCheckpointCountdownRunsInEveryEdition) {
    for (const int edition : {1, 3}) {
        SCOPED_TRACE(edition);
        LevelSetup setup;
        setup.edition = edition;
        gameEngine& level = effectsLevel(setup);
        // Three calls against a count of 2 show that the countdown stops at 0 and does not go
        // negative. In the same calls the power-up timer drops from 5 to 2 in edition 3 and stays
        // at 5 in edition 1.
        level.checkpointCooldown = 2;
        level.runFasterFrames = 5;
        level.calcGhostEffect();
        level.calcGhostEffect();
        level.calcGhostEffect();
        EXPECT_EQ(level.checkpointCooldown, 0);
        EXPECT_EQ(level.runFasterFrames, edition == 1 ? 5 : 2) << "edition 1 has no power-up timers here";
    }
}

TEST_F(SceneryEffects, CloudsDriftLeftByTheirSizeAndComeBackOnTheRight) {
    gameEngine& level = effectsLevel();
    // The level's own clouds are dropped so that Wolken moves only the ones placed here.
    level.clouds.clear();
    engine::Sprite* small = addCloud({200.0f, 250.0f}, 0.5f);
    engine::Sprite* large = addCloud({200.0f, 260.0f}, 1.2f);
    level.Wolken();
    // The drift is a size factor times 0.3: the cloud at scale 0.5 moves 0.09 a call, the one at
    // 1.2 moves 0.3. Larger clouds are also more opaque, which makes them look nearer.
    EXPECT_NEAR(small->getPositionX(), 200.0f - 0.3f * 0.3f, 1e-4f);
    EXPECT_NEAR(large->getPositionX(), 200.0f - 1.0f * 0.3f, 1e-4f);
    EXPECT_EQ(small->getOpacity(), 100);
    EXPECT_EQ(large->getOpacity(), 240);

    // Half the scaled width is the margin, so a cloud wraps only when it is completely out of
    // view. The same call still applies the drift, hence the extra 0.3 in both expected positions.
    const float half = 0.5f * large->getContentSize().width * 1.2f;
    large->setPositionX(-half - 1.0f);
    level.Wolken();
    EXPECT_NEAR(large->getPositionX(), level.visibleWidth + half - 0.3f, 1e-3f);
    large->setPositionX(level.visibleWidth + half + 1.0f);
    level.Wolken();
    EXPECT_NEAR(large->getPositionX(), -half - 0.3f, 1e-3f);
}

TEST_F(SceneryEffects, SomeWorldsKeepTheirCloudsStill) {
    for (const int type : {4, 6, 8, 9}) {
        SCOPED_TRACE(type);
        LevelSetup setup;
        setup.levelType = type;
        gameEngine& level = effectsLevel(setup);
        level.clouds.clear();
        engine::Sprite* cloud = addCloud({200.0f, 250.0f}, 1.0f);
        // Ten calls let even the slowest drift seen above, 0.09 a call, add up to 0.9, far beyond
        // the tolerance of the comparison.
        for (int frame = 0; frame < 10; ++frame) level.Wolken();
        EXPECT_FLOAT_EQ(cloud->getPositionX(), 200.0f);
    }
}

TEST_F(SceneryEffects, EarlyEditionsWrapCloudsAtTheScreenEdgesToANewHeight) {
    LevelSetup setup;
    setup.edition = 2;
    gameEngine& level = effectsLevel(setup);
    level.clouds.clear();
    // Early editions use fixed margins of 75 on a screen 480 wide, scaled to the visible width. A
    // cloud re-enters one unit inside the opposite limit, at 554 or -74, so the next call does not
    // wrap it straight back.
    const float s = level.visibleWidth / 480.0f;
    engine::Sprite* leaving = addCloud({-75.0f * s - 1.0f, 250.0f}, 1.0f);
    engine::Sprite* beyond = addCloud({555.0f * s + 1.0f, 250.0f}, 1.0f);
    level.Wolken();
    EXPECT_FLOAT_EQ(leaving->getPositionX(), 554.0f * s);
    EXPECT_FLOAT_EQ(beyond->getPositionX(), -74.0f * s);
    for (const engine::Sprite* cloud : {leaving, beyond}) {
        EXPECT_GE(cloud->getPositionY(), 0.7f * level.visibleHeight);
        EXPECT_LT(cloud->getPositionY(), level.visibleHeight);
        // The test bounds the new height but does not fix it, so the scale is checked against
        // whatever height came out. For a visible width of 480 and a height of 240 it would be 240
        // / 384 + 0.4 = 1.025.
        EXPECT_NEAR(cloud->getScaleX(), cloud->getPositionY() / (0.8f * level.visibleWidth) + 0.4f, 1e-4f);
    }
}

// Ghoul mode turns the sideways drift into a fall of 0.5 to 1.5 a call.
TEST_F(SceneryEffects, InGhoulModeTheSkyFallsAndComesBackFromTheTop) {
    LevelSetup setup;
    setup.ghoul = true;
    setup.levelType = 1;
    gameEngine& level = effectsLevel(setup);
    level.clouds.clear();
    engine::Sprite* flake = addCloud({100.0f, 100.0f}, 1.0f);
    level.Wolken();
    const float fell = 100.0f - flake->getPositionY();
    EXPECT_GE(fell, 0.5f);
    EXPECT_LE(fell, 1.5f);
    // Just under the lower limit of -40. The x is moved to 300 on purpose, so that the return to
    // 100 shows the column being restored and not merely left alone.
    flake->setPosition(300.0f, -40.0f - 0.1f);
    level.Wolken();
    EXPECT_FLOAT_EQ(flake->getPositionY(), level.visibleHeight + 40.0f);
    EXPECT_FLOAT_EQ(flake->getPositionX(), 100.0f) << "back where it started";
}

}  // namespace
