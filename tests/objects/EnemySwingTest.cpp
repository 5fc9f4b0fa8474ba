/*
 * Checks the swing of birds, bees, fish and jellyfish, which swingEnemy() moves by one frame a
 * call. The counter in param sets the size of each step and speed its direction, so the chosen
 * start values decide where in its swing an enemy begins. Most tests call swingEnemy() directly to
 * count exact frames; the last one goes through pass() to show that the object pass reaches it as
 * well.
 */
#include "objects/BuiltLevelTest.h"

#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace objects_testing {
namespace {

class Swingers : public BuiltLevelTest {
protected:
    void SetUp() override {
        BuiltLevelTest::SetUp();
        // Open air over solid ground: the swing must pay no heed to either.
        level(itemsMap({"..........", "..........", "..........", "##########"}));
    }

    // A param of -79 starts in the middle of the swing at full speed, 0 at one of its ends.
    engine::Sprite* swinger(float kind, float param, float speed = 1.0f) {
        engine::Sprite* enemy = addTo(m_level->enemies, kind, {200.0f, 60.0f});
        objectRecord(enemy).param = param;
        objectRecord(enemy).speed = speed;
        return enemy;
    }
};

// From end to end the steps add up 1 to 79 twice, 2 * 3160 = 6320, divided by the kind's divisor
// and the tile size. With a tile of 27 the bird covers about 234.1 and the bee about 117.0.
TEST_F(Swingers, EachKindSwingsItsDistanceAlongItsAxisAndTurnsAtTheEnds) {
    // Ends 6320 * s / (k * T) apart; birds and fish mirror at each end, bees and jellyfish never.
    const struct {
        float kind;
        float param;
        bool alongX;
        float divisor;
        bool mirrors;
    } rows[] = {{10, -79, true, 1.0f, true},
                {11, -79, false, 2.0f, false},
                {12, 0, true, 1.5f, true},
                {13, -79, false, 2.5f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        engine::Sprite* enemy = swinger(row.kind, row.param);
        const engine::Vec2 start = enemy->getPosition();
        // Both start far outside the level, so the first frame replaces them.
        float low = 1e9f;
        float high = -1e9f;
        int mirrorings = 0;
        float facing = enemy->getScaleX();
        for (int frame = 0; frame < 318; ++frame) {
            m_level->swingEnemy(enemy);
            const float along = row.alongX ? enemy->getPositionX() : enemy->getPositionY();
            low = std::min(low, along);
            high = std::max(high, along);
            EXPECT_FLOAT_EQ(row.alongX ? enemy->getPositionY() : enemy->getPositionX(),
                            row.alongX ? start.y : start.x)
                << "the other coordinate stays";
            // Counts changes from one frame to the next, not mirrored frames. A full swing passes
            // two ends, so a mirroring kind gives 2 and faces its old way again.
            if (enemy->getScaleX() != facing) ++mirrorings;
            facing = enemy->getScaleX();
        }
        EXPECT_NEAR(high - low, 6320.0f / (row.divisor * kT), 0.02f);
        EXPECT_EQ(mirrorings, row.mirrors ? 2 : 0);
        // A full swing is 318 frames: all back as it was.
        EXPECT_NEAR(enemy->getPositionX(), start.x, 0.01f);
        EXPECT_NEAR(enemy->getPositionY(), start.y, 0.01f);
        EXPECT_FLOAT_EQ(objectRecord(enemy).param, row.param);
        EXPECT_FLOAT_EQ(objectRecord(enemy).speed, 1.0f);
        EXPECT_FLOAT_EQ(enemy->getScaleX(), 1.0f);
    }
}

TEST_F(Swingers, BirdLeavesTheMiddleAtFullSpeedAndRestsMirroredAtItsEnd) {
    engine::Sprite* bird = swinger(10, -79);
    m_level->swingEnemy(bird);
    EXPECT_NEAR(bird->getPositionX(), 200.0f - 79.0f / 27.0f, 1e-4f) << "moves left at full speed";
    EXPECT_FLOAT_EQ(bird->getScaleX(), 1.0f);
    // Together with the call above this makes 79 frames, in which the counter climbs from -79 to
    // just below 0.
    for (int frame = 2; frame < 80; ++frame) m_level->swingEnemy(bird);
    const float beforeEnd = bird->getPositionX();
    m_level->swingEnemy(bird);  // frame 80: the counter reaches 0
    EXPECT_FLOAT_EQ(bird->getPositionX(), beforeEnd) << "at rest at the end of its swing";
    EXPECT_FLOAT_EQ(bird->getScaleX(), -1.0f);
    m_level->swingEnemy(bird);
    EXPECT_GT(bird->getPositionX(), beforeEnd) << "swings back to the right";
}

TEST_F(Swingers, FishStartsAtAnEndAndFirstTurnsAtTheFarEnd) {
    engine::Sprite* fish = swinger(12, 0);
    m_level->swingEnemy(fish);
    EXPECT_LT(fish->getPositionX(), 200.0f) << "moves towards -x first";
    EXPECT_FLOAT_EQ(fish->getScaleX(), 1.0f) << "not mirrored in its first frame";
    int firstMirror = 0;
    // Frame 1 was checked above, so the search starts at 2. 159 is half of the 318 frames of a
    // full swing.
    for (int frame = 2; frame <= 318 && firstMirror == 0; ++frame) {
        m_level->swingEnemy(fish);
        if (fish->getScaleX() < 0.0f) firstMirror = frame;
    }
    EXPECT_EQ(firstMirror, 159) << "159 frames from its start";
}

TEST_F(Swingers, NegativeSpeedMirrorsTheWholeSwing) {
    engine::Sprite* bee = swinger(11, -79, -1.0f);
    m_level->swingEnemy(bee);
    // The step is 79 / (2 * 27), about 1.46, added to y where a positive speed would take it off.
    EXPECT_NEAR(bee->getPositionY(), 60.0f + 79.0f / 54.0f, 1e-4f) << "starts upwards";
}

TEST_F(Swingers, TheObjectPassSwingsThem) {
    engine::Sprite* jelly = swinger(13, -79);
    pass();
    // The expected move is one step of 79 / 67.5, about 1.17, so the pass must swing the jellyfish
    // exactly once.
    EXPECT_NEAR(jelly->getPositionY(), 60.0f - 79.0f / (2.5f * 27.0f), 1e-4f);
}

}  // namespace
}  // namespace objects_testing
