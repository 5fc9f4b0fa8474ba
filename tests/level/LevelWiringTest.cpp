/*
 * Runs whole level scenes through the director and checks how loading, the builder and teardown
 * fit together, rather than what a single marker makes. LoadedLevel swaps the plain default map
 * for one that fills the builder's lists, and loadLevel returns the scene once it has become the
 * shared instance. The tests then compare lists, parents, z orders and markers, or replace the
 * scene and read reference counts to see what was let go. Settings and resource files must be
 * written before startLevel, since loading reads them.
 */
#include "level/LevelTest.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

#include <engine/Director.h>
#include <engine/EventDispatcher.h>
#include <engine/EventListenerKeyboard.h>
#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/LayerColor.h>
#include <engine/Ref.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using level_testing::LevelTest;
using LevelWiring = LevelTest;

// Side of a tile in scene units. Expected places below are cell numbers times this, so column 14
// starts at 378.
constexpr float kT = 27.0f;

engine::Director& director() { return engine::Director::getInstance(); }

// A small level with something in every list the builder fills: a coin, a beetle on the scene,
// a wasp of the enemy sheet, a fence, water, a rope ring, a portal, a decoration, three camera
// markers (the hero starts between the second and the third) and the goal.
testing_support::MapText fullLevel() {
    // Row 0 is the top of the map, so the row of '#' in row 5 is the floor. The goal stands just
    // above it at column 14, row 4, and the rope ring at column 10, row 1.
    testing_support::MapText text;
    text.layers.push_back({"Items",
                           {"................", "..........r.....", "................", "................",
                            "..............g.", "################"},
                           {{'#', 1}, {'r', 190}, {'g', 13}}});
    // Columns matter here: the camera markers stand in columns 1, 4 and 9 and the hero in column
    // 6, which makes the marker in column 4 the last one to the hero's left. The two 'f' cells are
    // neighbours and form one fence run.
    text.layers.push_back({"Info",
                           {".a..b....a......", "................", ".......w........", "....c......p....",
                            ".....eh.ff..d...", "................"},
                           {{'a', 15},
                            {'b', 33},
                            {'w', 143},
                            {'c', 69},
                            {'p', 189},
                            {'e', 139},
                            {'h', 14},
                            {'f', 203},
                            {'d', 181}}});
    // Water lies in columns 2 and 3 of row 4. The rows above it are given as empty strings and the
    // sixth row is left out.
    text.layers.push_back({"Waterbridge", {"", "", "", "", "..ww"}, {{'w', 150}}});
    return text;
}

class LoadedLevel : public LevelWiring {
protected:
    void SetUp() override {
        // The base must run first: it sets the resource root that the writes below go to, and it
        // writes the plain Level1.tmx that the next line replaces.
        LevelWiring::SetUp();
        writeResource("Level1.tmx", testing_support::buildTmx(fullLevel()));
        writePicture("QX3_Enemies.png", 256, 256);
        for (const char* cloud : {"Cloud_1.png", "Cloud_2.png"}) writePicture(cloud, 60, 30);
    }

    gameEngine* loadLevel() {
        gameEngine* level = startLevel();
        runToPlay();
        // Null covers both failures, a level that did not reach play within the frame limit and a
        // shared instance that belongs to another scene, so one ASSERT_NE in the test is enough.
        return gameEngine::sharedInstance() == level ? level : nullptr;
    }
};

// The enemy picture from SetUp is what makes a batch possible. With it the two enemies part ways:
// the wasp (gid 143) goes into the batch, while the beetle (gid 139) becomes a child of the scene
// itself.
TEST_F(LoadedLevel, StageDMakesTheGoalAndEnemyBatchThatTheBuilderFills) {
    gameEngine* level = loadLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->enemyBatch, nullptr);
    EXPECT_EQ(level->enemyBatch->getParent(), level);
    EXPECT_EQ(level->enemyBatch->getLocalZOrder(), 2);
    EXPECT_EQ(level->enemyBatch->getCapacity(), 29u);
    ASSERT_EQ(level->enemies.size(), 2u);
    for (engine::Sprite* enemy : level->enemies) {
        // Kind 8 is the wasp's record and kind 2 the beetle's, so the kind decides which parent to
        // expect without relying on the order of the list.
        const bool wasp = findObjectRecord(enemy)->kind == 8.0f;
        EXPECT_EQ(enemy->getParent(),
                  wasp ? static_cast<engine::Node*>(level->enemyBatch) : static_cast<engine::Node*>(level))
            << (wasp ? "the wasp is drawn from the enemy sheet" : "the beetle stands on the scene");
    }

    ASSERT_NE(level->goal, nullptr);
    EXPECT_EQ(level->goal->getParent(), level);
    // Measured against the map, because the camera has already moved both by the time play starts.
    // The difference is 14 * 27 + 27 = 405.
    EXPECT_NEAR(level->goal->getPositionX() - level->tileMap->getPositionX(), 14 * kT + kT, 1e-3)
        << "at its cell, on a map that stands one tile left";
    // Set as the goal was placed, before the camera moved map and goal together.
    EXPECT_NEAR(level->levelEndX, 14 * kT + 100.0f, 1e-3);
    EXPECT_EQ(level->startMarker, nullptr) << "an ordinary level shows no start sign";
}

