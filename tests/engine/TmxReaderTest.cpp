/*
 * Checks that tile maps in TMX form are read, repaired, reported and written back correctly. Maps
 * come from two sources: text drawings turned into a TmxMap by buildMap and passed through
 * writeTmx, and XML assembled by hand with mapWith and layerWith. Both go through readTmx, and the
 * tests then compare cells, flip flags, tilesets and the captured log. Damage to the map element
 * itself is expected to give no map, while damage inside a layer or tileset leaves a usable one.
 * The last tests work on TmxMap and TmxLayer directly: tileset lookup, resizing, pasting and
 * layers whose arrays do not fit their size.
 */
#include <engine/TmxReader.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/Fixtures.h"
#include "support/TestSupport.h"

using engine::TmxEncoding;
using engine::TmxLayer;
using engine::TmxMap;
using testing_support::LogCapture;
using testing_support::MapText;

namespace {

// In a file the flip flags share a 32-bit number with the gid, while a TmxLayer keeps them in a
// separate array. The flag is widened to unsigned before the shift because the horizontal one
// lands in the top bit: 2147483648 + 3 is gid 3 flipped horizontally.
constexpr std::uint32_t kFlipH = std::uint32_t{engine::kTileFlipHorizontal} << engine::kTileFlagShift;
constexpr std::uint32_t kFlipV = std::uint32_t{engine::kTileFlipVertical} << engine::kTileFlagShift;
constexpr std::uint32_t kFlipD = std::uint32_t{engine::kTileFlipDiagonal} << engine::kTileFlagShift;

// A short level: ground with a gap, a block row, the hero start, and a flipped slope tile.
const MapText kLevel{
    .layers =
        {
            {"Items",
             {"............", "....?BB?....", "...........\\", "####..######"},
             {{'#', 1}, {'B', 24}, {'?', 60}, {'\\', 28 | kFlipH}}},
            {"Info",
             {"............", "..........G.", "S...c.c.....", "............"},
             {{'S', 14}, {'c', 85}, {'G', 13 | kFlipV | kFlipD}}},
            {"BackCol2", {"wwwwwwwwwwww"}, {{'w', 168}}, false},
        },
    .tilesetImage = "Terrain/TileMap_3.png",
};

// A failed ASSERT leaves just this helper, not the calling test, so the caller goes on with its
// next check. The sizes are asserted first because equal cell lists mean little when the widths
// differ.
void expectSameCells(const TmxLayer& read, const TmxLayer& built) {
    ASSERT_EQ(read.width, built.width);
    ASSERT_EQ(read.height, built.height);
    EXPECT_EQ(read.gids, built.gids);
    EXPECT_EQ(read.flags, built.flags);
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, since an empty match is found at every position
// and the loop would not end. Text without a match comes back unchanged, so patterns have to
// follow the spelling and attribute order of the generated XML.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The order of attributes matters to the damage table below. A pattern such as height="2" t
// matches the map element, where tilewidth follows, and misses the layer, where the tag closes
// after the height. The tileset figures agree with each other: 486 / 27 = 18 columns, and 18 x 18
// = 324 tiles.
std::string mapWith(const std::string& layers, const std::string& header = R"(width="3" height="2")") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.2" orientation="orthogonal" renderorder="right-down" )" +
           header + R"( tilewidth="27" tileheight="27" infinite="0">
 <tileset firstgid="1" name="t" tilewidth="27" tileheight="27" tilecount="324" columns="18">
  <image source="TileMap_1.png" width="486" height="486"/>
 </tileset>
)" + layers +
           "</map>\n";
}

// The layer stays 3 x 2 whatever size the map header states. Empty attributes leave a data element
// without an encoding, which is the form that holds tile elements.
std::string layerWith(const std::string& dataAttributes, const std::string& data,
                      const std::string& name = "Items") {
    return R"( <layer id="1" name=")" + name + R"(" width="3" height="2"><data )" + dataAttributes + ">" +
           data + "</data></layer>\n";
}

// Cells of the hand-made layer below: 1, 2, H|3 / 0, V|5, D|6.
const std::vector<std::uint32_t> kHandGids{1, 2, 3, 0, 5, 6};
// Runs parallel to kHandGids, one entry per cell. The third cell is stored in the file as
// 2147483651, which splits into gid 3 here and the horizontal flag, and the fifth as 1073741829,
// gid 5 with the vertical flag.
const std::vector<std::uint8_t> kHandFlags{
    0, 0, engine::kTileFlipHorizontal, 0, engine::kTileFlipVertical, engine::kTileFlipDiagonal};

}  // namespace

