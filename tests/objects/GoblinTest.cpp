/*
 * Builds a goblin from three enemy sprites and checks how it aims, throws, turns and times its
 * throws. Tests place the hero, preset the arm's record and advance the level with pass(), then
 * read back sprites, records, projectiles and recorded sounds. The arm's speed field serves as the
 * throw clock, so a test can start one frame short of a throw instead of waiting for it. The
 * bullet test calls goblinPart() on the arm directly, to see the shot before it has moved.
 */
#include "objects/LevelObjectsTest.h"

#include "level/gameEngine.h"

#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using objects_testing::kT;

constexpr float kGoblin = 5.0f;
constexpr engine::Vec2 kArmAt{200.0f, 100.0f};
constexpr int kTag = 77;

class Goblin : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        for (int i = 1; i <= 7; ++i) addFrame("Goblin_arm_000" + std::to_string(i) + ".png");
        addFrame("Goblin_bullet.png");
    }

    /// A goblin's three parts, facing left; `turning` makes it one that turns to the hero.
    void makeGoblin(bool turning) {
        // The loop index is both the part number stored in param and the slot in m_parts: 0 is the
        // body, 1 the head, 2 the arm. Tests that index m_parts rely on this order.
        for (int part = 0; part < 3; ++part) {
            engine::Sprite* sprite = addEnemy(kGoblin, kArmAt.x, kArmAt.y, 0.0f, static_cast<float>(part));
            sprite->setTag(kTag);
            // Body and head carry the turning mark; the arm carries the goblin's height there.
            objectRecord(sprite).startY = !turning ? 0.0f : part == 2 ? 2.0f * kT : 1.0f;
            m_parts[static_cast<std::size_t>(part)] = sprite;
        }
    }

    engine::Sprite* body() { return m_parts[0]; }
    engine::Sprite* head() { return m_parts[1]; }
    engine::Sprite* arm() { return m_parts[2]; }

    std::array<engine::Sprite*, 3> m_parts{};
};

