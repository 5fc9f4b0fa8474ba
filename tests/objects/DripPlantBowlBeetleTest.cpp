/*
 * Drives two enemy kinds frame by frame through pass() and checks what they drop, where they move
 * and which sounds they start. The dripping plant goes by a frame count, or in ghoul mode by its
 * animation step; the bowl beetle goes by the clock in its record's param. played() hands over the
 * sounds since it was last asked, so each check covers only the frames after the previous one.
 * Values are written straight into objectRecord() to put an enemy into a chosen state.
 */
#include "objects/LevelObjectsTest.h"

#include "level/gameEngine.h"

#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float kPlant = 23.0f;
constexpr float kBowlBeetle = 6.0f;

class DrippingPlant : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        addFrame("DrippingPlant_Drop.png");
        addFrame("DrippingPlant_Dropa.png");
        m_plant = addEnemy(kPlant, 100.0f, 200.0f);
    }

    [[nodiscard]] static int count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    engine::Sprite* m_plant = nullptr;
};

TEST_F(DrippingPlant, DropsEvery250FramesAFallingProjectile) {
    // 249 passes and then one more fix the boundary: nothing a frame early, one drop on frame 250.
    pass(249);
    EXPECT_EQ(m_level->projectiles.size(), 0u);
    pass(1);
    ASSERT_EQ(m_level->projectiles.size(), 1u);
    engine::Sprite* drop = m_level->projectiles[0];
    EXPECT_TRUE(shows(drop, "DrippingPlant_Drop.png"));
    // The new drop stands exactly on the plant, so it has not yet fallen in the pass that made it.
    EXPECT_EQ(drop->getPosition(), m_plant->getPosition());
    EXPECT_EQ(drop->getParent(), m_level);
    const LevelObjectRecord& r = objectRecord(drop);
    EXPECT_FLOAT_EQ(r.kind, 2.0f);
    EXPECT_FLOAT_EQ(r.param, 1.0f);
    EXPECT_EQ(r.state, 1);
    EXPECT_FLOAT_EQ(r.startX, 0.0f);
    EXPECT_FLOAT_EQ(r.startY, -2.0f) << "it falls two units a frame";
    EXPECT_EQ(count(played(), "FlowerDropsBullet.mp3"), 1);
    // The count starts again with each drop, so the second one comes on frame 500.
    pass(249);
    EXPECT_EQ(m_level->projectiles.size(), 1u);
    pass(1);
    EXPECT_EQ(m_level->projectiles.size(), 2u);
}

TEST_F(DrippingPlant, InGhoulModeItDropsWithItsAnimationNotOnTheClock) {
    m_level->ghoulTownEnabled = true;
    pass(300);
    EXPECT_EQ(m_level->projectiles.size(), 0u) << "no drop on the clock alone";

    // The drop comes with animation step 31 once ten frames have passed since the last.
    objectRecord(m_plant).aux = 31;
    // In ghoul mode speed counts the frames since the last drop. From 8 the first pass brings it
    // to 9, one short, and the second to 10, which lets the drop go.
    objectRecord(m_plant).speed = 8.0f;
    pass(1);
    EXPECT_EQ(m_level->projectiles.size(), 0u) << "only nine frames since the last drop";
    pass(1);
    ASSERT_EQ(m_level->projectiles.size(), 1u);
    engine::Sprite* drop = m_level->projectiles[0];
    EXPECT_TRUE(shows(drop, "DrippingPlant_Dropa.png"));
    EXPECT_EQ(drop->getPosition(), m_plant->getPosition() + engine::Vec2(-2.0f, 3.0f));
    // The animation stays on step 31 for a few frames: one drop only.
    pass(5);
    // Five passes stay below the ten-frame wait, so step 31 alone must not bring a second drop.
    EXPECT_EQ(m_level->projectiles.size(), 1u);
}

class BowlBeetle : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        // The last argument is the beetle's clock, which starts at 160 and loses one each frame.
        m_beetle = addEnemy(kBowlBeetle, 200.0f, 150.0f, 1.0f, 160.0f);
        objectRecord(m_beetle).startX = 0.0f;
        objectRecord(m_beetle).startY = 1.0f;  // it crawls along its tree's trunk
    }

    engine::Sprite* m_beetle = nullptr;
};

// The passes add up to one whole cycle: 55 + 49 + 86 + 49 + 81 = 320.
TEST_F(BowlBeetle, SpinsInTravelsSmallAndComesBackWhereItBegan) {
    const float y = m_beetle->getPositionY();
    pass(55);  // the clock has come down to 105
    EXPECT_EQ(played(), (std::vector<std::string>{"BowlBeetleIn.mp3"}));
    EXPECT_FLOAT_EQ(m_beetle->getPositionY(), y) << "at full size it keeps still";
    pass(49);
    // With speed 1 and startY 1 the beetle travels one unit a frame, towards smaller y.
    EXPECT_FLOAT_EQ(m_beetle->getPositionY(), y - 49.0f) << "49 frames of travel away";
    EXPECT_NEAR(m_beetle->getScaleX(), 0.2f, 1e-4) << "shrunk into its bowl";
    pass(86);
    EXPECT_FLOAT_EQ(m_beetle->getPositionY(), y - 49.0f) << "resting small";
    pass(49);
    EXPECT_FLOAT_EQ(m_beetle->getPositionY(), y) << "and 49 frames back";
    EXPECT_EQ(played(), (std::vector<std::string>{"BowlBeetleOut.mp3"}));
    pass(81);  // 320 frames: the cycle begins again
    EXPECT_FLOAT_EQ(objectRecord(m_beetle).param, 160.0f);
    EXPECT_NEAR(m_beetle->getScaleX(), 1.0f, 1e-4) << "grown out of its bowl";
    EXPECT_FLOAT_EQ(m_beetle->getPositionY(), y);
    pass(55);
    EXPECT_EQ(played(), (std::vector<std::string>{"BowlBeetleIn.mp3"}));
}

TEST_F(BowlBeetle, WithoutSpeedItSpinsInPlaceAndInGhoulModeItKeepsStill) {
    objectRecord(m_beetle).speed = 0.0f;
    const engine::Vec2 at = m_beetle->getPosition();
    pass(320);
    EXPECT_EQ(m_beetle->getPosition(), at);
    EXPECT_EQ(played().size(), 2u) << "in and out";

    m_level->ghoulTownEnabled = true;
    objectRecord(m_beetle).speed = 1.0f;
    // The check above has already taken the two sounds of the first cycle, so the empty list at
    // the end speaks for ghoul mode alone.
    const float clock = objectRecord(m_beetle).param;
    pass(320);
    EXPECT_EQ(m_beetle->getPosition(), at);
    EXPECT_FLOAT_EQ(objectRecord(m_beetle).param, clock);
    EXPECT_TRUE(played().empty());
}

}  // namespace
