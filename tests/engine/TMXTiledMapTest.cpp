/*
 * Follows a tile map from file text or hand-built data to the cells, sprites and draw commands
 * that come out of it. Many tests pass kLevel to load(), which writes it to the temp folder and
 * reads it back by name; others change the result of buildMap and hand it to createWithMap. What
 * appears on screen is checked by drawn(), which records one frame of a node, and by drawnAt,
 * tileRect and shownTexel, which relate the recorded commands to cells and picture points. SetUp
 * writes the pictures before a test loads its map.
 */
#include <engine/Actions.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>
#include <engine/TextureCache.h>
#include <engine/View.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "support/EngineTest.h"
#include "support/Fixtures.h"
#include "support/RecordingRenderer.h"
#include "support/TempDir.h"
#include "support/TestSupport.h"

using engine::TmxEncoding;
using engine::TMXLayer;
using engine::TmxMap;
using engine::TMXTiledMap;
using engine::Vec2;
using testing_support::LogCapture;
using testing_support::MapText;

namespace {

// These are the flip bits as a raw gid carries them, to be or-ed with the tile number. The flag is
// widened to 32 unsigned bits before the shift, so a flag landing in the top bit does not run into
// the sign of an int.
constexpr std::uint32_t kFlipH = std::uint32_t{engine::kTileFlipHorizontal} << engine::kTileFlagShift;
constexpr std::uint32_t kFlipV = std::uint32_t{engine::kTileFlipVertical} << engine::kTileFlagShift;
constexpr std::uint32_t kFlipD = std::uint32_t{engine::kTileFlipDiagonal} << engine::kTileFlagShift;

// A small level: ground with a gap and blocks in Items, markers in Info, a hidden background row.
// clang-format off
const MapText kLevel{
    .layers = {
        {"Items",
         {"......",
          "..?B..",
          "##..##"},
         {{'#', 1}, {'B', 24}, {'?', 60 | kFlipH}}},
        {"Info",
         {"S.....",
          "......",
          "....G."},
         {{'S', 14}, {'G', 13 | kFlipV}}},
        {"BackCol1",
         {"",
          "",
          "wwwwww"},
         {{'w', 168}}, false},
    },
    .tilesetImage = "tiles/TileMap_3.png",
};
// clang-format on

/// Texture rectangle (pixels) of a gid in the 18-column, 27-pixel fixture set.
engine::Rect tileRect(int gid) {
    // Gids start at 1, so one is taken off before splitting into column and row. Gid 24 gives 23:
    // column 23 % 18 = 5 and row 23 / 18 = 1, so the rectangle starts at (135, 27). The division
    // must stay in integers; casting first would leave a fraction of a row.
    return {static_cast<float>((gid - 1) % 18 * 27), static_cast<float>((gid - 1) / 18 * 27), 27, 27};
}

/// The picture point (pixels) a renderer shows at (u, v) of a quad, u to the right and v down,
/// both 0 to 1, by the draw command's contract: the picture is mirrored within the quad, and a
/// rectangle stored turned a quarter clockwise is turned back.
Vec2 shownTexel(const engine::DrawCommand& c, float u, float v) {
    // Mirroring is undone first, while u and v are still measured along the quad; after the turn
    // below they run along the other axes of the picture.
    if (c.flippedX) u = 1.0f - u;
    if (c.flippedY) v = 1.0f - v;
    const engine::Rect& r = c.textureRect;
    if (!c.textureRotated) return {r.origin.x + u * r.size.width, r.origin.y + v * r.size.height};
    // The rectangle's size is given along the quad's axes, so in the picture the area is
    // size.height wide and size.width high. With a 40 by 20 size at the origin, (0, 0) reads (20,
    // 0) and (1, 0) reads (20, 40).
    return {r.origin.x + (1.0f - v) * r.size.height, r.origin.y + u * r.size.width};
}

/// The command drawn with its lower-left corner at `corner`; null when none is.
const engine::DrawCommand* drawnAt(const std::vector<engine::DrawCommand>& commands, const Vec2& corner) {
    // The result points into `commands`, so the vector has to outlive it. Where two commands share
    // a corner, the first one drawn is returned.
    for (const engine::DrawCommand& c : commands)
        if (c.transform.apply(Vec2{0, 0}) == corner) return &c;
    return nullptr;
}

class TMXTiledMapTest : public testing_support::EngineTest {
protected:
    // Tests name maps and pictures by relative path, which works because the temp folder is on the
    // search path. Both pictures must exist before a map that uses them is loaded.
    void SetUp() override {
        engine::FileUtils::shared().addSearchPath(state().dir().path(), true);
        writePicture("tiles/TileMap_3.png");
        writePicture("TileMap_4.png");
    }

    // The default size holds 18 columns and 20 rows of 27-pixel tiles, 360 in all, which is the
    // layout tileRect counts on.
    void writePicture(const std::string& name, std::uint32_t width = 18 * 27,
                      std::uint32_t height = 20 * 27) const {
        const std::vector<std::uint8_t> png = testing_support::makePngHeader(width, height);
        state().dir().write(name, std::string(png.begin(), png.end()));
    }

    /// The draw commands of one frame of `node`, drawn on its own.
    static std::vector<engine::DrawCommand> drawn(engine::Node* node) {
        // The recorder is local, so the commands are returned by value. Starting from the identity
        // transform leaves the node's own position and scale in the recorded transforms, but
        // nothing of its parents.
        testing_support::RecordingRenderer renderer;
        renderer.beginFrame();
        node->visit(renderer, engine::AffineTransform::kIdentity);
        return renderer.commands();
    }

    /// Writes `text` as a map file under the temp folder and loads it by its relative name.
    TMXTiledMap* load(const MapText& text, TmxEncoding encoding = TmxEncoding::Csv,
                      const std::string& name = "Level1.tmx") {
        // Loading again under the same name rewrites the file, which lets one test go through
        // several encodings with the default name.
        state().dir().write(name, testing_support::buildTmx(text, encoding));
        return TMXTiledMap::create(name);
    }
};

TEST_F(TMXTiledMapTest, MapAndTileSizeAndLayersByName) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), engine::Size(6, 3));
    EXPECT_EQ(map->getTileSize(), engine::Size(27, 27));
    EXPECT_EQ(map->getContentSize(), engine::Size(6 * 27, 3 * 27));

    const char* names[] = {"Items", "Info", "BackCol1"};
    ASSERT_EQ(map->getChildrenCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        TMXLayer* layer = map->getLayer(names[i]);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getLayerName(), names[i]);
        EXPECT_EQ(layer->getParent(), map);
        // The z-order is the layer's place in the file, so later layers lie over earlier ones.
        EXPECT_EQ(layer->getLocalZOrder(), i);
        EXPECT_EQ(layer->getLayerSize(), engine::Size(6, 3));
        EXPECT_EQ(layer->getContentSize(), map->getContentSize());
    }
    // A name that is unknown, differs in case or is empty gives null rather than some default
    // layer.
    EXPECT_EQ(map->getLayer("Waterbridge"), nullptr);
    EXPECT_EQ(map->getLayer("items"), nullptr);
    EXPECT_EQ(map->getLayer(""), nullptr);
    EXPECT_TRUE(map->getLayer("Items")->isVisible());
    // A layer hidden in the file is still built and can be found by name; only its visible flag is
    // off.
    EXPECT_FALSE(map->getLayer("BackCol1")->isVisible());
}