TEST_F(Goblin, TheArmThrowsOnlyAtAHeroInsideItsAimWindow) {
    // Rows pair a hero position with the outcome. The hero at {300, 50} appears twice, so the
    // turning mark alone decides between no throw and a throw.
    const struct {
        const char* where;
        engine::Vec2 hero;
        bool turning;
        bool throws;
    } rows[] = {
        {"left and a little lower", {100, 50}, false, true},
        {"left and higher, within 50 degrees", {100, 150}, false, true},
        {"left and higher, beyond 50 degrees", {150, 170}, false, false},
        {"straight above", {195, 400}, false, false},
        {"far below", {190, -200}, false, false},
        {"to the right of a plain goblin", {300, 50}, false, false},
        {"to the right of a turning goblin", {300, 50}, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        // Goblins from earlier rows would throw too, and their bullets would be counted, so both
        // lists are emptied before the new parts are added.
        m_level->enemies.clear();
        m_level->projectiles.clear();
        makeGoblin(row.turning);
        m_hero->setPosition(row.hero);
        objectRecord(arm()).speed = 179.0f;  // one frame before the throw is due
        (void)played();
        // The clock goes from 179 to 180 in this pass, which is when the throw falls due. Sounds
        // of earlier rows have just been discarded, so the list compared below belongs to this
        // pass.
        pass(1);
        EXPECT_EQ(m_level->projectiles.size(), row.throws ? 1u : 0u);
        if (row.throws) {
            EXPECT_TRUE(shows(arm(), "Goblin_arm_0001.png"));
            EXPECT_EQ(played(), (std::vector<std::string>{"Goblins.mp3", "GoblinShoot.mp3"}));
        } else {
            EXPECT_TRUE(shows(arm(), "Goblin_arm_0005.png")) << "the arm rests";
            // A held clock means the wait is not lost: at 179, the first pass with the hero back
            // in the window throws, as the throwing rows show.
            EXPECT_FLOAT_EQ(objectRecord(arm()).speed, 179.0f) << "its clock stands still";
        }
    }
}

TEST_F(Goblin, TheBulletFliesStraightAtTheHeroThreeUnitsAFrame) {
    makeGoblin(false);
    m_hero->setPosition(100.0f, 50.0f);
    objectRecord(arm()).speed = 179.0f;
    m_level->goblinPart(arm());  // the arm alone: the shot walk would fly the bullet on
    ASSERT_EQ(m_level->projectiles.size(), 1u);
    engine::Sprite* bullet = m_level->projectiles[0];
    const LevelObjectRecord& r = objectRecord(bullet);
    EXPECT_TRUE(shows(bullet, "Goblin_bullet.png"));
    EXPECT_EQ(bullet->getParent(), m_level);
    EXPECT_FLOAT_EQ(bullet->getScaleX(), 0.8f);
    EXPECT_EQ(r.state, 1);
    EXPECT_FLOAT_EQ(r.param, 1.0f);
    // In a bullet's record startX and startY hold its velocity per frame, not a position.
    const engine::Vec2 velocity{r.startX, r.startY};
    EXPECT_NEAR(std::hypot(velocity.x, velocity.y), 3.0f, 1e-4);
    // From the arm's shoulder (facing left: one unit less its offset of 0.2 tile to the left)
    // to a tile above the hero's feet.
    const engine::Vec2 origin{kArmAt.x + 1.0f - 0.2f * kT, kArmAt.y};
    const engine::Vec2 toHero = engine::Vec2{100.0f, 50.0f + kT} - origin;
    // The cross product of two parallel vectors is zero, but it is also zero when they point in
    // opposite directions. The sign check on velocity.x that follows rules out a bullet flying
    // away from the hero.
    EXPECT_NEAR(velocity.x * toHero.y - velocity.y * toHero.x, 0.0f, 1e-3) << "along the line to the hero";
    EXPECT_LT(velocity.x, 0.0f);
    // It starts ten frames along its way, a tenth of a tile low (the hero is to the left).
    EXPECT_NEAR(bullet->getPositionX(), kArmAt.x + 10.0f * velocity.x, 1e-3);
    // The bullet is placed relative to the arm sprite's position, while its direction was worked
    // out from the shoulder, so the two checks use different origins.
    EXPECT_NEAR(bullet->getPositionY(), kArmAt.y - 0.1f * kT + 10.0f * velocity.y, 1e-3);
}

TEST_F(Goblin, TheThrowCycleShowsItsFramesAndLasts180Plus18Frames) {
    const struct {
        bool ghoul;
        std::vector<std::pair<int, const char*>> frames;  // passes after the throw, frame shown
        int cycleEnd;
        const char* sound;
    } rows[] = {
        {false,
         {{0, "Goblin_arm_0001.png"},
          {3, "Goblin_arm_0002.png"},
          {6, "Goblin_arm_0003.png"},
          {9, "Goblin_arm_0004.png"},
          {13, "Goblin_arm_0005.png"}},
         13,
         "GoblinShoot.mp3"},
        {true,
         {{0, "Goblin_arm_0001.png"},
          {3, "Goblin_arm_0002.png"},
          {6, "Goblin_arm_0003.png"},
          {9, "Goblin_arm_0004.png"},
          {12, "Goblin_arm_0006.png"},
          {15, "Goblin_arm_0007.png"},
          {18, "Goblin_arm_0005.png"}},
         18,
         "Shoot1.mp3"},
    };
    // The projectile list is not emptied between rows, which is why the later throw is checked
    // against the count taken just before it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ghoul ? "ghoul mode" : "plain");
        m_level->enemies.clear();
        m_level->ghoulTownEnabled = row.ghoul;
        makeGoblin(false);
        m_hero->setPosition(100.0f, 50.0f);
        objectRecord(arm()).speed = 179.0f;
        (void)played();
        int done = 0;
        for (const auto& [after, frame] : row.frames) {
            // The first pass makes the throw, so "n passes after" is reached after n + 1 passes in
            // total. In the plain row the calls are pass(1), three times pass(3) and pass(4),
            // which leaves done at 14, or cycleEnd + 1.
            pass(after + 1 - done);
            done = after + 1;
            EXPECT_TRUE(shows(arm(), frame)) << frame;
        }
        EXPECT_FLOAT_EQ(objectRecord(arm()).speed, 0.0f) << "the clock restarts";
        EXPECT_EQ(done, row.cycleEnd + 1);
        const std::vector<std::string> sounds = played();
        EXPECT_EQ(sounds, (std::vector<std::string>{"Goblins.mp3", row.sound}));
        // The next throw comes 180 frames on.
        const std::size_t thrown = m_level->projectiles.size();
        // The clock counts from 0 again once the arm rests, so 179 passes stay silent and the
        // 180th throws. From throw to throw that makes 13 + 180 = 193 frames for the plain goblin
        // and 18 + 180 = 198 in ghoul mode.
        pass(179);
        EXPECT_EQ(m_level->projectiles.size(), thrown);
        pass(1);
        EXPECT_EQ(m_level->projectiles.size(), thrown + 1);
    }
}