TEST_F(LoadedLevel, WithoutTheEnemyPictureEnemiesStandOnTheScene) {
    // Overwrites the picture with zero bytes, so the name still exists but holds no image. The
    // level must load all the same, with a null batch and both enemies as children of the scene.
    writeResource("QX3_Enemies.png", "");
    gameEngine* level = loadLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->enemyBatch, nullptr);
    ASSERT_EQ(level->enemies.size(), 2u);
    for (engine::Sprite* enemy : level->enemies) EXPECT_EQ(enemy->getParent(), level);
}

TEST_F(LoadedLevel, FilledMarkersSortFirstAndTheZoneBehindTheHeroIsInForce) {
    gameEngine* level = loadLevel();
    ASSERT_NE(level, nullptr);
    // Centres of columns 1, 4 and 9: 40.5, 121.5 and 256.5. The hero's column 6 has its centre at
    // 175.5, between the second and the third, hence the zone expected at index 1.
    const float xs[] = {1 * kT + kT / 2, 4 * kT + kT / 2, 9 * kT + kT / 2};
    // Goes through the whole array, not just the three filled slots, so a marker left active or
    // current further back is caught too.
    for (std::size_t i = 0; i < gameEngine::kMarkerSlots; ++i) {
        SCOPED_TRACE(i);
        const MarkerPoint& m = level->markerPoints[i];
        if (i < 3) {
            EXPECT_EQ(m.active, 1);
            EXPECT_FLOAT_EQ(m.x, xs[i]);
            EXPECT_EQ(m.current, i == 1 ? 1 : 0) << "the last zone left of the hero's start";
        } else {
            EXPECT_EQ(m.active, 0);
            EXPECT_EQ(m.current, 0);
        }
    }
    // The zone in force comes from gid 33, which gives marker kind 1; gid 15 gives kind 0.
    EXPECT_TRUE(level->verticalFollow) << "the zone in force is of the following kind";
    // That marker is in row 0 of a six-row map, so its line lies one tile below the top: 162 - 27
    // = 135.
    EXPECT_FLOAT_EQ(level->cameraFloorY, 6 * kT - kT);
}

TEST_F(LevelWiring, SortKeepsEmptySlotsBehindTheFilledOnes) {
    gameEngine* level = startLevel();
    ASSERT_NE(level, nullptr);
    // Filled slots among empty ones, out of order; two share an x and keep their order.
    const struct {
        std::size_t slot;
        float x;
        std::int16_t kind;
    } filled[] = {{0, 300.0f, 0}, {2, 100.0f, 1}, {4, 200.0f, 0}, {7, 100.0f, 0}};
    // Slots 1, 3, 5 and 6 stay empty between these. Slots 2 and 7 share x = 100 but differ in
    // kind, which is how the check on equal keys tells them apart.
    for (const auto& f : filled) level->markerPoints[f.slot] = MarkerPoint{f.x, 10.0f, f.kind, 1, 0};
    // Its x of 5 is smaller than the others, so a sort that reached slot 30 would bring it to the
    // front.
    level->markerPoints[30] = MarkerPoint{5.0f, 0.0f, 0, 1, 0};
    level->sortMarkerPoints();
    const float sortedX[] = {100.0f, 100.0f, 200.0f, 300.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(level->markerPoints[i].active, 1);
        EXPECT_FLOAT_EQ(level->markerPoints[i].x, sortedX[i]);
    }
    EXPECT_EQ(level->markerPoints[0].kind, 1) << "equal x keep walk order";
    // Four slots were filled below index 30, so 4 to 29 must all be inactive after the sort.
    for (std::size_t i = 4; i < 30; ++i) EXPECT_EQ(level->markerPoints[i].active, 0) << i;
    EXPECT_FLOAT_EQ(level->markerPoints[30].x, 5.0f) << "the last slot is not sorted";
}

