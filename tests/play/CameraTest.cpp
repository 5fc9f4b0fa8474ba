// The camera: the step it takes for how far the hero stands from its place on the screen, the
// scroll limits, the zones and their heights, and the parallax of clouds and backgrounds.
#include "play/PlayTest.h"

#include "level/gameEngine.h"

#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using play_testing::LevelSetup;

// The hero is kept 180 points from the edge behind it, which leaves 300 points of view ahead.
// Looking left mirrors this: 480 - 180 = 300.
constexpr float kTargetRight = 180.0f;  // where the view keeps a hero looking right, 480 wide
constexpr float kTargetLeft = 300.0f;

std::vector<std::string> flatRows(int width) {
    std::vector<std::string> rows(4, std::string(static_cast<std::size_t>(width), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<std::size_t>(width), '#'));
    return rows;
}

/// A long level in its middle: no scroll limit near, no zone, the view at its height.
class Camera : public play_testing::PlayTest {
protected:
    // Switches off what else could move or hold the view, so each test sees only the rule it sets
    // up. The limits lie a million points away, and with floor and offset both 0 there is no
    // height to make up. Tests that need a limit, a zone or a height set it after this call.
    gameEngine& middleOfALevel(const LevelSetup& setup = {}) {
        gameEngine& level = play(itemsMap(flatRows(60)), setup);
        level.scrollStartX = 1.0e6f;
        level.scrollEndX = -1.0e6f;
        level.markerPoints = {};
        level.verticalFollow = false;
        level.cameraFloorY = 0.0f;
        level.cameraOffsetY = 0.0f;
        return level;
    }

    /// The camera's step of one call: how far the map moved left (and down).
    engine::Vec2 stepOnce(gameEngine& level) {
        const engine::Vec2 map = level.tileMap->getPosition();
        const engine::Vec2 heroBefore = hero();
        level.Camera();
        const engine::Vec2 moved = map - level.tileMap->getPosition();
        EXPECT_NEAR((heroBefore - hero()).x, moved.x, 1e-3) << "the hero moves with the world";
        EXPECT_NEAR((heroBefore - hero()).y, moved.y, 1e-3);
        return moved;
    }
};

TEST_F(Camera, TheStepGrowsBandByBandWithTheHerosDistanceFromItsPlace) {
    // The rows sit on both sides of the band edges. Below 17 points nothing moves, up to 35 the
    // step is a fixed 0.95, and from there the distance is divided by 35, 33, 30 and 27 in turn.
    // At 75 the step thus jumps from 2.14 to 2.27. Negative distances mirror this, and ghoul mode
    // takes three quarters of the result: 100 / 33 * 0.75 is about 2.27.
    const struct {
        float error;
        bool right;
        bool ghoul;
        float step;
    } rows[] = {
        {16.9f, true, false, 0.0f},
        {17.0f, true, false, 0.95f},
        {34.9f, true, false, 0.95f},
        {35.0f, true, false, 1.0f},
        {74.9f, true, false, 74.9f / 35.0f},
        {75.0f, true, false, 75.0f / 33.0f},
        {124.9f, true, false, 124.9f / 33.0f},
        {125.0f, true, false, 125.0f / 30.0f},
        {175.0f, true, false, 175.0f / 27.0f},
        {225.0f, true, false, 9.0f},
        {-17.0f, true, false, -0.95f},
        {-35.0f, true, false, -1.0f},
        {-16.9f, false, false, 0.0f},
        {35.0f, false, false, 1.0f},
        {17.0f, true, true, 0.95f * 0.75f},
        {100.0f, true, true, 100.0f / 33.0f * 0.75f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.error << (row.right ? " facing right" : " facing left")
                                        << (row.ghoul ? " ghoul" : ""));
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        gameEngine& level = middleOfALevel(setup);
        level.heroSprite->setScaleX(row.right ? 1.0f : -1.0f);
        // The error is measured from the place that goes with the direction the hero looks in:
        // -16.9 when looking left puts it at 283.1.
        level.heroSprite->setPositionX((row.right ? kTargetRight : kTargetLeft) + row.error);
        EXPECT_NEAR(stepOnce(level).x, row.step, 1e-4);
    }
}