TEST(TmxReader, BuiltLevelReadsBackInEveryEncoding) {
    const TmxMap built = testing_support::buildMap(kLevel);
    const struct {
        const char* name;
        TmxEncoding encoding;
    } rows[] = {{"csv", TmxEncoding::Csv},
                {"base64", TmxEncoding::Base64},
                {"base64 zlib", TmxEncoding::Base64Zlib},
                {"base64 gzip", TmxEncoding::Base64Gzip},
                {"base64 zstd", TmxEncoding::Base64Zstd},
                {"xml tiles", TmxEncoding::Xml}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Opened inside the loop so that a message from one encoding is not counted against the
        // next.
        LogCapture log;
        const std::optional<TmxMap> map =
            engine::readTmx(engine::writeTmx(built, row.encoding), "Level1.tmx");
        ASSERT_TRUE(map);
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
        EXPECT_EQ(map->width, 12);
        EXPECT_EQ(map->height, 4);
        EXPECT_EQ(map->tileWidth, 27);
        // Asserted because the loop below indexes the layers that were read by the positions of
        // the built ones.
        ASSERT_EQ(map->layers.size(), 3u);
        for (std::size_t i = 0; i < built.layers.size(); ++i) {
            EXPECT_EQ(map->layers[i].name, built.layers[i].name);
            EXPECT_EQ(map->layers[i].visible, built.layers[i].visible);
            expectSameCells(map->layers[i], built.layers[i]);
        }
        // The drawing, cell by cell: row 0 is the top row of text.
        const TmxLayer* items = map->findLayer("Items");
        ASSERT_TRUE(items);
        // Arguments are column, then row. The ground row "####..######" has a tile at column 0 and
        // its gap at column 4.
        EXPECT_EQ(items->gidAt(0, 3), 1u);
        EXPECT_EQ(items->gidAt(4, 3), 0u);
        EXPECT_EQ(items->gidAt(4, 1), 60u);
        // The drawing gave this tile as 28 combined with the flip bit. gidAt must return the bare
        // number, and flagsAt the flag alone.
        EXPECT_EQ(items->gidAt(11, 2), 28u);
        EXPECT_EQ(items->flagsAt(11, 2), engine::kTileFlipHorizontal);
        EXPECT_EQ(map->findLayer("Info")->gidAt(10, 1), 13u);
        EXPECT_EQ(map->findLayer("Info")->flagsAt(10, 1),
                  engine::kTileFlipVertical | engine::kTileFlipDiagonal);
        EXPECT_EQ(map->findLayer("BackCol2")->gidAt(5, 0), 168u);
        EXPECT_EQ(map->findLayer("BackCol2")->gidAt(5, 1), 0u);  // padded below its only row
        EXPECT_FALSE(map->findLayer("BackCol2")->visible);
        // A name that no layer has gives null, not an empty layer.
        EXPECT_EQ(map->findLayer("Waterbridge"), nullptr);
        // The set is found through the tiles the layer uses. Its file name drops the folder, while
        // imageSource keeps the path as given.
        const engine::TmxTileset* tiles = map->tilesetForLayer(*items);
        ASSERT_TRUE(tiles);
        EXPECT_EQ(tiles->imageFileName(), "TileMap_3.png");
        EXPECT_EQ(tiles->imageSource, "Terrain/TileMap_3.png");
        EXPECT_EQ(tiles->columns, 18);
    }
}

