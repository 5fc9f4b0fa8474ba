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

const LevelObjectRecord& record(const engine::Node* node) {
    static const LevelObjectRecord kNone{};
    const LevelObjectRecord* found = findObjectRecord(node);
    return found != nullptr ? *found : kNone;
}

enum class Parent { Scene, EnemyBatch, Map, AssetsBatch };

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
    return {{"Items", {".....", ".....", ".....", ".....", "#####"}, {{'#', 1}}},
            {"Info", {".....", ".....", "..m..", ".....", "....."}, {{'m', gid}}}};
}
constexpr int kH = 5;
constexpr float kX = 2.0f;  // the marker's cell
constexpr float kY = 2.0f;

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

// Places written from the creature table: ((x + a)·t, (H − y + b)·t), centre otherwise.
constexpr float kCentreX = kX + 0.5f;
constexpr float kCentreY = kH - kY - 0.5f;

TEST_F(Catalogue, CreaturesHaveTheirFramesRecordsPlacesAndParents) {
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
        gameEngine& level = build(oneMarker(c.gid));
        ASSERT_EQ(level.enemies.size(), 1u);
        const engine::Sprite* enemy = level.enemies[0];
        EXPECT_EQ(frameOf(enemy), c.frame);
        const LevelObjectRecord& r = record(enemy);
        EXPECT_FLOAT_EQ(r.kind, c.kind);
        EXPECT_FLOAT_EQ(r.speed, c.speed);
        EXPECT_FLOAT_EQ(r.param, c.param);
        EXPECT_EQ(enemy->getTag(), cellTag(2, 2, kH));
        EXPECT_NEAR(enemy->getPositionX(), c.x * kT, 1e-3);
        EXPECT_NEAR(enemy->getPositionY(), c.y * kT, 1e-3);
        EXPECT_EQ(enemy->getParent(), parentNode(level, m_enemyBatch.get(), c.parent));
        EXPECT_EQ(enemy->getLocalZOrder(), c.z);
        EXPECT_TRUE(level.items.empty());
    }
}

TEST_F(Catalogue, CreatureFieldsBeyondTheCommonOnes) {
    {
        SCOPED_TRACE("bird, wasp and puffer fish anchors");
        for (const auto& [gid, anchorY] : {std::pair{158u, 0.4f}, {143u, 0.1f}, {198u, 0.1f}, {144u, 0.0f}}) {
            gameEngine& level = build(oneMarker(gid));
            ASSERT_EQ(level.enemies.size(), 1u);
            EXPECT_FLOAT_EQ(level.enemies[0]->getAnchorPoint().y, anchorY) << gid;
        }
    }
    {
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
        const std::pair<std::uint32_t, int> sizes[] = {{211, 2}, {212, 1}, {213, 3}};
        for (const auto& [gid, size] : sizes) {
            gameEngine& level = build(oneMarker(gid));
            EXPECT_EQ(record(level.enemies[0]).variant, size) << gid;
        }
    }
    {
        SCOPED_TRACE("spider spike");
        gameEngine& level = build(oneMarker(192));
        EXPECT_TRUE(record(level.enemies[0]).switchB);
    }
    {
        SCOPED_TRACE("dripping plant and its puddle on the floor below");
        gameEngine& level =
            build({{"Items", {".....", ".....", ".....", ".....", "#####"}, {{'#', 1}}},
                   {"Info", {"..d..", ".....", ".....", ".....", "....."}, {{'d', 197}}},
                   {"Waterbridge", {".....", ".....", ".....", "..p..", "....."}, {{'p', 44}}}});
        ASSERT_EQ(level.enemies.size(), 2u);
        const engine::Sprite* puddle = level.enemies[1];
        EXPECT_EQ(frameOf(puddle), "DrippingPlant_Puddle.png");
        EXPECT_FLOAT_EQ(record(puddle).kind, 25.0f);
        EXPECT_FLOAT_EQ(puddle->getPositionY(), 1 * kT + kT / 2);
    }
}

TEST_F(Catalogue, TreeBeetleBesideATrunkCrawlsAlongIt) {
    gameEngine& level = build({{"Items", {"...", ".t.", "###"}, {{'#', 1}, {'t', 80}}},
                               {"Info", {"...", "b..", "..."}, {{'b', 144}}}});
    ASSERT_EQ(level.enemies.size(), 1u);
    const LevelObjectRecord& r = record(level.enemies[0]);
    EXPECT_TRUE(r.switchB);
    EXPECT_FLOAT_EQ(r.speed, 1.45f);
    EXPECT_FLOAT_EQ(std::abs(level.enemies[0]->getRotation()), 90.0f);
    EXPECT_FLOAT_EQ(r.startX, 1.0f);  // the trunk is on its right
    EXPECT_FLOAT_EQ(r.startY, 0.0f);
}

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
        EXPECT_FLOAT_EQ(enemy->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(enemy->getScaleY(), c.scaleY);
    }
}