// Loads several levels in a row and compares them with a base level, so the expectations are
// offsets and ratios and do not depend on where loading places the pictures. A level number or
// tileset changes between two loads while the rest stays the same.
TEST_F(LevelWiring, GhoulSceneryMovesTheBackgroundsLoadingMade) {
    writePicture("Background_2.png", 600, 400);
    writePicture("Background_1_1a.png", 300, 120);
    writePicture("Background_1_1b.png", 300, 120);
    writePicture("TileMap_2.png", 486, 540);
    settings().setBool("ghoulTownEnabled", true);

    struct Placed {
        engine::Vec2 far, a, b;
        float farScaleX = 0, farScaleY = 0;
        bool aShown = false, bShown = false;
        int tintLayers = 0;
    };
    // Rewrites the same Level1.tmx with the wanted tileset, sets the level number, plays up to
    // stage D and returns plain values. Copies are needed because the scene is replaced before the
    // lambda returns.
    auto load = [&](int selected, const char* tileset) {
        writeMap("Level1.tmx", 20, 12, 1, tileset);
        settings().setInt("selectedLevel", selected);
        Placed p;
        gameEngine* level = startLevel();
        runToPlay();
        EXPECT_EQ(gameEngine::sharedInstance(), level);
        // ASSERT macros return without a value and cannot be used in a lambda that returns Placed.
        // The failure is added by hand and the default values are returned.
        if (level == nullptr || level->farBackground == nullptr || level->backgroundA == nullptr ||
            level->backgroundB == nullptr) {
            ADD_FAILURE() << "no backgrounds";
            return p;
        }
        p.far = level->farBackground->getPosition();
        p.a = level->backgroundA->getPosition();
        p.b = level->backgroundB->getPosition();
        p.farScaleX = level->farBackground->getScaleX();
        p.farScaleY = level->farBackground->getScaleY();
        p.aShown = level->backgroundA->isVisible();
        p.bShown = level->backgroundB->isVisible();
        for (const engine::Node* child : level->getChildren()) {
            const int z = child->getLocalZOrder();
            // Other colour layers may be children of the level as well; the two z orders pick out
            // the tints that belong to the background.
            if (dynamic_cast<const engine::LayerColor*>(child) != nullptr && (z == -9 || z == -11))
                ++p.tintLayers;
        }
        // The old level has to leave before the next load: runToPlay stops at once when a shared
        // instance is already set, and would then return before the new level is built.
        director().replaceScene(engine::Scene::create());
        stepFrames(2);
        return p;
    };

    // Level 7 serves as the base: it has no tint layers and shows both near pictures.
    const Placed base = load(7, "TileMap_2.png");
    const Placed three = load(3, "TileMap_2.png");
    EXPECT_FLOAT_EQ(three.far.y, base.far.y - 60.0f);
    EXPECT_FLOAT_EQ(three.a.y, base.a.y - 120.0f);
    EXPECT_FLOAT_EQ(three.b.y, base.b.y - 120.0f);
    // Both near pictures may move, but their distance must stay the same or a gap would open
    // between them.
    EXPECT_FLOAT_EQ(three.b.x - three.a.x, base.b.x - base.a.x) << "the near band stays closed";
    EXPECT_EQ(three.tintLayers, 2);

    // Level 12 raises the far picture by 20 again after the drop of 60, a net drop of 40, while
    // the near pictures keep the full 120.
    const Placed twelve = load(12, "TileMap_2.png");
    EXPECT_FLOAT_EQ(twelve.far.y, base.far.y - 60.0f + 20.0f);
    EXPECT_FLOAT_EQ(twelve.a.y, base.a.y - 120.0f);

    // Level 55 goes its own way: the far picture drops by 20 and grows to 1.1 times its width, and
    // the near pictures are hidden.
    const Placed fiftyFive = load(55, "TileMap_2.png");
    EXPECT_FLOAT_EQ(fiftyFive.far.y, base.far.y - 20.0f);
    EXPECT_FLOAT_EQ(fiftyFive.farScaleX, base.farScaleX * 1.1f);
    EXPECT_FALSE(fiftyFive.aShown);
    EXPECT_FALSE(fiftyFive.bShown);
    EXPECT_TRUE(base.aShown && base.bShown);
    EXPECT_EQ(base.tintLayers, 0);

    // The level number is 7 as in the base, so the tileset alone accounts for these differences.
    const Placed firstWorld = load(7, "TileMap_1.png");
    EXPECT_FLOAT_EQ(firstWorld.farScaleY, base.farScaleY * 1.85f) << "the far sky of world 1 is stretched";
    EXPECT_FLOAT_EQ(firstWorld.far.y, base.far.y + 60.0f);
    EXPECT_FLOAT_EQ(firstWorld.farScaleX, base.farScaleX);
}

