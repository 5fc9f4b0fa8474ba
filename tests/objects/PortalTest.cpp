/*
 * Puts the hero in or near a portal's mouth, runs a frame and checks whether he was taken to the
 * portal with the same pair number, and how. A transfer is recognised by its sound; its result is
 * read from the hero's position, the position of the tile map and the level's flight fields. Near
 * partners move the hero, while far ones and those in tall levels shift the level under him, so
 * such tests compare positions relative to the map. Entering sets portalLock, which has to be
 * cleared, or released by a frame spent outside the mouths, before the next entry.
 */
#include "objects/LevelObjectsTest.h"

#include "level/gameEngine.h"

#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using objects_testing::kT;

class Portal : public objects_testing::LevelObjects {
protected:
    // The two pictures are the ones the flight test expects the hero to show. The map is left
    // without tiles, so no ground or item takes part in these tests.
    void SetUp() override {
        LevelObjects::SetUp();
        addFrame("Pim_Jump_0001.png");
        addFrame("Pim_Cannon.png");
        useMap({"..........", "..........", ".........."}, {});
    }

    // Partners are found by an equal pair number in param. The sprite hangs on the level and not
    // on the map, so its position is in level coordinates, like the hero's.
    engine::Sprite* portal(engine::Vec2 at, float rotation, float pair) {
        engine::Sprite* p = engine::Sprite::create();
        p->setPosition(at);
        p->setRotation(rotation);
        objectRecord(p).param = pair;
        m_level->portals.append(p);
        m_level->addChild(p, 1);
        return p;
    }

    /// Whether the hero went into a portal this frame.
    [[nodiscard]] static bool entered() {
        // Reading the sounds also drains them, so ask once per step. The comparison is with the
        // whole list: a second sound in the same frame would make the answer false.
        const std::vector<std::string> sounds = played();
        return sounds == std::vector<std::string>{"Portal.mp3"};
    }

    [[nodiscard]] engine::Vec2 onMap(const engine::Node* node) const {
        return node->getPosition() - m_level->tileMap->getPosition();
    }
};

TEST_F(Portal, TheMouthLiesByThePortalsFacing) {
    // The edition moves the mouth sideways. Facing 180, a hero 10 to the left enters in edition 3
    // but not in edition 2, where 15 to the right works; facing 0, edition 3 takes him at 20 and
    // refuses him at 5, while edition 2 takes him at -2 and refuses him at 10.
    const struct {
        float rotation;
        int edition;
        engine::Vec2 hero;  // from the portal
        bool enters;
    } rows[] = {
        {180, 3, {-10, -20}, true},  {180, 3, {20, -20}, false}, {180, 2, {15, -20}, true},
        {180, 2, {-10, -20}, false}, {0, 3, {20, -20}, true},    {0, 3, {5, -20}, false},
        {0, 2, {-2, -20}, true},     {0, 2, {10, -20}, false},   {-90, 3, {0, -20}, true},
        {-90, 3, {0, 40}, false},    {90, 3, {10, -20}, true},   {90, 3, {-20, -20}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "rotation " << row.rotation << ", edition " << row.edition
                                        << ", hero at " << row.hero.x << ", " << row.hero.y);
        m_level->portals.clear();
        // A row that enters leaves the lock set, which would keep the hero out in the next row.
        m_level->portalLock = false;
        m_level->edition = row.edition;
        const engine::Vec2 at{200, 100};
        portal(at, row.rotation, 1);  // no partner: the hero stays where he is
        m_hero->setPosition(at + row.hero);
        (void)played();
        pass(1);
        EXPECT_EQ(entered(), row.enters);
        EXPECT_EQ(m_level->portalLock, row.enters) << "a lonely portal locks too";
        EXPECT_EQ(m_hero->getPosition(), at + row.hero);
    }
}

