/*
 * Builds small text maps and checks which nodes, labels, icons, signs and counters the map scene
 * makes of them. Settings and layers are written first because the build reads them; then the map
 * is built and its nodes are inspected. Layers work together by cell: one holds the tile, and the
 * Information layer holds the number that ties it to a level or a world. The progress settings,
 * above all the highest level, decide whether a node is shown, hidden or kept back for the walk.
 */
#include "map/MapTest.h"

#include <engine/Label.h>
#include <engine/Menu.h>
#include <engine/MenuItem.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using map_testing::MapTest;
using testing_support::MapText;

class MapNodes : public MapTest {
protected:
    // Stops once the nodes exist, with the start lock still on, so tests see them before the walk
    // or a glide changes anything.
    MapScene& build() {
        make();
        stepThroughBuild();
        return *m_map;
    }
    [[nodiscard]] bool hasLabel(const std::string& text) const {
        const std::vector<std::string> labels = nodeLabels();
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    }
    [[nodiscard]] int pathOpacity(int column) const {
        engine::Sprite* tile = m_map->pathLayer->getTileAt(engine::Vec2{static_cast<float>(column), 0.0f});
        // -1 means there is no tile at that column, which keeps a missing tile apart from one that
        // is fully transparent.
        return tile != nullptr ? tile->getOpacity() : -1;
    }
};