TEST(TmxReader, ReadsLayersWrittenByOtherTools) {
    // Base64 strings made outside this code base from the cells in kHandGids / kHandFlags.
    const struct {
        const char* name;
        // The rows also vary the layout on purpose: line breaks and blanks surround some of the
        // data, the CSV has a comma at the end of its first line, and a tile element without a gid
        // stands for an empty cell.
        std::string layer;
    } rows[] = {
        {"csv", layerWith(R"(encoding="csv")", "\n1,2,2147483651,\n0,1073741829,536870918\n")},
        {"base64", layerWith(R"(encoding="base64")", "\n   AQAAAAIAAAADAACAAAAAAAUAAEAGAAAg\n  ")},
        {"zlib",
         layerWith(R"(encoding="base64" compression="zlib")", "eNpjZGBgYAJiZgaGBiDFwMrA4MDGwKAAAAioAPI=")},
        {"gzip", layerWith(R"(encoding="base64" compression="gzip")",
                           "H4sIAAAAAAACA2NkYGBgAmJmBoYGIMXAysDgwMbAoAAAV2GebxgAAAA=")},
        {"zstd", layerWith(R"(encoding="base64" compression="zstd")",
                           "\n   KLUv/SQYwQAAAQAAAAIAAAADAACAAAAAAAUAAEAGAAAgJco9tw==\n  ")},
        {"xml", layerWith("", R"(<tile gid="1"/><tile gid="2"/><tile gid="2147483651"/><tile/>)"
                              R"(<tile gid="1073741829"/><tile gid="536870918"/>)")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        const std::optional<TmxMap> map = engine::readTmx(mapWith(row.layer), "hand.tmx");
        ASSERT_TRUE(map);
        // Valid variations in layout must not be reported as damage.
        EXPECT_TRUE(log.lines().empty());
        ASSERT_EQ(map->layers.size(), 1u);
        EXPECT_EQ(map->layers[0].gids, kHandGids);
        EXPECT_EQ(map->layers[0].flags, kHandFlags);
        EXPECT_EQ(map->tilesets.at(0).tileCount, 324);
    }
}

TEST(TmxReader, DamagedInputGivesNothingOrPartialLayersAndOneLogLine) {
    const std::string good = mapWith(layerWith(R"(encoding="csv")", "1,2,3,4,5,6"));
    // Nesting this deep would exhaust the stack of a reader that calls itself once per level. The
    // layer placed after the groups must still be read.
    std::string deepGroups;
    for (int i = 0; i < 100000; ++i) deepGroups += "<group>";
    for (int i = 0; i < 100000; ++i) deepGroups += "</group>";

    // A zlib stream that unpacks to 16 MB for a 3 x 2 layer: must stop at the layer's size.
    TmxMap bombMap;
    bombMap.width = 2048;
    bombMap.height = 2048;
    bombMap.tileWidth = bombMap.tileHeight = 27;
    // A cleared layer is all zeros, which compresses to very little text, so the test input stays
    // small.
    bombMap.layers.emplace_back().clear(2048, 2048);
    bombMap.layers[0].name = "Items";
    std::string bomb = engine::writeTmx(bombMap, TmxEncoding::Base64Zlib);
    // The replacement hits both the map and the layer element, so a layer of 6 cells now carries
    // data for 4,194,304. It depends on writeTmx putting width and height side by side; if they
    // were not, the row would fail because more than six cells came back.
    bomb = replaceAll(bomb, R"(width="2048" height="2048")", R"(width="3" height="2")");

    // Each row is a good map with one fault. A wrong orientation, size or infinite flag rejects
    // the map, because no layer could be laid out. Sizes are tested on both sides of parsing:
    // 99999999999 does not fit a 32-bit integer and is reported as a bad map size, while 100000 x
    // 100000 parses well and is refused for its ten billion cells.
    const struct {
        const char* name;
        std::string text;
        bool map;                         // a map comes back
        const char* log;                  // part of the one line logged
        // The list is six long even when the data is not, since unread cells are zero. CSV keeps
        // what came before the fault: "1,2,x,4,5,6" gives 1, 2 and four zeros, and the values
        // after the fault are not picked up again. Plain base64 that ends early keeps its complete
        // cells, so 8 bytes at four per cell give two. A bad base64 character or a broken or
        // oversized compressed stream leaves the whole layer empty.
        std::vector<std::uint32_t> gids;  // cells of the first layer when a map comes back
    } rows[] = {
        {"empty", "", false, "not readable XML", {}},
        {"not xml", "hello, world", false, "not readable XML", {}},
        {"cut short", good.substr(0, good.size() / 2), false, "not readable XML", {}},
        {"no map element", "<tileset firstgid=\"1\"/>", false, "no <map>", {}},
        {"isometric", replaceAll(good, "orthogonal", "isometric"), false, "only orthogonal", {}},
        {"infinite", replaceAll(good, R"(infinite="0")", R"(infinite="1")"), false, "infinite", {}},
        {"width not a number",
         replaceAll(good, R"(width="3" height="2" t)", R"(width="x3" height="2" t)"),
         false,
         "map size",
         {}},
        {"negative height", replaceAll(good, R"(height="2" t)", R"(height="-2" t)"), false, "map size", {}},
        {"billions of cells",
         replaceAll(good, R"(width="3" height="2" t)", R"(width="100000" height="100000" t)"),
         false,
         "larger than",
         {}},
        {"overflowing width",
         replaceAll(good, R"(width="3" height="2" t)", R"(width="99999999999" height="2" t)"),
         false,
         "map size",
         {}},
        {"zero tile size",
         replaceAll(good, R"(tilewidth="27" tileheight="27" i)", R"(tilewidth="0" tileheight="27" i)"),
         false,
         "tile size",
         {}},
        {"csv letters",
         mapWith(layerWith(R"(encoding="csv")", "1,2,x,4,5,6")),
         true,
         "not a gid",
         {1, 2, 0, 0, 0, 0}},
        {"csv negative",
         mapWith(layerWith(R"(encoding="csv")", "1,-2,3,4,5,6")),
         true,
         "not a gid",
         {1, 0, 0, 0, 0, 0}},
        {"csv beyond 32 bits",
         mapWith(layerWith(R"(encoding="csv")", "1,2,3,4294967296,5,6")),
         true,
         "not a gid",
         {1, 2, 3, 0, 0, 0}},
        {"csv too short",
         mapWith(layerWith(R"(encoding="csv")", "7,8,9")),
         true,
         "3 of 6",
         {7, 8, 9, 0, 0, 0}},
        {"csv too long",
         mapWith(layerWith(R"(encoding="csv")", "1,2,3,4,5,6,7,8,9")),
         true,
         "more CSV values",
         {1, 2, 3, 4, 5, 6}},
        {"csv with semicolons",
         mapWith(layerWith(R"(encoding="csv")", "1;2;3;4;5;6")),
         true,
         "';'",
         {1, 0, 0, 0, 0, 0}},
        {"bad base64",
         mapWith(layerWith(R"(encoding="base64")", "AQAA*AIAAAAD")),
         true,
         "base64 data is damaged",
         {0, 0, 0, 0, 0, 0}},
        {"base64 cut inside a group",
         mapWith(layerWith(R"(encoding="base64")", "AQAAAAI")),
         true,
         "bytes for 6 cells",
         {1, 0, 0, 0, 0, 0}},
        {"base64 too short",
         mapWith(layerWith(R"(encoding="base64")", "AQAAAAIAAAA=")),
         true,
         "8 bytes for 6 cells",
         {1, 2, 0, 0, 0, 0}},
        {"zlib garbage",
         mapWith(layerWith(R"(encoding="base64" compression="zlib")", "AQAAAAIAAAADAACA")),
         true,
         "zlib data is damaged",
         {0, 0, 0, 0, 0, 0}},
        {"zlib cut short",
         mapWith(layerWith(R"(encoding="base64" compression="zlib")", "eNpjZGBgYAJiZgaGBiDF")),
         true,
         "zlib data is damaged",
         {0, 0, 0, 0, 0, 0}},
        {"zlib bomb", bomb, true, "unpacks to more than", {0, 0, 0, 0, 0, 0}},
        {"unknown encoding",
         mapWith(layerWith(R"(encoding="base32")", "AAAA")),
         true,
         "not supported",
         {0, 0, 0, 0, 0, 0}},
        {"zstd cut short",
         mapWith(layerWith(R"(encoding="base64" compression="zstd")", "KLUv/SQYwQAAAQAAAAIAAAAD")),
         true,
         "zstd data is damaged",
         {0, 0, 0, 0, 0, 0}},
        {"zstd bomb",  // 24,000 bytes of zeros for 24 bytes of cells
         mapWith(layerWith(R"(encoding="base64" compression="zstd")", "KLUv/WTAXEUAAAgAAQC83Q6EhoJibg==")),
         true,
         "unpacks to more than",
         {0, 0, 0, 0, 0, 0}},
        {"zstd garbage",
         mapWith(layerWith(R"(encoding="base64" compression="zstd")", "AAAA")),
         true,
         "zstd data is damaged",
         {0, 0, 0, 0, 0, 0}},
        {"unknown compression",
         mapWith(layerWith(R"(encoding="base64" compression="lzma")", "AAAA")),
         true,
         "not supported",
         {0, 0, 0, 0, 0, 0}},
        {"bad xml gid",
         mapWith(layerWith("", R"(<tile gid="4"/><tile gid="big"/>)")),
         true,
         "not a gid",
         {4, 0, 0, 0, 0, 0}},
        {"no data",
         mapWith(R"( <layer id="1" name="Items" width="3" height="2"/>)"),
         true,
         "no <data>",
         {0, 0, 0, 0, 0, 0}},
        {"chunks",
         mapWith(layerWith(R"(encoding="csv")", R"(<chunk x="0" y="0" width="3" height="2">1</chunk>)")),
         true,
         "chunks",
         {0, 0, 0, 0, 0, 0}},
        {"bad opacity",
         replaceAll(good, R"(height="2"><data)", R"(height="2" opacity="nan"><data)"),
         true,
         "opacity",
         {1, 2, 3, 4, 5, 6}},
        {"bad first gid",
         replaceAll(good, R"(firstgid="1")", R"(firstgid="zero")"),
         true,
         "firstgid",
         {1, 2, 3, 4, 5, 6}},
        {"groups nested deep",
         mapWith(deepGroups + layerWith(R"(encoding="csv")", "1,2,3,4,5,6")),
         true,
         "nested deeper",
         {1, 2, 3, 4, 5, 6}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        const std::optional<TmxMap> map = engine::readTmx(row.text, "broken.tmx");
        // Catches work that grows with the size a file claims instead of the size it has, as the
        // compressed bombs, the huge map and the deep groups would provoke. The steady clock is
        // used because it is not moved by changes to the system time.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        // Has to be an assertion: the lines below read through the optional whenever the row
        // expects a map.
        ASSERT_EQ(map.has_value(), row.map);
        // Exactly one line is required, so a fault must not set off further reports about the
        // cells it left empty.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(row.log)) << log.lines()[0].message;
        EXPECT_TRUE(log.contains("broken.tmx"));
        if (!row.map) continue;
        ASSERT_FALSE(map->layers.empty());
        EXPECT_EQ(map->layers[0].gids, row.gids);
        // Column 2 of row 1 is index 1 * 3 + 2 = 5, the last cell, so the accessor and the raw
        // list are checked against each other.
        EXPECT_EQ(map->layers[0].gidAt(2, 1), row.gids.back());
    }
}

TEST(TmxReader, LayersPastTheCellBudgetAreSkipped) {
    // Five empty layers of 4 M cells each would take 20 M cells; the budget keeps four.
    std::string layers;
    // One CSV value per layer keeps the text short while the declared size still claims the full
    // 2048 x 2048 cells.
    for (int i = 0; i < 5; ++i)
        layers += R"( <layer name="L)" + std::to_string(i) +
                  R"(" width="2048" height="2048"><data encoding="csv">0</data></layer>)";
    LogCapture log;
    const std::optional<TmxMap> map =
        engine::readTmx(mapWith(layers, R"(width="2048" height="2048")"), "big.tmx");
    ASSERT_TRUE(map);
    // The layer that exceeds the budget is left out, and the map with its earlier layers is still
    // returned.
    EXPECT_EQ(map->layers.size(), 4u);
    EXPECT_EQ(map->findLayer("L4"), nullptr);
    // The number of lines is not checked here, since the other layers are short of data and may be
    // reported too.
    EXPECT_TRUE(log.contains("layer \"L4\" skipped"));
}