TEST_F(Camera, AReachedLimitStopsOnlyTheScrollBeyondIt) {
    const struct {
        const char* limit;
        bool rightEnd;  // else the left end
        float error;
        bool moves;
    } rows[] = {
        {"right end, on towards it", true, 100.0f, false},
        {"right end, back from it", true, -100.0f, true},
        {"left end, on towards it", false, -100.0f, false},
        {"left end, back from it", false, 100.0f, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.limit);
        gameEngine& level = middleOfALevel();
        const float mapX = level.tileMap->getPositionX();
        // The map stands 10 points past the limit.
        if (row.rightEnd) {
            // A wider view reaches the right end sooner, so the width beyond 480 is taken off.
            // With a view of 560 the stored limit is mapX - 70, which still leaves the map 10
            // points past the end. The left limit needs no such correction.
            level.scrollEndX = mapX + 10.0f - level.visibleWidth + 480.0f;
        } else {
            level.scrollStartX = mapX - 10.0f;
        }
        level.heroSprite->setPositionX(kTargetRight + row.error);
        const float step = stepOnce(level).x;
        if (row.moves) {
            // An error of 100 lies in the band divided by 33, so the view moves by about 3.03
            // points, away from the limit.
            EXPECT_NEAR(step, row.error / 33.0f, 1e-4);
        } else {
            EXPECT_FLOAT_EQ(step, 0.0f);
        }
    }
}

TEST_F(Camera, AWallOrABrakeAgainstTheScrollHoldsTheView) {
    // Each error of 100 points would scroll the view by about 3 points if nothing held it. In the
    // brake rows the sliding run is the one opposite to the scroll.
    const struct {
        const char* hold;
        bool wall;
        float brakeRight;  // a negative run speed: a released run sliding out
        float brakeLeft;
        float error;
    } rows[] = {{"clinging to a wall", true, 0.0f, 0.0f, 100.0f},
                {"sliding out of a left run", false, 0.0f, -5.0f, 100.0f},
                {"sliding out of a right run", false, -5.0f, 0.0f, -100.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hold);
        gameEngine& level = middleOfALevel();
        level.wallLeft = row.wall;
        level.runSpeedRight = row.brakeRight;
        level.runSpeedLeft = row.brakeLeft;
        level.heroSprite->setPositionX(kTargetRight + row.error);
        EXPECT_FLOAT_EQ(stepOnce(level).x, 0.0f);
    }
}

TEST_F(Camera, TheZoneInForcePassesOnOnceAFrameAndBackWhenTheHeroLooksBack) {
    gameEngine& level = middleOfALevel();
    const float hm = heroMapX();
    // Of the values in a zone, the second becomes the camera's floor, the third says whether the
    // view follows the hero's height, and the last marks the zone in force. Exactly one zone
    // starts with that mark.
    level.markerPoints[0] = {0.0f, 0.0f, 0, 1, 1};
    level.markerPoints[1] = {hm - 20.0f, 40.0f, 1, 1, 0};
    level.markerPoints[2] = {hm - 10.0f, 80.0f, 0, 1, 0};
    // At its place the hero causes no sideways scroll, so the first two calls only deal with the
    // zones.
    level.heroSprite->setPositionX(kTargetRight);
    level.Camera();
    EXPECT_EQ(level.markerPoints[1].current, 1);
    EXPECT_EQ(level.markerPoints[0].current, 0);
    EXPECT_EQ(level.markerPoints[2].current, 0) << "one hand-over a frame";
    EXPECT_TRUE(level.verticalFollow);
    EXPECT_FLOAT_EQ(level.cameraFloorY, 40.0f);
    // The second call hands over from zone 1 to zone 2, although the hero had reached both before
    // the first.
    level.Camera();
    EXPECT_EQ(level.markerPoints[2].current, 1);
    EXPECT_EQ(level.markerPoints[1].current, 0);
    EXPECT_FALSE(level.verticalFollow);
    EXPECT_FLOAT_EQ(level.cameraFloorY, 80.0f);
    // Looking left on the near side of the last zone hands back to the one before.
    level.heroSprite->setScaleX(-1.0f);
    // The zone's start is moved 5 points to the right of the hero, which puts the hero on the near
    // side without walking it there.
    level.markerPoints[2].x = heroMapX() + 5.0f;
    level.Camera();
    EXPECT_EQ(level.markerPoints[1].current, 1);
    EXPECT_EQ(level.markerPoints[2].current, 0);
    EXPECT_TRUE(level.verticalFollow);
    EXPECT_FLOAT_EQ(level.cameraFloorY, 40.0f);
}

