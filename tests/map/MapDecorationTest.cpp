/*
 * Checks which tiles of the decoration, water and levels layers sway, drift, glint, smoke or give
 * way to a picture, by tile id, edition and the ghoulTown setting. A test stores its settings
 * first and then calls build(), which turns short text rows into a map, creates the scene and
 * steps it through its build. The state right after build() already depends on those settings, so
 * they cannot follow it. From there a test looks up tiles by grid position or pictures by frame,
 * lets time pass and compares.
 */
#include "map/MapTest.h"

#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using map_testing::MapTest;

/// A one-node world whose decoration, main, water and levels rows are the test's own; each row
/// is drawn from the legend `gids` ('.' is empty).
class MapDecoration : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // pictures() looks a picture up by its frame name. A name missing from this sheet would
        // give an empty list, which a test expecting no picture would take for success.
        writeSheet("MapDeko", {"Map_DesertKak.png", "Map_DesertPalm.png", "Map_WinterTree.png", "Map_NormalTree.png",
                               "Map_SpookySmallTree.png", "Map_SpookyTree.png", "Map_Raidbow.png", "Map_Cloud.png",
                               "mapFog.png", "lakeAnimation.png"});
    }
    // The random pin is set through a free function and so outlives the fixture. Releasing it here
    // also covers a test that an ASSERT ended early.
    void TearDown() override { engine::unpinRandom(); }

    // Needs at least one levels row with at least one character, because cell (0,0) is overwritten
    // with the world's single node. Test tiles in the levels layer therefore start further right,
    // as in "..s.s". The legend is copied before 'n' is added, so the decoration and water rows
    // keep the caller's legend unchanged.
    MapScene& build(const std::vector<std::string>& deko, const std::vector<std::string>& water,
                    const std::vector<std::string>& levels, const std::map<char, std::uint32_t>& gids) {
        std::vector<std::string> nodes = levels;
        nodes[0][0] = 'n';
        std::map<char, std::uint32_t> levelGids = gids;
        levelGids['n'] = 1;
        testing_support::MapText map;
        map.layers = {
            {"Levels", nodes, levelGids},
            {"Information", {"1"}, {{'1', 1}}},
            {"Pfad", {"p"}, {{'p', 2}}},
            {"GoldPot", {"."}, {}},
            {"Deko", deko, gids},
            {"Water", water, gids},
        };
        useMap(map);
        make();
        stepThroughBuild();
        return *m_map;
    }
    // x is the column and y the row counted from the top: with rows "..o" and "..c", deko(2, 0) is
    // the 'o' and deko(2, 1) the 'c'.
    [[nodiscard]] engine::Sprite* deko(int x, int y) const {
        return m_map->decorationLayer->getTileAt(engine::Vec2{static_cast<float>(x), static_cast<float>(y)});
    }
    /// The scenery pictures of the decoration batch showing `frame`.
    [[nodiscard]] std::vector<engine::Sprite*> pictures(const std::string& frame) const {
        std::vector<engine::Sprite*> found;
        if (m_map->mapDecoration == nullptr) return found;
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
        for (engine::Node* child : m_map->mapDecoration->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // Frames are compared by pointer, which works because the sprite and this lookup share
            // the cached frame. An unknown frame matches nothing, even a sprite that has no frame
            // itself.
            if (sprite != nullptr && wanted != nullptr && sprite->getSpriteFrame() == wanted) found.push_back(sprite);
        }
        return found;
    }
};

TEST_F(MapDecoration, SwayingTilesByGidEditionAndMode) {
    const struct {
        const char* name;
        int edition;
        bool ghoulTown;
        std::uint32_t gid;
        bool sways;
    } rows[] = {
        {"317 outside ghoulTown", 3, false, 317, true},
        {"1018 outside ghoulTown", 3, false, 1018, true},
        {"317 in ghoulTown", 3, true, 317, false},
        {"599 in edition 1", 1, false, 599, true},
        {"599 in edition 3", 3, false, 599, false},
    };
    // The settings outlast a row, so both are written anew before each build; otherwise the
    // ghoulTown row would still govern the edition 1 row after it.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        build({"..s"}, {"."}, {"..."}, {{'s', row.gid}});
        engine::Sprite* tile = deko(2, 0);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getSkewX(), row.sways ? -5.0f : 0.0f);
        // A swaying tile starts at exactly -5, so leaving that value proves movement. The bounds
        // of -10 and 10 hold wherever in the swing the 2.5 s happen to end.
        stepSeconds(2.5f);
        if (row.sways) {
            EXPECT_NE(tile->getSkewX(), -5.0f) << "the wide sway has begun within 2 s";
            EXPECT_GE(tile->getSkewX(), -10.0f);
            EXPECT_LE(tile->getSkewX(), 10.0f);
        } else {
            EXPECT_EQ(tile->getSkewX(), 0.0f);
            EXPECT_EQ(tile->getNumberOfRunningActions(), 0u);
        }
    }
}

