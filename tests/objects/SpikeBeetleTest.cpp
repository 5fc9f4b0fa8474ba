#include "objects/LevelObjectsTest.h"

#include "level/gameEngine.h"

#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using objects_testing::kT;

class SpikeBeetle : public objects_testing::LevelObjects {
protected:
    engine::Sprite* spikeBeetle(float x, float y) {
        engine::Sprite* beetle = addEnemy(22, x, y, 1.25f);  // its speed plays no part
        return beetle;
    }
};

TEST_F(SpikeBeetle, AWallAheadTurnsItDiagonallyUpTheWall) {
    // A floor whose top is at 27 and a wall two tiles high at its left end.
    useMap({"......", "x.....", "x.....", "xxxxxx"}, {{'x', 3}});
    engine::Sprite* beetle = spikeBeetle(60.0f, 30.0f);
    pass(40);
    EXPECT_FLOAT_EQ(beetle->getPositionX(), 40.0f) << "running left at 0.5 a frame";
    EXPECT_FLOAT_EQ(beetle->getPositionY(), 30.0f);
    EXPECT_EQ(objectRecord(beetle).state, 0);
    pass();
    // Half a tile left of its centre and a tile up is the wall: the turn starts.
    EXPECT_EQ(objectRecord(beetle).state, 2);
    EXPECT_FLOAT_EQ(beetle->getPositionX(), 40.0f);
    for (int frame = 1; frame <= 45; ++frame) {
        pass();
        EXPECT_NEAR(beetle->getPositionX(), 40.0f - 0.6f * static_cast<float>(frame), 1e-3f) << frame;
        EXPECT_NEAR(beetle->getPositionY(), 30.0f + 0.6f * static_cast<float>(frame), 1e-3f) << frame;
        EXPECT_FLOAT_EQ(beetle->getRotation(), 2.0f * static_cast<float>(frame));
    }
    EXPECT_EQ(objectRecord(beetle).group, 90);
    EXPECT_EQ(objectRecord(beetle).state, 0);
    const float y = beetle->getPositionY();
    pass(4);
    EXPECT_NEAR(beetle->getPositionY(), y + 2.0f, 1e-3f) << "running up";
    EXPECT_NEAR(beetle->getPositionX(), 13.0f, 1e-3f);
}

TEST_F(SpikeBeetle, AtTheEndOfTheFloorItTurnsInPlaceAndRunsDown) {
    useMap({"......", "......", "......", "..xxxx"}, {{'x', 3}});
    engine::Sprite* beetle = spikeBeetle(70.0f, 30.0f);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        pass();
        xs.push_back(beetle->getPositionX());
    }
    // At 67 the cell half a tile left and 5 below is no longer floor.
    EXPECT_EQ(xs, (std::vector<float>{69.5f, 69.0f, 68.5f, 68.0f, 67.5f, 67.0f}));
    pass();
    EXPECT_EQ(objectRecord(beetle).state, -2);
    pass(45);
    EXPECT_FLOAT_EQ(beetle->getPositionX(), 67.0f) << "in place";
    EXPECT_FLOAT_EQ(beetle->getPositionY(), 30.0f);
    EXPECT_EQ(objectRecord(beetle).group, -90);
    EXPECT_FLOAT_EQ(beetle->getRotation(), -90.0f);
    pass(2);
    EXPECT_FLOAT_EQ(beetle->getPositionY(), 29.0f) << "down the wall";
}

TEST_F(SpikeBeetle, TurnsWrapAtTheFullCircle) {
    // Under a ceiling running right (180), a wall ahead: the inside turn ends at 270, written -90.
    useMap({"xxxxxx", ".....x", ".....x", "......"}, {{'x', 3}});
    engine::Sprite* beetle = spikeBeetle(100.0f, 78.0f);
    objectRecord(beetle).group = 180;
    objectRecord(beetle).state = 2;
    pass(45);
    EXPECT_EQ(objectRecord(beetle).group, -90);
    EXPECT_EQ(objectRecord(beetle).state, 0);
    EXPECT_NEAR(beetle->getPositionX(), 100.0f + 27.0f, 1e-3f) << "right and down round the corner";
    EXPECT_NEAR(beetle->getPositionY(), 78.0f - 27.0f, 1e-3f);

    // An outside turn from -90 ends at -180, written 180.
    objectRecord(beetle).state = -2;
    pass(45);
    EXPECT_EQ(objectRecord(beetle).group, 180);
}

TEST_F(SpikeBeetle, TheGhoulSawTurnsAtOnceAndSpinsWithAnUprightBolt) {
    m_level->ghoulTownEnabled = true;
    useMap({"......", "......", "......", "..xxxx"}, {{'x', 3}});
    engine::Sprite* saw = spikeBeetle(100.0f, 40.0f);
    engine::Sprite* bolt = engine::Sprite::create();
    saw->addChild(bolt, 1, 56);
    int frames = 0;
    while (objectRecord(saw).state == 0 && objectRecord(saw).group == 0 && frames < 200) {
        pass();
        ++frames;
    }
    EXPECT_EQ(objectRecord(saw).state, -90);
    pass();
    ++frames;
    EXPECT_EQ(objectRecord(saw).group, -90) << "the outside turn in one frame";
    EXPECT_EQ(objectRecord(saw).state, 0);
    // Its ground probe, 0.04 of a tile ahead, has left the floor, which ends at 54.
    EXPECT_FLOAT_EQ(saw->getPositionX(), 55.0f);
    EXPECT_LT(saw->getPositionX() - (kT / 2 - 0.46f * kT), 54.0f);
    EXPECT_FLOAT_EQ(saw->getRotation(), -3.5f * static_cast<float>(frames));
    EXPECT_FLOAT_EQ(bolt->getRotation(), -saw->getRotation());
}

}  // namespace
