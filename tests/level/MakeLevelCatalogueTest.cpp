// The gid catalogue of the level build: what each marker makes, with its frame, list, record,
// tag, place, parent and z, in the editions and modes that change it.
#include "hud/gameGUI.h"
#include "level/MakeLevelFixture.h"
#include "level/gameEngine.h"
#include "objects/gameDecoration.h"

#include <engine/LayerColor.h>
#include <engine/LayerGradient.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using level_testing::kT;
using level_testing::LevelSetup;
using Catalogue = level_testing::MakeLevelTest;

// Gives the test a record to read even when the node has none. The comparison then fails on a
// field value instead of dereferencing null. The fallback is static because the function returns a
// reference, and a local object would be gone by then.
const LevelObjectRecord& record(const engine::Node* node) {
    static const LevelObjectRecord kNone{};
    const LevelObjectRecord* found = findObjectRecord(node);
    return found != nullptr ? *found : kNone;
}

enum class Parent { Scene, EnemyBatch, Map, AssetsBatch };

// Turns a table's parent into the actual node of the level just built. The enemy batch is passed
// in because the tests take it from the fixture. For the assets, assetsBatchT goes before
// assetsBatch when it exists. The casts give both arms of the conditional the same type.
engine::Node* parentNode(gameEngine& level, engine::SpriteBatchNode* enemyBatch, Parent parent) {
    switch (parent) {
        case Parent::Scene:
            return &level;
        case Parent::EnemyBatch:
            return enemyBatch;
        case Parent::Map:
            return level.tileMap;
        case Parent::AssetsBatch:
            return level.assetsBatchT != nullptr ? static_cast<engine::Node*>(level.assetsBatchT)
                                                 : static_cast<engine::Node*>(level.assetsBatch);
    }
    return nullptr;
}

// A five by five map with one Info marker at (2, 2) over a floor row.
std::vector<testing_support::MapLayerText> oneMarker(std::uint32_t gid) {
    // The marker has free cells on all sides: row 3 lies empty between it and the floor in row 4,
    // so creatures that look at neighbouring terrain find none.
    return {{"Items", {".....", ".....", ".....", ".....", "#####"}, {{'#', 1}}},
            {"Info", {".....", ".....", "..m..", ".....", "....."}, {{'m', gid}}}};
}
// Rows count from the top and scene y from the bottom, so the marker's row turns into kH - kY = 3
// tiles.
constexpr int kH = 5;
constexpr float kX = 2.0f;  // the marker's cell
constexpr float kY = 2.0f;

// One row of the creature table. Places are in tiles and are multiplied by kT at the comparison,
// which lets a row show the offset of its creature directly.
struct CreatureCase {
    std::uint32_t gid;
    const char* frame;
    float kind;
    float speed;
    float param;
    float x, y;  // expected place in tiles
    Parent parent;
    int z;
};

// Places written from the creature table: ((x + a)·t, (H − y + b)·t), otherwise the cell's centre
// as the scene sees it, the map standing one tile left.
constexpr float kCentreX = kX - 0.5f;
// For the cell (2, 2) this is 5 - 2 - 0.5 = 2.5 tiles, or 67.5 units, and kCentreX is 1.5 tiles,
// or 40.5 units.
constexpr float kCentreY = kH - kY - 0.5f;

TEST_F(Catalogue, CreaturesHaveTheirFramesRecordsPlacesAndParents) {
    // An example: the bird of gid 158 is expected at (2 - 1) * 27 = 27 and (5 - 2 - 0.7) * 27 =
    // 62.1. The boss of gid 161 sits one unit lower than its tile offset says, written as 1 / kT
    // so that the multiplication gives back exactly that unit.
    const CreatureCase cases[] = {
        {158, "Bird_0001.png", 10, 1, -79, kX - 1, kH - kY - 0.7f, Parent::Scene, 2},
        {159, "BumbleBee_0001.png", 11, 1, -79, kX - 0.5f, kH - kY - 0.3f, Parent::Scene, 2},
        {139, "Beetle_0001.png", 2, 1.25f, 0, kX - 1, kH - kY - 0.8f, Parent::Scene, 2},
        {175, "JellyFish_0001.png", 13, 1, -79, kCentreX, kCentreY, Parent::Scene, 2},
        {176, "Fish_0001.png", 12, 1, 0, kCentreX, kCentreY, Parent::Scene, 0},
        {179, "Piranha_0001.png", 18, 1, -79, kCentreX, kCentreY, Parent::Scene, 0},
        {198, "PufferFish_0001.png", 24, 1.75f, 0, kX - 1, kH - kY - 0.65f, Parent::EnemyBatch, 2},
        {140, "Snail_blue_Move_0001.png", 4, 1.25f, 2, kX - 1, kH - kY - 0.9f, Parent::Scene, 2},
        {141, "Snail_red_Move_0001.png", 3, 1.25f, 1, kX - 1, kH - kY - 0.9f, Parent::Scene, 2},
        {142, "StingBeetle_0001.png", 7, 1.25f, 90, kX - 1, kH - kY - 0.8f, Parent::Scene, 2},
        {143, "Wasp_0001.png", 8, 3, 0, kX - 1, kH - kY - 1, Parent::EnemyBatch, 2},
        {144, "TreeBeetle_0001.png", 6, 1.25f, 200, kX, kH - kY - 1.05f, Parent::Scene, 0},
        {180, "spikeplant.png", 17, 0, 0, kX - 0.5f, kH - kY - 1, Parent::Scene, 2},
        {192, "SpiderSpike_0001.png", 19, 0, 0, kCentreX, kCentreY, Parent::Scene, 2},
        {157, "fireball_01.png", 9, 1, 90, kCentreX, kCentreY, Parent::Scene, 0},
        {177, "fireball_01.png", 9, 1, 90, kCentreX, kCentreY, Parent::Scene, 0},
        {178, "fireball_01.png", 9, 1, 90, kCentreX, kCentreY, Parent::Scene, 0},
        {211, "rockEnemySmall_1.png", 29, 2.5f, 0, kCentreX, kCentreY, Parent::Scene, 2},
        {212, "rockEnemy_1.png", 29, 2.5f, 0, kCentreX, kCentreY, Parent::Scene, 2},
        {213, "rockEnemyBig_1.png", 29, 2.5f, -300, kCentreX, kCentreY, Parent::Scene, 2},
        {194, "Toad_0008.png", 20, 1.25f, 0, kCentreX, kCentreY, Parent::Scene, 2},
        {195, "SpikeToad_0008.png", 21, 1.25f, 0, kCentreX, kCentreY, Parent::Scene, 2},
        {196, "SpikeBeetle_0001.png", 22, 0, 0, kCentreX, kCentreY, Parent::Scene, 2},
        {197, "DrippingPlant_0001.png", 23, 170, 0, kCentreX, kCentreY, Parent::EnemyBatch, 2},
        {161, "Boss01_Idle_0001.png", 14, 1.25f, 1, kX - 0.5f, kH - kY - 0.8f - 1 / kT, Parent::Scene, 2},
    };
    for (const CreatureCase& c : cases) {
        SCOPED_TRACE(c.gid);
        // A level is built for each row; exactly one enemy shows both that the marker worked and
        // that nothing was carried over from the row before.
        gameEngine& level = build(oneMarker(c.gid));
        ASSERT_EQ(level.enemies.size(), 1u);
        const engine::Sprite* enemy = level.enemies[0];
        EXPECT_EQ(frameOf(enemy), c.frame);
        const LevelObjectRecord& r = record(enemy);
        EXPECT_FLOAT_EQ(r.kind, c.kind);
        EXPECT_FLOAT_EQ(r.speed, c.speed);
        EXPECT_FLOAT_EQ(r.param, c.param);
        // The tag is derived from the marker's cell, which ties a creature to its place in the map
        // even after it has moved.
        EXPECT_EQ(enemy->getTag(), cellTag(2, 2, kH));
        EXPECT_NEAR(placed(enemy).x, c.x * kT, 1e-3);
        EXPECT_NEAR(placed(enemy).y, c.y * kT, 1e-3);
        // Wasp, puffer fish and dripping plant are expected in the enemy batch, the other
        // creatures of this table directly on the scene.
        EXPECT_EQ(enemy->getParent(), parentNode(level, m_enemyBatch.get(), c.parent));
        EXPECT_EQ(enemy->getLocalZOrder(), c.z);
        // Creatures belong to the enemies list alone and must not show up among the items as well.
        EXPECT_TRUE(level.items.empty());
    }
}