TEST_F(TMXTiledMapTest, LayerKeepsTileSetOfItsFirstTile) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    // Reading row by row, the first tile of Items is gid 60 at column 2, row 1, and it belongs to
    // the set that starts at gid 1.
    const engine::TmxTileset* tileset = map->getLayer("Items")->getTileSet();
    ASSERT_NE(tileset, nullptr);
    EXPECT_EQ(tileset->firstGid, 1u);
    EXPECT_EQ(tileset->columns, 18);
    EXPECT_EQ(tileset->tileWidth, 27);
    EXPECT_EQ(tileset->imageSource, "tiles/TileMap_3.png");
    // The file name comes without its folder, while imageSource above keeps the whole path.
    EXPECT_EQ(map->getLayer("Items")->getTileSetImageFileName(), "TileMap_3.png");
}

TEST_F(TMXTiledMapTest, EmptyLayerTakesTileSetOfFirstTileWritten) {
    MapText text = kLevel;
    // Only the top row is given, yet the write to row 1 below takes effect, so the missing rows
    // count as empty cells.
    text.layers.push_back({"Secret", {"......"}, {}});
    TMXTiledMap* map = load(text);
    ASSERT_NE(map, nullptr);
    TMXLayer* secret = map->getLayer("Secret");
    ASSERT_NE(secret, nullptr);
    // With no tile to choose by, the layer has no set, and its picture name is an empty string
    // instead of a failure.
    EXPECT_EQ(secret->getTileSet(), nullptr);
    EXPECT_EQ(secret->getTileSetImageFileName(), "");
    // The first tile written settles the layer's set: gid 5 falls in the one that starts at gid 1.
    secret->setTileGID(5, {1, 1});
    ASSERT_NE(secret->getTileSet(), nullptr);
    EXPECT_EQ(secret->getTileSetImageFileName(), "TileMap_3.png");
}

TEST_F(TMXTiledMapTest, GidReadsInsideAndOutsideTheMap) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Cells are given as floats, so the lookup has to round down and check the range before
    // converting. Cutting -0.5 towards zero would give column 0 and read gid 1 at (0, 2), and
    // converting NaN, infinity or 1e30 to an int is undefined in C++. Inside the map, (3.9, 1.2)
    // means cell (3, 1), gid 24.
    const struct {
        Vec2 cell;
        std::uint32_t gid;
    } rows[] = {
        {{0, 2}, 1},     {{3, 1}, 24},        {{2, 1}, 60},     {{2, 2}, 0},
        {{5, 2}, 1},     {{3.9f, 1.2f}, 24},  // a cell is the whole square
        {{-1, 2}, 0},    {{6, 2}, 0},         {{0, 3}, 0},      {{0, -1}, 0},
        {{-0.5f, 2}, 0}, {{nan, 0}, 0},       {{0, nan}, 0},    {{inf, 2}, 0},
        {{-inf, 2}, 0},  {{1e30f, 1e30f}, 0}, {{-1e30f, 0}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "(" << row.cell.x << ", " << row.cell.y << ")");
        EXPECT_EQ(items->getTileGIDAt(row.cell), row.gid);
    }
}

TEST_F(TMXTiledMapTest, EveryCellEncodingReadsTheSameCells) {
    const TmxEncoding encodings[] = {TmxEncoding::Csv, TmxEncoding::Base64, TmxEncoding::Base64Zlib,
                                     TmxEncoding::Base64Gzip, TmxEncoding::Xml};
    // The expected cells come straight from the description without passing through a file, so a
    // fault shared by the writer and the reader of one encoding does not hide so easily.
    const TmxMap expected = testing_support::buildMap(kLevel);
    for (const TmxEncoding encoding : encodings) {
        SCOPED_TRACE(static_cast<int>(encoding));
        TMXTiledMap* map = load(kLevel, encoding);
        ASSERT_NE(map, nullptr);
        for (const engine::TmxLayer& want : expected.layers) {
            const TMXLayer* layer = map->getLayer(want.name);
            ASSERT_NE(layer, nullptr);
            // Gids and flags are compared apart, because a reader could get the tile numbers right
            // and still lose the flips.
            EXPECT_EQ(layer->getLayerData().gids, want.gids) << want.name;
            EXPECT_EQ(layer->getLayerData().flags, want.flags) << want.name;
        }
    }
}

TEST_F(TMXTiledMapTest, FlipBitsAreMaskedOffTheGids) {
    TMXTiledMap* map = load(kLevel, TmxEncoding::Base64Zlib);
    ASSERT_NE(map, nullptr);
    // The value starts with every bit set, so a read that leaves it untouched shows up as a
    // failure.
    std::uint8_t flags = 0xFF;
    EXPECT_EQ(map->getLayer("Items")->getTileGIDAt({2, 1}, &flags), 60u);
    EXPECT_EQ(flags, engine::kTileFlipHorizontal);
    EXPECT_EQ(map->getLayer("Info")->getTileGIDAt({4, 2}, &flags), 13u);
    EXPECT_EQ(flags, engine::kTileFlipVertical);
    EXPECT_EQ(map->getLayer("Items")->getTileGIDAt({0, 2}, &flags), 1u);
    EXPECT_EQ(flags, 0);
    // A read outside the map has to write the flags too; otherwise the caller would keep those of
    // the previous cell.
    EXPECT_EQ(map->getLayer("Items")->getTileGIDAt({-1, 2}, &flags), 0u);
    EXPECT_EQ(flags, 0);

    TMXLayer* items = map->getLayer("Items");
    // The setter takes the same raw form as the file, tile number and flip bits together, and the
    // layer splits them.
    items->setTileGID(42 | kFlipV, {0, 0});
    EXPECT_EQ(items->getTileGIDAt({0, 0}, &flags), 42u);
    EXPECT_EQ(flags, engine::kTileFlipVertical);
}

TEST_F(TMXTiledMapTest, SetAndRemoveChangeOnlyTheirCell) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    const std::vector<std::uint32_t> before = items->getLayerData().gids;
    const std::size_t count = items->getTileCount();
    // Items holds the two blocks in the middle row and four ground tiles in the bottom one.
    EXPECT_EQ(count, 6u);

    items->setTileGID(22, {1, 1});
    EXPECT_EQ(items->getTileGIDAt({1, 1}), 22u);
    // The count follows the number of filled cells: 6, then 7 here, still 7 after the overwrite, 6
    // after the removal and 5 after the clearing write.
    EXPECT_EQ(items->getTileCount(), count + 1);
    items->setTileGID(39, {1, 1});  // overwrite: still one tile
    EXPECT_EQ(items->getTileCount(), count + 1);
    items->removeTileAt({3, 1});
    EXPECT_EQ(items->getTileGIDAt({3, 1}), 0u);
    items->setTileGID(0, {0, 2});  // gid 0 clears
    EXPECT_EQ(items->getTileGIDAt({0, 2}), 0u);
    EXPECT_EQ(items->getTileCount(), count - 1);
    // Emptying an empty cell must not lower the count a second time.
    items->removeTileAt({2, 2});  // already empty
    EXPECT_EQ(items->getTileCount(), count - 1);

    std::vector<std::uint32_t> expected = before;
    // Cells are stored row by row from the top, so the index is row * 6 + column: (1, 1) is 7, (3,
    // 1) is 9 and (0, 2) is 12.
    expected[1 * 6 + 1] = 39;
    expected[1 * 6 + 3] = 0;
    expected[2 * 6 + 0] = 0;
    EXPECT_EQ(items->getLayerData().gids, expected);

    // Writes outside the map do nothing.
    const Vec2 outside[] = {{-1, 0}, {6, 0}, {0, 3}, {0, -1}, {std::nanf(""), 1}, {1e30f, 0}};
    // (6, 0) and (-1, 0) matter most here: with an index of row * 6 + column and no check of the
    // column, (6, 0) would land on cell (0, 1) in the next row.
    for (const Vec2& cell : outside) {
        items->setTileGID(5, cell);
        items->removeTileAt(cell);
    }
    EXPECT_EQ(items->getLayerData().gids, expected);
    EXPECT_EQ(items->getTileCount(), count - 1);
    // The other layers are untouched.
    EXPECT_EQ(map->getLayer("Info")->getTileGIDAt({0, 0}), 14u);
}

