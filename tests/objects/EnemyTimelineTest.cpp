/*
 * Runs enemies frame by frame after they are knocked out, thrown up, stomped into a shell or
 * passed by the hero, and checks what the frames leave behind. An enemy's state is mostly one
 * number, the kind in its object record, which doubles as a frame counter: pass() moves the level
 * on, the kind climbs, and at certain values the enemy is parked, starts to fall or walks again.
 * Placing an enemy with a chosen kind therefore starts it in the middle of a timeline. The mode
 * settings live in the shared level and GUI and have to be set before the frames that read them.
 */
#include "objects/LevelObjectsTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using objects_testing::kT;

class EnemyTimeline : public objects_testing::LevelObjects {
protected:
    // The map is empty, so nothing holds an enemy up. Its offset makes level and map coordinates
    // differ: (100, 60) in the level is (140, 50) on the map. The map has to be in place before it
    // can be moved.
    void SetUp() override {
        LevelObjects::SetUp();
        for (const char* frame : {"pickup_coin_01.png", "pickup_coin_01a.png", "pickup_coin_501a.png",
                                  "Snail_red_Move_0001.png", "Snail_blue_Move_0001.png"}) {
            addFrame(frame);
        }
        for (const char* colour : {"red", "blue"}) {
            for (int i = 1; i <= 7; ++i) addFrame(shellFrame(colour, i));
        }
        useMap({"..........", "..........", ".........."}, {});
        m_level->tileMap->setPosition(-40.0f, 10.0f);
    }

    // The three zeros are fixed, so the four-digit number comes out right for 1 to 9 only; the
    // shell pictures run from 1 to 7.
    [[nodiscard]] static std::string shellFrame(const std::string& colour, int n) {
        return "Snail_" + colour + "_IntoShell_000" + std::to_string(n) + ".png";
    }

    /// The hero's pine-cone picture, two cones side by side.
    void givePineCones() {
        // Two cones of 27 by 27 pixels at 4 bytes each need 54 * 27 * 4 = 5832 bytes. The checks
        // compare the texture and the cut-out rectangle, so what the pixels show does not matter.
        engine::Texture2D* texture = engine::Texture2D::createWithPixels(
            54, 27, std::vector<std::uint8_t>(static_cast<std::size_t>(54 * 27 * 4), 255));
        m_level->pineConeBatch = engine::SpriteBatchNode::createWithTexture(texture);
        m_level->addChild(m_level->pineConeBatch, 0);
    }
};