TEST_F(Catalogue, CreatureFieldsBeyondTheCommonOnes) {
    {
        SCOPED_TRACE("bird, wasp and puffer fish anchors");
        // The first entry spells out std::pair because the element type of the range is deduced
        // from it; the remaining braces are converted to that type.
        for (const auto& [gid, anchorY] : {std::pair{158u, 0.4f}, {143u, 0.1f}, {198u, 0.1f}, {144u, 0.0f}}) {
            gameEngine& level = build(oneMarker(gid));
            ASSERT_EQ(level.enemies.size(), 1u);
            EXPECT_FLOAT_EQ(level.enemies[0]->getAnchorPoint().y, anchorY) << gid;
        }
    }
    {
        // In the open, with no trunk beside it, the start direction is (0, 1), straight up, and
        // switchB stays off. The test with a trunk covers the opposite case.
        SCOPED_TRACE("tree beetle crawls up from the start");
        gameEngine& level = build(oneMarker(144));
        const LevelObjectRecord& r = record(level.enemies[0]);
        EXPECT_EQ(r.aux, 1);
        EXPECT_FLOAT_EQ(r.startX, 0.0f);
        EXPECT_FLOAT_EQ(r.startY, 1.0f);
        EXPECT_FALSE(r.switchB);
    }
    {
        SCOPED_TRACE("rock sizes");
        // The variant does not follow the size: the small rock of gid 211 has 2, the middle one of
        // 212 has 1 and the big one of 213 has 3. Code that orders rocks by variant would get this
        // wrong.
        const std::pair<std::uint32_t, int> sizes[] = {{211, 2}, {212, 1}, {213, 3}};
        for (const auto& [gid, size] : sizes) {
            gameEngine& level = build(oneMarker(gid));
            EXPECT_EQ(record(level.enemies[0]).variant, size) << gid;
        }
    }
    {
        // The spike shares kind 19 with the spider of gid 193; switchB is what marks the spike.
        SCOPED_TRACE("spider spike");
        gameEngine& level = build(oneMarker(192));
        EXPECT_TRUE(record(level.enemies[0]).switchB);
    }
    {
        SCOPED_TRACE("dripping plant and its puddle on the floor below");
        // The plant hangs in column 2, row 0, and a Waterbridge cell of gid 44 lies in the same
        // column in row 3, just above the floor.
        gameEngine& level =
            build({{"Items", {".....", ".....", ".....", ".....", "#####"}, {{'#', 1}}},
                   {"Info", {"..d..", ".....", ".....", ".....", "....."}, {{'d', 197}}},
                   {"Waterbridge", {".....", ".....", ".....", "..p..", "....."}, {{'p', 44}}}});
        ASSERT_EQ(level.enemies.size(), 2u);
        // The plant comes first in the list and its puddle second.
        const engine::Sprite* puddle = level.enemies[1];
        EXPECT_EQ(frameOf(puddle), "DrippingPlant_Puddle.png");
        EXPECT_FLOAT_EQ(record(puddle).kind, 25.0f);
        // Centre of row 3 in a five-row map: (5 - 3 - 0.5) * 27 = 40.5.
        EXPECT_FLOAT_EQ(puddle->getPositionY(), 1 * kT + kT / 2);
    }
}

// The trunk tile of gid 80 is the beetle's right-hand neighbour. That changes the record as a
// whole: switchB turns on, the speed is 1.45 instead of 1.25, and the direction is (1, 0) instead
// of (0, 1).
TEST_F(Catalogue, TreeBeetleBesideATrunkCrawlsAlongIt) {
    gameEngine& level = build({{"Items", {"...", ".t.", "###"}, {{'#', 1}, {'t', 80}}},
                               {"Info", {"...", "b..", "..."}, {{'b', 144}}}});
    ASSERT_EQ(level.enemies.size(), 1u);
    const LevelObjectRecord& r = record(level.enemies[0]);
    EXPECT_TRUE(r.switchB);
    EXPECT_FLOAT_EQ(r.speed, 1.45f);
    // The sign of the turn is left open; the test asks just for a quarter turn.
    EXPECT_FLOAT_EQ(std::abs(level.enemies[0]->getRotation()), 90.0f);
    EXPECT_FLOAT_EQ(r.startX, 1.0f);  // the trunk is on its right
    EXPECT_FLOAT_EQ(r.startY, 0.0f);
}

// Lists what ghoul mode and edition 2 change against the default edition 3. In ghoul mode it may
// be the frame, the speed or the scale, and some rows change just one: the piranha keeps its frame
// but goes from 1 to 1.1. The edition 2 rows keep frame and speed and change the scale alone.
TEST_F(Catalogue, GhoulModeAndEditionVariantsOfCreatures) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    LevelSetup edition2;
    edition2.edition = 2;
    const struct {
        const char* name;
        std::uint32_t gid;
        LevelSetup setup;
        const char* frame;
        float kind;
        float speed;
        float scaleX, scaleY;
    } cases[] = {
        {"ghoul bird", 158, ghoul, "Bird_0001a.png", 10, 1, 0.9f, 0.8f},
        {"ghoul piranha", 179, ghoul, "Piranha_0001.png", 18, 1.1f, 1, 1},
        {"ghoul puffer fish", 198, ghoul, "PufferFish_0001.png", 24, 2.0f, 1.15f, 1.15f},
        {"ghoul wasp", 143, ghoul, "Wasp_0001.png", 8, 2.25f, 1, 1},
        {"ghoul spike plant", 180, ghoul, "spikeplanta.png", 17, 0, 1, 1},
        {"ghoul toad", 194, ghoul, "Toad_0008a.png", 20, 1.25f, 1, 1},
        {"ghoul spike toad", 195, ghoul, "SpikeToad_0008a.png", 21, 1.25f, 1, 1},
        {"ghoul fireball", 157, ghoul, "fireball_01a.png", 9, 1, 1, 1},
        {"ghoul dripping plant", 197, ghoul, "DrippingPlant_0001a.png", 23, 170, 1, 1},
        {"ghoul saw", 196, ghoul, "Rusty_Saw.png", 22, 0, 0.75f, 0.75f},
        {"edition 2 bird", 158, edition2, "Bird_0001.png", 10, 1, 0.75f, 0.75f},
        {"edition 2 bee", 159, edition2, "BumbleBee_0001.png", 11, 1, 0.8f, 0.8f},
        {"edition 2 blue snail", 140, edition2, "Snail_blue_Move_0001.png", 4, 1.25f, 0.83f, 0.83f},
        {"edition 2 red snail", 141, edition2, "Snail_red_Move_0001.png", 3, 1.25f, 0.83f, 0.83f},
        {"edition 2 sting beetle", 142, edition2, "StingBeetle_0001.png", 7, 1.25f, 0.83f, 0.83f},
        {"edition 2 wasp", 143, edition2, "Wasp_0001.png", 8, 3, 0.85f, 0.85f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameEngine& level = build(oneMarker(c.gid), c.setup);
        ASSERT_EQ(level.enemies.size(), 1u);
        const engine::Sprite* enemy = level.enemies[0];
        EXPECT_EQ(frameOf(enemy), c.frame);
        EXPECT_FLOAT_EQ(record(enemy).kind, c.kind);
        EXPECT_FLOAT_EQ(record(enemy).speed, c.speed);
        // Both axes are compared because they can differ: the ghoul bird is 0.9 wide and 0.8 high.
        EXPECT_FLOAT_EQ(enemy->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(enemy->getScaleY(), c.scaleY);
    }
}

TEST_F(Catalogue, GhoulWaspFliesHalfATileHigher) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    gameEngine& level = build(oneMarker(143), ghoul);
    // Here 2.5 * 27 = 67.5, against (5 - 2 - 1) * 27 = 54 in normal mode, which makes the half
    // tile of 13.5.
    EXPECT_FLOAT_EQ(level.enemies[0]->getPositionY(), (kH - kY - 0.5f) * kT);
}

// Each marker is built twice, first in the mode or edition that knows it and then with the default
// setup, where it must leave the enemies list empty.
TEST_F(Catalogue, GhoulOnlyAndEditionOnlyCreatures) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    LevelSetup edition1;
    edition1.edition = 1;
    const struct {
        const char* name;
        std::uint32_t gid;
        LevelSetup setup;
        const char* frame;
        float kind;
        float speed;
        float x, y;  // tiles
        Parent parent;
    } cases[] = {
        {"spike beetle", 174, ghoul, "SpikeBeetle_0001.png", 2, 0, kCentreX, kCentreY, Parent::Scene},
        {"rocket", 162, ghoul, "Rocket_01.png", 8, 1.75f, kX + 2, kH - kY - 0.5f, Parent::EnemyBatch},
        {"jumping fish", 214, ghoul, "Fish_0001.png", 9, 1, kCentreX, kCentreY, Parent::Scene},
        {"jumping fish 215", 215, ghoul, "Fish_0001.png", 9, 1, kCentreX, kCentreY, Parent::Scene},
        {"special beetle", 121, edition1, "Special_Beetle_0001.png", 28, 2.5f, kCentreX, kCentreY,
         Parent::Scene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameEngine& level = build(oneMarker(c.gid), c.setup);
        ASSERT_EQ(level.enemies.size(), 1u);
        // This pointer belongs to the first of the two builds, so its checks have to come before
        // the second one.
        const engine::Sprite* enemy = level.enemies[0];
        EXPECT_EQ(frameOf(enemy), c.frame);
        EXPECT_FLOAT_EQ(record(enemy).kind, c.kind);
        EXPECT_FLOAT_EQ(record(enemy).speed, c.speed);
        EXPECT_NEAR(placed(enemy).x, c.x * kT, 1e-3);
        EXPECT_NEAR(placed(enemy).y, c.y * kT, 1e-3);
        EXPECT_EQ(enemy->getParent(), parentNode(level, m_enemyBatch.get(), c.parent));
        EXPECT_EQ(enemy->getTag(), cellTag(2, 2, kH));
        // Outside their mode or edition the marker makes nothing.
        build(oneMarker(c.gid));
        // Goes through m_scene because the second build made a new level; `level` refers to the
        // one before.
        EXPECT_TRUE(m_scene->enemies.empty());
    }
    // These creatures share their kinds with others: 2 with the beetle of gid 139, 8 with the wasp
    // and 9 with the fireball. The switches checked from here on tell them apart: switchA for the
    // spike beetle, switchB for the rocket and the jumping fish.
    gameEngine& level = build(oneMarker(174), ghoul);
    EXPECT_TRUE(record(level.enemies[0]).switchA);
    build(oneMarker(162), ghoul);
    EXPECT_TRUE(record(m_scene->enemies[0]).switchB);
    build(oneMarker(214), ghoul);
    const engine::Sprite* fish = m_scene->enemies[0];
    EXPECT_TRUE(record(fish).switchB);
    // The jumping fish is built turned by a quarter and is slightly narrower than it is high, 0.8
    // against 0.85.
    EXPECT_FLOAT_EQ(fish->getRotation(), 90.0f);
    EXPECT_FLOAT_EQ(fish->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(fish->getScaleY(), 0.85f);
}

TEST_F(Catalogue, GhoulSawCarriesItsBolt) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    gameEngine& level = build(oneMarker(196), ghoul);
    // The bolt is a child of the saw and is looked up by its tag, so the number 56 has to stay the
    // same wherever the bolt is searched for.
    const engine::Node* bolt = level.enemies[0]->getChildByTag(56);
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(frameOf(bolt), "Saw_Bolt.png");
}