TEST(TmxReader, ManyProblemsInOneFileAreSummarised) {
    std::string layers;
    // "!!" is not base64, so each layer adds one problem. The differing names keep the 40 problems
    // distinct.
    for (int i = 0; i < 40; ++i) layers += layerWith(R"(encoding="base64")", "!!", "L" + std::to_string(i));
    LogCapture log;
    const std::optional<TmxMap> map = engine::readTmx(mapWith(layers), "noisy.tmx");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->layers.size(), 40u);
    // Five problems written out and one closing line make six, and the closing line accounts for
    // the other 40 - 5 = 35.
    EXPECT_LE(log.lines().size(), 6u);
    EXPECT_TRUE(log.contains("35 more problems"));
}

TEST(TmxReader, ExternalTilesetsComeThroughTheLoader) {
    const std::string text =
        R"(<map orientation="orthogonal" width="2" height="1" tilewidth="27" tileheight="27">
 <tileset firstgid="1" source="../sets/terrain.tsx"/>
 <tileset firstgid="200" source="missing.tsx"/>
 <layer name="Items" width="2" height="1"><data encoding="csv">5,201</data></layer>
</map>)";
    // The set states neither columns nor tilecount, so the reader has to work both out from the
    // picture size, the spacing and the margin.
    const std::string tsx = R"(<?xml version="1.0"?>