TEST_F(Goblin, HeadAndArmPointAtTheHeroAndEaseBackWhenHeIsOutOfSight) {
    makeGoblin(false);
    m_hero->setPosition(100.0f, 50.0f);
    pass(1);
    // The aim is the angle of the hero below the head's line, counted negative downwards.
    const engine::Vec2 origin{kArmAt.x + 1.0f - 0.4f * kT, kArmAt.y};
    // The factor turns radians into degrees and flips the sign. The target is one tile above the
    // hero's position, hence the extra kT.
    const float expected = std::atan2(origin.y - 50.0f - kT, origin.x - 100.0f) * -57.2958f;
    EXPECT_NEAR(head()->getRotation(), expected, 1e-3);
    EXPECT_FLOAT_EQ(body()->getRotation(), 0.0f) << "the body never turns";

    // Out of sight the head eases back by 1.5 degrees a frame: 10 to 8.5, four more frames to 2.5,
    // then 1.0. There it stops, short of zero, since a further step would overshoot.
    head()->setRotation(10.0f);
    m_hero->setPosition(195.0f, 400.0f);  // straight above: out of sight
    pass(1);
    EXPECT_FLOAT_EQ(head()->getRotation(), 8.5f);
    pass(4);
    EXPECT_FLOAT_EQ(head()->getRotation(), 2.5f);
    pass(1);
    EXPECT_FLOAT_EQ(head()->getRotation(), 1.0f);
    pass(3);
    EXPECT_FLOAT_EQ(head()->getRotation(), 1.0f) << "within the dead band it stays";
}

TEST_F(Goblin, ATurningGoblinTurnsInOneFrameAndItsPartsJumpByTheirShifts) {
    makeGoblin(true);
    m_hero->setPosition(100.0f, 50.0f);
    pass(1);
    for (engine::Sprite* part : m_parts) EXPECT_GT(part->getScaleX(), 0.0f) << "facing left";

    m_hero->setPosition(300.0f, 50.0f);
    head()->setRotation(20.0f);
    pass(1);
    // Listed in m_parts order: body, head, arm. Each shift is measured from the shared starting x,
    // not from the neighbouring part.
    const float shifts[] = {0.1f * kT, -0.2f * kT, -0.6f * kT};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(m_parts[i]->getScaleX(), 0.0f) << "facing right";
        EXPECT_NEAR(m_parts[i]->getPositionX(), kArmAt.x + shifts[i], 1e-4);
    }
    // Back to the left: the shifts are undone.
    m_hero->setPosition(100.0f, 50.0f);
    // Turning back has to subtract exactly what turning added, or the parts would drift apart a
    // little with every turn.
    pass(1);
    for (engine::Sprite* part : m_parts) {
        EXPECT_GT(part->getScaleX(), 0.0f);
        EXPECT_NEAR(part->getPositionX(), kArmAt.x, 1e-4);
    }
}

}  // namespace