TEST_F(TMXTiledMapTest, CellPositionsCountRowsFromTheTop) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    const TMXLayer* items = map->getLayer("Items");
    // The position is the cell's lower-left corner with y growing upwards. In a map of three rows
    // that is (3 - 1 - row) * 27, so row 0 is at 54, row 1 at 27 and row 2 at 0.
    EXPECT_EQ(items->getPositionAt({0, 0}), Vec2(0, 2 * 27));
    EXPECT_EQ(items->getPositionAt({3, 1}), Vec2(3 * 27, 27));
    EXPECT_EQ(items->getPositionAt({5, 2}), Vec2(5 * 27, 0));
}

TEST_F(TMXTiledMapTest, SizesInDesignUnitsFollowTheContentScale) {
    // At a scale of 2, 27 pixels make 13.5 design units, so the map of 6 by 3 cells measures 81 by
    // 40.5. The factor is set before the map is loaded, so it holds while the sizes are worked
    // out.
    engine::Director::getInstance().setContentScaleFactor(2.0f);
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getTileSize(), engine::Size(27, 27));  // the file's pixels
    EXPECT_EQ(map->getContentSize(), engine::Size(6 * 13.5f, 3 * 13.5f));
    EXPECT_EQ(map->getLayer("Items")->getPositionAt({2, 0}), Vec2(2 * 13.5f, 2 * 13.5f));
}

// The level builder joins pieces side by side on the data, then builds the map from it.
TEST_F(TMXTiledMapTest, MapFromJoinedPieces) {
    const MapText pieceA{
        .layers = {{"Items", {"a.", "aa"}, {{'a', 1}}}, {"Info", {"S.", ".."}, {{'S', 14}}}}};
    const MapText pieceC{
        .layers = {{"Items", {"..c", "ccc"}, {{'c', 3}}}, {"Info", {"..G", "..."}, {{'G', 13}}}}};
    state().dir().write("LevelA_1_1.tmx", testing_support::buildTmx(pieceA));
    // The second piece is saved in another encoding; once read, the cells of both have the same
    // form and can be joined.
    state().dir().write("LevelC_1_1.tmx", testing_support::buildTmx(pieceC, TmxEncoding::Base64Gzip));

    // This reads the file into plain data without making a node, so the cells can be changed
    // before anything is built.
    std::optional<TmxMap> a = TMXTiledMap::readMapFile("LevelA_1_1.tmx");
    std::optional<TmxMap> c = TMXTiledMap::readMapFile("LevelC_1_1.tmx");
    ASSERT_TRUE(a && c);
    // Each joined layer replaces the one in `c` through the reference, so `c` ends up as the whole
    // map. This relies on `a` having a layer of the same name for every layer of `c`.
    for (engine::TmxLayer& layer : c->layers) {
        const engine::TmxLayer* left = a->findLayer(layer.name);
        ASSERT_NE(left, nullptr);
        engine::TmxLayer joined;
        joined.name = layer.name;
        // The joined layer is sized and emptied before the pastes. The left piece goes in at
        // column 0 and the right one starts at the left one's width, here column 2.
        joined.clear(left->width + layer.width, layer.height);
        joined.paste(*left, 0, 0);
        joined.paste(layer, left->width, 0);
        layer = std::move(joined);
    }
    // The map's width is stored apart from the widths of its layers, so it has to be raised by
    // hand to 2 + 3. The height stays at 2.
    c->width = 5;

    TMXTiledMap* map = TMXTiledMap::createWithMap(std::move(*c));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), engine::Size(5, 2));
    EXPECT_EQ(map->getContentSize(), engine::Size(5 * 27, 2 * 27));
    const TMXLayer* items = map->getLayer("Items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getLayerSize(), engine::Size(5, 2));
    // The top row is \"a.\" followed by \"..c\", giving 1 0 0 0 3; the bottom row is \"aa\"
    // followed by \"ccc\", giving 1 1 3 3 3.
    EXPECT_EQ(items->getLayerData().gids, (std::vector<std::uint32_t>{1, 0, 0, 0, 3, 1, 1, 3, 3, 3}));
    EXPECT_EQ(map->getLayer("Info")->getTileGIDAt({0, 0}), 14u);
    EXPECT_EQ(map->getLayer("Info")->getTileGIDAt({4, 0}), 13u);
    EXPECT_EQ(items->getTileGIDAt({5, 0}), 0u);
}

TEST_F(TMXTiledMapTest, LayerDataCanBeReplacedOnTheBuiltLayer) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    // This is a copy, so the layer keeps its old cells until setLayerData accepts the new ones.
    engine::TmxLayer wider = items->getLayerData();
    // Widening keeps each tile at its column and row, although its index changes: (3, 1) moves
    // from 9 to 13 and still reads 24 below.
    wider.resize(10, 3);
    wider.setGid(9, 2, 7);
    // Data without a name does not rename the layer, so it can still be told apart by the name it
    // had.
    wider.name.clear();
    ASSERT_TRUE(items->setLayerData(std::move(wider)));
    EXPECT_EQ(items->getLayerName(), "Items");
    EXPECT_EQ(items->getLayerSize(), engine::Size(10, 3));
    EXPECT_EQ(items->getContentSize(), engine::Size(10 * 27, 3 * 27));
    EXPECT_EQ(items->getTileGIDAt({9, 2}), 7u);
    EXPECT_EQ(items->getTileGIDAt({3, 1}), 24u);
    EXPECT_EQ(items->getTileCount(), 7u);

    LogCapture log;
    engine::TmxLayer hostile;
    // The two sides multiply to 2^40 cells. In 32 bits that product wraps to 0, so a limit checked
    // on a 32-bit product would let it through.
    hostile.width = 1 << 20;
    hostile.height = 1 << 20;  // cells stay unallocated: the size alone is refused
    EXPECT_FALSE(items->setLayerData(std::move(hostile)));
    EXPECT_EQ(log.lines().size(), 1u);
    // Refused data leaves the layer as it was, at the size of the last accepted data.
    EXPECT_EQ(items->getLayerSize(), engine::Size(10, 3));
}

