/*
 * Checks what makeLevel turns a drawn map into. Each test draws layers as text, passes them to the
 * fixture's build, and reads the lists, records, layers and settings the build leaves behind; a
 * few then run frames to see the objects move. Tables of cases build a fresh level per row, so
 * counts start from nothing, though stored settings carry over between builds within a test.
 * Places are compared either in map coordinates, through centre, or in scene coordinates one tile
 * further left, so a new check must first know whose child the object is.
 */
#include "hud/gameGUI.h"
#include "level/MakeLevelFixture.h"
#include "level/gameEngine.h"
#include "objects/gamePlatform.h"
#include "objects/gameWater.h"
#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/RecordingRenderer.h"
#include "support/TestSupport.h"

#include <engine/Director.h>
#include <engine/LayerGradient.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using testing_support::MapLayerText;
using testing_support::MapText;

namespace {

using level_testing::kT;
using level_testing::LevelSetup;
using MakeLevel = level_testing::MakeLevelTest;

// Dereferences the lookup without a test for null, so the node must be one that the level has
// given a record, such as an entry of its enemies, items or platforms.
const LevelObjectRecord& record(engine::Node* node) { return *findObjectRecord(node); }

// Builds one level per marker number and compares the enemy's record and place with the table. The
// marker is in cell (2, 2) of four rows, so its tag is 2 * 5 + (4 - 2) + 1 = 13. The offsets are
// negative because they count from x = 54 and from the cell's upper edge, also 54: the bird stands
// at ((2 - 1) * 27, (2 - 0.7) * 27) = (27, 35.1).
TEST_F(MakeLevel, InfoMarkersBecomeObjectsInTheirListsWithKindsTagsAndPlaces) {
    // 4 rows; markers on row 2, terrain below.
    const struct {
        std::uint32_t gid;
        float kind;
        float speed;
        float param;
        float dx, dy;  // place from the cell's left edge and bottom, in tiles
    } rows[] = {
        {158, 10.0f, 1.0f, -79.0f, -1.0f, -0.7f},  // bird
        {159, 11.0f, 1.0f, -79.0f, -0.5f, -0.3f},  // bumble bee
        {139, 2.0f, 1.25f, 0.0f, -1.0f, -0.8f},    // beetle
        {140, 4.0f, 1.25f, 2.0f, -1.0f, -0.9f},    // blue snail
        {141, 3.0f, 1.25f, 1.0f, -1.0f, -0.9f},    // red snail
        {142, 7.0f, 1.25f, 90.0f, -1.0f, -0.8f},   // sting beetle
        {175, 13.0f, 1.0f, -79.0f, -0.5f, -0.5f},  // jellyfish at the centre, in the scene
        {194, 20.0f, 1.25f, 0.0f, -0.5f, -0.5f},   // toad
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gid);
        gameEngine& level = build({layer("Items", {"....", "....", "....", "####"}, {{'#', 1}}),
                                   layer("Info", {"....", "....", "..m.", "...."}, {{'m', row.gid}})});
        // An assertion rather than an expectation, since the next line reads the first element. A
        // failure here ends the whole test, so later rows of the table are not tried.
        ASSERT_EQ(level.enemies.size(), 1u);
        engine::Sprite* enemy = level.enemies[0];
        const LevelObjectRecord& r = record(enemy);
        EXPECT_FLOAT_EQ(r.kind, row.kind);
        EXPECT_FLOAT_EQ(r.speed, row.speed);
        EXPECT_FLOAT_EQ(r.param, row.param);
        EXPECT_EQ(enemy->getTag(), cellTag(2, 2, 4));
        // placed is needed because these enemies are children of the scene, which the camera
        // moves. The jellyfish shows the shift of one tile: its x is (2 - 0.5) * 27 = 40.5, while
        // the cell's centre in the map is 67.5.
        EXPECT_NEAR(placed(enemy).x, (2 + row.dx) * kT, 1e-3);
        EXPECT_NEAR(placed(enemy).y, (4 - 2 + row.dy) * kT, 1e-3);
        EXPECT_EQ(enemy->getParent(), &level);
    }
}

// The same two markers are built with tutorial number 0 and 2. A number other than zero gives the
// beetle and the snail speed 1, and zero gives them the raised 1.25 of ordinary levels.
TEST_F(MakeLevel, TutorialLevelsSlowSnailsAndBeetlesWhateverTheBonus) {
    for (int tutorial : {0, 2}) {
        SCOPED_TRACE(tutorial);
        // The values are matched by position: edition, ghoul, level type, level, tutorial, daily.
        // A field inserted into LevelSetup ahead of these would shift them without an error
        // wherever the types still convert; selectedLevel keeps its default.
        const LevelSetup setup{3, false, 1, 5, tutorial, false};
        gameEngine& level = build({layer("Items", {"...", "###"}, {{'#', 1}}),
                                   layer("Info", {"bs.", "..."}, {{'b', 139}, {'s', 140}})},
                                  setup);
        ASSERT_EQ(level.enemies.size(), 2u);
        for (engine::Sprite* enemy : level.enemies)
            EXPECT_FLOAT_EQ(record(enemy).speed, tutorial ? 1.0f : 1.25f);
    }
}