<tileset name="terrain" tilewidth="27" tileheight="27" spacing="1" margin="2">
 <image source="TileMap_5.png" width="250" height="140"/>
</tileset>)";
    engine::TmxReadOptions options;
    std::vector<std::string> asked;
    // The loader holds references to asked and tsx, so both must outlive the reads that use these
    // options.
    options.loadTileset = [&](const std::string& source) -> std::optional<std::string> {
        asked.push_back(source);
        if (source == "../sets/terrain.tsx") return tsx;
        return std::nullopt;
    };
    LogCapture log;
    const std::optional<TmxMap> map = engine::readTmx(text, "ext.tmx", options);
    ASSERT_TRUE(map);
    // The loader receives each source as the map spells it, in file order and once. Turning it
    // into a real path is left to the loader.
    EXPECT_EQ(asked, (std::vector<std::string>{"../sets/terrain.tsx", "missing.tsx"}));
    ASSERT_EQ(map->tilesets.size(), 2u);
    const engine::TmxTileset& terrain = map->tilesets[0];
    EXPECT_EQ(terrain.name, "terrain");
    EXPECT_EQ(terrain.imageFileName(), "TileMap_5.png");
    EXPECT_EQ(terrain.imageSource, "../sets/TileMap_5.png");  // beside the .tsx, seen from the map
    EXPECT_EQ(terrain.spacing, 1);
    EXPECT_EQ(terrain.margin, 2);
    // The margin is taken off both sides, and one spacing is added back because the last tile has
    // no gap after it: 247 / 28 gives 8 whole columns and 137 / 28 gives 4 rows.
    EXPECT_EQ(terrain.columns, 8);     // (250 - 4 + 1) / 28
    EXPECT_EQ(terrain.tileCount, 32);  // 8 columns x (140 - 4 + 1) / 28 rows
    // Compared by address: the lookup returns a pointer into the map's own list, so it is valid as
    // long as that list is left alone.
    EXPECT_EQ(map->tilesetForGid(5), &terrain);
    // A set that could not be loaded keeps its place and first gid. Otherwise gid 201 would fall
    // to the terrain set and show the wrong picture.
    EXPECT_EQ(map->tilesetForGid(201)->source, "missing.tsx");
    EXPECT_TRUE(map->tilesetForGid(201)->imageSource.empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("missing.tsx"));

    LogCapture withoutLoader;
    const std::optional<TmxMap> plain = engine::readTmx(text, "ext.tmx");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->tilesets.size(), 2u);
    EXPECT_EQ(plain->tilesetForGid(5)->source, "../sets/terrain.tsx");
    // With no loader neither external set can be read, so there is one line for each, and the map
    // still comes back with both entries.
    EXPECT_EQ(withoutLoader.lines().size(), 2u);
}