TEST_F(TMXTiledMapTest, HandBuiltDataIsMadeConsistent) {
    TmxMap data = testing_support::buildMap(kLevel);
    // The layer still claims 6 by 3 cells but holds only four gids and no flags. Creation has to
    // fill both up to 18, or the write to (5, 2), index 17, would run past the end.
    data.layers[0].gids.resize(4);  // shorter than its size
    data.layers[0].flags.clear();
    data.layers[1].gids[0] = 14 | kFlipH;  // flip bits left in the gid
    TMXTiledMap* map = TMXTiledMap::createWithMap(std::move(data));
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    // Cells that were cut off come back empty, not with their old gid 1.
    EXPECT_EQ(items->getTileGIDAt({5, 2}), 0u);
    items->setTileGID(9, {5, 2});
    EXPECT_EQ(items->getTileGIDAt({5, 2}), 9u);
    std::uint8_t flags = 0;
    // Flip bits found in a hand-built gid are moved to the flags, just as when a file is read.
    EXPECT_EQ(map->getLayer("Info")->getTileGIDAt({0, 0}, &flags), 14u);
    EXPECT_EQ(flags, engine::kTileFlipHorizontal);
}

TEST_F(TMXTiledMapTest, UnusableDataGivesNullAndOneLogLine) {
    // Each call starts from fresh level data and applies one change, so every row is bad in a
    // single respect and a refusal can be traced to it.
    const auto tweak = [](auto change) {
        TmxMap data = testing_support::buildMap(kLevel);
        change(data);
        return data;
    };
    const struct {
        const char* what;
        TmxMap data;
    } rows[] = {
        {"no tile width", tweak([](TmxMap& m) { m.tileWidth = 0; })},
        {"negative tile height", tweak([](TmxMap& m) { m.tileHeight = -27; })},
        {"negative map size", tweak([](TmxMap& m) { m.width = -1; })},
        {"huge map", tweak([](TmxMap& m) { m.width = m.height = 1 << 20; })},
        {"huge layer", tweak([](TmxMap& m) { m.layers[1].width = m.layers[1].height = 1 << 20; })},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        // The last row has a sound map size and one oversized layer, so checking the map's own
        // size is not enough to pass it.
        EXPECT_EQ(TMXTiledMap::createWithMap(row.data), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST_F(TMXTiledMapTest, BadMapFileGivesNullAndOneLogLine) {
    const std::string good = testing_support::buildTmx(kLevel, TmxEncoding::Base64Zlib);
    std::string isometric = good;
    // The 10 is the length of \"orthogonal\"; the replacement is one character shorter, which is
    // harmless in plain XML text.
    isometric.replace(isometric.find("orthogonal"), 10, "isometric");
    // The hostile row declares 200000000 by 200000000 cells, 4 * 10^16, but supplies a single
    // value. It has to be refused by its declared size, since room for that many cells cannot be
    // had.
    const struct {
        const char* what;
        std::string text;
        bool write;  // false: no file of that name
    } rows[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"not XML", "this is not a map", true},
        {"cut in half", good.substr(0, good.size() / 2), true},
        {"isometric", isometric, true},
        {"hostile size",
         R"(<map orientation="orthogonal" width="200000000" height="200000000" tilewidth="27" tileheight="27">)"
         R"(<layer name="Items" width="200000000" height="200000000"><data encoding="csv">1</data></layer></map>)",
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The index comes from the address of `row`, which works because the loop takes rows by
        // reference. A separate name for each row keeps the missing file truly missing and lets
        // the log line be matched to its own row.
        const std::string name = std::string("Bad_") + std::to_string(&row - rows) + ".tmx";
        if (row.write) state().dir().write(name, row.text);
        LogCapture log;
        EXPECT_EQ(TMXTiledMap::create(name), nullptr);
        // One failed load gives one line, whichever step it fails at, and that line has to name
        // the file.
        EXPECT_EQ(log.lines().size(), 1u);
        for (const auto& line : log.lines())
            EXPECT_NE(line.message.find(name), std::string::npos) << line.message;
    }
}

TEST_F(TMXTiledMapTest, TileSpriteIsMadeOnDemandAtItsCell) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    ASSERT_NE(items->getTexture(), nullptr);
    EXPECT_EQ(items->getTexture()->getPixelsWide(), 18 * 27);
    // Loading makes no tile sprites; they appear only when getTileAt asks for one.
    EXPECT_EQ(items->getTileSpriteCount(), 0u);

    engine::Sprite* block = items->getTileAt({3, 1});
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getParent(), items);
    EXPECT_EQ(block->getPosition(), Vec2(3 * 27, 27));
    // With the anchor at the lower-left corner, the sprite's position is simply that of its cell.
    EXPECT_EQ(block->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(block->getContentSize(), engine::Size(27, 27));
    EXPECT_EQ(block->getTexture(), items->getTexture());
    EXPECT_EQ(block->getTextureRect(), tileRect(24));
    EXPECT_FALSE(block->isFlippedX());
    // Asking again must return the existing sprite; a second one would draw the cell twice and
    // miss changes made to the first.
    EXPECT_EQ(items->getTileAt({3, 1}), block);  // the same sprite every time
    EXPECT_EQ(items->getTileSpriteCount(), 1u);

    engine::Sprite* flipped = items->getTileAt({2, 1});
    ASSERT_NE(flipped, nullptr);
    EXPECT_TRUE(flipped->isFlippedX());
    EXPECT_EQ(flipped->getTextureRect(), tileRect(60));

    // The first two cells are inside the map but empty, the others lie outside or are not a
    // number.
    const Vec2 noSprite[] = {{2, 2}, {0, 0}, {-1, 1}, {6, 2}, {0, 3}, {std::nanf(""), 0}};
    for (const Vec2& cell : noSprite) EXPECT_EQ(items->getTileAt(cell), nullptr) << cell.x << ", " << cell.y;
    // The failed requests above leave no sprites behind: only the two real tiles have one.
    EXPECT_EQ(items->getTileSpriteCount(), 2u);
}

TEST_F(TMXTiledMapTest, TileSpriteFollowsSetAndRemove) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    // The reference keeps the sprite alive after the layer lets go of it, so its parent can still
    // be read after the removal below.
    engine::RefPtr<engine::Sprite> block(items->getTileAt({3, 1}));
    ASSERT_TRUE(block);
    block->setOpacity(90);

    // Writing over a filled cell keeps the sprite object and changes only its picture and flips,
    // so pointers to it held elsewhere stay good.
    items->setTileGID(39 | kFlipV, {3, 1});
    EXPECT_EQ(items->getTileAt({3, 1}), block.get());
    EXPECT_EQ(block->getTextureRect(), tileRect(39));
    EXPECT_TRUE(block->isFlippedY());
    EXPECT_EQ(block->getOpacity(), 90);  // the sprite keeps its own look

    items->removeTileAt({3, 1});
    // Removing the tile also detaches its sprite, and asking for the cell afterwards gives null
    // instead of a blank sprite.
    EXPECT_EQ(block->getParent(), nullptr);
    EXPECT_EQ(items->getTileAt({3, 1}), nullptr);
    EXPECT_EQ(items->getTileSpriteCount(), 0u);

    items->setTileGID(24, {3, 1});
    engine::Sprite* again = items->getTileAt({3, 1});
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTextureRect(), tileRect(24));
    // The refilled cell gets a sprite with a fresh look; the opacity of 90 went away with the
    // removed one.
    EXPECT_EQ(again->getOpacity(), 255);

    items->setTileGID(0, {3, 1});  // gid 0 clears like a removal
    EXPECT_EQ(again->getParent(), nullptr);
    EXPECT_EQ(items->getTileSpriteCount(), 0u);
}