TEST_F(LoadedLevel, GhoulLevelShowsItsStartSignOnTheMap) {
    settings().setBool("ghoulTownEnabled", true);
    gameEngine* level = loadLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->startMarker, nullptr);
    EXPECT_EQ(level->startMarker->getParent(), level->tileMap);
    // The sign is a child of the map, so its x is in map coordinates: 3.9 * 27 = 105.3.
    EXPECT_FLOAT_EQ(level->startMarker->getPositionX(), 3.9f * kT);
}

TEST_F(LoadedLevel, TeardownReleasesWhatTheBuilderMade) {
    gameEngine* level = loadLevel();
    ASSERT_NE(level, nullptr);
    // Taken while the level is alive. An empty list yields null instead of reading element 0, and
    // the size check below then reports it by name.
    const struct {
        const char* list;
        std::size_t size;
        engine::Node* first;
    } lists[] = {
        {"items", level->items.size(), level->items.empty() ? nullptr : level->items[0]},
        {"enemies", level->enemies.size(), level->enemies.empty() ? nullptr : level->enemies[0]},
        {"platforms", level->platforms.size(), level->platforms.empty() ? nullptr : level->platforms[0]},
        {"waters", level->waters.size(), level->waters.empty() ? nullptr : level->waters[0]},
        {"waterLayers", level->waterLayers.size(),
         level->waterLayers.empty() ? nullptr : level->waterLayers[0]},
        {"ropeRings", level->ropeRings.size(), level->ropeRings.empty() ? nullptr : level->ropeRings[0]},
        {"portals", level->portals.size(), level->portals.empty() ? nullptr : level->portals[0]},
        {"decorations", level->decorations.size(),
         level->decorations.empty() ? nullptr : level->decorations[0]},
        {"clouds", level->clouds.size(), level->clouds.empty() ? nullptr : level->clouds[0]}};
    // The references keep the first node of each list alive beyond the scene, so its count can
    // still be read after teardown.
    std::vector<std::pair<const char*, engine::RefPtr<engine::Node>>> kept;
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        EXPECT_GT(l.size, 0u) << "the level fills every list";
        if (l.first != nullptr) kept.emplace_back(l.list, engine::RefPtr<engine::Node>(l.first));
    }
    director().replaceScene(engine::Scene::create());
    stepFrames(2);
    for (const auto& [list, node] : kept) {
        // The list, the parent and the scene must all have let go by now; a count of 2 or more
        // would mean one of them still holds the node.
        EXPECT_EQ(node->getReferenceCount(), 1u) << list << ": only this test holds it";
    }
}

// Covers two levels that overlap in time: the old scene is destroyed after the new one has set the
// shared pointers, and its destructor must not clear or unregister what now belongs to the new
// level.
TEST_F(LoadedLevel, OldLevelReleasedAfterTheNextOnesStageDLeavesItLive) {
    gameEngine* first = loadLevel();
    ASSERT_NE(first, nullptr);
    engine::RefPtr<gameEngine> keptOld(first);  // a pending callback still holds it
    auto* second = static_cast<gameEngine*>(gameEngine::scene());
    director().replaceScene(second);
    stepFrames(2);
    runToPlay();
    ASSERT_EQ(gameEngine::sharedInstance(), second);
    stepSeconds(1.1f);  // the second level's touches arrive
    gameGUI* secondGui = gameGUI::sharedInstance();
    ASSERT_NE(secondGui, nullptr);
    ASSERT_NE(second->touchListener, nullptr);
    // Taken with both levels alive, so that the change measured below comes from releasing the old
    // one alone.
    const std::size_t listeners = director().getEventDispatcher().getListenerCount();
    ASSERT_FALSE(second->enemies.empty());
    engine::RefPtr<engine::Sprite> secondEnemy(second->enemies[0]);

    // Drops the last reference, so the old level's destructor runs here, long after the director
    // moved on.
    keptOld.reset();
    stepFrames(1);
    EXPECT_EQ(gameEngine::sharedInstance(), second);
    EXPECT_EQ(gameGUI::sharedInstance(), secondGui);
    EXPECT_EQ(gameGUI::newgameGUI, secondGui);
    EXPECT_NE(second->touchListener, nullptr);
    // The old level's interface layer takes its touch and key listeners with it; the new
    // level's stay.
    EXPECT_EQ(director().getEventDispatcher().getListenerCount(), listeners - 2);
    EXPECT_TRUE(second->touchListener->isRegistered());
    EXPECT_TRUE(secondGui->touchListener->isRegistered());
    EXPECT_TRUE(secondGui->keyListener->isRegistered());
    EXPECT_EQ(second->enemies.size(), 2u);
    // A lower count would show that the old level's teardown had reached into the new level's
    // list.
    EXPECT_EQ(secondEnemy->getReferenceCount(), 3u) << "list, parent and this test";
    EXPECT_EQ(second->goal->getParent(), second);
}

}  // namespace