TEST_F(EnemyTimeline, ASquashedEnemyLiesSeventyFramesAndLeavesAPickupWhereItLay) {
    givePineCones();
    // Draw 1 gives a pine cone and draw 3 a coin, but with a tutorial number set draw 1 gives a
    // coin too. In ghoul mode the costume picks the coin: 1 gives the single one, 6 the picture
    // for five, which also sets switchB on the pickup.
    const struct {
        const char* what;
        std::uint32_t draw;
        int tutorial;
        bool ghoul;
        int costume;
        const char* frame;  // nullptr: a pine cone
        float kind;
        bool five;
    } rows[] = {
        {"a coin", 3, 0, false, 0, "pickup_coin_01.png", 2, false},
        {"one draw in seven a pine cone", 1, 0, false, 0, nullptr, 3, false},
        {"always a coin in a tutorial", 1, 2, false, 0, "pickup_coin_01.png", 2, false},
        {"the ghoul coin", 0, 0, true, 1, "pickup_coin_01a.png", 2, false},
        {"the angel's five coins", 0, 0, true, 6, "pickup_coin_501a.png", 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        engine::pinRandom({row.draw});
        m_gui->tutorialNumber = row.tutorial;
        m_level->ghoulTownEnabled = row.ghoul;
        m_level->costumeKind = row.costume;
        engine::Sprite* beetle = addEnemy(30, 100.0f, 60.0f, 1.0f);
        // Pickups of earlier rows stay in the list, so the new one is found at the old size and
        // not at index 0.
        const std::size_t items = m_level->items.size();
        // The kind counts up from 30, so 69 frames leave it one short of 100. The next frame parks
        // the beetle far away and puts the pickup down.
        pass(69);
        EXPECT_TRUE(beetle->isVisible());
        EXPECT_FLOAT_EQ(beetle->getPositionX(), 100.0f) << "it lies still";
        EXPECT_EQ(m_level->items.size(), items);
        pass();
        EXPECT_FALSE(beetle->isVisible());
        EXPECT_EQ(beetle->getPosition(), (engine::Vec2{50000.0f, 2000.0f}));
        ASSERT_EQ(m_level->items.size(), items + 1);
        engine::Sprite* pickup = m_level->items[items];
        EXPECT_EQ(pickup->getParent(), m_level->tileMap);
        // On the map, half a tile less seven above where the beetle lay.
        EXPECT_FLOAT_EQ(pickup->getPositionX(), 140.0f);
        // The level height 60 less the map's offset of 10 is 50, and with 27-unit tiles the pickup
        // ends at 50 + 13.5 - 7 = 56.5.
        EXPECT_FLOAT_EQ(pickup->getPositionY(), 50.0f + kT / 2 - 7);
        EXPECT_FLOAT_EQ(objectRecord(pickup).kind, row.kind);
        EXPECT_EQ(objectRecord(pickup).switchB, row.five);
        if (row.frame != nullptr) {
            EXPECT_TRUE(shows(pickup, row.frame));
            EXPECT_FLOAT_EQ(pickup->getScale(), 1.01f);
        } else {
            EXPECT_EQ(pickup->getTexture(), m_level->pineConeBatch->getTexture());
            EXPECT_EQ(pickup->getTextureRect(), (engine::Rect{0, 0, kT, kT})) << "the whole cone";
        }
    }
}

TEST_F(EnemyTimeline, AKnockedOutEnemyNeitherWalksNorMeetsTheHero) {
    m_hero->setPosition(100.0f, 60.0f);
    // Falling onto a live beetle is a stomp: a kill, and a bounce that clears this flag. Kind 40
    // lies within the count that starts at 30, so the touch must change nothing although both are
    // on the same spot.
    m_level->fallAirborne = true;
    engine::Sprite* beetle = addEnemy(40, 100.0f, 60.0f, 1.0f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(beetle).kind, 41.0f);
    EXPECT_FLOAT_EQ(beetle->getPositionX(), 100.0f);
    EXPECT_TRUE(m_level->fallAirborne) << "no bounce";
    EXPECT_EQ(m_gui->kills, 0);
}

TEST_F(EnemyTimeline, AThrownUpEnemyRisesSlowerAndSlowerThenFallsOutOfTheLevel) {
    // The kind counts from 250 towards 300, and a frame rises by a quarter of what is left after
    // counting: (300 - 251) * 0.25 = 12.25 first, (300 - 299) * 0.25 = 0.25 on the 49th frame,
    // which also switches the kind to 101.
    engine::Sprite* enemy = addEnemy(250, 100.0f, 60.0f);
    std::vector<float> rises;
    for (int i = 0; i < 49; ++i) {
        const float y = enemy->getPositionY();
        pass();
        rises.push_back(enemy->getPositionY() - y);
    }
    EXPECT_FLOAT_EQ(rises.front(), 12.25f);
    EXPECT_FLOAT_EQ(rises[1], 12.0f);
    EXPECT_FLOAT_EQ(rises.back(), 0.25f);
    EXPECT_FLOAT_EQ(objectRecord(enemy).kind, 101.0f) << "falling now";
    float y = enemy->getPositionY();
    pass();
    // A frame falls by 0.35 times the distance of the kind from 100 after counting. The switch has
    // already set 101, so the first drop is 2 * 0.35 = 0.7 and the next 3 * 0.35 = 1.05.
    EXPECT_NEAR(enemy->getPositionY() - y, -0.7f, 1e-4f);
    y = enemy->getPositionY();
    pass();
    EXPECT_NEAR(enemy->getPositionY() - y, -1.05f, 1e-4f) << "the fall speeds up";
    int frames = 0;
    // The limit of 200 frames ends the loop even if the enemy is never parked, and the visibility
    // check below then fails.
    while (enemy->isVisible() && frames < 200) {
        pass();
        ++frames;
    }
    EXPECT_FALSE(enemy->isVisible());
    EXPECT_EQ(enemy->getPosition(), (engine::Vec2{50000.0f, 2000.0f}));
    EXPECT_TRUE(m_level->items.empty()) << "no pickup from an enemy thrown out";
}

TEST_F(EnemyTimeline, AnEnemyKnockedOutByABrokenWallRisesAndFallsOutToo) {
    // A block broken right under a beetle.
    engine::Sprite* enemy = addEnemy(2, 100.0f, 60.0f);
    // The block is a child of the map while the enemy is placed in the level: (140, 35) on the map
    // is (100, 45) in the level, 15 below the enemy.
    engine::Sprite* block = engine::Sprite::create();
    block->setTextureRect({0, 0, kT, kT});
    block->setPosition(140.0f, 35.0f);  // on the map
    m_level->tileMap->addChild(block, 1);
    m_level->destroyEnemiethroughWall(block);
    ASSERT_FLOAT_EQ(objectRecord(enemy).kind, 215.0f);
    const float start = enemy->getPositionY();
    for (int i = 0; i < 14; ++i) pass();
    // From 215 the count runs towards 230, so the first rise is (230 - 216) * 0.25 = 3.5. The
    // fourteen rises add up to 105 * 0.25 = 26.25, which puts the top at 86.25.
    EXPECT_FLOAT_EQ(enemy->getPositionY(),
                    start + 0.25f * (14 + 13 + 12 + 11 + 10 + 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1))
        << "14 frames up";
    EXPECT_FLOAT_EQ(objectRecord(enemy).kind, 101.0f);
    pass(60);
    EXPECT_FALSE(enemy->isVisible()) << "out of the level";
    EXPECT_EQ(enemy->getPosition(), (engine::Vec2{50000.0f, 2000.0f}));
}

TEST_F(EnemyTimeline, AFallingEnemyIsShownOutsideGhoulMode) {
    // A kill in ghoul mode hides the enemy with opacity 0, and the fall must leave it hidden.
    // Outside that mode the falling frame sets the opacity back to 255.
    const struct {
        bool ghoul;
        int opacity;
    } rows[] = {{false, 255}, {true, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ghoul);
        m_level->ghoulTownEnabled = row.ghoul;
        engine::Sprite* enemy = addEnemy(100, 100.0f, 60.0f);  // killed by a touch this frame
        enemy->setOpacity(0);
        pass();
        EXPECT_FLOAT_EQ(objectRecord(enemy).kind, 101.0f);
        EXPECT_NEAR(enemy->getPositionY(), 60.0f - 0.35f, 1e-4f);
        EXPECT_EQ(enemy->getOpacity(), row.opacity);
        enemy->setVisible(false);
    }
}

TEST_F(EnemyTimeline, AShellOpensAfterThreeHundredFramesWithItsFramesAndWobble) {
    // The last argument is the colour, 1 for red. In the shell the kind rises by 2 a frame: 1000 +
    // 300 * 2 = 1600, and frame 301 makes it a walking snail of kind 3.
    engine::Sprite* snail = addEnemy(1000, 100.0f, 60.0f, 1.0f, 1.0f);
    struct Seen {
        int frame;
        std::string picture;
    };
    // A picture lasts five frames while the snail tucks in or comes out. The entries must stay in
    // ascending frame order, because the loop below waits for one at a time and a skipped entry
    // would block the rest.
    const std::vector<Seen> expected = {
        {1, shellFrame("red", 2)},   {5, shellFrame("red", 2)},   {6, shellFrame("red", 3)},
        {11, shellFrame("red", 4)},  {16, shellFrame("red", 5)},  {21, shellFrame("red", 6)},
        {280, shellFrame("red", 6)}, {281, shellFrame("red", 5)}, {286, shellFrame("red", 4)},
        {291, shellFrame("red", 3)}, {296, shellFrame("red", 2)}, {300, shellFrame("red", 2)},
    };
    std::size_t next = 0;
    std::vector<float> rotations;
    for (int frame = 1; frame <= 300; ++frame) {
        pass();
        rotations.push_back(snail->getRotation());
        if (next < expected.size() && expected[next].frame == frame) {
            EXPECT_TRUE(shows(snail, expected[next].picture)) << "frame " << frame;
            ++next;
        }
    }
    EXPECT_FLOAT_EQ(objectRecord(snail).kind, 1600.0f) << "still in its shell";
    EXPECT_FLOAT_EQ(snail->getPositionX(), 100.0f);
    // Kind 1501 on frame 251: five frames one way, ten back, five again.
    EXPECT_FLOAT_EQ(rotations[249], 0.0f);
    // Index n holds frame n + 1, so this is frame 255, with five turns of 1.75 added up to 8.75.
    EXPECT_FLOAT_EQ(rotations[254], 5 * 1.75f);
    EXPECT_FLOAT_EQ(rotations[264], -5 * 1.75f);
    EXPECT_NEAR(rotations[269], 0.0f, 1e-4f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(snail).kind, 3.0f);
    EXPECT_TRUE(shows(snail, "Snail_red_Move_0001.png"));
    EXPECT_FLOAT_EQ(snail->getRotation(), 0.0f);
    EXPECT_FLOAT_EQ(snail->getPositionX(), 99.0f) << "it walks in the frame it comes out";
}

TEST_F(EnemyTimeline, ShellVariantsByColourModeAndEdition) {
    // Blue by its colour whatever it walked as before.
    engine::Sprite* blue = addEnemy(1590, 100.0f, 60.0f, 1.0f, 2.0f);
    pass(5);
    EXPECT_FLOAT_EQ(objectRecord(blue).kind, 1600.0f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(blue).kind, 4.0f);
    EXPECT_TRUE(shows(blue, "Snail_blue_Move_0001.png"));

    // Stomped while tucked in on a slope it comes out after 280 frames.
    engine::Sprite* tucked = addEnemy(1040, 200.0f, 60.0f, 1.0f, 1.0f);
    pass(280);
    EXPECT_FLOAT_EQ(objectRecord(tucked).kind, 1600.0f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(tucked).kind, 3.0f);

    // Ghoul mode holds the seventh frame.
    m_level->ghoulTownEnabled = true;
    engine::Sprite* ghoul = addEnemy(1000, 300.0f, 60.0f, 1.0f, 1.0f);
    pass(26);
    EXPECT_TRUE(shows(ghoul, shellFrame("red", 7)));
    // 26 + 249 = 275 frames bring the kind to 1000 + 550 = 1550, the last one with the seventh
    // picture.
    pass(249);  // kind 1550
    EXPECT_TRUE(shows(ghoul, shellFrame("red", 7)));
    pass();
    EXPECT_TRUE(shows(ghoul, shellFrame("red", 6)));

    // Edition 1 always shows the sixth frame and still wobbles and comes out.
    m_level->ghoulTownEnabled = false;
    m_level->edition = 1;
    engine::Sprite* plain = addEnemy(1000, 400.0f, 60.0f, 1.0f, 1.0f);
    pass();
    EXPECT_TRUE(shows(plain, shellFrame("red", 6)));
    // 1 + 254 = 255 frames, the same peak of the wobble as above; 46 more make 301, when the snail
    // walks again.
    pass(254);
    EXPECT_FLOAT_EQ(plain->getRotation(), 5 * 1.75f);
    EXPECT_TRUE(shows(plain, shellFrame("red", 6)));
    pass(46);
    EXPECT_FLOAT_EQ(objectRecord(plain).kind, 3.0f);
}

TEST_F(EnemyTimeline, AMarkerHidesOnceTheHeroHasPassedIt) {
    engine::Sprite* marker = addEnemy(27, 100.0f, 60.0f);
    // The hero's x must be greater than the marker's: at 100 the param stays 0, at 100.5 it
    // becomes 1. It is not cleared when the hero goes back to 50.
    m_hero->setPosition(100.0f, 60.0f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(marker).param, 0.0f) << "level with it is not past it";
    m_hero->setPosition(100.5f, 60.0f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(marker).param, 1.0f);
    m_hero->setPosition(50.0f, 60.0f);
    pass();
    EXPECT_FLOAT_EQ(objectRecord(marker).param, 1.0f) << "for good";
}

}  // namespace
