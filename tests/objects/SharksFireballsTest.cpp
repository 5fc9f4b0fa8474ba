/*
 * Steps sharks and fireballs through their leaps and checks sounds, path, turning, opacity and
 * splashes. Both run on the counter in param, which falls by one a frame and starts again at 125,
 * so a test sets it one above the value it wants to see handled. Most tests call leapEnemy() for a
 * single enemy; the splash test goes through moveItems(). pool() has to come first, as it builds
 * the level to which leaper() adds its enemy.
 */
#include "objects/BuiltLevelTest.h"

#include "objects/gameWater.h"

#include <engine/Audio.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace objects_testing {
namespace {

class Leapers : public BuiltLevelTest {
protected:
    /// A pool along row 2 from column 1 to 8 over open ground.
    gameEngine& pool(bool ghoul = false) {
        LevelSetup setup;
        setup.ghoul = ghoul;
        return level(
            {layer("Items", {"..........", "..........", "..........", "##########"}, {{'#', 2}}),
             layer("Info", {"..........", "..........", "..........", ".........."}, {}),
             layer("Waterbridge", {"..........", "..........", ".wwwwwwww.", ".........."}, {{'w', 150}})},
            setup);
    }

    // Here switchB chooses shark or fireball, and drift is 0 for a straight leap, 1 for one to the
    // right and 2 for one to the left.
    engine::Sprite* leaper(bool shark, int drift, float param, float speed = 1.0f) {
        engine::Sprite* enemy = addTo(m_level->enemies, 9, {100.0f, 100.0f});
        LevelObjectRecord& record = objectRecord(enemy);
        record.switchB = shark;
        record.state = drift;
        record.param = param;
        record.speed = speed;
        return enemy;
    }

    /// The frames (counted from 1) in which `sound` was played over `frames` steps.
    std::vector<int> soundFrames(engine::Sprite* enemy, const std::string& sound, int frames) {
        // Compares the number of plays before and after each step, so a sound played twice in one
        // frame is listed once. The enemy is left where the last step brought it.
        std::vector<int> at;
        for (int n = 1; n <= frames; ++n) {
            const int before = played(sound);
            m_level->leapEnemy(enemy);
            if (played(sound) != before) at.push_back(n);
        }
        return at;
    }

    // Null if the first water is of another type, so a test that needs the surface asserts it
    // first.
    gameWater* surface() const { return dynamic_cast<gameWater*>(m_level->waters[0]); }
};

TEST_F(Leapers, SharkCyclesIn310FramesAndFireballIn250) {
    pool();
    const struct {
        bool shark;
        const char* out;
        const char* in;
        int cycle;
    } rows[] = {{true, "sharkUp", "sharkDown", 310}, {false, "FireBallOut", "FireBallIn", 250}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.out);
        engine::Sprite* enemy = leaper(row.shark, 0, 125.0f);
        // Out at 80, 45 frames after the restart; in at -80, 160 frames later.
        EXPECT_EQ(soundFrames(enemy, row.out, 2 * row.cycle), (std::vector<int>{45, 45 + row.cycle}));
        EXPECT_FLOAT_EQ(objectRecord(enemy).param, 125.0f);
        objectRecord(enemy).param = 125.0f;
        EXPECT_EQ(soundFrames(enemy, row.in, row.cycle), (std::vector<int>{205}));
    }
}

