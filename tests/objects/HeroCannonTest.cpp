/*
 * Checks what happens when a cannon takes the hero: his launch speeds, the flight state he enters,
 * the smoke puff and the cannon's own firing frames. Tests set the edition and ghoul mode, call
 * fireHeroCannon() directly and inspect the level's fields and lists. SetUp gives the hero an idle
 * picture and a place away from the cannon, so that a changed picture or position can be told from
 * an unchanged one.
 */
#include "objects/LevelObjectsTest.h"

#include "level/gameEngine.h"

#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kCannon = 15.0f;

class HeroCannon : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        for (const char* name :
             {"Cannon01.png", "Cannon02.png", "Cannon03.png", "Cannon04.png", "Cannon05.png",
              "SmokePoof0001.png", "SmokePoof0001a.png", "Pim_Cannon.png", "Pim_Idle_0001.png"})
            addFrame(name);
        m_hero->setSpriteFrame("Pim_Idle_0001.png");
        m_hero->setPosition(100.0f, 100.0f);
    }

    engine::Sprite* cannon(float rotation) {
        engine::Sprite* c = addEnemy(kCannon, 300.0f, 120.0f);
        c->setSpriteFrame("Cannon01.png");
        c->setRotation(rotation);
        return c;
    }

    /// The hero's speeds before a cannon takes him.
    void running() {
        // The values are distinct from the launch speeds, so rows where the rotation gives no
        // launch direction can show that they were kept.
        m_level->jumpSpeed = 2.0f;
        m_level->runSpeedRight = 10.0f;
        m_level->runSpeedLeft = 0.0f;
    }
};

TEST_F(HeroCannon, TheLaunchFollowsTheCannonsRotation) {
    // Rotations are in degrees. 540 gives the same launch as 180, a full turn less, and 315.7 the
    // same as 315. At 90 and 45 the jump and run speeds are kept apart from the edition's factor.
    const struct {
        float rotation;
        float jump;
        float right;
        float left;
    } rows[] = {
        {0, 7, -250, 0}, {180, 7, 0, -250}, {225, 13, 0, -130}, {270, 16, 0, 0},       {315, 13, -130, 0},
        {90, 2, 10, 0},  {45, 2, 10, 0},    {540, 7, 0, -250},  {315.7f, 13, -130, 0},
    };
    for (const int edition : {2, 3}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << "edition " << edition << ", rotation " << row.rotation);
            m_level->edition = edition;
            // A launch overwrites these speeds, so they are set again for every row; otherwise the
            // 90 degree row would start from the previous launch.
            running();
            // The factor also applies to speeds that were merely kept: at 90 degrees in edition 3
            // the jump speed goes from 2 to 2.05 and the run speed from 10 to 10.25.
            m_level->fireHeroCannon(cannon(row.rotation));
            // Edition 3 (and ghoul mode) fires a little harder.
            const float k = edition == 3 ? 1.025f : 1.0f;
            EXPECT_FLOAT_EQ(m_level->jumpSpeed, row.jump * k);
            EXPECT_FLOAT_EQ(m_level->runSpeedRight, row.right * k);
            EXPECT_FLOAT_EQ(m_level->runSpeedLeft, row.left * k);
        }
    }
    // Edition 2 gave the plain speeds above, so the 16.4 expected here comes from ghoul mode
    // alone.
    m_level->edition = 2;
    m_level->ghoulTownEnabled = true;
    running();
    m_level->fireHeroCannon(cannon(270.0f));
    EXPECT_FLOAT_EQ(m_level->jumpSpeed, 16.0f * 1.025f);
}

TEST_F(HeroCannon, FiringTakesTheHeroIntoTheCannonballFlight) {
    m_level->edition = 2;
    // Fall and jump fields start with values a running hero might carry, so that the resets
    // checked below are visible.
    m_level->fallAirborne = true;
    m_level->fallSpeed = -5.0f;
    m_level->jumpSustain = true;
    m_level->jumpProgress = 12;
    engine::Sprite* c = cannon(0.0f);
    // Counted after the cannon was added, since it sits in the same list. The puff is appended, so
    // this count is also its index.
    const std::size_t enemies = m_level->enemies.size();
    m_level->fireHeroCannon(c);
    EXPECT_TRUE(m_level->cannonShot);
    EXPECT_TRUE(m_level->heroFiredFromCannon) << "the pass ends for this frame";
    EXPECT_EQ(m_level->heroState, 32);
    EXPECT_EQ(m_level->jumpPhase, 3);
    EXPECT_TRUE(m_level->jumpAirborne);
    EXPECT_FALSE(m_level->fallAirborne);
    EXPECT_FLOAT_EQ(m_level->fallSpeed, 0.0f);
    EXPECT_FALSE(m_level->jumpSustain);
    EXPECT_EQ(m_level->jumpProgress, 0);
    EXPECT_FLOAT_EQ(m_level->jumpHeightFactor, 60.0f);
    EXPECT_EQ(m_hero->getPosition(), c->getPosition());
    EXPECT_TRUE(shows(m_hero, "Pim_Cannon.png"));
    EXPECT_EQ(played(), (std::vector<std::string>{"ShotCannon.mp3"}));

    ASSERT_EQ(m_level->enemies.size(), enemies + 1);
    engine::Sprite* puff = m_level->enemies[enemies];
    EXPECT_TRUE(shows(puff, "SmokePoof0001.png"));
    EXPECT_EQ(puff->getPosition(), c->getPosition());
    EXPECT_FLOAT_EQ(puff->getScaleX(), 2.0f);
    EXPECT_EQ(puff->getParent(), m_level);
    EXPECT_EQ(puff->getLocalZOrder(), 5);
    const LevelObjectRecord& r = objectRecord(puff);
    EXPECT_FLOAT_EQ(r.kind, 16.0f);
    EXPECT_FLOAT_EQ(r.param, 4.0f);
    EXPECT_EQ(r.state, 1);

    // Its firing frames, 0.05 s each, end on its rest frame.
    stepFrames(2);
    EXPECT_TRUE(shows(c, "Cannon02.png"));
    stepFrames(3);
    EXPECT_TRUE(shows(c, "Cannon03.png"));
    stepFrames(20);
    EXPECT_TRUE(shows(c, "Cannon01.png"));
}

TEST_F(HeroCannon, EditionOneKeepsTheHerosPictureAndGhoulCannonsShowNoFiringFrames) {
    m_level->edition = 1;
    engine::Sprite* c = cannon(0.0f);
    m_level->fireHeroCannon(c);
    EXPECT_TRUE(shows(m_hero, "Pim_Idle_0001.png"));
    EXPECT_TRUE(shows(m_level->enemies[m_level->enemies.size() - 1], "SmokePoof0001a.png"));
    stepFrames(2);
    EXPECT_TRUE(shows(c, "Cannon02.png"));

    m_level->edition = 2;
    m_level->ghoulTownEnabled = true;
    engine::Sprite* ghoul = cannon(0.0f);
    m_level->fireHeroCannon(ghoul);
    // Four frames would fall within the second firing picture, so the rest frame here means no
    // firing animation ran.
    stepFrames(4);
    EXPECT_TRUE(shows(ghoul, "Cannon01.png"));
}

}  // namespace