TEST_F(MapDecoration, TheCactusPictureIsEditionThreesOnly) {
    for (int edition : {3, 1}) {
        SCOPED_TRACE(edition);
        settings().setInt("QX_Version", edition);
        // The cactus id 280 sits at (2, 1), with an unrelated tile, id 5, directly above it at (2,
        // 0).
        build({"..o", "..c"}, {"."}, {"..."}, {{'c', 280}, {'o', 5}});
        const bool placed = edition == 3;
        EXPECT_EQ(pictures("Map_DesertKak.png").size(), placed ? 1u : 0u);
        // The picture stands in for both cells: their tiles stay in the layer but turn fully
        // transparent. Without the picture both must remain opaque, or the scenery would have a
        // hole.
        EXPECT_EQ(deko(2, 1)->getOpacity(), placed ? 0 : 255);
        EXPECT_EQ(deko(2, 0)->getOpacity(), placed ? 0 : 255) << "and the tile above it";
    }
}

TEST_F(MapDecoration, ACloudOutsideEditionThreeOnlyBreathes) {
    settings().setInt("QX_Version", 1);
    build({"..c"}, {"."}, {"..."}, {{'c', 804}});
    EXPECT_TRUE(pictures("Map_Cloud.png").empty());
    stepSeconds(1.0f);
    // Breathing is a change of scale, so growth without skew tells it apart from the sway of other
    // tiles.
    EXPECT_GT(deko(2, 0)->getScaleY(), 1.0f);
    EXPECT_EQ(deko(2, 0)->getSkewX(), 0.0f);
}

TEST_F(MapDecoration, CloudTilesDriftOnlyInEditionThree) {
    const struct {
        int edition;
        bool ghoulTown;
        std::uint32_t gid;
    } rows[] = {{3, false, 774}, {3, true, 776}, {1, false, 774}, {2, true, 776}};
    // ghoulTown is on in one drifting and one resting row, so the outcome can be put down to the
    // edition and not to the mode.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.edition) + (row.ghoulTown ? " ghoulTown " : " ") + std::to_string(row.gid));
        settings().setInt("QX_Version", row.edition);
        settings().setBool("ghoulTownEnabled", row.ghoulTown);
        build({"..c"}, {"."}, {"..."}, {{'c', row.gid}});
        engine::Sprite* tile = deko(2, 0);
        ASSERT_NE(tile, nullptr);
        // Taken before time passes, as drifting is judged by the distance from this start and not
        // by an absolute place.
        const float x = tile->getPositionX();
        stepSeconds(1.0f);
        const bool drifts = row.edition == 3;
        EXPECT_EQ(tile->getSkewX() != 0.0f, drifts);
        EXPECT_EQ(tile->getPositionX() != x, drifts);
    }
}

TEST_F(MapDecoration, StillWaterNeverGlints) {
    build({"."}, {"..ab"}, {"...."}, {{'a', 193}, {'b', 194}});
    engine::Sprite* still = m_map->waterLayer->getTileAt(engine::Vec2{2.0f, 0.0f});
    engine::Sprite* glinting = m_map->waterLayer->getTileAt(engine::Vec2{3.0f, 0.0f});
    ASSERT_NE(still, nullptr);
    ASSERT_NE(glinting, nullptr);
    EXPECT_EQ(glinting->getOpacity(), 0);
    // The glint may fade out again between two samples, so the highest opacity of eight samples
    // over 4 s is kept instead of the last one.
    int brightest = 0;
    for (int k = 0; k < 8; ++k) {
        stepSeconds(0.5f);
        EXPECT_EQ(still->getOpacity(), 255);
        brightest = std::max<int>(brightest, glinting->getOpacity());
    }
    EXPECT_GT(brightest, 0) << "the glint fades in after its wait";
}

TEST_F(MapDecoration, GhoulTownSmokeSourcesTakeTheirPeriodFromTheRandomSource) {
    settings().setBool("ghoulTownEnabled", true);
    // Has to come before build(), which is when the periods are drawn. The one pinned value gives
    // both sources the period 7.
    engine::pinRandom({2});
    build({"."}, {"."}, {"..s.s"}, {{'s', 264}});
    ASSERT_EQ(m_map->smokeSources.size(), 2u);
    for (const auto& smoke : m_map->smokeSources) {
        const SmokeSourceRecord& record = smoke->userRecord<SmokeSourceRecord>();
        EXPECT_EQ(record.period, 7) << "5 + 2";
        EXPECT_EQ(record.ticks, 0);
    }
}

TEST_F(MapDecoration, AGhoulTownTreeAtTheMapsEdgeFindsNoTwinBeyondIt) {
    settings().setBool("ghoulTownEnabled", true);
    // Row 0 is even. The lone tree at the left edge reads beyond the map for its left neighbour;
    // the pair further right are twins.
    build({"t..tt"}, {"."}, {"....."}, {{'t', 664}});
    const std::vector<engine::Sprite*> trees = pictures("Map_NormalTree.png");
    ASSERT_EQ(trees.size(), 3u);
    // A tree with a twin is anchored at its right edge, x = 1. The trees stand in columns 0, 3 and
    // 4, so the count must be 2; a 3 would mean the lone tree had found a neighbour outside the
    // map.
    int leaning = 0;
    for (engine::Sprite* tree : trees) {
        EXPECT_EQ(tree->getSkewX(), -1.25f);
        if (tree->getAnchorPoint().x == 1.0f) ++leaning;
    }
    EXPECT_EQ(leaning, 2) << "only the pair leans on each other";
}

}  // namespace