// Four marker cells in two runs, columns 0 to 2 and column 4, give four separate fences. Their
// height is the centre of the top row of two, 2 * 27 - 13.5 = 40.5.
TEST_F(MakeLevel, FencesHaveStartMiddleAndEndPieces) {
    gameEngine& level =
        build({layer("Items", {"......", "......"}, {}), layer("Info", {"fff.f.", "......"}, {{'f', 203}})});
    ASSERT_EQ(level.platforms.size(), 4u);
    for (engine::Node* fence : level.platforms) {
        const LevelObjectRecord& r = record(fence);
        EXPECT_FLOAT_EQ(r.kind, 15.0f);
        EXPECT_FLOAT_EQ(r.param, 1000.0f);
        EXPECT_FLOAT_EQ(fence->getPositionY(), kT * 2 - 0.5f * kT);
        EXPECT_EQ(fence->getLocalZOrder(), 5);
    }
    // A one-cell run is a start piece; positions show which fence is which.
    EXPECT_NEAR(placed(level.platforms[0]).x, -0.5f * kT, 1e-3);
    // The list follows the columns, so entry 3 is the fence in column 4. Its centre in the map is
    // 4.5 tiles, and one tile less in the scene gives 3.5 * 27 = 94.5.
    EXPECT_NEAR(placed(level.platforms[3]).x, 3.5f * kT, 1e-3);
}

// Three neighbouring surface cells must make one water object, not three. The run starts in column
// 1 of row 1 with one row of body cells below, and the level type decides whether the surface is
// dark: of the types tried, 5 and 8 are.
TEST_F(MakeLevel, WaterGetsASurfaceAndFiveGradientLayers) {
    const struct {
        int levelType;
        bool dark;
    } rows[] = {{1, false}, {5, true}, {8, true}, {3, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.levelType);
        LevelSetup setup;
        setup.levelType = row.levelType;
        gameEngine& level = build(
            {layer("Items", {".....", ".....", "....."}, {}), layer("Info", {".....", ".....", "....."}, {}),
             layer("Waterbridge", {".....", ".www.", ".ddd."}, {{'w', 150}, {'d', 168}})},
            setup);
        ASSERT_EQ(level.waters.size(), 1u);
        auto* surface = dynamic_cast<gameWater*>(level.waters[0]);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->isDark(), row.dark);
        // Two more cells to the right, one body cell below plus one.
        EXPECT_FLOAT_EQ(surface->getBounds().size.width, 2 * kT - 0.65f * kT);
        // The width counts the two cells after the first and takes off 0.65 of a tile: 54 - 17.55
        // = 36.45. The height is one body row plus one, 54. The surface sits at x = 27 + 13.5 =
        // 40.5 and at the upper edge of row 1, (3 - 1) * 27 = 54.
        EXPECT_FLOAT_EQ(surface->getBounds().size.height, 2 * kT);
        EXPECT_FLOAT_EQ(surface->getPositionX(), 1 * kT + kT / 2);
        EXPECT_FLOAT_EQ(surface->getPositionY(), 3 * kT - kT);
        EXPECT_FLOAT_EQ(surface->getDamping(), 0.985f);
        EXPECT_EQ(level.waterLayers.size(), 5u);
    }
}

// The smallest case: no cell to the right to widen the surface and no body cell below it. The run
// length and depth are both at their lowest, and the build must still make the surface and the
// full set of layers.
TEST_F(MakeLevel, OneCellWaterStillHasItsFiveLayers) {
    gameEngine& level = build({layer("Items", {"...", "..."}, {}), layer("Info", {"...", "..."}, {}),
                               layer("Waterbridge", {".w.", "..."}, {{'w', 150}})});
    ASSERT_EQ(level.waters.size(), 1u);
    EXPECT_EQ(level.waterLayers.size(), 5u);
}

// One cannon marker in cell (1, 1) with aim markers above, to the right and down to the left
// yields three cannons. They share the tag of the cannon marker's cell, 1 * 4 + (3 - 1) + 1 = 7,
// so a tag does not identify a single enemy here.
TEST_F(MakeLevel, CannonsAimAtEachNeighbourMarker) {
    gameEngine& level = build({layer("Items", {"....", "....", "...."}, {}),
                               layer("Info", {".a..", ".ca.", "a..."}, {{'c', 208}, {'a', 209}})});
    ASSERT_EQ(level.enemies.size(), 3u);
    std::vector<float> rotations;
    for (engine::Sprite* cannon : level.enemies) {
        EXPECT_FLOAT_EQ(record(cannon).kind, 15.0f);
        EXPECT_EQ(cannon->getTag(), cellTag(1, 1, 3));
        rotations.push_back(cannon->getRotation());
    }
    // Sorting makes the check independent of the order in which the neighbours are visited.
    std::sort(rotations.begin(), rotations.end());
    // Up (90°), right (0°) and down-left (-135°) from the cannon cell.
    EXPECT_NEAR(rotations[0], 90.0f, 1e-3);
    // The rotation is 180 less the direction's angle, because engine rotation runs clockwise while
    // the angles count the other way: up gives 180 - 90 = 90, right gives 180 - 0 = 180, and
    // down-left gives 180 + 135 = 315.
    EXPECT_NEAR(rotations[1], 180.0f, 1e-3);
    EXPECT_NEAR(rotations[2], 315.0f, 1e-3);
}