TEST(TmxReader, ExternalTilesetPicturesAreFoundBesideTheTsx) {
    const struct {
        const char* tsx;      // where the map says the set is
        const char* picture;  // as the .tsx names it
        // The picture path is joined to the folder of the .tsx and then shortened:
        // "../shared/sets/" with "../pictures/TileMap_2.png" loses the "sets/.." pair, while the
        // leading ".." stays because nothing before it can cancel it. An absolute picture path is
        // taken as it is.
        const char* fromMap;  // the picture as seen from the map's folder
    } rows[] = {
        {"terrain.tsx", "TileMap_2.png", "TileMap_2.png"},
        {"sets/terrain.tsx", "TileMap_2.png", "sets/TileMap_2.png"},
        {"sets/terrain.tsx", "pictures/TileMap_2.png", "sets/pictures/TileMap_2.png"},
        {"../shared/sets/terrain.tsx", "../pictures/TileMap_2.png", "../shared/pictures/TileMap_2.png"},
        {"sets/terrain.tsx", "/opt/pictures/TileMap_2.png", "/opt/pictures/TileMap_2.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tsx + std::string(" -> ") + row.picture);
        const std::string map =
            std::string(R"(<map orientation="orthogonal" width="1" height="1" tilewidth="27"
 tileheight="27"><tileset firstgid="1" source=")") +
            row.tsx + R"("/><layer name="Items"><data encoding="csv">1</data></layer></map>)";
        const std::string tsx =
            std::string(R"(<tileset name="t" tilewidth="27" tileheight="27"><image source=")") + row.picture +
            R"(" width="54" height="54"/></tileset>)";
        engine::TmxReadOptions options;
        // The source is ignored and the same text returned, so the expected path can come only
        // from the source in the map and the picture in the set.
        options.loadTileset = [&](const std::string&) -> std::optional<std::string> { return tsx; };
        const std::optional<TmxMap> read = engine::readTmx(map, "Level1.tmx", options);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->tilesets.size(), 1u);
        EXPECT_EQ(read->tilesets[0].imageSource, row.fromMap);
        EXPECT_EQ(read->tilesets[0].imageFileName(), "TileMap_2.png");
        // 54 / 27 is two tiles each way, four in all; the set itself gives no count.
        EXPECT_EQ(read->tilesets[0].tileCount, 4);
    }
}

TEST(TmxReader, GroupsPassVisibilityOpacityAndOffsetToTheirLayers) {
    const std::string layers = R"(
 <layer name="Top" width="3" height="2" offsetx="4" offsety="-2"><data encoding="csv">1,0,0,0,0,0</data></layer>
 <group name="Back" opacity="0.5" offsetx="10" offsety="20">
  <layer name="Half" width="3" height="2" opacity="0.5"><data encoding="csv">1,0,0,0,0,0</data></layer>
  <group name="Hidden" visible="0" offsetx="-3">
   <layer name="Deep" width="3" height="2" offsety="1.5"><data encoding="csv">1,0,0,0,0,0</data></layer>
  </group>
  <layer name="Shown" width="3" height="2"><data encoding="csv">1,0,0,0,0,0</data></layer>
 </group>
 <layer name="Last" width="3" height="2" visible="0"><data encoding="csv">1,0,0,0,0,0</data></layer>
)";
    // The groups are flattened into one list in file order. Opacities multiply, offsets add up,
    // and a hidden group hides what it holds. Half gets 0.5 * 0.5 = 0.25. Deep gets 10 - 3 = 7 and
    // 20 + 1.5 = 21.5, and is hidden by its group although it is not hidden itself. Shown and Last
    // follow closed groups, so they reveal settings that leak out of a group.
    const struct {
        const char* name;
        bool visible;
        float opacity;
        float offsetX;
        float offsetY;
    } rows[] = {
        {"Top", true, 1.0f, 4.0f, -2.0f},   {"Half", true, 0.25f, 10.0f, 20.0f},
        {"Deep", false, 0.5f, 7.0f, 21.5f}, {"Shown", true, 0.5f, 10.0f, 20.0f},
        {"Last", false, 1.0f, 0.0f, 0.0f},
    };
    LogCapture log;
    const std::optional<TmxMap> map = engine::readTmx(mapWith(layers), "groups.tmx");
    ASSERT_TRUE(map);
    EXPECT_TRUE(log.lines().empty());
    // Also keeps the loop below inside the list of layers.
    ASSERT_EQ(map->layers.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const TmxLayer& layer = map->layers[i];
        EXPECT_EQ(layer.name, rows[i].name);
        EXPECT_EQ(layer.visible, rows[i].visible);
        EXPECT_FLOAT_EQ(layer.opacity, rows[i].opacity);
        EXPECT_FLOAT_EQ(layer.offsetX, rows[i].offsetX);
        EXPECT_FLOAT_EQ(layer.offsetY, rows[i].offsetY);
        EXPECT_EQ(layer.gidAt(0, 0), 1u);
    }

    // What is kept is written back.
    const std::optional<TmxMap> again = engine::readTmx(engine::writeTmx(*map), "again.tmx");
    ASSERT_TRUE(again);
    // A layer holds the combined values, so they must survive writing unchanged. If the group's
    // share were applied a second time, the offset would no longer be 7.
    EXPECT_FLOAT_EQ(again->findLayer("Deep")->offsetX, 7.0f);
    EXPECT_FLOAT_EQ(again->findLayer("Deep")->opacity, 0.5f);
    EXPECT_FALSE(again->findLayer("Deep")->visible);
}