TEST_F(TMXTiledMapTest, RemovingTheSpriteRemovesItsTile) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    // The link works both ways: taking the sprite out of the layer also empties the cell.
    // Otherwise the layer would go on to draw the tile itself once its sprite was gone.
    items->getTileAt({0, 2})->removeFromParent();
    EXPECT_EQ(items->getTileGIDAt({0, 2}), 0u);
    EXPECT_EQ(items->getTileSpriteCount(), 0u);
    EXPECT_EQ(items->getTileCount(), 5u);

    ASSERT_NE(items->getTileAt({1, 2}), nullptr);
    ASSERT_NE(items->getTileAt({4, 2}), nullptr);
    // Only cells that have a sprite lose their tile. (1, 2) and (4, 2) were asked for above and
    // are emptied, while (5, 2) has no sprite and stays, leaving 5 - 2 = 3 tiles.
    items->removeAllChildren();
    EXPECT_EQ(items->getTileGIDAt({1, 2}), 0u);
    EXPECT_EQ(items->getTileGIDAt({4, 2}), 0u);
    EXPECT_EQ(items->getTileGIDAt({5, 2}), 1u);
    EXPECT_EQ(items->getTileCount(), 3u);
}

TEST_F(TMXTiledMapTest, CellsAreDrawnWithoutSpritesAndOnceEach) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    // Items has 6 tiles, Info 2; the background layer is hidden.
    std::vector<engine::DrawCommand> commands = drawn(map);
    EXPECT_EQ(commands.size(), 8u);
    // Drawing must not create sprites as a side effect; the layer issues the commands for its
    // cells itself.
    EXPECT_EQ(items->getTileSpriteCount(), 0u);
    // The lambda holds `commands` by reference, so after the vector is assigned a new frame below
    // it counts in that frame.
    const auto at = [&](const Vec2& corner) {
        return std::count_if(commands.begin(), commands.end(), [&](const engine::DrawCommand& c) {
            return c.transform.apply(Vec2{0, 0}) == corner;
        });
    };
    EXPECT_EQ(at({3 * 27, 27}), 1);
    EXPECT_EQ(at({0, 0}), 1);
    EXPECT_EQ(at({4 * 27, 0}), 2);  // Items ground and the Info goal marker
    for (const engine::DrawCommand& c : commands) {
        EXPECT_EQ(c.size, engine::Size(27, 27));
        // Both visible layers use the same set, so the one texture serves all eight commands.
        EXPECT_EQ(c.texture, items->getTexture());
    }

    // A cell with a sprite is drawn by the sprite alone, with its own look.
    engine::Sprite* block = items->getTileAt({3, 1});
    block->setOpacity(100);
    commands = drawn(map);
    // The total stays at 8: the sprite's command takes the place of the layer's for that cell and
    // is not added to it.
    EXPECT_EQ(commands.size(), 8u);
    EXPECT_EQ(at({3 * 27, 27}), 1);
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(), [](const auto& c) { return c.color.a == 100; }),
              1);
    // Hiding the sprite leaves a gap, as the layer does not step in and draw the tile itself. That
    // makes 8 - 1 = 7.
    block->setVisible(false);
    EXPECT_EQ(drawn(map).size(), 7u);

    // Hiding the layer hides its own cells and its sprites together, which leaves the two markers
    // of Info.
    items->setVisible(false);
    EXPECT_EQ(drawn(map).size(), 2u);
}

// With a view, only the cells that can reach the screen are drawn, wherever the map has moved.
TEST_F(TMXTiledMapTest, OnlyCellsOnScreenAreDrawn) {
    // The view has to be set before drawing, since the visible cells are worked out from its size.
    // The other tests here set none and get every filled cell.
    engine::Director::getInstance().setView(engine::View::create("test", {270, 81}));  // 10 x 3 cells
    MapText wide{
        .layers = {
            {"Items", {std::string(40, '#'), std::string(40, '#'), std::string(40, '#')}, {{'#', 1}}}}};
    wide.tilesetImage = "TileMap_4.png";
    TMXTiledMap* map = load(wide);
    ASSERT_NE(map, nullptr);
    // Shifted by -148, the screen covers map x from 148 to 418; 148 / 27 falls in column 5 and 418
    // / 27 in column 15, so 11 columns of 3 rows give 33. Raised by 40, the rows start at y 40, 67
    // and 94, and the last is above the height of 81. A cell that only touches the edge does not
    // count: at (0, -81) the map's top lies exactly on the lower edge and nothing is drawn.
    const struct {
        Vec2 position;
        std::size_t drawn;
    } rows[] = {
        {{0, 0}, 30},         // columns 0-9
        {{-148, 0}, 33},      // columns 5-15: both edge columns show a part
        {{-27 * 35, 0}, 15},  // the last five columns
        {{-27 * 40, 0}, 0},   // past the right end
        {{300, 0}, 0},        // right of the screen
        {{0, 40}, 20},        // two rows left on screen
        {{0, -81}, 0},        // below it
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.position.x << ", " << row.position.y);
        map->setPosition(row.position);
        EXPECT_EQ(drawn(map).size(), row.drawn);
    }
    map->setPosition(0, 0);
    // At half scale a cell is 13.5 wide and 270 / 13.5 = 20. All three rows still fit, so 60 cells
    // are drawn.
    map->setScale(0.5f);  // 20 columns fit
    EXPECT_EQ(drawn(map).size(), 60u);
}

TEST_F(TMXTiledMapTest, TextureSwapKeepsTheCells) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    const std::vector<std::uint32_t> gids = items->getLayerData().gids;
    // The sprite exists before the swap, so the swap has to reach sprites already made as well as
    // cells the layer draws itself.
    engine::Sprite* block = items->getTileAt({3, 1});
    engine::Texture2D* world4 = engine::TextureCache::getInstance().addImage("TileMap_4.png");
    ASSERT_NE(world4, items->getTexture());

    items->setTexture(world4);
    EXPECT_EQ(items->getTexture(), world4);
    EXPECT_EQ(items->getTexture()->getFileName(), "TileMap_4.png");
    EXPECT_EQ(items->getLayerData().gids, gids);
    EXPECT_EQ(block->getTexture(), world4);
    // The rectangle depends on the gid and the set's layout, not on the picture, so it stays the
    // same in the new texture.
    EXPECT_EQ(block->getTextureRect(), tileRect(24));
    for (const engine::DrawCommand& c : drawn(items)) EXPECT_EQ(c.texture, world4);
    // The set still names the picture the file gave.
    EXPECT_EQ(items->getTileSetImageFileName(), "TileMap_3.png");
    // Other layers of the same set keep theirs.
    EXPECT_NE(map->getLayer("Info")->getTexture(), world4);

    // Null is ignored; the layer keeps the picture it has.
    items->setTexture(nullptr);
    EXPECT_EQ(items->getTexture(), world4);

    // Smoothing is a setting of the texture, not of the layer, so it is read back from world4 and
    // would affect whatever else draws with that texture.
    items->setAliasTexParameters();
    EXPECT_FALSE(world4->isAntiAliased());
    items->setAntiAliasTexParameters();
    EXPECT_TRUE(world4->isAntiAliased());
}