TEST_F(MapNodes, NodesAreLabelledByWorldAndPlaceAtTheBonusSpacing) {
    const struct {
        const char* name;
        int edition;
        bool ghoulTown;
        std::vector<std::string> labels;
    } rows[] = {
        {"spacing 10 in edition 1", 1, false, {"2-10", "3-1"}},
        {"spacing 20 in edition 3", 3, false, {"1-20", "2-1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        // Puts both nodes behind the highest level, since a locked node would have no label to
        // check.
        settings().setInt("1tempLevel", 30);
        settings().setInt("mapLevelAnimation", 30);
        useRow("T...U", "", {{'T', 20}, {'U', 21}});
        build();
        for (const std::string& label : row.labels) EXPECT_TRUE(hasLabel(label)) << label;
        ASSERT_NE(node(20), nullptr);
        EXPECT_TRUE(node(20)->isVisible());
    }
}

TEST_F(MapNodes, LockedNodesAreHiddenWithoutLabelOrIcons) {
    settings().setInt("QX_Version", 1);
    // The fixture's highest level is 5, so the row holds one level below it, the level itself and
    // one locked level.
    useRow("4..5..6", "", {{'4', 4}, {'5', 5}, {'6', 6}});
    build();
    ASSERT_NE(node(6), nullptr);
    EXPECT_FALSE(node(6)->isVisible());
    EXPECT_EQ(node(6)->getOpacity(), 0);
    EXPECT_TRUE(iconsOf(6).empty());
    EXPECT_TRUE(node(5)->isVisible());
    EXPECT_EQ(iconsOf(5).size(), 3U);
    EXPECT_TRUE(hasLabel("1-4"));
    EXPECT_FALSE(hasLabel("1-6"));
}

TEST_F(MapNodes, PathsAheadShowInTheHighestLevelsBlockOnly) {
    settings().setInt("QX_Version", 1);  // blocks of ten levels
    // Columns 2.. : node 5, then path tiles of levels 3, 7 and 12.
    useRow("5......", ".3.7.C.", {{'5', 5}, {'3', 3}, {'7', 7}, {'C', 12}});
    build();
    // The row's text begins at map column 2, so the tile of level 3, at index 1, is in column 3.
    // With level 5 the highest, levels 1 to 10 are the current block and level 12 falls in the
    // next.
    EXPECT_EQ(pathOpacity(3), 255) << "a level reached";
    EXPECT_EQ(pathOpacity(5), 45) << "ahead in the same block: a preview";
    EXPECT_EQ(pathOpacity(7), 0) << "a later block";
}

TEST_F(MapNodes, PotIconsAreDimmedForThePotsNotTaken) {
    settings().setInt("1tempLevel", 9);
    settings().setInt("mapLevelAnimation", 9);
    // One character per level, starting with level 1. The highest level is 9, so all six nodes are
    // open and have icons.
    settings().setString("ultGoldtoepfe", "0357x9");
    useRow("1.....2.....3.....4.....5.....6", "", {{'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 5}, {'6', 6}});
    build();
    const struct {
        int level;
        std::vector<int> opacities;
    } rows[] = {
        {1, {100, 100, 100}},  // code 0: none taken
        {2, {255, 255, 255}},  // code 3: all three
        {3, {100, 100, 255}},  // code 5: the third
        {4, {255, 100, 255}},  // code 7: the first and third
        {5, {100, 100, 100}},  // not a digit: no pot
        {6, {255, 255, 255}},  // no such code: nothing dimmed
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        std::vector<int> opacities;
        for (engine::Sprite* icon : iconsOf(row.level)) opacities.push_back(icon->getOpacity());
        EXPECT_EQ(opacities, row.opacities);
    }
}

TEST_F(MapNodes, TheNewlyOpenedNodeWaitsForTheWalk) {
    settings().setInt("mapLevelAnimation", 4);  // level 5 opened since the last visit
    useRow("4..5", "", {{'4', 4}, {'5', 5}});
    build();
    // The slots may be null when a node lacks a part. Skipping them would let an empty array pass,
    // so the label's slot is checked on its own below.
    for (engine::Node* part : m_map->newNodeParts) {
        if (part == nullptr) continue;
        EXPECT_EQ(part->getOpacity(), 0);
    }
    ASSERT_NE(m_map->newNodeParts[0], nullptr) << "its label";
    ASSERT_NE(node(5), nullptr);
    // Two positions matter for the walk: the target is the new node 5, while the head still stands
    // at node 4.
    EXPECT_FLOAT_EQ(m_map->currentLevelPosition.x, node(5)->getPositionX());
    EXPECT_FLOAT_EQ(m_map->headPosition.x, node(4)->getPositionX()) << "the head starts where it was";
}

TEST_F(MapNodes, PotCountersShowTheirWorldAndLockASpentOne) {
    // In a cell with a GoldPot tile, the Information number is read as a world and not as a level.
    MapText map;
    // Counters of worlds 1, 2 and 3; world 3 is not reached yet. The last one is at the map's
    // corner, so its neighbour cells lie outside.
    map.layers = {
        {"GoldPot", {"c...c...c"}, {{'c', 329}}},
        {"Information", {"1...2...3"}, {{'1', 1}, {'2', 2}, {'3', 3}}},
        {"Levels", {"........."}, {}},
        {"Pfad", {"ppppppppp"}, {{'p', 2}}},
    };
    useMap(map);
    // With ten levels per world in edition 1, level 11 is the first of world 2, and world 3 would
    // begin at level 21.
    settings().setInt("1tempLevel", 11);
    settings().setInt("mapLevelAnimation", 11);
    // Levels 1 to 8 have code 3, all three pots. World 1 counts 8 levels, so it holds 8 * 3 = 24
    // pots, and the single pot of level 9 is left out.
    settings().setString("ultGoldtoepfe", std::string(8, '3') + "1");
    // Two digits per world: world 1 starts at 00 and is brought up to 24 by the build, while the
    // 37 of world 2 marks it as spent and must survive.
    settings().setString("ultPotsPerWorldArray", "0037" + std::string(66, '0'));
    settings().setInt("QX_Version", 1);
    settings().setInt("levelPerBonus", 8);
    build();

    std::vector<engine::Sprite*> counters;
    // levelNodes also holds level nodes and friend frames, so the counters are picked out by their
    // tap kind.
    for (const auto& sprite : m_map->levelNodes)
        if (MapScene::tapKindOf(sprite.get()) == MapScene::kTapPotCounter) counters.push_back(sprite.get());
    ASSERT_EQ(counters.size(), 3U);
    EXPECT_EQ(counters[0]->getTag(), 1) << "world 1's pots are all taken: its bonus level opens";
    EXPECT_EQ(counters[2]->getTag(), 0);
    EXPECT_EQ(counters[1]->getTag(), 2) << "a spent world's counter still leads to its bonus level";
    EXPECT_TRUE(counters[0]->isVisible());
    EXPECT_FALSE(counters[2]->isVisible()) << "world 3 lies beyond level 11 in edition 1";
    EXPECT_EQ(settings().getString("ultPotsPerWorldArray").substr(0, 4), "2437") << "world 2 spent";
    const std::vector<std::string> labels = nodeLabels();
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "24"), 2) << "a spent world shows its full count";
    EXPECT_FALSE(counters[1]->getChildren().empty()) << "and the lock";
}

TEST_F(MapNodes, StorySignsReplaceTheirTileAndPromotionSignsComeInThree) {
    MapText map;
    map.layers = {
        {"Levels", {"..s...."}, {{'s', 124}}},
        {"GoldPot", {"....g.."}, {{'g', 674}}},
        {"Information", {"......."}, {}},
        {"Pfad", {"..p...."}, {{'p', 2}}},
    };
    useMap(map);
    build();
    std::vector<int> signTags;
    int promotions = 0;
    for (engine::Node* child : m_map->tileMap->getChildren()) {
        // The map's layers are children too; signs are found by being items inside a menu.
        auto* menu = dynamic_cast<engine::Menu*>(child);
        if (menu == nullptr) continue;
        for (engine::Node* item : menu->getChildren()) {
            if (item->getTag() == 124) signTags.push_back(item->getTag());
            else ++promotions;
        }
    }
    EXPECT_EQ(signTags, std::vector<int>{124});
    EXPECT_EQ(promotions, 3);
    // Tile number 0 is an empty cell, so the story tile is gone and is not drawn beneath its sign.
    EXPECT_EQ(m_map->levelsLayer->getTileGIDAt(engine::Vec2{2.0f, 0.0f}), 0U);
    EXPECT_TRUE(m_map->levelNodes.empty()) << "a sign is no level";
}

TEST_F(MapNodes, FriendFramesStackOnTheirLevel) {
    // Friends 1 and 3 are on level 4, friend 2 on level 9.
    settings().setString("ultFriendsArray", "004009004" + std::string(30, '0'));
    useRow("4..5", "", {{'4', 4}, {'5', 5}});
    build();
    int frames = 0;
    for (const auto& sprite : m_map->levelNodes)
        if (MapScene::tapKindOf(sprite.get()) == MapScene::kTapFriendFrame) ++frames;
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(m_map->zoomCompensated.size(), 2U);
}

TEST_F(MapNodes, AMissingWorldMapLeavesAnEmptyMapThatStillGoesLive) {
    build();  // no "WorldMap.tmx" written
    EXPECT_EQ(m_map->tileMap, nullptr);
    EXPECT_TRUE(m_map->levelNodes.empty());
    // The steps up to going live run with a null tileMap here and have to cope with it.
    stepSeconds(2.0f);
    EXPECT_EQ(MapScene::sharedInstance(), m_map);
}

TEST_F(MapNodes, AMapLayerWithoutScaleIsNotCulled) {
    useRow("4..5", "", {{'4', 4}, {'5', 5}});
    // One friend on level 4 provides a frame, so the list of nodes resized with the zoom is not
    // empty.
    settings().setString("ultFriendsArray", "004" + std::string(36, '0'));
    enter();
    m_map->tileMap->setScale(0.0f);
    stepFrames(3);  // no division by a zero scale
    ASSERT_FALSE(m_map->zoomCompensated.empty());
    m_map->tileMap->setScale(1.0f);
    stepFrames(1);
    // At zoom 1 the frame's scale is 0.667 + 0.4, about 1.067. Reaching it shows that the update
    // picks up again after the frames at zero scale.
    EXPECT_FLOAT_EQ(m_map->zoomCompensated[0]->getScale(), 2.0f / 3.0f + 0.4f);
}

}  // namespace