TEST_F(Catalogue, GhoulWaspFliesHalfATileHigher) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    gameEngine& level = build(oneMarker(143), ghoul);
    EXPECT_FLOAT_EQ(level.enemies[0]->getPositionY(), (kH - kY - 0.5f) * kT);
}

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
        const engine::Sprite* enemy = level.enemies[0];
        EXPECT_EQ(frameOf(enemy), c.frame);
        EXPECT_FLOAT_EQ(record(enemy).kind, c.kind);
        EXPECT_FLOAT_EQ(record(enemy).speed, c.speed);
        EXPECT_NEAR(enemy->getPositionX(), c.x * kT, 1e-3);
        EXPECT_NEAR(enemy->getPositionY(), c.y * kT, 1e-3);
        EXPECT_EQ(enemy->getParent(), parentNode(level, m_enemyBatch.get(), c.parent));
        EXPECT_EQ(enemy->getTag(), cellTag(2, 2, kH));
        // Outside their mode or edition the marker makes nothing.
        build(oneMarker(c.gid));
        EXPECT_TRUE(m_scene->enemies.empty());
    }
    gameEngine& level = build(oneMarker(174), ghoul);
    EXPECT_TRUE(record(level.enemies[0]).switchA);
    build(oneMarker(162), ghoul);
    EXPECT_TRUE(record(m_scene->enemies[0]).switchB);
    build(oneMarker(214), ghoul);
    const engine::Sprite* fish = m_scene->enemies[0];
    EXPECT_TRUE(record(fish).switchB);
    EXPECT_FLOAT_EQ(fish->getRotation(), 90.0f);
    EXPECT_FLOAT_EQ(fish->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(fish->getScaleY(), 0.85f);
}

TEST_F(Catalogue, GhoulSawCarriesItsBolt) {
    LevelSetup ghoul;
    ghoul.ghoul = true;
    gameEngine& level = build(oneMarker(196), ghoul);
    const engine::Node* bolt = level.enemies[0]->getChildByTag(56);
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(frameOf(bolt), "Saw_Bolt.png");
}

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
        EXPECT_FLOAT_EQ(r.startY, spider->getPositionY());
        const auto* thread = dynamic_cast<const engine::LayerColor*>(spider->getChildByTag(250));
        ASSERT_NE(thread, nullptr);
        EXPECT_EQ(thread->getLocalZOrder(), -1);
        EXPECT_EQ(thread->getColor(), c.colour);
        EXPECT_FLOAT_EQ(thread->getContentSize().width, 1.0f);
        EXPECT_FLOAT_EQ(thread->getContentSize().height, c.height);
        EXPECT_FLOAT_EQ(thread->getScaleY(), 0.0f);
    }
}

TEST_F(Catalogue, GoblinPartsShareOneTag) {
    const struct {
        LevelSetup setup;
        float scale;
        float armSpeed;
    } cases[] = {{{3, false}, 0.85f, 125}, {{3, true}, 0.85f, 100}, {{2, false}, 1.0f, 125}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setup.edition << (c.setup.ghoul ? " ghoul" : ""));
        gameEngine& level = build({{"Items", {"...", "...", "...", "###"}, {{'#', 1}}},
                                   {"Info", {"...", ".g.", ".g.", "..."}, {{'g', 160}}}},
                                  c.setup);
        ASSERT_EQ(level.enemies.size(), 3u);
        std::vector<std::string> frames;
        for (std::size_t i = 0; i < 3; ++i) {
            const engine::Sprite* part = level.enemies[i];
            frames.push_back(frameOf(part));
            EXPECT_FLOAT_EQ(record(part).kind, 5.0f);
            EXPECT_FLOAT_EQ(record(part).param, static_cast<float>(i));  // body, head, arm
            EXPECT_FLOAT_EQ(record(part).startY, 1.0f);
            EXPECT_EQ(part->getTag(), level.enemies[0]->getTag());
            EXPECT_FLOAT_EQ(part->getScaleX(), c.scale);
        }
        EXPECT_EQ(frames,
                  (std::vector<std::string>{"Goblin_body.png", "Goblin_head.png", "Goblin_arm_0005.png"}));
        EXPECT_FLOAT_EQ(record(level.enemies[2]).speed, c.armSpeed);
        // The stack is one goblin, tagged by its lowest cell.
        EXPECT_EQ(level.enemies[0]->getTag(), cellTag(1, 2, 4));
    }
}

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
        EXPECT_NEAR(boss->getPositionY(), (kH - kY - 0.8f) * kT - 1, 1e-3);
    }
    LevelSetup guardian;
    guardian.edition = 2;
    gameEngine& level = build(oneMarker(161), guardian);
    ASSERT_EQ(level.enemies[0]->getChildrenCount(), 1u);
    EXPECT_EQ(frameOf(level.enemies[0]->getChildren()[0]), "Guardian_Arm.png");
}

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
    EXPECT_EQ(cannon->getPosition(), centre(1, 0, 2));
}

}  // namespace