TEST_F(TMXTiledMapTest, TileSpriteRunsActionsLikeAnySprite) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    engine::Scene* scene = engine::Scene::create();
    // The map is put into a running scene so that the frames stepped below drive the sprite's
    // actions.
    scene->addChild(map);
    engine::Director::getInstance().runWithScene(scene);
    stepFrames(1);

    engine::Sprite* tile = map->getLayer("Items")->getTileAt({3, 1});
    ASSERT_NE(tile, nullptr);
    tile->setOpacity(0);
    // The sequence waits 0.5 s and then fades for 0.5 s, while the skew runs beside it for 1 s.
    // After 0.5 s the fade has not changed anything yet; after 1.1 s all of them are done, with
    // 0.1 s to spare for rounding to whole frames.
    tile->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeIn::create(0.5f)));
    tile->runAction(engine::SkewTo::create(1.0f, 6.0f, 0.0f));
    stepSeconds(0.5f);
    EXPECT_EQ(tile->getOpacity(), 0);
    stepSeconds(0.6f);
    EXPECT_EQ(tile->getOpacity(), 255);
    EXPECT_FLOAT_EQ(tile->getSkewX(), 6.0f);
    // Actions change the look of the sprite only; the cell keeps its gid.
    EXPECT_EQ(map->getLayer("Items")->getTileGIDAt({3, 1}), 24u);
}

TEST_F(TMXTiledMapTest, FadingTheLayerFadesItsTileSprites) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    engine::Sprite* tile = items->getTileAt({3, 1});
    items->setOpacity(128);
    // The displayed value is the tile's own opacity times the layer's: 255 * 128 / 255 = 128.
    EXPECT_EQ(tile->getDisplayedOpacity(), 128);
}

TEST_F(TMXTiledMapTest, MissingTilesetPictureStillGivesCellsAndSprites) {
    MapText text = kLevel;
    text.tilesetImage = "NoSuchPicture.png";
    // The capture has to start before the map is loaded, since the missing picture is reported
    // during loading.
    LogCapture log;
    TMXTiledMap* map = load(text);
    ASSERT_NE(map, nullptr);
    // Three layers share the missing picture, yet it is reported once.
    EXPECT_EQ(log.count("NoSuchPicture.png"), 1);
    TMXLayer* items = map->getLayer("Items");
    EXPECT_EQ(items->getTileGIDAt({3, 1}), 24u);
    engine::Sprite* tile = items->getTileAt({3, 1});
    ASSERT_NE(tile, nullptr);
    // Cells and positions do not depend on the picture, so the level logic can go on without it.
    // Only the drawing is missing, as the last check shows.
    EXPECT_EQ(tile->getPosition(), Vec2(3 * 27, 27));
    EXPECT_TRUE(drawn(map).empty());
}

TEST_F(TMXTiledMapTest, MapWithoutTileSetsStillGivesCellSprites) {
    TmxMap data = testing_support::buildMap(kLevel);
    // Without sets there is neither a picture nor a tile size to take from one, so the sprite
    // falls back on the map's own tile size, 27 by 27.
    data.tilesets.clear();
    TMXTiledMap* map = TMXTiledMap::createWithMap(std::move(data));
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    EXPECT_EQ(items->getTileSet(), nullptr);
    EXPECT_EQ(items->getTexture(), nullptr);
    // Any gid can still be written and read although no set covers it.
    items->setTileGID(7, {0, 0});
    engine::Sprite* tile = items->getTileAt({0, 0});
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getPosition(), Vec2(0, 2 * 27));
    EXPECT_EQ(tile->getContentSize(), engine::Size(27, 27));
    // A sprite without a texture gives no draw command, and neither do the cells without one.
    EXPECT_TRUE(drawn(map).empty());
}

TEST_F(TMXTiledMapTest, TileSpritesInDesignUnits) {
    engine::Director::getInstance().setContentScaleFactor(2.0f);
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    engine::Sprite* tile = map->getLayer("Items")->getTileAt({3, 1});
    ASSERT_NE(tile, nullptr);
    // Row 1 of three lies one cell above the bottom, so y is 13.5.
    EXPECT_EQ(tile->getPosition(), Vec2(3 * 13.5f, 13.5f));
    EXPECT_EQ(tile->getContentSize(), engine::Size(13.5f, 13.5f));
    const std::vector<engine::DrawCommand> commands = drawn(tile);
    ASSERT_EQ(commands.size(), 1u);
    // The two units must not be mixed up: the quad shrinks with the content scale, but the texture
    // rectangle stays in the picture's pixels.
    EXPECT_EQ(commands[0].textureRect, tileRect(24));  // pixels of the picture
}

TEST_F(TMXTiledMapTest, ReplacedLayerDataDropsTileSprites) {
    TMXTiledMap* map = load(kLevel);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    // Held by reference, because replacing the data takes the sprite out of the layer, and its
    // parent is read afterwards.
    engine::RefPtr<engine::Sprite> tile(items->getTileAt({3, 1}));
    engine::TmxLayer data = items->getLayerData();
    // Cutting to three columns drops the block in column 3 but keeps the tile at (2, 1), so the
    // first request below gives null and the second a new sprite.
    data.resize(3, 3);
    ASSERT_TRUE(items->setLayerData(std::move(data)));
    EXPECT_EQ(tile->getParent(), nullptr);
    EXPECT_EQ(items->getTileSpriteCount(), 0u);
    EXPECT_EQ(items->getTileAt({3, 1}), nullptr);
    EXPECT_NE(items->getTileAt({2, 1}), nullptr);
}

// --- maps as the editor saves them ---

TEST_F(TMXTiledMapTest, FlippedCellsShowTheTileAsTheEditorTurnsIt) {
    // Which corner of the tile's picture (x, y: 0 left or top, 1 right or bottom) shows at the
    // cell's top-left, top-right and bottom-left corners. The editor flips diagonally first.
    const struct {
        const char* what;
        std::uint32_t flips;
        Vec2 topLeft;
        Vec2 topRight;
        Vec2 bottomLeft;
    } rows[] = {
        {"as drawn", 0, {0, 0}, {1, 0}, {0, 1}},
        {"mirrored left to right", kFlipH, {1, 0}, {0, 0}, {1, 1}},
        {"mirrored top to bottom", kFlipV, {0, 1}, {1, 1}, {0, 0}},
        {"turned half round", kFlipH | kFlipV, {1, 1}, {0, 1}, {1, 0}},
        {"mirrored across its diagonal", kFlipD, {0, 0}, {0, 1}, {1, 0}},
        {"turned a quarter clockwise", kFlipD | kFlipH, {0, 1}, {0, 0}, {1, 1}},
        {"turned a quarter anticlockwise", kFlipD | kFlipV, {1, 0}, {1, 1}, {0, 0}},
        {"mirrored across the other diagonal", kFlipD | kFlipH | kFlipV, {1, 1}, {1, 0}, {0, 1}},
    };
    MapText text{.layers = {{"Items", {""}, {}}}, .tilesetImage = "TileMap_4.png"};
    // One cell is added per row of the table, with the digits 0 to 7 as keys, so cell i of the
    // single map row shows case i.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const char key = static_cast<char>('0' + i);
        text.layers[0].rows[0] += key;
        text.layers[0].legend[key] = 24 | rows[i].flips;
    }
    TMXTiledMap* map = load(text, TmxEncoding::Base64Zlib);
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    const std::vector<engine::DrawCommand> commands = drawn(items);
    ASSERT_EQ(commands.size(), std::size(rows));
    const engine::Rect tile = tileRect(24);
    // Turns a corner given as 0 or 1 into picture pixels. Gid 24 covers (135, 27) to (162, 54), so
    // corner (1, 1) is (162, 54).
    const auto texel = [&tile](const Vec2& corner) {
        return Vec2{tile.origin.x + corner.x * tile.size.width, tile.origin.y + corner.y * tile.size.height};
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].what);
        // The map is one row high, so each cell sits at y 0 and x is its index times 27.
        const engine::DrawCommand* cell = drawnAt(commands, {static_cast<float>(i) * 27, 0});
        ASSERT_NE(cell, nullptr);
        engine::Sprite* sprite = items->getTileAt({static_cast<float>(i), 0});
        ASSERT_NE(sprite, nullptr);
        // The sprite is drawn on its own after the layer's frame was recorded, so both ways of
        // drawing the same cell can be compared.
        const std::vector<engine::DrawCommand> spriteCommands = drawn(sprite);
        ASSERT_EQ(spriteCommands.size(), 1u);
        // The cell drawn by the layer and by its own sprite look the same.
        for (const engine::DrawCommand* c : {cell, &spriteCommands[0]}) {
            EXPECT_EQ(c->size, engine::Size(27, 27));
            // One corner would not be enough: \"as drawn\" and \"mirrored across its diagonal\"
            // both show (0, 0) at the top-left and differ only in the other two.
            EXPECT_EQ(shownTexel(*c, 0, 0), texel(rows[i].topLeft));
            EXPECT_EQ(shownTexel(*c, 1, 0), texel(rows[i].topRight));
            EXPECT_EQ(shownTexel(*c, 0, 1), texel(rows[i].bottomLeft));
        }
    }
}