TEST_F(Camera, AHoldingZoneEasesTheWorldBackToItsHeightAndStops) {
    gameEngine& level = middleOfALevel();
    level.heroSprite->setPositionX(kTargetRight);
    level.cameraFloorY = 100.0f;
    // The whole way is 100 points, so the first step is 10. With 90 left the next is 9, and the
    // offset goes down by the same amounts.
    EXPECT_NEAR(stepOnce(level).y, 10.0f, 1e-4) << "a tenth of the way";
    EXPECT_FLOAT_EQ(level.cameraOffsetY, -10.0f);
    EXPECT_NEAR(stepOnce(level).y, 9.0f, 1e-4);
    // Each step leaves nine tenths of the rest, so it never quite reaches 0, but after 44 steps
    // less than one point is left. The view may stop within that last point, and the final check
    // wants it to be fully at rest there.
    for (int i = 0; i < 200; ++i) level.Camera();
    EXPECT_GT(level.cameraOffsetY, -100.0f);
    EXPECT_LE(level.cameraOffsetY, -99.0f) << "whole parts agree";
    EXPECT_FLOAT_EQ(stepOnce(level).y, 0.0f);
}

TEST_F(Camera, AFollowingZoneKeepsTheHeroWithinItsBand) {
    const struct {
        float heroY;
        float offset;  // how far the view has risen so far
        float step;
    } rows[] = {
        {160.0f, 0.0f, 1.0f},     // 10 above the band's top (135 + 15), a tenth of it
        {150.5f, 0.0f, 0.05f},    //
        {145.0f, 0.0f, 0.0f},     // inside the band
        {139.0f, 0.0f, 0.0f},     // below it, but the view has not risen
        {130.0f, -20.0f, -1.5f},  // below it after a rise: back down at 1.5 times the distance
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.heroY);
        gameEngine& level = middleOfALevel();
        level.heroSprite->setPosition(kTargetRight, row.heroY);
        level.verticalFollow = true;
        // With the floor this far away, its limit cannot cut a step short.
        level.cameraFloorY = -1000.0f;  // far below
        level.cameraOffsetY = row.offset;
        EXPECT_NEAR(stepOnce(level).y, row.step, 1e-4);
        EXPECT_NEAR(level.cameraOffsetY, row.offset - row.step, 1e-4);
    }
}

TEST_F(Camera, TheMapNeverRisesAboveTheZonesFloor) {
    gameEngine& level = middleOfALevel();
    level.heroSprite->setPosition(kTargetRight, 60.0f);
    // The map starts 5 points under the floor of 0, with the hero low and an offset of -50, so the
    // camera wants to go on moving the map up. It has to stop at 0.
    level.tileMap->setPositionY(-5.0f);
    level.verticalFollow = true;
    level.cameraOffsetY = -50.0f;
    for (int i = 0; i < 100; ++i) {
        level.Camera();
        // Checked after each call, since a map that overshot and came back would pass a check at
        // the end.
        ASSERT_LE(level.tileMap->getPositionY(), 0.0f) << i;
    }
    // The map must also arrive at the floor; staying at -5 would satisfy the check in the loop.
    EXPECT_NEAR(level.tileMap->getPositionY(), 0.0f, 1e-3);
}