// The spider's thread is a colour layer, one unit wide, hung below it as a child. Ghoul mode
// changes its colour and its height from 1.165 to 1.75; the spider's own frame and record stay the
// same.
TEST_F(Catalogue, SpiderHangsOnItsThread) {
    const struct {
        bool ghoul;
        engine::Color3B colour;
        float height;
    } cases[] = {{false, {255, 255, 255}, 1.165f}, {true, {169, 226, 230}, 1.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ghoul);
        LevelSetup setup;
        setup.ghoul = c.ghoul;
        gameEngine& level = build(oneMarker(193), setup);
        ASSERT_EQ(level.enemies.size(), 1u);
        const engine::Sprite* spider = level.enemies[0];
        EXPECT_EQ(frameOf(spider), "Spider_0001.png");
        const LevelObjectRecord& r = record(spider);
        EXPECT_FLOAT_EQ(r.kind, 19.0f);
        EXPECT_FLOAT_EQ(r.speed, 2.5f);
        EXPECT_EQ(r.state, 1);
        EXPECT_EQ(r.aux, 0);
        // The record keeps the height at which the spider was placed, so the hanging point is
        // still known once the spider moves.
        EXPECT_FLOAT_EQ(r.startY, spider->getPositionY());
        const auto* thread = dynamic_cast<const engine::LayerColor*>(spider->getChildByTag(250));
        ASSERT_NE(thread, nullptr);
        // A negative z puts the thread behind the spider it belongs to.
        EXPECT_EQ(thread->getLocalZOrder(), -1);
        EXPECT_EQ(thread->getColor(), c.colour);
        EXPECT_FLOAT_EQ(thread->getContentSize().width, 1.0f);
        EXPECT_FLOAT_EQ(thread->getContentSize().height, c.height);
        // With a vertical scale of 0 the thread has no length yet, although its content height is
        // already set.
        EXPECT_FLOAT_EQ(thread->getScaleY(), 0.0f);
    }
}

// One stack of 160 cells makes three sprites that act as one goblin. The setups in braces give the
// edition first and ghoul mode second, so {3, true} is edition 3 in ghoul mode.
TEST_F(Catalogue, GoblinPartsShareOneTag) {
    const struct {
        LevelSetup setup;
        float scale;
        float armSpeed;
    } cases[] = {{{3, false}, 0.85f, 125}, {{3, true}, 0.85f, 100}, {{2, false}, 1.0f, 125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setup.edition << (c.setup.ghoul ? " ghoul" : ""));
        // The stack is two cells high, in rows 1 and 2 of column 1. Three enemies, not six, show
        // that the cells are merged.
        gameEngine& level = build({{"Items", {"...", "...", "...", "###"}, {{'#', 1}}},
                                   {"Info", {"...", ".g.", ".g.", "..."}, {{'g', 160}}}},
                                  c.setup);
        ASSERT_EQ(level.enemies.size(), 3u);
        std::vector<std::string> frames;
        for (std::size_t i = 0; i < 3; ++i) {
            const engine::Sprite* part = level.enemies[i];
            frames.push_back(frameOf(part));
            EXPECT_FLOAT_EQ(record(part).kind, 5.0f);
            // Here param is the number of the part and agrees with its position in the list: body
            // 0, head 1, arm 2.
            EXPECT_FLOAT_EQ(record(part).param, static_cast<float>(i));  // body, head, arm
            // The common tag is how the parts find each other; the checkpoint test relies on it
            // when it expects the whole goblin to go.
            EXPECT_EQ(part->getTag(), level.enemies[0]->getTag());
            EXPECT_FLOAT_EQ(part->getScaleX(), c.scale);
        }
        EXPECT_EQ(frames,
                  (std::vector<std::string>{"Goblin_body.png", "Goblin_head.png", "Goblin_arm_0005.png"}));
        // The arm's speed depends on the mode, 125 normally and 100 in ghoul mode, while the scale
        // depends on the edition.
        EXPECT_FLOAT_EQ(record(level.enemies[2]).speed, c.armSpeed);
        // The stack is one goblin, tagged by its lowest cell.
        EXPECT_EQ(level.enemies[0]->getTag(), cellTag(1, 2, 4));
    }
}