TEST_F(Portal, TheHeroComesOutOfTheNearPartnerAndIsNotSentBackUntilHeLeavesItsMouth) {
    engine::Sprite* a = portal({100, 100}, 180, 1);
    engine::Sprite* b = portal({300, 150}, 180, 1);
    portal({500, 150}, 180, 2);  // another pair
    // Ten left of and twenty below portal a, an offset the table above lists as inside a mouth
    // turned 180.
    m_hero->setPosition(90, 80);
    m_hero->setLocalZOrder(5);
    m_level->swimming = 3;
    m_level->fallSpeed = -4.0f;
    pass(1);
    EXPECT_TRUE(entered());
    // Up by the partners' difference, across by it less the way out of a left-facing mouth.
    EXPECT_FLOAT_EQ(m_hero->getPositionX(), 90 + 200 - 2.5f * kT);
    // The partner is 50 higher, and a sideways mouth adds nothing to the height.
    EXPECT_FLOAT_EQ(m_hero->getPositionY(), 80 + 50);
    EXPECT_TRUE(m_level->portalLock);
    EXPECT_EQ(m_level->swimming, 0);
    EXPECT_EQ(m_hero->getLocalZOrder(), 3);
    EXPECT_TRUE(m_level->jumpAirborne) << "out sideways as in a jump";
    // The old fall of -4 is dropped, not carried through: a sideways exit starts a new jump.
    EXPECT_FLOAT_EQ(m_level->fallSpeed, 0.0f);
    EXPECT_EQ(m_level->jumpPhase, 1);
    EXPECT_GT(m_level->jumpSpeed, 0.0f);

    // Standing in the partner's mouth: no way back while locked.
    const engine::Vec2 inB = b->getPosition() + engine::Vec2{-10, -20};
    m_hero->setPosition(inB);
    pass(3);
    EXPECT_FALSE(entered());
    EXPECT_EQ(m_hero->getPosition(), inB);
    EXPECT_TRUE(m_level->portalLock);

    // Clear of all three portals, the one of the other pair included. The lock opens in the frame
    // that finds him outside, hence a pass() before he returns.
    m_hero->setPosition(700, 20);
    pass(1);
    EXPECT_FALSE(m_level->portalLock) << "he left every mouth";
    m_hero->setPosition(inB);
    pass(1);
    EXPECT_TRUE(entered());
    // Both portals face the same way, so the exit offset is again to the left although he now
    // travels back: 290 - 200 - 2.5 kT.
    EXPECT_FLOAT_EQ(m_hero->getPositionX(), inB.x - 200 - 2.5f * kT) << "through b back to a";
    EXPECT_FLOAT_EQ(m_hero->getPositionY(), inB.y - 50);
    (void)a;
}

TEST_F(Portal, APartner300AwayShiftsTheLevelAndOne299AwayMovesTheHero) {
    for (const float distance : {299.0f, 300.0f}) {
        SCOPED_TRACE(distance);
        m_level->portals.clear();
        m_level->portalLock = false;
        // With the map at the origin, level and map coordinates agree at the start, so 90 +
        // distance is the right goal in both cases.
        m_level->tileMap->setPosition(0, 0);
        portal({100, 100}, 180, 1);
        portal({100 + distance, 100}, -90, 1);  // out upwards: no sideways offset
        m_hero->setPosition(90, 80);
        pass(1);
        ASSERT_TRUE(entered());
        if (distance < 300) {
            EXPECT_FLOAT_EQ(m_hero->getPositionX(), 90 + distance);
            EXPECT_EQ(m_level->tileMap->getPosition(), engine::Vec2(0, 0)) << "the level stays";
        } else {
            // Hero and map may both have moved, so his place is taken relative to the map; the
            // check after it makes sure that the map did move.
            EXPECT_NEAR(onMap(m_hero).x, 90 + distance, 1e-3) << "the level came to the hero";
            EXPECT_NE(m_level->tileMap->getPositionX(), 0.0f);
        }
        EXPECT_NEAR(onMap(m_hero).y, 80 + 2.5f * kT / 3, 1e-3) << "raised out of the upward mouth";
    }
}

TEST_F(Portal, AFarShiftMovesWhatLivesOnTheLevelButNotTheSwarm) {
    portal({100, 100}, 180, 1);
    engine::Sprite* far = portal({600, 100}, 180, 1);
    // Out of view, so that nothing of them moves by itself this frame.
    engine::Sprite* beetle = addEnemy(2, 400, 30);
    engine::Sprite* wasp = addEnemy(8, 450, 200);
    // This flag is what sets the wasp apart from the beetle, which has to keep its place on the
    // map.
    objectRecord(wasp).switchA = true;  // a wasp of the swarm, flying in screen coordinates
    engine::Sprite* urchin = engine::Sprite::create();
    urchin->setPosition(420, 60);
    m_level->projectiles.append(urchin);
    m_level->addChild(urchin, 1);
    for (engine::Sprite* hidden : {beetle, wasp, urchin}) hidden->setVisible(false);
    // Taken before the frame, as the shift changes the level coordinates of these sprites; what
    // has to stay the same is their place on the map.
    const engine::Vec2 beetleOnMap = onMap(beetle);
    const engine::Vec2 urchinOnMap = onMap(urchin);
    const engine::Vec2 farOnMap = onMap(far);
    m_hero->setPosition(90, 80);
    // Measured from the hero, because the map slides away under both of them. A wasp carried along
    // with the level would show here as a changed distance.
    const engine::Vec2 waspFromHero = wasp->getPosition() - m_hero->getPosition();
    pass(1);
    ASSERT_TRUE(entered());
    EXPECT_NEAR(onMap(m_hero).x, 90 + 500 - 2.5f * kT, 1e-3);
    EXPECT_EQ(onMap(beetle), beetleOnMap);
    EXPECT_EQ(onMap(urchin), urchinOnMap) << "the enemies' shots move with the level";
    EXPECT_EQ(onMap(far), farOnMap);
    const engine::Vec2 waspNow = wasp->getPosition() - m_hero->getPosition();
    EXPECT_NEAR(waspNow.x, waspFromHero.x, 1e-3) << "the swarm stays on the screen";
}