TEST_F(Leapers, StraightFireballRisesOnAParabolaFlipsAtTheTopAndComesBack) {
    pool();
    engine::Sprite* ball = leaper(false, 0, 80.0f);
    const engine::Vec2 start = ball->getPosition();
    m_level->leapEnemy(ball);
    // The step is the new counter divided by 12: from 80 it drops to 79 and the ball rises about
    // 6.58. Steps shrink towards the top, which bends the path; 79 down to 1 add up to 3160 / 12,
    // about 263.3.
    EXPECT_FLOAT_EQ(ball->getPositionY(), start.y + 79.0f / 12.0f);
    EXPECT_EQ(ball->getOpacity(), 255);
    for (int p = 78; p >= 1; --p) m_level->leapEnemy(ball);
    const float beforeTop = ball->getPositionY();
    m_level->leapEnemy(ball);  // the counter reaches 0: no step, but the flip about its foot
    // Turning the picture upside down would swing it below its anchor, so the ball is raised by kT
    // to stay in place.
    EXPECT_FLOAT_EQ(ball->getPositionY(), beforeTop + kT);
    EXPECT_FLOAT_EQ(ball->getScaleY(), -1.0f);
    EXPECT_FLOAT_EQ(ball->getPositionX(), start.x);
    // The rest of the cycle: down again, and back to its start, unflipped.
    for (int frame = 0; frame < 250 - 80; ++frame) m_level->leapEnemy(ball);
    EXPECT_FLOAT_EQ(objectRecord(ball).param, 80.0f);
    EXPECT_NEAR(ball->getPositionY(), start.y, 1e-3f);
    EXPECT_FLOAT_EQ(ball->getScaleY(), 1.0f);
}

TEST_F(Leapers, DriftingFireballTurnsAlongItsPathAndIsPutBackAtTheEnd) {
    pool();
    engine::Sprite* ball = leaper(false, 1, 16.0f);  // drifting right, rising
    m_level->leapEnemy(ball);                        // counter 15: one right, one up
    EXPECT_FLOAT_EQ(ball->getPositionX(), 101.0f);
    EXPECT_FLOAT_EQ(ball->getPositionY(), 101.0f);
    // One right and one up is 45 degrees, held as 360 + 45; one right and one down gives 360 - 45.
    EXPECT_NEAR(ball->getRotation(), 405.0f, 1e-3f);
    objectRecord(ball).param = -14.0f;
    m_level->leapEnemy(ball);  // counter -15: one right, one down
    EXPECT_NEAR(ball->getRotation(), 315.0f, 1e-3f);

    engine::Sprite* left = leaper(false, 2, 125.0f, 0.5f);
    // A counter going from 79 to -79 takes 159 values; at speed 0.5 that is 79.5 points to the
    // left, which must be gone after a whole cycle or the ball would wander off leap by leap.
    for (int frame = 0; frame < 250; ++frame) m_level->leapEnemy(left);
    EXPECT_NEAR(left->getPositionX(), 100.0f, 1e-3f) << "159 steps of drift taken back";
}