TEST_F(TMXTiledMapTest, TurnedTallTileLiesOnItsSide) {
    TmxMap data =
        testing_support::buildMap({.layers = {{"Items", {"ab"}, {{'a', 1}, {'b', 1 | kFlipD | kFlipH}}}},
                                   .tilesetImage = "TileMap_4.png"});
    // The tiles are deliberately neither square nor the size of a 27-pixel cell, so swapped sides
    // show up. The number of columns has to match the new width for gids to be found in the
    // picture.
    data.tilesets[0].tileWidth = 20;
    data.tilesets[0].tileHeight = 40;
    data.tilesets[0].columns = 10;
    TMXTiledMap* map = TMXTiledMap::createWithMap(std::move(data));
    ASSERT_NE(map, nullptr);
    const std::vector<engine::DrawCommand> commands = drawn(map->getLayer("Items"));
    const engine::DrawCommand* upright = drawnAt(commands, {0, 0});
    // A tile that is larger than its cell still starts at the cell's lower-left corner, turned or
    // not.
    const engine::DrawCommand* turned = drawnAt(commands, {27, 0});
    ASSERT_TRUE(upright != nullptr && turned != nullptr);
    EXPECT_EQ(upright->size, engine::Size(20, 40));
    // The quad takes the set's tile size, not the map's, and a diagonal flip swaps its sides.
    EXPECT_EQ(turned->size, engine::Size(40, 20));
    // Turned clockwise: its bottom-left corner is at the top-left, its top-left at the top-right.
    EXPECT_EQ(shownTexel(*turned, 0, 0), Vec2(0, 40));
    // The tile covers (0, 0) to (20, 40) in the picture, so the three checks read its bottom-left,
    // top-left and top-right corners going clockwise round the quad.
    EXPECT_EQ(shownTexel(*turned, 1, 0), Vec2(0, 0));
    EXPECT_EQ(shownTexel(*turned, 1, 1), Vec2(20, 0));
}

TEST_F(TMXTiledMapTest, EachCellDrawsFromItsOwnTileSet) {
    // A picture of 10 by 4 tiles of 30 pixels, a size that differs from the first set's 27, so a
    // cell drawn by the wrong set's layout is noticed.
    writePicture("Extra.png", 10 * 30, 4 * 30);
    TmxMap data = testing_support::buildMap(
        {.layers = {{"Items", {"a.x", "yb."}, {{'a', 1}, {'b', 24}, {'x', 361 + 12}, {'y', 361 | kFlipH}}},
                    {"Info", {"x..", "..."}, {{'x', 361 + 39}}}},
         .tilesetImage = "tiles/TileMap_3.png"});
    // The reference points into the vector, so no further set may be added while it is in use.
    engine::TmxTileset& extra = data.tilesets.emplace_back();
    // The first set's 360 tiles end at gid 360, so this one owns 361 to 400. Gid 373 is its tile
    // 12: column 12 % 10 = 2 and row 12 / 10 = 1, which starts at (60, 30).
    extra.firstGid = 361;
    extra.name = "extra";
    extra.imageSource = "Extra.png";
    extra.tileWidth = extra.tileHeight = 30;
    extra.columns = 10;
    extra.tileCount = 40;
    state().dir().write("Two.tmx", engine::writeTmx(data, TmxEncoding::Base64Zstd));
    TMXTiledMap* map = TMXTiledMap::create("Two.tmx");
    ASSERT_NE(map, nullptr);
    TMXLayer* items = map->getLayer("Items");
    ASSERT_NE(items, nullptr);
    // The cache gives back the texture already loaded under that name, which is why comparing
    // pointers is enough in the checks below.
    engine::Texture2D* terrain = engine::TextureCache::getInstance().addImage("tiles/TileMap_3.png");
    engine::Texture2D* second = engine::TextureCache::getInstance().addImage("Extra.png");
    ASSERT_FALSE(second->isEmpty());
    EXPECT_EQ(items->getTexture(), terrain);  // the layer's own set: its first tile's
    EXPECT_EQ(items->getTileSetImageFileName(), "TileMap_3.png");

    const std::vector<engine::DrawCommand> commands = drawn(items);
    ASSERT_EQ(commands.size(), 4u);
    // The corners follow the map's 27-unit grid for both sets, while rectangle and size follow the
    // set the gid belongs to.
    const struct {
        const char* what;
        Vec2 corner;
        engine::Texture2D* texture;
        engine::Rect rect;
        engine::Size size;
        bool flippedX;
    } rows[] = {
        {"first set", {0, 27}, terrain, tileRect(1), {27, 27}, false},
        {"first set, second row", {27, 0}, terrain, tileRect(24), {27, 27}, false},
        {"second set", {54, 27}, second, {2 * 30, 1 * 30, 30, 30}, {30, 30}, false},
        {"second set's first tile", {0, 0}, second, {0, 0, 30, 30}, {30, 30}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const engine::DrawCommand* c = drawnAt(commands, row.corner);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->texture, row.texture);
        EXPECT_EQ(c->textureRect, row.rect);
        EXPECT_EQ(c->size, row.size);
        EXPECT_EQ(c->flippedX, row.flippedX);
    }
    // A layer whose first tile is of the second set has that one as its own.
    EXPECT_EQ(map->getLayer("Info")->getTexture(), second);

    // A cell's sprite shows its own set's picture, and follows a tile of the other set written in.
    engine::Sprite* sprite = items->getTileAt({2, 0});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), second);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(60, 30, 30, 30));
    // The gid moves from the second set to the first, so the sprite has to change texture and
    // rectangle together; changing only one would show a wrong piece of a picture.
    items->setTileGID(2, {2, 0});
    EXPECT_EQ(sprite->getTexture(), terrain);
    EXPECT_EQ(sprite->getTextureRect(), tileRect(2));

    // Swapping the layer's picture swaps its own set's cells only.
    engine::Texture2D* world4 = engine::TextureCache::getInstance().addImage("TileMap_4.png");
    // The rectangle's width tells the sets apart: 30 pixels means the second one, which has to
    // keep its picture. The sprite now shows a tile of the first set and changes with the layer.
    items->setTexture(world4);
    for (const engine::DrawCommand& c : drawn(items))
        EXPECT_EQ(c.texture, c.textureRect.size.width == 30 ? second : world4);
}