TEST_F(Portal, InATallLevelEveryTransferShiftsTheLevel) {
    m_level->tallLevel = true;
    portal({100, 100}, 180, 1);
    // Only 100 away, a distance at which an ordinary level would stay put and the hero would move.
    portal({200, 100}, -90, 1);
    m_hero->setPosition(90, 80);
    pass(1);
    ASSERT_TRUE(entered());
    EXPECT_NE(m_level->tileMap->getPositionX(), 0.0f);
    EXPECT_NEAR(onMap(m_hero).x, 190, 1e-3);
}

TEST_F(Portal, UpAndDownMouthsKeepTheHerosFlight) {
    const struct {
        const char* what;
        float rotation;
        float fallSpeed;
        float jumpSpeed;
        bool ghoulCannon;
        // Through two upward mouths seven tenths of the fall come back as rise: -4 gives 2.8, and
        // -2 in the cannon flight gives 1.4. A hero standing still leaves at 3. Two downward
        // mouths turn a rise of 5 into a fall of -5.
        float riseAfter;  // the new jump speed
        float fallAfter;
        int state;
        const char* picture;
    } rows[] = {
        {"up and up, falling", -90, -4.0f, 0.0f, false, 2.8f, 0.0f, 4, "Pim_Jump_0001.png"},
        {"up and up, standing", -90, 0.0f, 0.0f, false, 3.0f, 0.0f, 4, "Pim_Jump_0001.png"},
        {"down and down, rising", 90, 0.0f, 5.0f, false, 0.0f, -5.0f, 4, "Pim_Jump_0001.png"},
        {"up and up in a long ghoul cannon flight", -90, -2.0f, 0.0f, true, 1.4f, 0.0f, 32, "Pim_Cannon.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_level->portals.clear();
        // The transfer of the row before has changed the lock and both speeds, so they are set
        // anew for each row.
        m_level->portalLock = false;
        m_level->ghoulTownEnabled = row.ghoulCannon;
        m_level->cannonShot = row.ghoulCannon;
        m_level->runFrames = row.ghoulCannon ? 121 : 0;
        m_level->fallSpeed = row.fallSpeed;
        m_level->jumpSpeed = row.jumpSpeed;
        portal({100, 100}, row.rotation, 1);
        portal({200, 150}, row.rotation, 1);
        // The way in depends on the facing: straight below the centre for an upward mouth, ten to
        // the right of that for a downward one.
        const engine::Vec2 into = row.rotation < 0 ? engine::Vec2{100, 80} : engine::Vec2{110, 80};
        m_hero->setPosition(into);
        pass(1);
        ASSERT_TRUE(entered());
        EXPECT_FLOAT_EQ(m_level->jumpSpeed, row.riseAfter);
        EXPECT_FLOAT_EQ(m_level->fallSpeed, row.fallAfter);
        // The flags follow the direction of the exit, and just one of them is set in each row. The
        // third row also shows that the jump flag left by the second is taken back, since the test
        // does not reset it.
        EXPECT_EQ(m_level->jumpAirborne, row.riseAfter > 0.0f);
        EXPECT_EQ(m_level->fallAirborne, row.fallAfter < 0.0f);
        EXPECT_EQ(m_level->heroState, row.state);
        EXPECT_TRUE(shows(m_hero, row.picture));
        // Out of the top of an upward mouth, or a tile up and out of the bottom of a downward one.
        const float y = row.rotation < 0 ? 80 + 50 + 2.5f * kT / 3 : 80 + 50 + kT - 4 * kT / 3;
        // The partner is 50 higher than the entrance. For a downward mouth the sum comes to 130 -
        // kT / 3.
        EXPECT_NEAR(m_hero->getPositionY(), y, 1e-3);
    }
}

TEST_F(Portal, EmptySlotsInThePortalListAreNoPortals) {
    // First in the list and of the same pair number, so its empty slot comes up before the live
    // portals, both in the search for a mouth and in the search for a partner. The pointer keeps
    // the sprite valid after its removal.
    engine::RefPtr<engine::Sprite> gone(portal({0, 0}, 0, 1));
    portal({100, 100}, 180, 1);
    portal({300, 100}, 180, 1);
    // An outer walk empties the slot it takes out.
    auto walk = m_level->portals.walk();
    ASSERT_TRUE(m_level->portals.remove(gone.get()));
    m_hero->setPosition(20, -20);  // where an empty slot read as a portal at (0, 0) would take him
    pass(1);
    EXPECT_FALSE(entered());
    EXPECT_FALSE(m_level->portalLock);
    EXPECT_EQ(m_hero->getPosition(), engine::Vec2(20, -20));
    m_hero->setPosition(90, 80);
    pass(1);
    EXPECT_TRUE(entered()) << "the pair after it still works";
    EXPECT_FLOAT_EQ(m_hero->getPositionX(), 90 + 200 - 2.5f * kT);
}

}  // namespace