TEST_F(Leapers, SharkSplashesTheWaterItLeavesAndEnters) {
    launchWithMemoryLevel(3);
    pool();
    gameWater* water = surface();
    ASSERT_NE(water, nullptr);
    ASSERT_TRUE(water->hasSurface());
    // A straight shark splashes 5 points behind its x, in map coordinates.
    const float local = 50.0f;
    // Runs the conversion backwards: map, water and the 5 points are added, so that the splash
    // lands at 50 on the water's own scale.
    const float x = m_level->tileMap->getPositionX() + water->getPositionX() + local + 5.0f;
    engine::Sprite* shark = leaper(true, 0, 68.0f);
    shark->setPositionX(x);
    const auto centre = static_cast<std::size_t>(local / water->dx()) + 4;

    const float calm = water->currentHeights()[centre];
    // The splash belongs to 67, not to 80, where the sound is played; on the way down it is
    // likewise -62 and not -80.
    m_level->moveItems();  // the counter reaches 67: out of the water, two pushes up
    EXPECT_NEAR(water->currentHeights()[centre] - calm, 2 * 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(water->lastSplashX(), local);
    EXPECT_FLOAT_EQ(water->lastSplashStrength(), 90.0f);

    objectRecord(shark).param = -61.0f;
    // Read afresh, as the first splash is still in the heights and would distort the difference.
    const float before = water->currentHeights()[centre];
    m_level->moveItems();  // -62: back in, one push down, raised to the least downward push
    EXPECT_NEAR(water->currentHeights()[centre] - before, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(water->lastSplashStrength(), -90.0f);
}

TEST_F(Leapers, SharkOutsideEverySurfaceMakesNoSplash) {
    pool();
    engine::Sprite* shark = leaper(true, 0, 68.0f);
    // Past the right end of the pool. The step still goes from 68 to 67, the frame in which a
    // splash would be due.
    shark->setPositionX(m_level->tileMap->getPositionX() + 400.0f);
    m_level->leapEnemy(shark);
    EXPECT_FLOAT_EQ(surface()->lastSplashStrength(), 0.0f);
}

TEST_F(Leapers, SharkFadesInAfterTheRestartAndNeverBelow50UnderWater) {
    pool();
    for (const int drift : {0, 1}) {
        SCOPED_TRACE(drift);
        engine::Sprite* shark = leaper(true, drift, 125.0f);
        shark->setOpacity(0);
        int lowest = 255;
        for (int frame = 1; frame <= 310; ++frame) {
            m_level->leapEnemy(shark);
            const float p = objectRecord(shark).param;
            // Starting from 0, five frames above 110 give 5 x 15 = 75.
            if (frame == 5) {
                EXPECT_EQ(shark->getOpacity(), 75) << "15 a frame while above 110";
            }
            if (p > -80.0f && p < 80.0f) {
                EXPECT_EQ(shark->getOpacity(), 255);
            }
            // The counter reached -80 in frame 205, so from here on the shark is back under water;
            // earlier frames are left out because the fade-in starts from the 0 set above.
            if (frame > 205) lowest = std::min<int>(lowest, shark->getOpacity());
            if (drift == 0 && (p >= 80.0f || p <= -80.0f)) {
                EXPECT_FLOAT_EQ(shark->getRotation(), 90.0f);
            }
        }
        EXPECT_EQ(lowest, 50);
        EXPECT_EQ(shark->getOpacity(), 50);
    }
}

TEST_F(Leapers, StraightSharkWobblesOnTheWayUp) {
    pool();
    engine::Sprite* shark = leaper(true, 0, 31.0f);
    // Set by hand, because a counter starting at 31 skips the frames before the leap that hold the
    // shark at 90.
    shark->setRotation(90.0f);
    m_level->leapEnemy(shark);  // 30: a whole number of wobbles, no change
    EXPECT_FLOAT_EQ(shark->getRotation(), 90.0f);
    m_level->leapEnemy(shark);  // 29: 29 mod 15 = 14
    EXPECT_FLOAT_EQ(shark->getRotation(), 90.5f);
    objectRecord(shark).param = 6.0f;
    m_level->leapEnemy(shark);  // 5
    EXPECT_FLOAT_EQ(shark->getRotation(), 90.0f);
}

TEST_F(Leapers, GhoulFireballFadesBetweenLeapsAndShowsItselfHigherUp) {
    pool(true);
    engine::Sprite* ball = leaper(false, 1, 101.0f);
    objectRecord(ball).group = 2;  // shows itself two tiles up: 2 x 27 + 6.5
    m_level->leapEnemy(ball);      // 100
    // Opacity follows the counter's distance from 90: at 100 it is 10 / 25 of 255, which is 102,
    // and at 90 it is 0.
    EXPECT_EQ(ball->getOpacity(), static_cast<int>(10.0f / 25.0f * 255.0f));
    objectRecord(ball).param = 91.0f;
    // Taken right before the step, so the difference holds one frame's move: 60.5 down and half a
    // tile to the left.
    const engine::Vec2 high = ball->getPosition();
    m_level->leapEnemy(ball);  // 90: down to its own place
    EXPECT_EQ(ball->getOpacity(), 0);
    EXPECT_FLOAT_EQ(ball->getPositionY(), high.y - 60.5f);
    EXPECT_FLOAT_EQ(ball->getPositionX(), high.x - 0.25f * 2 * kT);
    // Jumping from 90 to -89 leaves out the drifting frames. The 159 points of drift are taken
    // back all the same, so they show in full in the new x, next to the half tile to the right.
    objectRecord(ball).param = -89.0f;
    const engine::Vec2 low = ball->getPosition();
    m_level->leapEnemy(ball);  // -90: up again, and back from its drift
    EXPECT_FLOAT_EQ(ball->getPositionY(), low.y + 60.5f);
    EXPECT_FLOAT_EQ(ball->getPositionX(), low.x + 0.25f * 2 * kT - 159.0f);
    EXPECT_FLOAT_EQ(ball->getRotation(), 0.0f);
}

}  // namespace
}  // namespace objects_testing