TEST_F(TMXTiledMapTest, TileSetWithoutPictureSizeIsLaidOutByItsPicture) {
    std::string text = testing_support::buildTmx(kLevel);
    for (const char* attribute :
         {R"( columns="18")", R"( tilecount="360")", R"( width="486")", R"( height="540")"}) {
        // Finding each attribute is asserted first, so the test cannot pass on a text from which
        // nothing was removed. The leading space in each string is erased too, so the XML stays
        // well formed.
        const std::size_t at = text.find(attribute);
        ASSERT_NE(at, std::string::npos) << attribute;
        text.erase(at, std::strlen(attribute));
    }
    ASSERT_EQ(text.find("columns="), std::string::npos);
    state().dir().write("NoSizes.tmx", text);
    TMXTiledMap* map = TMXTiledMap::create("NoSizes.tmx");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->getTileSets().size(), 1u);
    // With the attributes gone, the numbers come from the picture: 486 / 27 = 18 columns and 540 /
    // 27 = 20 rows, 360 tiles.
    EXPECT_EQ(map->getTileSets()[0].columns, 18);
    EXPECT_EQ(map->getTileSets()[0].tileCount, 18 * 20);
    EXPECT_EQ(map->getTileSets()[0].imageWidth, 18 * 27);
    TMXLayer* items = map->getLayer("Items");
    ASSERT_NE(items->getTileSet(), nullptr);
    // The layer keeps the completed set as well, not the bare one from the file; without a column
    // count no gid could be placed in the picture.
    EXPECT_EQ(items->getTileSet()->columns, 18);
    const std::vector<engine::DrawCommand> commands = drawn(items);
    const engine::DrawCommand* block = drawnAt(commands, {3 * 27, 27});
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->textureRect, tileRect(24));
    EXPECT_EQ(items->getTileAt({2, 1})->getTextureRect(), tileRect(60));

    // A layer made on its own lays its set out the same way.
    engine::TmxTileset bare = map->getTileSets()[0];
    // All four numbers are cleared, so create has to work them out without the map's help.
    bare.columns = bare.tileCount = bare.imageWidth = bare.imageHeight = 0;
    TMXLayer* alone = TMXLayer::create(items->getLayerData(), {bare}, {27, 27});
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->getTileSet()->columns, 18);
    EXPECT_EQ(alone->getTileAt({3, 1})->getTextureRect(), tileRect(24));
}

TEST_F(TMXTiledMapTest, TsxPicturesAreFoundBesideTheTsx) {
    // The picture lies only in the sets folder and the tileset names it without a folder, so it
    // can be found only by looking beside the tileset file.
    writePicture("sets/Terrain.png");
    state().dir().write("sets/terrain.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="terrain" tilewidth="27" tileheight="27" tilecount="360" columns="18">
 <image source="Terrain.png" width="486" height="540"/>
</tileset>
)");
    const std::string layer =
        R"( <layer id="1" name="Items" width="2" height="1"><data encoding="csv">24,0</data></layer>)";
    const auto mapUsing = [&layer](const std::string& tsx) {
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="2" height="1" tilewidth="27" tileheight="27" infinite="0">
 <tileset firstgid="1" source=")" +
               tsx + "\"/>\n" + layer + "\n</map>\n";
    };
    // The path to the tileset is relative to the map's folder: the first map reaches down into
    // sets, the second one climbs out of levels first.
    const struct {
        const char* map;
        const char* tsx;
    } rows[] = {{"Level1.tmx", "sets/terrain.tsx"}, {"levels/Level2.tmx", "../sets/terrain.tsx"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.map);
        state().dir().write(row.map, mapUsing(row.tsx));
        LogCapture log;
        TMXTiledMap* map = TMXTiledMap::create(row.map);
        ASSERT_NE(map, nullptr);
        // The message after the check is evaluated only when it fails, so front() is not called on
        // an empty log.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
        TMXLayer* items = map->getLayer("Items");
        ASSERT_NE(items->getTexture(), nullptr);
        EXPECT_FALSE(items->getTexture()->isEmpty());
        EXPECT_EQ(items->getTexture()->getPixelsWide(), 18 * 27);
        EXPECT_EQ(items->getTileSetImageFileName(), "Terrain.png");
        const std::vector<engine::DrawCommand> commands = drawn(items);
        // The layer holds one tile and one empty cell, so a single command is expected.
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].textureRect, tileRect(24));
    }
}

TEST_F(TMXTiledMapTest, GroupsHideFadeAndMoveTheirLayers) {
    state().dir().write("Groups.tmx", R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="2" height="1" tilewidth="27" tileheight="27" infinite="0">
 <tileset firstgid="1" name="t" tilewidth="27" tileheight="27" tilecount="360" columns="18">
  <image source="tiles/TileMap_3.png" width="486" height="540"/>
 </tileset>
 <layer id="1" name="Items" width="2" height="1"><data encoding="csv">1,1</data></layer>
 <group id="2" name="Background" opacity="0.5" offsetx="27" offsety="-13.5">
  <layer id="3" name="BackCol1" width="2" height="1" opacity="0.5"><data encoding="csv">1,0</data></layer>
  <group id="4" name="Off" visible="0">
   <layer id="5" name="BackCol2" width="2" height="1"><data encoding="csv">1,0</data></layer>
  </group>
 </group>
</map>
)");
    TMXTiledMap* map = TMXTiledMap::create("Groups.tmx");
    ASSERT_NE(map, nullptr);
    // Groups leave no node to look for: each layer carries the combined values. Opacities
    // multiply, so BackCol1 has 0.5 * 0.5 * 255 = 63.75, rounded to 64, and BackCol2 has 127.5,
    // rounded to 128. The file's y runs downwards, so an offset of -13.5 becomes +13.5. BackCol2
    // is visible itself but hidden by its inner group.
    const struct {
        const char* name;
        bool visible;
        int opacity;
        Vec2 position;  // design units, y up
    } rows[] = {
        {"Items", true, 255, {0, 0}},
        {"BackCol1", true, 64, {27, 13.5f}},
        {"BackCol2", false, 128, {27, 13.5f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TMXLayer* layer = map->getLayer(row.name);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->isVisible(), row.visible);
        EXPECT_EQ(layer->getOpacity(), row.opacity);
        EXPECT_EQ(layer->getPosition(), row.position);
    }
    // Two tiles of Items and the faded one of BackCol1; the hidden group draws nothing.
    const std::vector<engine::DrawCommand> commands = drawn(map);
    ASSERT_EQ(commands.size(), 3u);
    // Items also has a tile at x 27, but at y 0, so the group's vertical offset makes this corner
    // unique.
    const engine::DrawCommand* faded = drawnAt(commands, {27, 13.5f});
    ASSERT_NE(faded, nullptr);
    // The combined opacity has to reach the alpha of the draw command, not just the layer's
    // getter.
    EXPECT_EQ(faded->color.a, 64);
}

}  // namespace
