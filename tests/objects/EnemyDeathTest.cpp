/*
 * Calls enemydead() directly and checks what a dead enemy leaves behind, by kind, direction, level
 * number and costume. Ordinary kinds leave a coin, listed in both items and effects, followed in
 * effects by flying parts; a few leave explosions in enemies, and some leave nothing. The lists
 * only grow during these tests, so a test that calls it repeatedly notes a size first and reads
 * from there. Random draws are pinned before the call that uses them, which makes speeds and lucky
 * coins predictable.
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

#include <algorithm>
#include <string>
#include <vector>

namespace {

using objects_testing::kT;

const char* const kPartNames[] = {"Beetle",    "Snail_red",     "Snail_blue", "Goblin",     "StingBeetle",
                                  "Bird",      "BumbleBee",     "Fish",       "Spider",     "Toad",
                                  "SpikeToad", "DrippingPlant", "PufferFish", "SpikeBeetle"};

class EnemyDeath : public objects_testing::LevelObjects {
protected:
    void SetUp() override {
        LevelObjects::SetUp();
        for (const char* name : kPartNames) {
            // Six frames are added for each name, although the spider uses two, the puffer fish
            // three and the dripping plant five. The smaller counts therefore come from
            // enemydead() and not from missing frames.
            for (int i = 1; i <= 6; ++i) addFrame(partFrame(name, i));
        }
        for (const char* frame : {"pickup_coin_01.png", "pickup_coin_01a.png", "pickup_coin_501a.png",
                                  "Zombie_Explosion_01.png"}) {
            addFrame(frame);
        }
        useMap({"..........", "..........", ".........."}, {});
        // The map is shifted so that level and map coordinates differ: (100, 60) in the level is
        // (140, 50) on the map. At the origin a missing conversion would go unnoticed.
        m_level->tileMap->setPosition(-40.0f, 10.0f);
        m_gui->levelNumber = 3;
        engine::pinRandom({0});
    }

    // The zeros are fixed, so i has to stay a single digit: 6 gives Beetle_Part_0006.png.
    [[nodiscard]] static std::string partFrame(const std::string& name, int i) {
        return name + "_Part_000" + std::to_string(i) + ".png";
    }

    /// The flying parts made since `from` in the effects (the coin is the first one made).
    [[nodiscard]] std::vector<engine::Sprite*> partsSince(std::size_t from) const {
        // The argument has to be the size of effects just before enemydead(). From 0, with the
        // coin at index 0 and six parts behind it, this gives entries 1 to 6 in the order they
        // were made.
        std::vector<engine::Sprite*> parts;
        for (std::size_t i = from + 1; i < m_level->effects.size(); ++i) parts.push_back(m_level->effects[i]);
        return parts;
    }

    [[nodiscard]] static bool heard(const std::vector<std::string>& sounds, const std::string& name) {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }
};

// Kinds can share their parts: 2, 17 and 22 all leave Beetle pieces. Kinds 1000 and 1040 leave
// snail pieces, blue with param 2 and red with param 1.
TEST_F(EnemyDeath, ACoinAndPartsOfTheDeadKind) {
    const struct {
        int kind;
        float param;
        const char* parts;
        std::size_t count;
        float scale;
    } rows[] = {
        {2, 0, "Beetle", 6, 1},        {22, 0, "Beetle", 6, 1},
        {17, 0, "Beetle", 6, 1},       {3, 1, "Snail_red", 6, 1},
        {4, 2, "Snail_blue", 6, 1},    {1000, 2, "Snail_blue", 6, 1},
        {1040, 1, "Snail_red", 6, 1},  {5, 0, "Goblin", 6, 1},
        {7, 0, "StingBeetle", 6, 1},   {10, 0, "Bird", 6, 0.9f},
        {11, 0, "BumbleBee", 6, 1},    {12, 0, "Fish", 6, 1},
        {19, 0, "Spider", 2, 0.79f},   {20, 0, "Toad", 6, 0.9f},
        {21, 0, "SpikeToad", 6, 0.9f}, {23, 0, "DrippingPlant", 5, 0.75f},
        {24, 0, "PufferFish", 3, 1},   {28, 0, "SpikeBeetle", 6, 0.85f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // All rows run in one level, so each measures from the sizes just before its own death.
        const std::size_t effects = m_level->effects.size();
        const std::size_t items = m_level->items.size();
        m_level->enemydead({100.0f, 60.0f}, 3, row.kind, row.param);
        ASSERT_EQ(m_level->items.size(), items + 1) << "the coin can be collected";
        engine::Sprite* coin = m_level->items[items];
        EXPECT_EQ(m_level->effects[effects], coin) << "and moves as a popped-out pickup";
        const std::vector<engine::Sprite*> parts = partsSince(effects);
        ASSERT_EQ(parts.size(), row.count);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // The order counts too: the part at index 0 shows frame 1, and the tables of offsets
            // and speeds in the other tests go by the same index.
            EXPECT_TRUE(shows(parts[i], partFrame(row.parts, static_cast<int>(i + 1)))) << i;
            EXPECT_FLOAT_EQ(parts[i]->getScale(), row.scale);
            EXPECT_EQ(parts[i]->getParent(), m_level->tileMap);
            EXPECT_EQ(parts[i]->getLocalZOrder(), 4);
        }
    }
}

TEST_F(EnemyDeath, TheCoinAndThePartsStandWhereTheEnemyDied) {
    m_level->enemydead({100.0f, 60.0f}, 3, 2, 0.0f);
    engine::Sprite* coin = m_level->effects[0];
    // On the map: 10 left of the enemy, the coin 13 up.
    const engine::Vec2 at{100.0f + 40.0f - 10.0f, 60.0f - 10.0f};
    // The map's position is taken off first: 100 + 40 - 10 = 130 and 60 - 10 = 50, so the coin
    // stands at (130, 63).
    EXPECT_EQ(coin->getPosition(), (at + engine::Vec2{0, 13}));
    EXPECT_TRUE(shows(coin, "pickup_coin_01.png"));
    EXPECT_FLOAT_EQ(coin->getScale(), 1.01f);
    const LevelObjectRecord& record = objectRecord(coin);
    EXPECT_FLOAT_EQ(record.kind, 2.0f);
    EXPECT_EQ(record.state, 2);
    EXPECT_FLOAT_EQ(record.startX, 0.0f);
    EXPECT_FLOAT_EQ(record.startY, -0.5f);
    EXPECT_EQ(coin->getParent(), m_level->tileMap);
    // Offsets from that point, one for each part; the first part stands at (130, 68.5).
    const engine::Vec2 offsets[] = {{0, 18.5f}, {0, 10.5f}, {-6, 9.5f}, {-5, 8.5f}, {-4, -0.5f}, {4, -1.5f}};
    const std::vector<engine::Sprite*> parts = partsSince(0);
    ASSERT_EQ(parts.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(parts[i]->getPosition(), at + offsets[i]) << i;

    // A spike beetle's parts fly from 10 higher.
    m_level->enemydead({100.0f, 60.0f}, 3, 22, 0.0f);
    // The first death filled indices 0 to 6 with its coin and six parts. The second coin is at 7
    // and its first part at 8, here expected at (130, 78.5).
    EXPECT_EQ(m_level->effects[8]->getPosition(), (at + offsets[0] + engine::Vec2{0, 10}));
}

// Direction 1 throws the parts to the right, 2 to the left, 3 down, and 0 and 4 up with equal
// speeds. Down is up with the sign of y turned, but left is no exact mirror of right: the fourth
// part has 1.5 one way and -1.7 the other.
TEST_F(EnemyDeath, PartSpeedsByDirection) {
    // rand() gives 0 throughout: every q of the table is 0.
    const struct {
        int direction;
        engine::Vec2 speeds[6];
    } rows[] = {
        {1, {{1.4f, 2.2f}, {1.3f, 1.8f}, {1.01f, 1.8f}, {1.5f, 2.4f}, {1.01f, 1.8f}, {1.01f, 1.8f}}},
        {2, {{-1.4f, 2.2f}, {-1.3f, 1.8f}, {-1.01f, 1.8f}, {-1.7f, 2.4f}, {-1.01f, 1.8f}, {-1.01f, 1.8f}}},
        {3, {{-1.01f, -4.4f}, {1.01f, -4.3f}, {-1.5f, -3.8f}, {1.4f, -3.7f}, {-1.5f, -3.8f}, {-1.5f, -3.8f}}},
        {0, {{-1.01f, 4.4f}, {1.01f, 4.3f}, {-1.5f, 3.8f}, {1.4f, 3.7f}, {-1.5f, 3.8f}, {-1.5f, 3.8f}}},
        {4, {{-1.01f, 4.4f}, {1.01f, 4.3f}, {-1.5f, 3.8f}, {1.4f, 3.7f}, {-1.5f, 3.8f}, {-1.5f, 3.8f}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.direction);
        const std::size_t from = m_level->effects.size();
        m_level->enemydead({100.0f, 60.0f}, row.direction, 2, 0.0f);
        const std::vector<engine::Sprite*> parts = partsSince(from);
        ASSERT_EQ(parts.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_FLOAT_EQ(objectRecord(parts[i]).startX, row.speeds[i].x);
            EXPECT_FLOAT_EQ(objectRecord(parts[i]).startY, row.speeds[i].y);
        }
    }

    // A drawn q adds a tenth of rand() % 5, away from the middle.
    engine::pinRandom({4});
    const std::size_t from = m_level->effects.size();
    m_level->enemydead({100.0f, 60.0f}, 2, 2, 0.0f);
    // 4 % 5 is 4, so q is 0.4: x goes from -1.4 to -1.8, and y from 2.2 to 2.6.
    EXPECT_FLOAT_EQ(objectRecord(m_level->effects[from + 1]).startX, -1.8f);
    EXPECT_FLOAT_EQ(objectRecord(m_level->effects[from + 1]).startY, 2.6f);
}

TEST_F(EnemyDeath, PartsFadeAndLeaveTheMapAfterEightAndAHalfSeconds) {
    m_level->enemydead({100.0f, 60.0f}, 3, 2, 0.0f);
    // Index 0 is the coin, so this is the first part.
    engine::Sprite* part = m_level->effects[1];
    stepSeconds(8.5f);
    EXPECT_EQ(part->getParent(), m_level->tileMap);
    // After 8.5 s the part has hardly begun to fade; the rest of the fade and the removal fall
    // into the next half second.
    EXPECT_GT(part->getOpacity(), 200);
    stepSeconds(0.5f);
    EXPECT_EQ(part->getParent(), nullptr);
    EXPECT_EQ(m_level->effects[0]->getParent(), m_level->tileMap) << "the coin stays to be collected";
}

// These kinds leave explosions, which are listed as enemies of kind 16. For kind 8 the level
// number decides how many: seven at level 1, three at level 2.
TEST_F(EnemyDeath, ExplosionsForWaspsJellyfishAndPiranhas) {
    const struct {
        int kind;
        int level;
        std::size_t count;
        const char* sound;
        int heardTimes;
    } rows[] = {
        {8, 1, 7, "EnemyExplosion.mp3", 3},
        {8, 2, 3, "EnemyExplosion.mp3", 2},
        {13, 1, 3, "EnemyExplosionWater.mp3", 2},
        {18, 5, 3, "EnemyExplosionWater.mp3", 2},
    };
    // One table serves all rows, and a count of 3 takes its first three entries. The explosions
    // hang in the level and not on the map, so the map's shift does not enter: the first stands at
    // (103, 78.5).
    const engine::Vec2 offsets[] = {{3, 18.5f}, {-6, 0.5f}, {-21, 9.5f}, {17, -11.5f},
                                    {12, 37},   {-6, 1},    {-36, 19}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        m_gui->levelNumber = row.level;
        // Explosions of earlier rows stay in the list, and earlier sounds in the log. Noting the
        // size and emptying played() lets a row count only its own.
        const std::size_t enemies = m_level->enemies.size();
        (void)played();
        m_level->enemydead({100.0f, 60.0f}, 3, row.kind, 0.0f);
        ASSERT_EQ(m_level->enemies.size(), enemies + row.count);
        EXPECT_TRUE(m_level->items.empty()) << "no coin";
        for (std::size_t i = 0; i < row.count; ++i) {
            engine::Sprite* explosion = m_level->enemies[enemies + i];
            const LevelObjectRecord& record = objectRecord(explosion);
            EXPECT_FLOAT_EQ(record.kind, 16.0f);
            EXPECT_FLOAT_EQ(record.param, 4.0f);
            EXPECT_FLOAT_EQ(record.startY, 2.0f);
            EXPECT_EQ(explosion->getParent(), m_level);
            EXPECT_EQ(explosion->getPosition(), (engine::Vec2{100, 60} + offsets[i]));
            EXPECT_FLOAT_EQ(explosion->getScale(), 0.95f);
        }
        // Sounds are gathered over the half second after the death. There are fewer of them than
        // explosions: three for seven, two for three.
        stepSeconds(0.5f);
        const std::vector<std::string> sounds = played();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), row.sound), row.heardTimes);
    }
}

TEST_F(EnemyDeath, SomeKindsLeaveNothing) {
    for (int kind : {6, 9, 16, 25, 100}) {
        SCOPED_TRACE(kind);
        // Cleared for each kind, since a flag left set by the kind before would satisfy the last
        // check by itself.
        m_level->enemyDeathStop = false;
        m_level->enemydead({100.0f, 60.0f}, 3, kind, 0.0f);
        EXPECT_TRUE(m_level->effects.empty());
        EXPECT_TRUE(m_level->items.empty());
        EXPECT_TRUE(m_level->enemies.empty());
        EXPECT_TRUE(m_level->enemyDeathStop) << "the enemy walk still ends";
    }
}

TEST_F(EnemyDeath, GhoulCoinsByTheHerosCharacter) {
    // A texture of 54 by 27 with four bytes for each pixel, all at 255. The test keeps the
    // pointer, so it can recognise the pine cone by its texture and not by a frame name.
    engine::Texture2D* cones = engine::Texture2D::createWithPixels(
        54, 27, std::vector<std::uint8_t>(static_cast<std::size_t>(54 * 27 * 4), 255));
    m_level->pineConeBatch = engine::SpriteBatchNode::createWithTexture(cones);
    m_level->addChild(m_level->pineConeBatch, 0);
    m_level->ghoulTownEnabled = true;
    const struct {
        const char* what;
        int costume;
        std::uint32_t draw;
        float kind;
        const char* frame;  // nullptr: the pine cone
        bool five;
    } rows[] = {
        {"any character", 1, 99, 2, "pickup_coin_01a.png", false},
        {"the zombie's lucky draw", 7, 75, 3, nullptr, false},
        {"the zombie otherwise", 7, 74, 2, "pickup_coin_01a.png", false},
        {"the angel's lucky draw", 6, 175, 2, "pickup_coin_501a.png", true},
        {"the angel otherwise", 6, 10, 2, "pickup_coin_01a.png", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_level->costumeKind = row.costume;
        // The draw has to be pinned before enemydead(), which picks the coin during the call. The
        // rows with 74 and 75 sit on either side of the zombie's limit.
        engine::pinRandom({row.draw});
        const std::size_t items = m_level->items.size();
        m_level->enemydead({100.0f, 60.0f}, 3, 2, 0.0f);
        engine::Sprite* coin = m_level->items[items];
        EXPECT_FLOAT_EQ(objectRecord(coin).kind, row.kind);
        // switchB is expected only with the angel's pickup_coin_501a.png. The pine cone differs by
        // its kind instead, 3 where the coins have 2.
        EXPECT_EQ(objectRecord(coin).switchB, row.five);
        if (row.frame != nullptr) {
            EXPECT_TRUE(shows(coin, row.frame));
        } else {
            EXPECT_EQ(coin->getTexture(), cones);
            // The cone is the kT square at the origin of the texture, not the whole of it.
            EXPECT_EQ(coin->getTextureRect(), (engine::Rect{0, 0, kT, kT}));
        }
    }
}

}  // namespace