TEST(TmxReader, WhatIsNotKeptIsNamedOnceForTheMap) {
    // Puts many features that are not kept into one map, on tilesets, layers and groups alike,
    // with two ordinary layers among them that must still be read.
    const std::string parts = R"(
 <tileset firstgid="400" name="keyed" tilewidth="27" tileheight="27" tilecount="4" columns="2">
  <tileoffset x="0" y="4"/>
  <image source="Keyed.png" trans="ff00ff" width="54" height="54"/>
  <tile id="1"><animation><frame tileid="1" duration="100"/><frame tileid="2" duration="100"/></animation></tile>
 </tileset>
 <tileset firstgid="500" name="pictures" tilewidth="27" tileheight="27" tilecount="1" columns="0">
  <tile id="0"><image source="Tree.png" width="27" height="54"/></tile>
 </tileset>
 <layer name="Items" width="3" height="2" parallaxx="0.5"><data encoding="csv">1,2,3,4,5,6</data></layer>
 <objectgroup name="Spawns"><object id="1" x="0" y="0"/></objectgroup>
 <imagelayer name="Sky"><image source="Sky.png"/></imagelayer>
 <group name="Back" tintcolor="#ff8080">
  <objectgroup name="More"/>
  <layer name="Info" width="3" height="2"><data encoding="csv">0,0,0,0,0,0</data></layer>
 </group>
)";
    LogCapture log;
    const std::optional<TmxMap> map = engine::readTmx(mapWith(parts), "Level7.tmx");
    ASSERT_TRUE(map);
    ASSERT_EQ(map->layers.size(), 2u);
    EXPECT_EQ(map->layers[0].gids, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
    // All findings share a single line, so a map made with many such features does not flood the
    // log.
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].message;
    // The count of two object groups includes the one nested in "Back", so the tally has to run
    // across group levels. A single image layer is worded in the singular.
    for (const char* part : {"Level7.tmx", "2 object groups", "1 image layer", "colour key", "tile offset",
                             "single pictures", "animations", "parallax", "tint"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in: " << line;

    // A map of tile layers alone says nothing.
    LogCapture quiet;
    ASSERT_TRUE(engine::readTmx(mapWith(layerWith(R"(encoding="csv")", "1,2,3,4,5,6")), "plain.tmx"));
    EXPECT_TRUE(quiet.lines().empty());
}

TEST(TmxMap, TilesetForGidPicksTheNearestSetBelow) {
    TmxMap map;
    // Sized once up front, since the checks below compare addresses of elements and a later growth
    // could move them.
    map.tilesets.resize(3);
    map.tilesets[0].firstGid = 1;
    map.tilesets[0].tileCount = 100;
    map.tilesets[1].firstGid = 300;  // out of order in the file
    map.tilesets[2].firstGid = 101;
    map.tilesets[2].tileCount = 50;
    // Gid 0 marks an empty cell and belongs to no set, even though the sets start at 1.
    EXPECT_EQ(map.tilesetForGid(0), nullptr);
    EXPECT_EQ(map.tilesetForGid(1), &map.tilesets[0]);
    EXPECT_EQ(map.tilesetForGid(100), &map.tilesets[0]);
    EXPECT_EQ(map.tilesetForGid(101), &map.tilesets[2]);
    // The second range ends at 101 + 50 - 1 = 150, but 299 still goes to that set because it has
    // the highest first gid not above 299. Whether the tile really exists there is a separate
    // question, answered by holdsGid.
    EXPECT_EQ(map.tilesetForGid(299), &map.tilesets[2]);
    EXPECT_FALSE(map.tilesets[2].holdsGid(299));
    // The flip bits must be removed before the search, or the number would lie far above every
    // range.
    EXPECT_EQ(map.tilesetForGid(300 | kFlipH), &map.tilesets[1]);
    // This set was given no tile count, so it has no known end and accepts any gid from 300
    // upwards.
    EXPECT_TRUE(map.tilesets[1].holdsGid(1'000'000));

    TmxLayer empty;
    empty.clear(3, 3);
    // A layer without tiles gives no hint of its set, so the answer is null until one cell is
    // filled.
    EXPECT_EQ(map.tilesetForLayer(empty), nullptr);
    empty.setGid(2, 2, 120);
    EXPECT_EQ(map.tilesetForLayer(empty), &map.tilesets[2]);
}

TEST(TmxLayer, PiecesJoinByResizeAndPaste) {
    const TmxMap pieceA = testing_support::buildMap({.layers = {{"Items", {"#..", "##."}, {{'#', 1}}}}});
    const TmxMap pieceB =
        testing_support::buildMap({.layers = {{"Items", {".h", "hh"}, {{'h', 5 | kFlipH}}}}});
    TmxMap joined = pieceA;
    // Refers into joined, so the edits below change the map that is written at the end. It would
    // dangle if layers were added to joined meanwhile.
    TmxLayer& items = *joined.findLayer("Items");
    // Widening from 3 to 5 columns moves the cells in the flat list: the start of row 1 goes from
    // index 3 to index 5.
    items.resize(5, 3);
    // The piece's corner goes to column 3, row 1, so its flipped tile at (1, 0) arrives at (4, 1).
    // Flags have to travel with the gids.
    items.paste(pieceB.layers[0], 3, 1);
    // Resizing a layer leaves the map's own size alone, so both are set by hand to keep the
    // written file consistent.
    joined.width = 5;
    joined.height = 3;
    const std::vector<std::uint32_t> gids{1, 0, 0, 0, 0,  //
                                          1, 1, 0, 0, 5,  //
                                          0, 0, 0, 5, 5};
    EXPECT_EQ(items.gids, gids);
    EXPECT_EQ(items.flagsAt(4, 1), engine::kTileFlipHorizontal);
    EXPECT_EQ(items.flagsAt(3, 1), 0);

    // Cells outside read as empty and ignore writes; a paste hanging over the edge is clipped.
    EXPECT_EQ(items.gidAt(-1, 0), 0u);
    EXPECT_EQ(items.gidAt(5, 0), 0u);
    EXPECT_EQ(items.gidAt(0, 3), 0u);
    // The return value tells the caller that nothing was written.
    EXPECT_FALSE(items.setGid(5, 0, 9));
    // At row -1 the piece's first row is cut off and its second falls on row 0. Of the two tiles
    // there, the first lands in column 4 and the other lies past the edge.
    items.paste(pieceB.layers[0], 4, -1);
    EXPECT_EQ(items.gidAt(4, 0), 5u);

    // Shrinking keeps the cells that stay.
    items.resize(2, 2);
    EXPECT_EQ(items.gids, (std::vector<std::uint32_t>{1, 0, 1, 1}));
    // A negative width counts as zero, which leaves no cells at all.
    items.resize(-4, 2);
    EXPECT_EQ(items.width, 0);
    EXPECT_TRUE(items.gids.empty());

    // The joined map is written and read back as one level.
    items.resize(5, 3);
    // The layer was emptied above, so after this it holds the second piece alone. The comparison
    // at the end is therefore with the present items, not with the list checked earlier.
    items.paste(pieceB.layers[0], 3, 1);
    const std::optional<TmxMap> back =
        engine::readTmx(engine::writeTmx(joined, TmxEncoding::Base64Zlib), "joined");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 5);
    expectSameCells(back->layers[0], items);
}

TEST(TmxLayer, LayerOutOfStepWithItsSizeStillWritesAWholeMap) {
    TmxMap map = testing_support::buildMap({.layers = {{"Items", {"##", "##"}, {{'#', 7}}}}});
    TmxLayer& items = map.layers[0];
    // Three gids for a 2 x 2 layer leave cell (1, 1), index 3, without storage, and no cell has a
    // flag entry. Reads and writes have to check the real length of the arrays as well as the
    // width and height.
    items.gids.resize(3);  // a builder changed the cells but not the size
    items.flags.clear();
    EXPECT_EQ(items.gidAt(1, 1), 0u);
    EXPECT_FALSE(items.setGid(1, 1, 9));
    for (const TmxEncoding encoding : {TmxEncoding::Csv, TmxEncoding::Base64Zlib, TmxEncoding::Xml}) {
        LogCapture log;
        const std::optional<TmxMap> back = engine::readTmx(engine::writeTmx(map, encoding), "step.tmx");
        ASSERT_TRUE(back);
        // Silence shows that the writer filled in the missing cell itself; three values for four
        // cells would have been reported as short data.
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(back->layers.at(0).gids, (std::vector<std::uint32_t>{7, 7, 7, 0}));
    }
}