// The field startY means different things within one goblin. In the arm it holds the height of the
// stack, in body and head it is a mark with the value 1, so the part must be known before the
// field is read.
TEST_F(Catalogue, GoblinArmHoldsTheGoblinsHeight) {
    // Stacks of one, two and three 160 cells standing on the floor of a five-row map.
    const struct {
        std::vector<std::string> info;
        int cells;
    } cases[] = {{{".....", ".....", ".....", "..g..", "....."}, 1},
                 {{".....", ".....", "..g..", "..g..", "....."}, 2},
                 {{".....", "..g..", "..g..", "..g..", "....."}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        gameEngine& level = build({{"Items", {".....", ".....", ".....", ".....", "#####"}, {{'#', 1}}},
                                   {"Info", c.info, {{'g', 160}}}});
        ASSERT_EQ(level.enemies.size(), 3u) << "one goblin however tall its stack";
        // The arm is the third part in the list; the assertion on its param makes sure of that
        // before the height is compared.
        const LevelObjectRecord& arm = record(level.enemies[2]);
        ASSERT_FLOAT_EQ(arm.param, 2.0f);
        // One, two and three cells give 27, 54 and 81.
        EXPECT_FLOAT_EQ(arm.startY, static_cast<float>(c.cells) * kT);
        // Body and head of a goblin from these cells are marked as turning to the hero.
        EXPECT_FLOAT_EQ(record(level.enemies[0]).startY, 1.0f);
        EXPECT_FLOAT_EQ(record(level.enemies[1]).startY, 1.0f);
    }
}

// The same gid 161 makes different bosses. Edition 3 has the first boss, with aux set to 1 in
// level 60 but not in level 10; edition 2 has the guardian in level 8 and the wizard in level 64.
// All of them share kind 14.
TEST_F(Catalogue, BossByEditionAndLevel) {
    const struct {
        const char* name;
        int edition;
        int level;
        const char* frame;
        float speed;
        float param;
        int aux;
        bool mirrored;
    } cases[] = {
        {"first boss", 3, 10, "Boss01_Idle_0001.png", 1.25f, 1, 0, false},
        {"first boss that attacks at once", 3, 60, "Boss01_Idle_0001.png", 1.25f, 1, 1, false},
        {"guardian", 2, 8, "Guardian_Idle.png", 1.25f, 0, 0, false},
        {"wizard", 2, 64, "Wizard_liftoff_0001.png", 0, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSetup setup;
        setup.edition = c.edition;
        setup.level = c.level;
        gameEngine& level = build(oneMarker(161), setup);
        ASSERT_EQ(level.enemies.size(), 1u);
        const engine::Sprite* boss = level.enemies[0];
        EXPECT_EQ(frameOf(boss), c.frame);
        const LevelObjectRecord& r = record(boss);
        EXPECT_FLOAT_EQ(r.kind, 14.0f);
        EXPECT_FLOAT_EQ(r.speed, c.speed);
        EXPECT_FLOAT_EQ(r.param, c.param);
        EXPECT_EQ(r.state, 0);
        EXPECT_EQ(r.aux, c.aux);
        EXPECT_EQ(boss->isFlippedX(), c.mirrored);
        // The height is the same for all four: (5 - 2 - 0.8) * 27 - 1 = 58.4.
        EXPECT_NEAR(boss->getPositionY(), (kH - kY - 0.8f) * kT - 1, 1e-3);
    }
    // Built again with the level number left at its default, to look at the arm that the guardian
    // carries as its one child.
    LevelSetup guardian;
    guardian.edition = 2;
    gameEngine& level = build(oneMarker(161), guardian);
    ASSERT_EQ(level.enemies[0]->getChildrenCount(), 1u);
    EXPECT_EQ(frameOf(level.enemies[0]->getChildren()[0]), "Guardian_Arm.png");
}

// The plant stands in the middle of a three by three map with a single solid neighbour, so there
// is no doubt which side decides. Going from the floor over the left wall and the ceiling to the
// right wall, the rotation rises by 90 degrees at a time.
TEST_F(Catalogue, SpikePlantTurnsTowardsItsTerrain) {
    const struct {
        const char* name;
        std::vector<std::string> items;
        float rotation;
    } cases[] = {{"floor", {"...", "...", ".#."}, 0},
                 {"wall on the left", {"...", "#..", "..."}, 90},
                 {"ceiling", {".#.", "...", "..."}, 180},
                 {"wall on the right", {"...", "..#", "..."}, 270}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameEngine& level =
            build({{"Items", c.items, {{'#', 1}}}, {"Info", {"...", ".p.", "..."}, {{'p', 180}}}});
        ASSERT_EQ(level.enemies.size(), 1u);
        EXPECT_FLOAT_EQ(level.enemies[0]->getRotation(), c.rotation);
    }
}

// Two neighbouring markers, 208 and 209, produce a single cannon. It has z 4, above the 0 and 2 of
// the creature table, and its frame animation already runs as one action after the build.
TEST_F(Catalogue, CannonsInGhoulModeAnimateAtTheirScale) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    gameEngine& level =
        build({{"Items", {"...", "..."}, {}}, {"Info", {"ca.", "..."}, {{'c', 208}, {'a', 209}}}}, ghoul);
    ASSERT_EQ(level.enemies.size(), 1u);
    const engine::Sprite* cannon = level.enemies[0];
    EXPECT_EQ(frameOf(cannon), "Cannon01A.png");
    EXPECT_FLOAT_EQ(cannon->getScaleX(), 0.8f);
    EXPECT_EQ(cannon->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(cannon->getParent(), &level);
    EXPECT_EQ(cannon->getLocalZOrder(), 4);
    // The place is that of cell (1, 0), where 209 stands, not that of 208 in cell (0, 0).
    EXPECT_NEAR(placed(cannon).x, sceneCentre(1, 0, 2).x, 1e-3);
    EXPECT_NEAR(placed(cannon).y, sceneCentre(1, 0, 2).y, 1e-3);
}

}  // namespace

namespace {

// A three by three map with one Items tile (gid `items`) and one Info marker (gid `info`) at
// (1, 1); zero leaves the layer empty there.
std::vector<testing_support::MapLayerText> oneCell(std::uint32_t items, std::uint32_t info = 0) {
    // A legend entry is added only together with its letter in the rows, so a zero gid leaves both
    // out and that layer stays empty in the middle cell.
    std::map<char, std::uint32_t> itemsLegend{{'#', 1}};
    std::map<char, std::uint32_t> infoLegend;
    if (items != 0) itemsLegend['i'] = items;
    if (info != 0) infoLegend['m'] = info;
    return {{"Items", {"...", items != 0 ? ".i." : "...", "###"}, itemsLegend},
            {"Info", {"...", info != 0 ? ".m." : "...", "..."}, infoLegend}};
}
constexpr int kCellH = 3;

// Covers the Items tiles that turn into sprites of kind 0. Their look is kept in param, and their
// state separates coloured stones (4), damaged ones (91) and the disappearing tile (1).
TEST_F(Catalogue, StonesAndSpecialTilesFromItems) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    LevelSetup typeFour;
    typeFour.levelType = 4;
    const struct {
        const char* name;
        std::uint32_t gid;
        LevelSetup setup;
        std::uint32_t draw;  // the pinned random draw
        const char* frame;
        float param;
        int state;
        int z;
    } cases[] = {
        {"damaged stone", 42, {}, 0, "stone_normal_damaged_01.png", 5, 91, 1},
        {"ghoul damaged stone", 126, ghoul, 0, "stone_normal_damaged_01.png", 5, 91, 1},
        {"disappearing tile", 125, ghoul, 0, "Disappearing_Tile_Texture.png", 8, 1, 4},
        {"coloured stone, draw 0", 6, {}, 0, "stone_normal01_01.png", 1, 4, 1},
        {"coloured stone, draw 1", 6, {}, 1, "stone_normal02_01.png", 2, 4, 1},
        {"coloured stone, draw 2", 6, {}, 2, "stone_normal04_01.png", 7, 4, 1},
        {"coloured stone, draw 3", 6, {}, 3, "stone_normal03_01.png", 3, 4, 1},
        {"coloured stone in level type 4", 6, typeFour, 3, "stone_normal01_01.png", 1, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The draw must be pinned before the build, since the stone's colour is chosen while
        // building. The frame numbers do not follow the draw: draw 2 gives stone 04 with param 7,
        // and draw 3 gives stone 03 with param 3. In level type 4 the draw has no say, and 3 still
        // gives stone 01.
        engine::pinRandom({c.draw});
        gameEngine& level = build(oneCell(c.gid), c.setup);
        ASSERT_EQ(level.items.size(), 1u);
        const engine::Sprite* stone = level.items[0];
        EXPECT_EQ(frameOf(stone), c.frame);
        const LevelObjectRecord& r = record(stone);
        EXPECT_FLOAT_EQ(r.kind, 0.0f);
        EXPECT_FLOAT_EQ(r.param, c.param);
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(stone->getTag(), cellTag(1, 1, kCellH));
        EXPECT_FLOAT_EQ(stone->getPositionX(), centre(1, 1, kCellH).x);
        // The sprite sits 0.15 tiles, or 4.05 units, above the cell's centre.
        EXPECT_FLOAT_EQ(stone->getPositionY(), centre(1, 1, kCellH).y + 0.15f * kT);
        EXPECT_EQ(stone->getParent(), level.tileMap);
        EXPECT_EQ(stone->getLocalZOrder(), c.z);
        // In ghoul mode the anchor rises by the same 0.15, from 0.5 to 0.65, which moves the
        // picture down in proportion to its height.
        EXPECT_FLOAT_EQ(stone->getAnchorPoint().y, c.setup.ghoul ? 0.65f : 0.5f);
        // The terrain tile keeps its gid for the hits but is not drawn over the object.
        EXPECT_EQ(level.itemsLayer->getTileGIDAt({1, 1}), c.gid);
    }
    build(oneCell(125), ghoul);
    const LevelObjectRecord& tile = record(m_scene->items[0]);
    EXPECT_FLOAT_EQ(tile.startX, 1.0f);
    EXPECT_FLOAT_EQ(tile.startY, 1.0f);
    // The tile is made invisible through its opacity, and its gid stays in the layer, so collision
    // code that asks for the gid still finds terrain.
    EXPECT_EQ(m_scene->itemsLayer->getTileAt({1, 1})->getOpacity(), 0);
    ASSERT_EQ(m_scene->items[0]->getChildrenCount(), 1u);
    EXPECT_EQ(frameOf(m_scene->items[0]->getChildren()[0]), "Disappearing_Tile_Stroke.png");
    // With z -1 the stroke is drawn behind the tile's own picture.
    EXPECT_EQ(m_scene->items[0]->getChildren()[0]->getLocalZOrder(), -1);
    // Outside ghoul mode these two gids are plain terrain.
    build(oneCell(125));
    EXPECT_TRUE(m_scene->items.empty());
    build(oneCell(126));
    EXPECT_TRUE(m_scene->items.empty());
}

// A block gets its colour either from an Info marker in the same cell or from its own Items gid.
// The variant follows the gid in the rows tested: 121 gives 1, 123 gives 3 and 124 gives 4. The
// random block has variant 0 and is known by param 4 instead.
TEST_F(Catalogue, ItemBlocksByColourAndTheCoinAboveThem) {
    const struct {
        const char* name;
        std::uint32_t items;
        std::uint32_t info;
        bool lockedB;  // ghoul mode, with colour B not unlocked
        const char* frame;
        int variant;
        float param;
    } cases[] = {
        {"plain block", 24, 0, false, "Item_block_normal_01.png", 0, 0},
        {"colour A by its marker", 24, 121, false, "Item_block_Color_A_01.png", 1, 0},
        {"colour D by its marker", 24, 124, false, "Item_block_Color_D_01.png", 4, 0},
        {"colour C tile", 123, 0, false, "Item_block_Color_C_01.png", 3, 0},
        {"random block", 60, 0, false, "Item_block_Random_01.png", 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameEngine& level = build(oneCell(c.items, c.info));
        // At least one, not exactly one: a plain block also makes a hidden coin and a random block
        // a hidden pickup, which come after it in the list.
        ASSERT_GE(level.items.size(), 1u);
        const engine::Sprite* block = level.items[0];
        EXPECT_EQ(frameOf(block), c.frame);
        EXPECT_EQ(record(block).variant, c.variant);
        EXPECT_FLOAT_EQ(record(block).param, c.param);
        EXPECT_FLOAT_EQ(record(block).kind, 1.0f) << "the item-block kind, whose break pops pickups";
        EXPECT_EQ(block->getPosition(), centre(1, 1, kCellH));
        EXPECT_FLOAT_EQ(block->getScaleX(), 1.0f);
    }
    {
        // The coin belongs to the cell above the block, (1, 0), and takes its tag from there too.
        // It is fully transparent, and its param of -1 is the same value the hidden pickup of a
        // random block has.
        SCOPED_TRACE("a hidden coin waits in the empty cell above a block");
        gameEngine& level = build(oneCell(24));
        ASSERT_EQ(level.items.size(), 2u);
        const engine::Sprite* coin = level.items[1];
        EXPECT_EQ(frameOf(coin), "pickup_coin_01.png");
        EXPECT_FLOAT_EQ(record(coin).kind, 2.0f);
        EXPECT_FLOAT_EQ(record(coin).param, -1.0f);
        EXPECT_EQ(coin->getOpacity(), 0);
        EXPECT_FLOAT_EQ(coin->getScaleX(), 1.2f);
        EXPECT_EQ(coin->getPosition(), centre(1, 0, kCellH));
        EXPECT_EQ(coin->getTag(), cellTag(1, 0, kCellH));
    }
    {
        SCOPED_TRACE("a locked colour shrinks away and leaves its outline");
        // Must be set before the build, which reads whether colour B is unlocked. The marker 122
        // in the block's cell asks for that colour.
        settings().setBool("specialTileB", false);
        LevelSetup ghoul;
        ghoul.ghoul = true;
        gameEngine& level = build(oneCell(24, 122), ghoul);
        const engine::Sprite* block = level.items[0];
        // Compared with a small bound rather than with 0, so the block may keep a tiny scale.
        EXPECT_LT(block->getScaleX(), 0.01f);
        // The plain tile 24 has been replaced by 122 in the terrain layer, so later lookups at
        // this cell see the colour's own gid.
        EXPECT_EQ(level.itemsLayer->getTileGIDAt({1, 1}), 122u);
    }
}

// Eight draws cover the whole choice. Draws 0 and 4 both give the shamrock, which makes it twice
// as likely as the others. The variant is not the draw plus one throughout: draw 5 gives 7, draw 6
// gives 8 and draw 7 gives 5.
TEST_F(Catalogue, RandomBlockHoldsAPickupByTheDraw) {
    const struct {
        std::uint32_t draw;
        const char* frame;
        int variant;
    } cases[] = {{0, "pickup_shamrock_01.png", 1},  {1, "pickup_extratime_01.png", 2},
                 {2, "pickup_runfaster_01.png", 3}, {3, "pickup_jumphigher_01.png", 4},
                 {4, "pickup_shamrock_01.png", 1},  {5, "pickup_magnet_01.png", 7},
                 {6, "pickup_gravity_01.png", 8},   {7, "pickup_invincible_01.png", 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        engine::pinRandom({c.draw});
        gameEngine& level = build(oneCell(60));
        // The block is item 0 and its pickup item 1.
        ASSERT_EQ(level.items.size(), 2u);
        const engine::Sprite* pickup = level.items[1];
        EXPECT_EQ(frameOf(pickup), c.frame);
        const LevelObjectRecord& r = record(pickup);
        EXPECT_FLOAT_EQ(r.kind, 7.0f);
        EXPECT_EQ(r.variant, c.variant);
        EXPECT_FLOAT_EQ(r.param, -1.0f);
        EXPECT_EQ(pickup->getOpacity(), 0);
        // Unlike the coin of a plain block, the pickup waits in the block's own cell.
        EXPECT_EQ(pickup->getPosition(), centre(1, 1, kCellH));
    }
}

TEST_F(Catalogue, MiniGameBoxAndItsPlunger) {
    // The box is in cell (2, 1), the plunger marker 224 to its left in (1, 1), and the marker 121
    // in the box's own cell gives the colour. Box and plunger therefore end up with the same
    // group.
    gameEngine& level = build({{"Items", {"....", "..b.", "####"}, {{'#', 1}, {'b', 206}}},
                               {"Info", {"....", ".pr.", "...."}, {{'p', 224}, {'r', 121}}}});
    ASSERT_EQ(level.items.size(), 1u);
    const engine::Sprite* box = level.items[0];
    EXPECT_EQ(frameOf(box), "MiniGame_Door_Shine01.png");
    const LevelObjectRecord& r = record(box);
    EXPECT_FLOAT_EQ(r.kind, 1.0f);
    EXPECT_FLOAT_EQ(r.param, 6.0f);
    EXPECT_EQ(r.state, 4);
    EXPECT_EQ(r.group, 1);    // red
    EXPECT_EQ(r.variant, 6);  // every colour counts as unlocked outside ghoul mode
    ASSERT_EQ(box->getChildrenCount(), 1u);
    EXPECT_EQ(frameOf(box->getChildren()[0]), "MiniGame_Box.png");
    EXPECT_FLOAT_EQ(box->getChildren()[0]->getRotation(), -90.0f);  // the plunger is on its left
    // Counts the cells of the whole four by three map that hold gid 27 after the build. None was
    // written into the map text, so all three come from the box. The casts are there because tile
    // coordinates are given as floats.
    int solid = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            solid +=
                level.itemsLayer->getTileGIDAt({static_cast<float>(x), static_cast<float>(y)}) == 27 ? 1 : 0;
    EXPECT_EQ(solid, 3);

    // The plunger goes into the enemies list although it belongs to the box, which stays the
    // single entry among the items.
    ASSERT_EQ(level.enemies.size(), 1u);
    const engine::Sprite* plunger = level.enemies[0];
    EXPECT_EQ(frameOf(plunger), "MiniGame_Plunger.png");
    const LevelObjectRecord& p = record(plunger);
    EXPECT_FLOAT_EQ(p.kind, 26.0f);
    EXPECT_FLOAT_EQ(p.param, 0.0f) << "waiting for its push";
    EXPECT_TRUE(p.switchB);
    // Group 1 matches the box, and this is what links the two once several colours stand in a
    // level.
    EXPECT_EQ(p.group, 1);
    EXPECT_FLOAT_EQ(plunger->getRotation(), -90.0f);
    EXPECT_EQ(plunger->getParent(), &level);
    // Below 0, so the plunger is drawn behind the scene's children at z 0 and above.
    EXPECT_EQ(plunger->getLocalZOrder(), -1);
    EXPECT_EQ(plunger->getTag(), cellTag(1, 1, 3));
}

// The same box is built twice and differs in one stored setting. Without the temporary medal its
// variant is 0, with it 6. The group is 3 in both cases and comes from the marker 123.
TEST_F(Catalogue, MiniGameBoxUsedUpInGhoulModeByTheTemporaryMedal) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    for (bool medal : {false, true}) {
        SCOPED_TRACE(medal);
        settings().setBool("tempMedal", medal);
        gameEngine& level = build(oneCell(206, 123), ghoul);
        ASSERT_EQ(level.items.size(), 1u);
        EXPECT_EQ(frameOf(level.items[0]), "MiniGame_Door_Shine01a.png");
        EXPECT_EQ(record(level.items[0]).group, 3);
        EXPECT_EQ(record(level.items[0]).variant, medal ? 6 : 0);
    }
}

// Marker 189 makes a blue portal, 188 a red one, and 170 both at the same place, blue first. Ghoul
// mode changes the frames, and edition 1 makes no portal.
TEST_F(Catalogue, PortalsByMarkerAndEdition) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    LevelSetup edition1;
    edition1.edition = 1;
    const struct {
        const char* name;
        std::uint32_t gid;
        LevelSetup setup;
        std::vector<std::string> frames;
    } cases[] = {
        {"blue", 189, {}, {"Portal_Blue_0001.png"}},
        {"red", 188, {}, {"Portal_Red_0001.png"}},
        {"a pair", 170, {}, {"Portal_Blue_0001.png", "Portal_Red_0001.png"}},
        {"ghoul pair", 170, ghoul, {"Portal_Blue_0001A.png", "Portal_Red_0001A.png"}},
        {"none in edition 1", 170, edition1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameEngine& level = build(oneCell(0, c.gid), c.setup);
        std::vector<std::string> frames;
        // For edition 1 this loop has nothing to visit; the comparison of the frame lists after it
        // is what proves that no portal was made.
        for (const engine::Sprite* portal : level.portals) {
            frames.push_back(frameOf(portal));
            EXPECT_NEAR(placed(portal).x, sceneCentre(1, 1, kCellH).x, 1e-3);
            EXPECT_NEAR(placed(portal).y, sceneCentre(1, 1, kCellH).y, 1e-3);
            EXPECT_EQ(portal->getParent(), &level);
            EXPECT_EQ(portal->getLocalZOrder(), 1);
            // The portal animation tells red ones by a non-zero state.
            EXPECT_EQ(record(portal).state != 0, frameOf(portal).find("Red") != std::string::npos);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_TRUE(level.enemies.empty());
        EXPECT_TRUE(level.items.empty());
    }
}

// Lava comes from the Waterbridge layer, puddles and ice from one Info gid, 172, whose look
// depends on level type and mode. All of them are items on the map.
TEST_F(Catalogue, LavaAndIceRuns) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    {
        SCOPED_TRACE("lava");
        for (const LevelSetup& setup : {LevelSetup{}, ghoul}) {
            gameEngine& level = build({{"Items", {"...", "..."}, {}},
                                       {"Info", {"...", "..."}, {}},
                                       {"Waterbridge", {".l.", "..."}, {{'l', 151}}}},
                                      setup);
            ASSERT_EQ(level.items.size(), 1u);
            const engine::Sprite* lava = level.items[0];
            EXPECT_EQ(frameOf(lava), setup.ghoul ? "lava_surface_01a.png" : "lava_surface_01.png");
            EXPECT_FLOAT_EQ(record(lava).kind, 5.0f);
            EXPECT_FLOAT_EQ(lava->getScaleX(), 1.025f);
            EXPECT_FLOAT_EQ(lava->getPositionX(), 1 * kT + kT / 2);
            // Row 0 of a two-row map gives (2 - 0.75) * 27 = 33.75, and ghoul mode adds 14, which
            // makes 47.75.
            EXPECT_FLOAT_EQ(lava->getPositionY(), (2 - 0 - 0.75f) * kT + (setup.ghoul ? 14.0f : 0.0f));
            EXPECT_EQ(lava->getParent(), level.tileMap);
            EXPECT_EQ(lava->getLocalZOrder(), 0);
        }
    }
    LevelSetup typeTwo;
    typeTwo.levelType = 2;
    const struct {
        const char* name;
        LevelSetup setup;
        std::vector<std::string> frames;
    } runs[] = {
        {"puddle tiles",
         {},
         {"DrippingPlant_Puddle_tile_01.png", "DrippingPlant_Puddle_tile_02.png",
          "DrippingPlant_Puddle_tile_03.png", "DrippingPlant_Puddle_tile_01.png"}},
        {"ice in level type 2", typeTwo, {"Ice_01.png", "Ice_02.png", "Ice_03.png", "Ice_01.png"}},
        {"ghoul ice", ghoul, {"Ice_01a.png", "Ice_02a.png", "Ice_03a.png", "Ice_01a.png"}},
    };
    for (const auto& c : runs) {
        SCOPED_TRACE(c.name);
        // Markers stand in columns 0, 1, 2 and 4. The frames count 1, 2, 3 along the run, and the
        // gap in column 3 starts a new one, so the last piece has frame 1 again.
        gameEngine& level = build(
            {{"Items", {"......", "......"}, {}}, {"Info", {"iii.i.", "......"}, {{'i', 172}}}}, c.setup);
        std::vector<std::string> frames;
        for (const engine::Sprite* ice : level.items) {
            frames.push_back(frameOf(ice));
            EXPECT_FLOAT_EQ(record(ice).kind, 15.0f);
            EXPECT_FLOAT_EQ(ice->getScaleX(), 1.05f);
            EXPECT_EQ(ice->getLocalZOrder(), 3);
            EXPECT_EQ(ice->getParent(), level.tileMap);
        }
        EXPECT_EQ(frames, c.frames);
        // Has to be an ASSERT because the next line reads element 3.
        ASSERT_EQ(level.items.size(), 4u);
        EXPECT_EQ(level.items[3]->getPosition(), centre(4, 0, 2));
    }
}

// Fences follow the same rule as ice: frames 1 to 3 within a run and a fresh start after a gap.
// Normal mode draws them in front at z 5 and slightly enlarged; ghoul mode puts them at z 0, and
// the level type chooses the suffix.
TEST_F(Catalogue, FencePiecesByModeAndLevelType) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    LevelSetup ghoul3 = ghoul;
    ghoul3.levelType = 3;
    LevelSetup ghoul4 = ghoul;
    ghoul4.levelType = 4;
    const struct {
        const char* name;
        LevelSetup setup;
        const char* suffix;
        int z;
        float scale;
        float drop;  // tiles lower than the others
    } cases[] = {{"normal", {}, "", 5, 1.05f, 0},
                 {"ghoul", ghoul, "A", 0, 1, 0},
                 {"ghoul level type 3", ghoul3, "B", 0, 1, 0},
                 {"ghoul level type 4", ghoul4, "C", 0, 1, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameEngine& level =
            build({{"Items", {".....", "....."}, {}}, {"Info", {"fff.f", "....."}, {{'f', 203}}}}, c.setup);
        ASSERT_EQ(level.platforms.size(), 4u);
        const std::string s = c.suffix;
        const std::vector<std::string> expected{"Fence-1" + s + ".png", "Fence-2" + s + ".png",
                                                "Fence-3" + s + ".png", "Fence-1" + s + ".png"};
        std::vector<std::string> frames;
        for (const engine::Node* fence : level.platforms) {
            frames.push_back(frameOf(fence));
            EXPECT_EQ(fence->getParent(), &level);
            EXPECT_EQ(fence->getLocalZOrder(), c.z);
            EXPECT_FLOAT_EQ(fence->getScaleX(), c.scale);
            // Row 0 gives 54 - 13.5 = 40.5. The fence of ghoul level type 4 hangs half a tile
            // lower, at 27.
            EXPECT_FLOAT_EQ(fence->getPositionY(), kT * 2 - 0.5f * kT - c.drop * kT);
        }
        EXPECT_EQ(frames, expected);
    }
}

// Edition 3 outside ghoul mode puts the ring into the assets batch, while edition 2 and ghoul mode
// attach it to the map. Edition 1 ignores the marker.
TEST_F(Catalogue, RopeRingsByEdition) {
    LevelSetup edition1;
    edition1.edition = 1;
    LevelSetup edition2;
    edition2.edition = 2;
    LevelSetup ghoul;
    ghoul.ghoul = true;
    const struct {
        const char* name;
        LevelSetup setup;
        bool made;
        bool onAssets;
    } cases[] = {{"edition 3", {}, true, true},
                 {"edition 2", edition2, true, false},
                 {"ghoul", ghoul, true, false},
                 {"edition 1", edition1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameEngine& level = build(oneCell(190), c.setup);
        ASSERT_EQ(level.ropeRings.size(), c.made ? 1u : 0u);
        if (!c.made) continue;
        const engine::Sprite* ring = level.ropeRings[0];
        EXPECT_EQ(frameOf(ring), c.setup.ghoul ? "ropeCirclea.png" : "ropeCircle.png");
        // The ring starts with the plain tag 1 and fully transparent; the check does not go
        // through cellTag as it does for creatures and items.
        EXPECT_EQ(ring->getTag(), 1);
        EXPECT_EQ(ring->getOpacity(), 0);
        EXPECT_FLOAT_EQ(ring->getScaleX(), 1.3f);
        EXPECT_EQ(ring->getPosition(), centre(1, 1, kCellH));
        EXPECT_EQ(ring->getLocalZOrder(), 10);
        // Makes sure an assets batch exists, so that the parent compared below cannot match merely
        // because both sides are null.
        ASSERT_NE(level.assetsBatch != nullptr || level.assetsBatchT != nullptr, false);
        EXPECT_EQ(ring->getParent(),
                  c.onAssets ? static_cast<engine::Node*>(level.assetsBatch) : level.tileMap);
    }
}

// A decoration keeps what it needs to choose its look: the Info gid, the level type and the gid of
// the terrain tile in the same cell, here 2. All four gids must pass these through unchanged.
TEST_F(Catalogue, DecorationsOutsideEditionOne) {
    for (std::uint32_t gid : {181u, 186u, 199u, 201u}) {
        SCOPED_TRACE(gid);
        LevelSetup setup;
        setup.levelType = 3;
        gameEngine& level = build(oneCell(2, gid), setup);
        ASSERT_EQ(level.decorations.size(), 1u);
        const auto* decoration = dynamic_cast<const gameDecoration*>(level.decorations[0]);
        ASSERT_NE(decoration, nullptr);
        EXPECT_EQ(decoration->getInfoGid(), static_cast<int>(gid));
        EXPECT_EQ(decoration->getLevelType(), 3);
        EXPECT_EQ(decoration->getItemsGid(), 2);
        EXPECT_FLOAT_EQ(decoration->getPositionX(), 1 * kT + kT / 2);
        // The cell in row 1 of three ends at 81 - 54 = 27; one unit less gives 26, so the
        // decoration reaches just into the row below.
        EXPECT_FLOAT_EQ(decoration->getPositionY(), 3 * kT - kT * 2 - 1);
        EXPECT_EQ(decoration->getParent(), level.tileMap);
        EXPECT_EQ(decoration->getLocalZOrder(), -2);
    }
    LevelSetup edition1;
    edition1.edition = 1;
    EXPECT_TRUE(build(oneCell(0, 181), edition1).decorations.empty());
}

// One map is read in two ways. Marker 207 makes letters in ghoul mode and birds otherwise, and
// both are numbered by aux from 1 in the order of the walk, column by column: (0, 0), (2, 0), (3,
// 1).
TEST_F(Catalogue, LettersInGhoulModeAndBirdsOtherwise) {
    const std::vector<testing_support::MapLayerText> map = {{"Items", {"....", "...."}, {}},
                                                            {"Info", {"l.l.", "...l"}, {{'l', 207}}}};
    LevelSetup ghoul;
    ghoul.ghoul = true;
    gameEngine& letters = build(map, ghoul);
    ASSERT_EQ(letters.items.size(), 3u);
    const char* expected[] = {"Letter_A_Light.png", "Letter_B_Light.png", "Letter_C_Light.png"};
    // The number decides the picture: 1 is the letter A, 2 is B and 3 is C. The letters begin
    // fully transparent.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Sprite* letter = letters.items[i];
        EXPECT_EQ(frameOf(letter), expected[i]);
        EXPECT_EQ(record(letter).aux, static_cast<int>(i) + 1);
        EXPECT_EQ(record(letter).state, 3);
        EXPECT_EQ(letter->getOpacity(), 0);
        EXPECT_FLOAT_EQ(letter->getScaleX(), 1.15f);
    }
    EXPECT_EQ(letters.items[1]->getPosition(), centre(2, 0, 2));
    gameEngine& birds = build(map);
    ASSERT_EQ(birds.items.size(), 3u);
    EXPECT_EQ(frameOf(birds.items[0]), "MiniGame_Bird_fly_0001.png");
    EXPECT_FLOAT_EQ(birds.items[0]->getScaleX(), 1.3f);
    EXPECT_EQ(record(birds.items[2]).aux, 3);
}

TEST_F(Catalogue, PickupsInBubblesSitOnTheMap) {
    // The bubble marker 106 stands in the cell directly above the pickup 87. The single entry in
    // the list shows that the bubble is no item of its own but a child of the pickup.
    gameEngine& level = build(
        {{"Items", {"...", "...", "..."}, {}}, {"Info", {"...", ".b.", ".p."}, {{'b', 106}, {'p', 87}}}});
    ASSERT_EQ(level.items.size(), 1u);
    const engine::Sprite* pickup = level.items[0];
    EXPECT_EQ(frameOf(pickup), "pickup_runfaster_01.png");
    EXPECT_EQ(pickup->getParent(), level.tileMap);
    EXPECT_EQ(pickup->getLocalZOrder(), 1);
    ASSERT_EQ(pickup->getChildrenCount(), 1u);
    const engine::Node* bubble = pickup->getChildren()[0];
    EXPECT_EQ(frameOf(bubble), "bubbleUnver.png");
    EXPECT_EQ(bubble->getOpacity(), 200);
    // Without a bubble the same pickup goes to the assets batch.
    gameEngine& plain = build(oneCell(0, 87));
    EXPECT_EQ(plain.items[0]->getParent(), plain.assetsBatch);
    EXPECT_FLOAT_EQ(plain.items[0]->getAnchorPoint().y, 0.2f);
}

// Kind 7 is a pickup whose variant names its effect, kind 2 a coin and kind 4 a pot. Ghoul mode
// turns the extra time of gid 86 into a coin, so the gid alone does not tell the kind.
TEST_F(Catalogue, PickupLooksInGhoulModeAndEditionOne) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    LevelSetup edition1;
    edition1.edition = 1;
    const struct {
        const char* name;
        std::uint32_t gid;
        LevelSetup setup;
        const char* frame;
        float kind;
        int variant;
    } cases[] = {
        {"ghoul shamrock", 85, ghoul, "pickup_shamrock_01a.png", 7, 1},
        {"edition 1 shamrock", 90, edition1, "pickup_shamrock_01a.png", 7, 1},
        {"edition 1 magnet", 67, edition1, "pickup_magnet_01.png", 7, 7},
        {"ghoul extra time is a coin", 86, ghoul, "pickup_extratime_01a.png", 2, 0},
        {"ghoul coin", 69, ghoul, "pickup_coin_01a.png", 2, 0},
        {"five-coin", 105, {}, "pickup_coin_501a.png", 2, 0},
        {"ghoul pot", 70, ghoul, "pickup_potogold_01a.png", 4, 0},
        {"edition 1 pot", 70, edition1, "pickup_potogold_01a.png", 4, 0},
        {"pot", 70, {}, "pickup_potogold_01.png", 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameEngine& level = build(oneCell(0, c.gid), c.setup);
        ASSERT_EQ(level.items.size(), 1u);
        EXPECT_EQ(frameOf(level.items[0]), c.frame);
        EXPECT_FLOAT_EQ(record(level.items[0]).kind, c.kind);
        EXPECT_EQ(record(level.items[0]).variant, c.variant);
        EXPECT_EQ(level.items[0]->getTag(), cellTag(1, 1, kCellH));
    }
    gameEngine& level = build(oneCell(0, 86), ghoul);
    // The coin made from extra time carries one tile, 27, in its param.
    EXPECT_FLOAT_EQ(record(level.items[0]).param, kT);
    build(oneCell(0, 105));
    // The five-coin has kind 2 like a plain coin, with switchB set in its record.
    EXPECT_TRUE(record(m_scene->items[0]).switchB);
}

// The two glow pictures are children of the pot with a negative z, so they lie behind it. Edition
// and mode change their scale slightly; opacity, order and the one running action stay the same.
TEST_F(Catalogue, PotOfGoldGlowsBehind) {
    const struct {
        LevelSetup setup;
        float scale;
    } cases[] = {{{3, false}, 0.33f}, {{1, false}, 0.36f}, {{3, true}, 0.35f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setup.edition << c.setup.ghoul);
        gameEngine& level = build(oneCell(0, 70), c.setup);
        const engine::Sprite* pot = level.items[0];
        EXPECT_EQ(pot->getPosition(), centre(1, 1, kCellH));
        ASSERT_EQ(pot->getChildrenCount(), 2u);
        std::vector<std::string> glows;
        for (const engine::Node* glow : pot->getChildren()) {
            glows.push_back(frameOf(glow));
            EXPECT_EQ(glow->getOpacity(), 220);
            EXPECT_FLOAT_EQ(glow->getScaleX(), c.scale);
            EXPECT_LT(glow->getLocalZOrder(), 0);
            EXPECT_EQ(glow->getNumberOfRunningActions(), 1u);
        }
        EXPECT_EQ(glows, (std::vector<std::string>{"preview_effect1.png", "preview_effect2.png"}));
    }
}

TEST_F(Catalogue, SignPostsAndTheGhoulHelpSign) {
    // The sign gids lie 18 apart, and all five give the same post.
    for (std::uint32_t gid : {243u, 261u, 279u, 297u, 315u}) {
        SCOPED_TRACE(gid);
        gameEngine& level = build(oneCell(gid));
        ASSERT_EQ(level.items.size(), 1u);
        const engine::Sprite* sign = level.items[0];
        EXPECT_EQ(frameOf(sign), "Tutorial_SignPost.png");
        EXPECT_FLOAT_EQ(record(sign).kind, 8.0f);
        // The post stands at 81 - (27 - 10.26) = 64.26, which is 0.38 tiles above the upper edge
        // of row 2.
        EXPECT_FLOAT_EQ(sign->getPositionY(), 3 * kT - (kT * 1 - 0.38f * kT));
        EXPECT_EQ(sign->getParent(), level.tileMap);
        // The terrain tile is hidden so that it is not drawn together with the sprite that stands
        // for it.
        EXPECT_FALSE(level.itemsLayer->getTileAt({1, 1})->isVisible());
    }
    LevelSetup tutorial;
    tutorial.tutorial = 1;
    // Stores the count and not the level, because the next build makes a new one. The help sign
    // has no list to be found in, so it is recognised by the one extra child of the map.
    const std::size_t before = build(oneCell(0)).tileMap->getChildrenCount();
    EXPECT_EQ(build(oneCell(0, 35), tutorial).tileMap->getChildrenCount(), before + 1);
}

// Both make items of kind 6. The gid 199 depends on the level type: in type 3 it is a decoration,
// as tested above, and in type 4 it adds three flames to the items.
TEST_F(Catalogue, CandlesOfEditionTwoAndFlamesOfLevelTypeFour) {
    LevelSetup edition2;
    edition2.edition = 2;
    gameEngine& candle = build(oneCell(0, 202), edition2);
    ASSERT_EQ(candle.items.size(), 1u);
    EXPECT_EQ(frameOf(candle.items[0]), "Candle_1.png");
    EXPECT_FLOAT_EQ(record(candle.items[0]).kind, 6.0f);
    EXPECT_EQ(candle.items[0]->getLocalZOrder(), 0);
    LevelSetup typeFour;
    typeFour.levelType = 4;
    gameEngine& flames = build(oneCell(0, 199), typeFour);
    ASSERT_EQ(flames.items.size(), 3u);
    // All three flames must lie higher than the centre of the marker's cell; their exact places
    // are left open.
    for (const engine::Sprite* flame : flames.items) {
        EXPECT_EQ(frameOf(flame), "QX3_Lvl07_CandleFlame_Frames01.png");
        EXPECT_FLOAT_EQ(record(flame).kind, 6.0f);
        EXPECT_GT(flame->getPositionY(), centre(1, 1, kCellH).y);  // above the cell
    }
}

}  // namespace

namespace {

// A pool of three cells at row 1 over `body` rows of water body (gid 168).
std::vector<testing_support::MapLayerText> pool(int body) {
    // The map has an empty row above and below the water, so it is body + 3 rows high: pool(1) has
    // 4 rows and pool(5) has 8. The water fills columns 1 to 3.
    std::vector<std::string> water{".....", ".www."};
    for (int i = 0; i < body; ++i) water.push_back(".ddd.");
    water.push_back(".....");
    const std::vector<std::string> empty(water.size(), ".....");
    return {{"Items", empty, {}}, {"Info", empty, {}}, {"Waterbridge", water, {{'w', 150}, {'d', 168}}}};
}

// Named by where the colours appear on the screen; expectGradient matches bottom with the layer's
// start and top with its end.
struct Gradient {
    engine::Color4B bottom;
    engine::Color4B top;
};

// Compares colour and opacity separately, because the layer stores them apart. The vector (0, 1)
// belongs to the check: it makes the gradient run upwards, and with another direction the start
// colour would not be at the bottom.
void expectGradient(const engine::Node* node, const Gradient& g) {
    const auto* layer = dynamic_cast<const engine::LayerGradient*>(node);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getStartColor(), (engine::Color3B{g.bottom.r, g.bottom.g, g.bottom.b}));
    EXPECT_EQ(layer->getStartOpacity(), g.bottom.a);
    EXPECT_EQ(layer->getEndColor(), (engine::Color3B{g.top.r, g.top.g, g.top.b}));
    EXPECT_EQ(layer->getEndOpacity(), g.top.a);
    EXPECT_EQ(layer->getVector(), (engine::Vec2{0, 1}));
}

// A pool makes one surface and five gradient layers: three coloured bands from the bottom up, then
// two grey ones. In level types 2 and 8 the top of a coloured band equals the bottom of the next,
// {83, 92, 176, 160} for example, so no edge shows between them.
TEST_F(Catalogue, WaterGradientColoursByLevelType) {
    // The two grey layers are the same in all cases. The first ends with the colour the second
    // begins with, and the second fades out completely.
    const Gradient grey{{90, 90, 90, 70}, {45, 45, 45, 25}};
    const Gradient dark{{45, 45, 45, 25}, {0, 0, 0, 0}};
    LevelSetup type2;
    type2.levelType = 2;
    LevelSetup type8;
    type8.levelType = 8;
    // Sets the edition alone; the level type keeps its default, which is the 1 of the name.
    LevelSetup type1Edition2;
    type1Edition2.edition = 2;
    LevelSetup ghoulType8 = type8;
    ghoulType8.ghoul = true;
    const struct {
        const char* name;
        LevelSetup setup;
        Gradient layers[3];
        int surfaceZ;
    } cases[] = {
        {"level type 2",
         type2,
         {{{71, 80, 140, 70}, {83, 92, 176, 160}},
          {{83, 92, 176, 160}, {97, 106, 215, 190}},
          {{97, 106, 215, 190}, {85, 131, 227, 0}}},
         2},
        {"dark water of level type 8",
         type8,
         {{{19, 90, 70, 70}, {24, 111, 79, 160}},
          {{24, 111, 79, 160}, {29, 114, 84, 210}},
          {{29, 114, 84, 210}, {30, 109, 86, 0}}},
         2},
        {"level type 1 in edition 2",
         type1Edition2,
         {{{52, 79, 208, 220}, {52, 137, 182, 190}},
          {{27, 137, 182, 190}, {32, 169, 169, 150}},
          {{32, 169, 169, 150}, {0, 0, 0, 0}}},
         -1},
        {"level type 8 in ghoul mode",
         ghoulType8,
         {{{52, 79, 208, 60}, {52, 137, 182, 160}},
          {{27, 137, 182, 160}, {32, 169, 169, 200}},
          {{32, 169, 169, 200}, {13, 208, 233, 0}}},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameEngine& level = build(pool(1), c.setup);
        ASSERT_EQ(level.waters.size(), 1u);
        ASSERT_EQ(level.waterLayers.size(), 5u);
        // The coloured bands lie at z -3 in all cases, while the grey layers share the z of the
        // surface, which is -1 or 2 depending on the case.
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            expectGradient(level.waterLayers[i], c.layers[i]);
            EXPECT_EQ(level.waterLayers[i]->getParent(), &level);
            EXPECT_EQ(level.waterLayers[i]->getLocalZOrder(), -3);
        }
        expectGradient(level.waterLayers[3], grey);
        expectGradient(level.waterLayers[4], dark);
        EXPECT_EQ(level.waters[0]->getLocalZOrder(), c.surfaceZ);
        for (std::size_t i = 3; i < 5; ++i) EXPECT_EQ(level.waterLayers[i]->getLocalZOrder(), c.surfaceZ);
        for (const engine::Node* layer : level.waterLayers) {
            // The pool starts in column 1 and the map stands one tile left, which leaves the inset
            // of 0.74 * 27 = 19.98. The width is the two tiles from column 1 to column 3 less 0.46
            // tiles: 41.58.
            EXPECT_NEAR(placed(layer).x, (1 - 1) * kT + 0.74f * kT, 1e-3);
            EXPECT_FLOAT_EQ(layer->getContentSize().width, 2 * kT - 0.46f * kT);
        }
    }
}

// Five rows of body and the surface row make six rows, divided into 3 + 2 + 1 tiles from the
// bottom up; the grey layers also add up to six, 5 + 1. With one row of body there are just two
// rows of water, yet no band falls below one tile, so the coloured ones reach 3 and the grey ones
// 4.
TEST_F(Catalogue, WaterGradientHeightsFollowTheDepth) {
    const struct {
        int body;
        float h1, h2, grey;  // tiles
    } cases[] = {{1, 1.0f, 1.0f, 3.0f}, {5, 6.0f - 2.0f - 1.0f, 2.0f, 5.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        gameEngine& level = build(pool(c.body));
        ASSERT_EQ(level.waterLayers.size(), 5u);
        EXPECT_FLOAT_EQ(level.waterLayers[0]->getContentSize().height, c.h1 * kT);
        EXPECT_FLOAT_EQ(level.waterLayers[1]->getContentSize().height, c.h2 * kT);
        EXPECT_FLOAT_EQ(level.waterLayers[2]->getContentSize().height, kT);
        EXPECT_FLOAT_EQ(level.waterLayers[3]->getContentSize().height, c.grey * kT);
        EXPECT_FLOAT_EQ(level.waterLayers[4]->getContentSize().height, kT);
    }
}

// Level type 6 makes neither a surface nor gradients. Edition 1 makes no surface either and puts
// tiles into the water batch, listed among the items with the same kind 5 as lava.
TEST_F(Catalogue, UnderwaterLevelsAndEditionOneMakeNoSurface) {
    LevelSetup type6;
    type6.levelType = 6;
    gameEngine& under = build(pool(1), type6);
    EXPECT_TRUE(under.waters.empty());
    EXPECT_TRUE(under.waterLayers.empty());
    LevelSetup edition1;
    edition1.edition = 1;
    gameEngine& tiles = build(pool(1), edition1);
    EXPECT_TRUE(tiles.waters.empty());
    // Every water cell is a tile cut from the water picture instead.
    ASSERT_EQ(tiles.items.size(), 3u);
    for (const engine::Sprite* tile : tiles.items) {
        EXPECT_FLOAT_EQ(record(tile).kind, 5.0f);
        EXPECT_EQ(tile->getParent(), tiles.waterBatch);
        EXPECT_EQ(tile->getLocalZOrder(), 2);
    }
    EXPECT_FLOAT_EQ(tiles.items[0]->getPositionX(), 1 * 27 + 13.5f);
    // The height is counted down from 486 and not from this map's four rows, which are just 108
    // high: 486 - 27 - 13.5 = 445.5.
    EXPECT_FLOAT_EQ(tiles.items[0]->getPositionY(), 486 - 1 * 27 - 13.5f);
}

TEST_F(Catalogue, MarkersSortByXAfterTheWalk) {
    gameEngine& level = build({{"Items", {"....", "....", "...."}, {}},
                               {"Info", {"..b.", "a...", "..a."}, {{'a', 15}, {'b', 33}}}});
    // Walk order: column by column, each from the bottom up.
    EXPECT_FLOAT_EQ(level.markerPoints[0].x, kT / 2);
    // Slots 1 and 2 both come from column 2 and share x = 67.5. The lower marker in row 2 was met
    // first, with y = 81 - 27 - 54 = 0, and the one in row 0 second, with y = 54.
    EXPECT_FLOAT_EQ(level.markerPoints[1].x, 2 * kT + kT / 2);
    EXPECT_FLOAT_EQ(level.markerPoints[1].y, 3 * kT - kT - 2 * kT);
    EXPECT_EQ(level.markerPoints[2].kind, 1);
    EXPECT_FLOAT_EQ(level.markerPoints[2].y, 3 * kT - kT);
    // The walk already leaves the markers in ascending x, so the sort has to keep them as they are
    // and must not let the empty slots behind them move forward.
    level.sortMarkerPoints();
    // The three markers stay in front, by x; the empty slots follow.
    for (std::size_t i = 0; i < gameEngine::kMarkerSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(level.markerPoints[i].active, i < 3 ? 1 : 0);
        if (i > 0 && i < 3) {
            // Greater or equal, because two of the markers have the same x.
            EXPECT_GE(level.markerPoints[i].x, level.markerPoints[i - 1].x);
        }
    }
    EXPECT_FLOAT_EQ(level.markerPoints[0].x, kT / 2);
}

// The same kinds of marker are read with and without ghoul mode, which moves the lines they set.
// The swarm marker 156 raises the counter in ghoul mode and leaves it at 0 otherwise.
TEST_F(Catalogue, GhoulMarkersSitLowerAndTheSwarmStarts) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    gameEngine& level = build({{"Items", {"....", "....", "...."}, {}},
                               {"Info", {"b...", "....", ".t.s"}, {{'b', 33}, {'t', 16}, {'s', 156}}}},
                              ghoul);
    // On a phone the second marker kind drops 1.25 tiles instead of one.
    EXPECT_FLOAT_EQ(level.markerPoints[0].y, 3 * kT - 1.25f * kT);
    // Marker 16 is in row 2, so this is 81 - (27 + 1.1 * 27) = 24.3. In the one-row map below, in
    // normal mode, the line comes out at 27 - 27 = 0.
    EXPECT_FLOAT_EQ(level.topLine, 3 * kT - (kT + (2 - 0.9f) * kT));
    EXPECT_EQ(level.waspSwarmCounter, 1);
    gameEngine& normal = build({{"Items", {"...."}, {}}, {"Info", {".t.s"}, {{'t', 16}, {'s', 156}}}});
    EXPECT_FLOAT_EQ(normal.topLine, 1 * kT - kT);
    EXPECT_EQ(normal.waspSwarmCounter, 0);
}

// In a daily level the first columns start transparent. Column 21 is hidden on both screens and
// column 28 on neither; column 27 tells them apart, being hidden on the wide screen alone.
TEST_F(Catalogue, WideScreensFadeInMoreDailyColumns) {
    LevelSetup daily;
    daily.daily = true;
    const std::string row(30, '#');
    const std::vector<testing_support::MapLayerText> map = {{"Items", {row}, {{'#', 1}}},
                                                            {"Info", {std::string(30, '.')}, {}}};
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        // Set before the build, because the number of hidden columns is settled while the level is
        // made.
        m_wideScreen = wide;
        gameEngine& level = build(map, daily);
        EXPECT_EQ(level.itemsLayer->getTileAt({21, 0})->getOpacity(), 0);
        EXPECT_EQ(level.itemsLayer->getTileAt({27, 0})->getOpacity(), wide ? 0 : 255);
        EXPECT_EQ(level.itemsLayer->getTileAt({28, 0})->getOpacity(), 255);
    }
}

TEST_F(Catalogue, CheckpointRestartTakesTaggedPartnersAndKeepsTheBoss) {
    // The restart place is (108, 54) in scene units. Both values must be stored before the build,
    // which is when enemies near it are taken away.
    settings().setFloat("xCheckPointPlayer", 4 * kT);
    settings().setFloat("YCheckPointPlayer", 2 * kT);
    // A goblin near the restart place goes with all its parts; the boss beside it stays.
    gameEngine& level = build({{"Items", {"......", "......", "......", "######"}, {{'#', 1}}},
                               {"Info", {"......", "..g...", "..gB..", "......"}, {{'g', 160}, {'B', 161}}}});
    // Three goblin parts and the boss: an enemy that is taken away stays in the list, so the size
    // does not drop.
    ASSERT_EQ(level.enemies.size(), 4u);
    for (const engine::Sprite* enemy : level.enemies) {
        const bool boss = record(enemy).kind == 14.0f;
        // Taken enemies are moved far to the left instead of being deleted. The comparison of two
        // truth values demands this of all goblin parts and forbids it for the boss.
        EXPECT_EQ(placed(enemy).x < -999000.0f, !boss) << record(enemy).kind;
    }
}

}  // namespace