TEST_F(Camera, CloudsAndTheFarSkyMoveByTheirShareOfTheScroll) {
    const struct {
        const char* world;
        int levelType;
        int edition;
        float cloudShare;  // of the step, for a cloud of scale 1
    } rows[] = {{"world 1", 1, 3, 0.15f * 0.8f},
                {"world 1, edition 2", 1, 2, 0.2f},
                {"world 4: clouds stay", 4, 3, 0.0f},
                {"world 6: clouds stay", 6, 3, 0.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.world);
        LevelSetup setup;
        setup.edition = row.edition;
        gameEngine& level = middleOfALevel(setup);
        // Set after the level has started, so that only the camera's choice of share changes
        // between rows.
        level.levelType = row.levelType;
        engine::RefPtr<engine::Sprite> cloud(engine::Sprite::create());
        cloud->setPosition(200.0f, 250.0f);
        level.addChild(cloud.get(), -11);
        level.clouds.append(cloud.get());
        engine::RefPtr<engine::Sprite> sky(engine::Sprite::create());
        sky->setPosition(240.0f, 160.0f);
        level.addChild(sky.get(), -13);
        level.farBackground = sky.get();
        // The 100 points give a step of about 3.03. The cloud then moves 0.12 of it in the first
        // row, about 0.36 points, and 0.2 of it in the second, about 0.61. The sky moves about
        // 0.05 in each row.
        level.heroSprite->setPositionX(kTargetRight + 100.0f);
        const float step = stepOnce(level).x;
        ASSERT_GT(step, 0.0f);
        EXPECT_NEAR(cloud->getPositionX(), 200.0f - step * row.cloudShare, 1e-4);
        EXPECT_FLOAT_EQ(cloud->getPositionY(), 250.0f);
        EXPECT_NEAR(sky->getPositionX(), 240.0f - 0.016f * step, 1e-4);
        // The sky belongs to this row, so the level's pointer to it is taken back before the row
        // ends.
        level.farBackground = nullptr;
    }
}

TEST_F(Camera, GhoulCloversShowByTheHeartsAndTheCollectedOnesFlyAfterTheHero) {
    addFrames({"pickup_shamrock_01a.png", "pickup_shamrock_Vadur.png"});
    // One heart shows no clover, two show A, three show both. With four, A shows alone and in
    // costume 5 wears the other picture.
    const struct {
        int hearts;
        int costume;
        bool aShown;
        bool bShown;
        const char* aFrame;
    } rows[] = {{1, 1, false, false, "pickup_shamrock_01a.png"},
                {2, 1, true, false, "pickup_shamrock_01a.png"},
                {3, 1, true, true, "pickup_shamrock_01a.png"},
                {4, 5, true, false, "pickup_shamrock_Vadur.png"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hearts);
        LevelSetup setup;
        setup.ghoul = true;
        gameEngine& level = middleOfALevel(setup);
        engine::RefPtr<engine::Sprite> a(
            engine::Sprite::createWithSpriteFrameName("pickup_shamrock_01a.png"));
        engine::RefPtr<engine::Sprite> b(
            engine::Sprite::createWithSpriteFrameName("pickup_shamrock_01a.png"));
        level.addChild(a.get(), 4);
        level.addChild(b.get(), 4);
        level.shamrockSpriteA = a.get();
        level.shamrockSpriteB = b.get();
        level.shamrockScale = 1.0f;
        level.shamrockAFollows = true;  // A was collected, B not
        level.costumeKind = row.costume;
        m_gui->heroPower = row.hearts;
        level.heroSprite->setPosition(kTargetRight, 100.0f);
        // A starts at the origin, so its position after one call is the distance covered. With the
        // hero at (180, 100) its place is (148, 146), and a seventh of that is about (21.1, 20.9).
        // It moves in the first row too, where it is hidden.
        a->setPosition(0.0f, 0.0f);
        level.Camera();
        EXPECT_EQ(a->isVisible(), row.aShown);
        EXPECT_EQ(b->isVisible(), row.bShown);
        EXPECT_EQ(frameOf(a.get()), row.aFrame);
        // Far from its place behind the hero, A closes a seventh of the distance a frame.
        const engine::Vec2 h = hero();
        EXPECT_NEAR(a->getPositionX(), (h.x - 32.0f) / 7.0f, 1e-3);
        EXPECT_NEAR(a->getPositionY(), (h.y + 46.0f) / 7.0f, 1e-3);
        EXPECT_TRUE(level.shamrockFar);
        // B was not collected, so it is set straight to its place in one call instead of easing
        // towards it.
        EXPECT_EQ(b->getPosition(), engine::Vec2(h.x - 1.0f, h.y + 64.0f)) << "waits by the hero";
        level.shamrockSpriteA = level.shamrockSpriteB = nullptr;
    }
}

}  // namespace