// Compares each object with a fence in the cell below it, in column 2, and with the centre of cell
// (2, 1), which is (67.5, 67.5) in the map. In the cannon's case the marker 'c' is in column 1 and
// 'a' in column 2, and the cannon is expected over 'a', the cell it aims at.
TEST_F(MakeLevel, SceneChildrenStandOverTheirCellsAsTheMapShowsThem) {
    // The object's cell is (2, 1) of a map that the level moves one tile left, while the object is
    // a child of the scene or of the enemy batch at the scene's origin. A fence marker below it
    // gives the reference: its place in the scene, ((x - 0.5) t, ...), has the shift built in.
    enum class From { Enemies, Portals, Platforms };
    const struct {
        const char* name;
        std::string info;
        std::string items;
        std::map<char, std::uint32_t> legend;
        From from;
        bool centred;  // false: only its x is the cell's
    } cases[] = {
        {"jellyfish", "..m...", "......", {{'m', 175}}, From::Enemies, true},
        {"toad", "..m...", "......", {{'m', 194}}, From::Enemies, true},
        {"rock", "..m...", "......", {{'m', 212}}, From::Enemies, true},
        {"dripping plant", "..m...", "......", {{'m', 197}}, From::Enemies, true},
        {"spike beetle", "..m...", "......", {{'m', 196}}, From::Enemies, true},
        {"plunger", "..m...", "......", {{'m', 224}}, From::Enemies, true},
        {"goblin", "..m...", "......", {{'m', 160}}, From::Enemies, false},
        {"boss, placed by its own row", "..m...", "......", {{'m', 161}}, From::Enemies, false},
        {"cannon aimed at the cell", ".ca...", "......", {{'c', 208}, {'a', 209}}, From::Enemies, true},
        {"portal", "..m...", "......", {{'m', 189}}, From::Portals, true},
        {"coin track", "..ab..", "..o...", {{'a', 229}, {'b', 230}, {'o', 69}}, From::Platforms, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<char, std::uint32_t> legend = c.legend;
        legend['f'] = 203;
        gameEngine& level =
            build({layer("Items", {"......", c.items, "......", "######"}, {{'#', 1}, {'o', 69}}),
                   layer("Info", {"......", c.info, "..f...", "......"}, legend)});
        engine::Node* fence = nullptr;
        engine::Node* object = nullptr;
        for (engine::Node* platform : level.platforms) {
            (frameOf(platform) == "Fence-1.png" ? fence : object) = platform;
        }
        if (c.from == From::Enemies && !level.enemies.empty()) object = level.enemies[0];
        if (c.from == From::Portals && !level.portals.empty()) object = level.portals[0];
        ASSERT_NE(fence, nullptr);
        ASSERT_NE(object, nullptr);
        // The positions below are subtracted from each other as they stand, which makes sense just
        // for nodes in the same space. A child of the map would need no shift and would make the
        // comparison wrong.
        ASSERT_TRUE(object->getParent() == &level || object->getParent() == level.enemyBatch);
        EXPECT_FLOAT_EQ(object->getPositionX(), fence->getPositionX());
        // Object and map are read at the same moment, so a camera move that shifted both cancels
        // out. With the map at x = -27 an object at 40.5 gives 40.5 + 27 = 67.5.
        const engine::Vec2 inMap = object->getPosition() - level.tileMap->getPosition();
        EXPECT_FLOAT_EQ(inMap.x, centre(2, 1, 4).x);
        if (c.centred) {
            EXPECT_FLOAT_EQ(inMap.y, centre(2, 1, 4).y);
        }
    }
}

// Each cannon comes from an aim marker next to the cannon cell, so a marker with empty neighbours
// must leave the enemy list empty.
TEST_F(MakeLevel, LonelyCannonMarkerMakesNoCannon) {
    gameEngine& level = build({layer("Items", {"..."}, {}), layer("Info", {".c."}, {{'c', 208}})});
    EXPECT_TRUE(level.enemies.empty());
}

// Two markers of the same number stand in the map, yet the count must be 40 and not 80: the wasps
// belong to the level, not to the marker cell. The build also raises the interface's flag and sets
// the hero's speed. The negative speed goes with sprites flipped in x.
TEST_F(MakeLevel, SpeedLevelPlacesItsFortyWaspsOnce) {
    gameEngine& level = build({layer("Items", {"...."}, {}), layer("Info", {"s..s"}, {{'s', 34}})});
    EXPECT_EQ(level.enemies.size(), 40u);
    EXPECT_TRUE(m_gui->speedLevelFlag);
    EXPECT_FLOAT_EQ(level.heroSpeedRight, 1.0f);
    for (engine::Sprite* wasp : level.enemies) {
        EXPECT_FLOAT_EQ(record(wasp).kind, 8.0f);
        EXPECT_FLOAT_EQ(record(wasp).speed, -3.7f);
        EXPECT_TRUE(wasp->isFlippedX());
    }
}

TEST_F(MakeLevel, MarkersFillSlotsInWalkOrderAndExtraOnesAreLeftOut) {
    // 40 marker cells in one row: only 30 slots are filled, the last slot stays free.
    std::string row(40, 'm');
    // Set up before the build so that it catches what the build logs. The ten cells without a slot
    // must lead to one message in total, not one each.
    testing_support::LogCapture log;
    gameEngine& level =
        build({layer("Items", {std::string(40, '.')}, {}), layer("Info", {row}, {{'m', 15}})});
    EXPECT_EQ(level.markerPoints[0].x, kT / 2);
    // Slot 29 is the thirtieth and last one filled, from column 29: 29 * 27 + 13.5 = 796.5. Marker
    // points are in map coordinates, without the shift of one tile that scene objects have.
    EXPECT_EQ(level.markerPoints[29].x, 29 * kT + kT / 2);
    EXPECT_EQ(level.markerPoints[29].active, 1);
    EXPECT_EQ(level.markerPoints[30].active, 0);
    EXPECT_EQ(log.count("marker"), 1);
}

// The marker number chooses the kind, 15 giving 0 and 33 giving 1. The height checked for the
// second is the lower edge of its cell, not the centre: in a map of two rows the top row runs from
// 27 to 54, and the point is at 27.
TEST_F(MakeLevel, MarkerKindsAndHeights) {
    gameEngine& level =
        build({layer("Items", {"..", ".."}, {}), layer("Info", {"ab", ".."}, {{'a', 15}, {'b', 33}})});
    EXPECT_EQ(level.markerPoints[0].kind, 0);
    EXPECT_EQ(level.markerPoints[1].kind, 1);
    EXPECT_FLOAT_EQ(level.markerPoints[1].y, 2 * kT - kT);
}

// Tests both sides of the limit: 35 rows are not tall, 36 are, and 36 in ghoul mode are not. The
// map bounds do not depend on that choice; two columns give mapMaxX 1, and 36 rows give mapMaxY
// 34.
TEST_F(MakeLevel, TallLevelFromThirtySixRowsOutsideGhoulMode) {
    const struct {
        int rows;
        bool ghoul;
        bool tall;
    } cases[] = {{35, false, false}, {36, false, true}, {36, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        LevelSetup setup;
        setup.ghoul = c.ghoul;
        std::vector<std::string> rows(static_cast<std::size_t>(c.rows), "..");
        gameEngine& level = build({layer("Items", rows, {}), layer("Info", rows, {})}, setup);
        EXPECT_EQ(level.tallLevel, c.tall);
        EXPECT_FLOAT_EQ(level.mapMaxX, 1.0f);
        EXPECT_FLOAT_EQ(level.mapMaxY, static_cast<float>(c.rows - 2));
    }
}

TEST_F(MakeLevel, TriesRiseAndTheFourthStartMergesTheBonusLayer) {
    // One character per level, so level 5 of the default setup has index 4. The string is stored
    // once, before the loop, and each build raises the stored digit, which is how the fourth pass
    // reaches the merge.
    settings().setString("ultLevelTrys", std::string(320, '0'));
    const std::vector<MapLayerText> layers = {layer("Items", {"...", "#.#"}, {{'#', 1}}),
                                              layer("Info", {"...", "..."}, {}),
                                              layer("Bonus", {".c.", "x.."}, {{'c', 69}, {'x', 18}})};
    for (int start = 1; start <= 4; ++start) {
        SCOPED_TRACE(start);
        gameEngine& level = build(layers);
        EXPECT_EQ(settings().getString("ultLevelTrys")[4], static_cast<char>('0' + start));
        EXPECT_EQ(level.bonusMerged, start == 4);
        // The bonus layer stays hidden whether or not it was merged, since its content moves into
        // the other lists and layers instead of being shown itself.
        EXPECT_FALSE(level.bonusLayer->isVisible());
        // The merge puts a coin above and erases the terrain tile under gid 18.
        EXPECT_EQ(level.items.size(), start == 4 ? 1u : 0u);
        EXPECT_EQ(level.itemsLayer->getTileGIDAt({0, 1}), start == 4 ? 0u : 1u);
    }
}

// The count is a single character, so it stops at '9'. In "0009" the nine belongs to level 4;
// level 5 has no character yet, so one is added and raised to '1', giving "00091". In "00009" the
// nine is level 5's own and stays.
TEST_F(MakeLevel, TriesStopAtNineAndShortStringsArePadded) {
    settings().setString("ultLevelTrys", "0009");
    build({layer("Items", {"."}, {}), layer("Info", {"."}, {})});
    EXPECT_EQ(settings().getString("ultLevelTrys"), "00091");
    settings().setString("ultLevelTrys", "00009");
    build({layer("Items", {"."}, {}), layer("Info", {"."}, {})});
    EXPECT_EQ(settings().getString("ultLevelTrys"), "00009");
}

// The restart point is read from the settings, so both values must be stored before the build. It
// is x = 270 and y = 81; the hero is placed one tile to the left and 7 higher, at (243, 88).
TEST_F(MakeLevel, CheckpointRestartMovesNearbyEnemiesOutExceptThoseThatStay) {
    settings().setFloat("xCheckPointPlayer", 10 * kT);
    settings().setFloat("YCheckPointPlayer", 3 * kT);
    // Hero restarts at (9t, 3t); snails near it go, the cannon and plunger stay, the far one too.
    gameEngine& level = build(
        {layer("Items",
               {std::string(30, '.'), std::string(30, '.'), std::string(30, '.'), std::string(30, '.')}, {}),
         layer("Info",
               {"...........................s..", "........ca.....................",
                ".........s.p..................", "..............................."},
               {{'s', 140}, {'c', 208}, {'a', 209}, {'p', 224}})});
    EXPECT_NEAR(placed(level.heroSprite).x, 10 * kT - kT, 1e-3);
    EXPECT_NEAR(placed(level.heroSprite).y, 3 * kT + 7, 1e-3);
    EXPECT_TRUE(level.checkpointFlag->isVisible());
    EXPECT_TRUE(m_gui->checkpointMarkShown);
    int out = 0;
    for (engine::Sprite* enemy : level.enemies) {
        // An enemy moved out is not removed from the list but put far to the left, so the list's
        // length says nothing about it and the test looks at x instead.
        const bool gone = placed(enemy).x < -999000.0f;
        const float kind = record(enemy).kind;
        if (kind == 15.0f || kind == 26.0f) {
            EXPECT_FALSE(gone);
        }
        out += gone ? 1 : 0;
    }
    // Of the two snails the one in column 9 stands at x = 216, near the hero's 243, and goes. The
    // one in column 27 stands at 702 and stays, so exactly one is out.
    EXPECT_EQ(out, 1);
}

// Pins the edge of the fade: column 21 is the last that starts invisible with an action running on
// its tile, and column 22 is left opaque with no action.
TEST_F(MakeLevel, DailyPiecesFadeInTheirFirstColumns) {
    LevelSetup setup;
    setup.daily = true;
    std::string row(30, '#');
    gameEngine& level =
        build({layer("Items", {row}, {{'#', 1}}), layer("Info", {std::string(30, '.')}, {})}, setup);
    EXPECT_EQ(level.itemsLayer->getTileAt({21, 0})->getOpacity(), 0);
    EXPECT_EQ(level.itemsLayer->getTileAt({22, 0})->getOpacity(), 255);
    EXPECT_EQ(level.itemsLayer->getTileAt({21, 0})->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(level.itemsLayer->getTileAt({22, 0})->getNumberOfRunningActions(), 0u);
}

// Each column holds one tile number, and each case lists the colour expected per column. Number 26
// is dark in edition 3 with or without ghoul mode, while 30, 20 and 39 are grey there just outside
// ghoul mode. Edition 2 lightens 20 and 39, and edition 1 tints none of these.
TEST_F(MakeLevel, WaterbridgeTilesAreTintedByEditionWithoutSpritesOfTheirOwn) {
    // One Waterbridge row of tiles that the tint rules tell apart.
    const std::uint32_t gids[] = {26, 30, 80, 44, 20, 169, 39};
    const engine::Color3B white = engine::Color3B::kWhite;
    const engine::Color3B dark{120, 120, 120};
    const engine::Color3B grey{140, 140, 140};
    const engine::Color3B light{150, 150, 150};
    const struct {
        const char* name;
        int edition;
        bool ghoul;
        engine::Color3B expected[7];
    } cases[] = {
        {"edition 3", 3, false, {dark, grey, white, white, grey, white, grey}},
        {"edition 3, ghoul mode", 3, true, {dark, white, white, white, white, white, white}},
        {"edition 2", 2, false, {white, white, white, white, light, white, light}},
        {"edition 1", 1, false, {white, white, white, white, white, white, white}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSetup setup;
        setup.edition = c.edition;
        setup.ghoul = c.ghoul;
        gameEngine& level =
            build({layer("Items", {".......", "......."}, {}), layer("Info", {".......", "......."}, {}),
                   layer("Waterbridge", {".......", "abcdefg"},
                         {{'a', gids[0]},
                          {'b', gids[1]},
                          {'c', gids[2]},
                          {'d', gids[3]},
                          {'e', gids[4]},
                          {'f', gids[5]},
                          {'g', gids[6]}})},
                  setup);
        engine::TMXLayer* water = level.waterbridgeLayer;
        ASSERT_NE(water, nullptr);
        // Checks that tinting did not turn cells into sprites. It comes straight after the build,
        // before anything else touches the layer's tiles.
        EXPECT_EQ(water->getTileSpriteCount(), 0u);
        testing_support::RecordingRenderer renderer;
        water->visit(renderer, engine::AffineTransform{});
        ASSERT_EQ(renderer.commands().size(), 7u);
        for (const engine::DrawCommand& command : renderer.commands()) {
            // The command's horizontal offset tells which column it draws, so the check does not
            // rely on the drawing order. Rounding absorbs small errors in the float: an offset of
            // 81 divided by 27 gives column 3.
            const auto x = static_cast<std::size_t>(std::lround(command.transform.tx / kT));
            ASSERT_LT(x, 7u);
            SCOPED_TRACE(gids[x]);
            // The colour is compared twice, once as the layer stores it for the cell and once as
            // it reaches the renderer, so a tint that is kept but not drawn would also fail.
            EXPECT_EQ(water->getTileColor({static_cast<float>(x), 1}), c.expected[x]);
            const engine::Color3B drawn{command.color.r, command.color.g, command.color.b};
            EXPECT_EQ(drawn, c.expected[x]);
            EXPECT_EQ(command.color.a, 255);
        }
    }
}

// Tint and fade meet on the same tile here: number 30 is grey in edition 3, the default, and both
// columns lie in the range that fades in. The opacity must start at 0 without the colour falling
// back to white; number 80 is the untinted counterpart.
TEST_F(MakeLevel, AFadingWaterbridgeTileOfADailyLevelKeepsItsTint) {
    LevelSetup setup;
    setup.daily = true;
    gameEngine& level = build({layer("Items", {".."}, {}), layer("Info", {".."}, {}),
                               layer("Waterbridge", {"ab"}, {{'a', 30}, {'b', 80}})},
                              setup);
    // The first columns fade in as sprites; the tint of the cell shows on its sprite.
    engine::Sprite* tinted = level.waterbridgeLayer->getTileAt({0, 0});
    engine::Sprite* plain = level.waterbridgeLayer->getTileAt({1, 0});
    ASSERT_NE(tinted, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(tinted->getOpacity(), 0);
    // The extra parentheses are needed because the commas between the braces would otherwise split
    // the macro's argument.
    EXPECT_EQ(tinted->getColor(), (engine::Color3B{140, 140, 140}));
    EXPECT_EQ(plain->getColor(), engine::Color3B::kWhite);
}

// Several pickups share kind 7 and are told apart by the variant in their record, so both must be
// checked; number 69 is of kind 2 and has variant 0. The tag of cell (1, 1) in two rows is 1 * 3 +
// 1 + 1 = 5.
TEST_F(MakeLevel, PickupsCarryTheirVariants) {
    const struct {
        std::uint32_t gid;
        float kind;
        int variant;
    } rows[] = {{72, 7.0f, 1}, {86, 7.0f, 2}, {87, 7.0f, 3}, {88, 7.0f, 4},
                {89, 7.0f, 5}, {67, 7.0f, 7}, {71, 7.0f, 8}, {69, 2.0f, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gid);
        gameEngine& level =
            build({layer("Items", {"..", ".."}, {}), layer("Info", {"..", ".p"}, {{'p', row.gid}})});
        ASSERT_EQ(level.items.size(), 1u);
        engine::Sprite* item = level.items[0];
        EXPECT_FLOAT_EQ(record(item).kind, row.kind);
        EXPECT_EQ(record(item).variant, row.variant);
        EXPECT_EQ(item->getTag(), cellTag(1, 1, 2));
        // Pickups are compared with centre itself, (40.5, 13.5), without placed or the shift of
        // one tile. Exact equality works because halves of 27 have an exact float value.
        EXPECT_EQ(item->getPosition(), centre(1, 1, 2));
    }
}

// The number of a pot is kept in its record's state and starts at 1. The empty second cell must
// not use up a number, so columns 0, 2 and 3 get 1, 2 and 3.
TEST_F(MakeLevel, PotsOfGoldCountInWalkOrder) {
    gameEngine& level = build({layer("Items", {"...."}, {}), layer("Info", {"g.gg"}, {{'g', 70}})});
    ASSERT_EQ(level.items.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(record(level.items[static_cast<std::size_t>(i)]).state, i + 1);
    // Once the level runs, each pot sways and bobs where it stands.
    engine::Node* pot = level.items[0];
    // A copy taken before the scene runs, because the pot's own position changes with the frames
    // stepped below.
    const engine::Vec2 placedAt = pot->getPosition();
    level.stopAllActions();  // no loading stages: the level is built here
    engine::Director::getInstance().runWithScene(&level);
    stepFrames(30);
    EXPECT_LT(pot->getRotation(), 0.0f);
    EXPECT_GT(pot->getPositionY(), placedAt.y);
}

TEST_F(MakeLevel, CellsOutsideTheMapReadEmpty) {
    // Markers on every edge: neighbour tests reach past the map without harm.
    gameEngine& level = build({layer("Items", {"...."}, {}), layer("Info", {"ffff"}, {{'f', 203}})});
    ASSERT_EQ(level.platforms.size(), 4u);
    // Left of the first column and right of the last read empty: the run starts and ends there.
    std::vector<std::string> frames;
    // Columns 0 to 3 are all fences in a map four cells wide, so the tests for a left and a right
    // neighbour ask for columns -1 and 4. Both have to count as no fence, or the ends would become
    // middle pieces.
    for (const engine::Node* fence : level.platforms) frames.push_back(frameOf(fence));
    EXPECT_EQ(frames, (std::vector<std::string>{"Fence-1.png", "Fence-2.png", "Fence-2.png", "Fence-3.png"}));
}

// With the goal in column 5 the end of scrolling is 27 * (14.1 - 5) = 245.7, so a goal further
// right gives a smaller value. The goal's tile itself is made invisible, as the goal is shown by a
// node of its own.
TEST_F(MakeLevel, GoalSetsTheScrollEnd) {
    gameEngine& level = build({layer("Items", {".....g"}, {{'g', 13}}), layer("Info", {"......"}, {})});
    EXPECT_FLOAT_EQ(level.scrollEndX, kT * (14.1f - 5));
    EXPECT_EQ(level.itemsLayer->getTileAt({5, 0})->getOpacity(), 0);
}

TEST_F(MakeLevel, GoalMovesToItsCellAndKeepsItsHeightUnlessTheLevelDropsIt) {
    // Goal cell (5, 2) of a 3-row map; the hero starts at (1, 1).
    const std::vector<MapLayerText> withGoal = {layer("Items", {"......", "......", ".....g"}, {{'g', 13}}),
                                                layer("Info", {"......", ".h....", "......"}, {{'h', 14}})};
    const std::vector<MapLayerText> withoutGoal = {
        layer("Items", {"......", "......", "......"}, {}),
        layer("Info", {"......", ".h....", "......"}, {{'h', 14}})};
    // The height is copied out as a number because the builds below replace this scene. It is the
    // goal's height when no cell moves it, and the rows that do not drop the goal must match it.
    const float ownHeight = build(withoutGoal).goal->getPositionY();
    EXPECT_NEAR(placed(m_scene->goal).x, 6 * kT, 1e-3) << "without a goal cell it waits at the map's end";
    EXPECT_FLOAT_EQ(m_scene->levelEndX, 0.0f);

    const struct {
        const char* name;
        int edition;
        int level;
        bool dropped;
    } rows[] = {{"edition 3, level 5", 3, 5, false},
                {"edition 3, level 221", 3, 221, true},
                {"edition 1, level 221", 1, 221, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.edition = row.edition;
        setup.level = row.level;
        gameEngine& level = build(withGoal, setup);
        ASSERT_NE(level.goal, nullptr);
        EXPECT_EQ(level.goal->getParent(), &level) << "a world node the camera moves";
        EXPECT_NEAR(placed(level.goal).x, 5 * kT, 1e-3);
        // The level ends 100 units past the goal's cell edge: 5 * 27 + 100 = 235. Without a goal
        // cell the value stayed 0 above.
        EXPECT_FLOAT_EQ(level.levelEndX, 5 * kT + 100.0f);
        // (H - 0.95 - (y - 5)) t - 0.05 t with H = 3, y = 2
        EXPECT_FLOAT_EQ(level.goal->getPositionY(), row.dropped ? 5.0f * kT : ownHeight);
    }
}

// A level without a sign must leave the pointer null, so the rows that show none stop there and
// their two distances are unused. For a daily level of edition 1 the sign is at x = 3.5 * 27 =
// 94.5 and 4.75 * 27 = 128.25 above the hero.
TEST_F(MakeLevel, StartMarkerStandsAboveTheHeroWhereTheLevelShowsOne) {
    const std::vector<MapLayerText> layers = {layer("Items", {"......", "......", "......"}, {}),
                                              layer("Info", {"......", "..h...", "......"}, {{'h', 14}})};
    const struct {
        const char* name;
        bool ghoul;
        bool daily;
        int edition;
        bool shown;
        float x;      // tiles from the map's left
        float above;  // tiles above the hero
    } rows[] = {{"ordinary level", false, false, 3, false, 0, 0},
                {"daily level of edition 3", false, true, 3, false, 0, 0},
                {"daily level of edition 1", false, true, 1, true, 3.5f, 4.75f},
                {"ghoul mode, first part", true, false, 3, true, 3.9f, 1.75f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LevelSetup setup;
        setup.ghoul = row.ghoul;
        setup.daily = row.daily;
        setup.edition = row.edition;
        gameEngine& level = build(layers, setup);
        if (!row.shown) {
            EXPECT_EQ(level.startMarker, nullptr);
            continue;
        }
        ASSERT_NE(level.startMarker, nullptr);
        EXPECT_EQ(level.startMarker->getParent(), level.tileMap) << "it scrolls with the map";
        EXPECT_FLOAT_EQ(level.startMarker->getPositionX(), row.x * kT);
        EXPECT_FLOAT_EQ(level.startMarker->getPositionY(), level.heroSprite->getPositionY() + row.above * kT);
    }
    // A daily level of edition 1 fades its sign in after the loading screen.
    LevelSetup daily;
    daily.daily = true;
    daily.edition = 1;
    gameEngine& level = build(layers, daily);
    EXPECT_EQ(level.startMarker->getOpacity(), 0);
    EXPECT_EQ(level.startMarker->getNumberOfRunningActions(), 1u);
}

// Uses 36 rows, the least that makes a level tall, with the hero and the goal in row 34 near the
// bottom. Start sign, scroll end and goal then follow rules of their own instead of those for
// lower maps.
TEST_F(MakeLevel, TallLevelsMoveTheStartMarkerAndTheGoal) {
    std::vector<std::string> items(36, "......");
    std::vector<std::string> info(36, "......");
    items[34][5] = 'g';
    info[34][2] = 'h';
    gameEngine& level = build({layer("Items", items, {{'g', 13}}), layer("Info", info, {{'h', 14}})});
    ASSERT_TRUE(level.tallLevel);
    ASSERT_NE(level.startMarker, nullptr) << "tall levels show the start sign";
    EXPECT_FLOAT_EQ(level.startMarker->getPositionX(), -0.25f * kT);
    EXPECT_FLOAT_EQ(level.startMarker->getPositionY(), level.heroSprite->getPositionY() + 5.95f * kT);
    // The goal's column plays no part in this value. The tile terms come to -864 + 445.5 = -418.5,
    // so a visible width of 960 would give -418.5, and the goal would be placed at 326.7 + 418.5 =
    // 745.2.
    EXPECT_FLOAT_EQ(level.scrollEndX, -32 * kT + level.visibleWidth - 960.0f + 16.5f * kT);  // edition 3
    EXPECT_NEAR(placed(level.goal).x, 12.1f * kT - level.scrollEndX, 1e-3);
    // A fixed height, not one taken from the cell: the centre of row 34 is at 2 * 27 - 13.5 =
    // 40.5.
    EXPECT_FLOAT_EQ(level.goal->getPositionY(), 5157.0f) << "the sign stands below 2500";
}

// A rider on the first cell of a track gives two objects: the track as a platform of kind 3 and
// the rider as an enemy with switchC set. Its tile is cleared from the Items layer, so it is not
// drawn a second time where it started.
TEST_F(MakeLevel, TrackRidersFollowTheirPath) {
    gameEngine& level = build({layer("Items", {"s...."}, {{'s', 213}}),
                               layer("Info", {"abbc."}, {{'a', 229}, {'b', 230}, {'c', 232}})});
    ASSERT_EQ(level.platforms.size(), 1u);
    auto* track = dynamic_cast<gamePlatform*>(level.platforms[0]);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->getPlatformKind(), 3);
    ASSERT_EQ(track->getPathLength(), 3u);
    // The path holds offsets from the start cell and leaves that cell itself out, so four track
    // cells give three points. The last is three tiles to the right and level with the start: (81,
    // 0).
    EXPECT_EQ(track->getPath()[2], (engine::Vec2{3 * kT, 0}));
    ASSERT_EQ(level.enemies.size(), 1u);
    EXPECT_TRUE(record(level.enemies[0]).switchC);
    EXPECT_EQ(level.itemsLayer->getTileGIDAt({0, 0}), 0u);
}

}  // namespace

TEST_F(MakeLevel, TrackPlatformsTravelTheirTrack) {
    // A platform (Items 50) at the start of a track of three more cells: it rides the track to
    // the right, one tile in 27 frames, the hero standing far away.
    gameEngine& level =
        build({layer("Items", {"p....", ".....", "....."}, {{'p', 50}}),
               layer("Info", {"abbc.", ".....", "....."}, {{'a', 229}, {'b', 230}, {'c', 232}})});
    ASSERT_EQ(level.platforms.size(), 1u);
    auto* platform = dynamic_cast<gamePlatform*>(level.platforms[0]);
    ASSERT_NE(platform, nullptr);
    EXPECT_FLOAT_EQ(record(platform).kind, 1.0f) << "a route platform";
    ASSERT_EQ(platform->getPathLength(), 3u);
    // Moved far off so that the hero takes no part in what moveItems does to the platform.
    level.heroSprite->setPosition(-5000.0f, -5000.0f);
    const engine::Vec2 start = platform->getPosition();
    // Calls the movement step directly instead of running the scene. At one tile in 27 frames, 54
    // frames cover two tiles, which is short of the track's end at three, so the ride is measured
    // before the end can affect it.
    for (int frame = 0; frame < 54; ++frame) level.moveItems();
    EXPECT_NEAR(platform->getPositionX() - start.x, 2.0f * kT, 1e-3);
    EXPECT_NEAR(platform->getPositionY(), start.y, 1e-3);
}

// The same platform tile in cell (1, 0) becomes three different kinds depending on the Info layer.
// The first and third cases have the same track, and the marker 216 directly below the start cell
// is what changes kind 1 into kind 10. In the second, the cell beside the start is empty, so there
// is no path and the platform swings as kind 7.
TEST_F(MakeLevel, TrackPlatformTileTypes) {
    const struct {
        const char* name;
        std::vector<std::string> info;
        float kind;
        bool rock;
    } cases[] = {
        {"a track to travel", {".abbc", ".....", "....."}, 1.0f, false},
        {"a start cell leading nowhere swings", {".a.x.", ".....", "....."}, 7.0f, false},
        {"over Info 216 the rolling rock", {".abbc", ".r...", "....."}, 10.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gameEngine& level =
            build({layer("Items", {".p...", ".....", "....."}, {{'p', 51}}),
                   layer("Info", c.info, {{'a', 265}, {'b', 266}, {'c', 268}, {'r', 216}, {'x', 49}})});
        ASSERT_EQ(level.platforms.size(), 1u);
        auto* platform = dynamic_cast<gamePlatform*>(level.platforms[0]);
        ASSERT_NE(platform, nullptr);
        EXPECT_FLOAT_EQ(record(platform).kind, c.kind);
        EXPECT_EQ(platform->isRollingRock, c.rock);
        // A platform that travels a track is left out of this check. For the other two kinds the
        // speed field is tested against a lower bound of 1, not an exact value.
        if (c.kind != 1.0f) {
            EXPECT_GE(record(platform).speed, 1.0f) << "a swing of a size";
        }
    }
}
