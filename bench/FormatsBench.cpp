// Reading the resource files a level load touches: a long level map and a big sprite sheet.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <zlib.h>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/SheetReader.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TmxReader.h>

namespace {

// A long level: 300 x 40 tiles, six layers, about a third of the cells filled.
constexpr int kMapWidth = 300;
constexpr int kMapHeight = 40;
constexpr int kMapLayers = 6;
constexpr int kTileSize = 27;
constexpr int kSheetFrames = 500;

std::uint32_t nextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

std::string levelText(engine::TmxEncoding encoding) {
    engine::TmxMap map;
    map.width = kMapWidth;
    map.height = kMapHeight;
    map.tileWidth = map.tileHeight = kTileSize;
    engine::TmxTileset& tiles = map.tilesets.emplace_back();
    tiles.name = "tiles";
    tiles.imageSource = "TileMap_1.png";
    tiles.tileWidth = tiles.tileHeight = kTileSize;
    tiles.columns = 18;
    tiles.tileCount = 360;
    std::uint32_t seed = 7;
    const char* names[kMapLayers] = {"Items", "Info", "Waterbridge", "BackCol1", "BackCol2", "BackCol3"};
    for (const char* name : names) {
        engine::TmxLayer& layer = map.layers.emplace_back();
        layer.name = name;
        layer.clear(kMapWidth, kMapHeight);
        for (std::uint32_t& gid : layer.gids)
            gid = nextRandom(seed) % 3 == 0 ? 1 + nextRandom(seed) % 360 : 0;
    }
    return engine::writeTmx(map, encoding);
}

std::string sheetText() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>frames</key>\n<dict>\n";
    for (int i = 0; i < kSheetFrames; ++i) {
        const int x = 2 + (i % 25) * 42;
        const int y = 2 + (i / 25) * 52;
        const std::string rect = "{{" + std::to_string(x) + "," + std::to_string(y) + "},{40,50}}";
        text += "<key>Frame_" + std::to_string(i) +
                ".png</key>\n<dict>\n"
                "<key>frame</key><string>" +
                rect +
                "</string>\n"
                "<key>offset</key><string>{0,-1}</string>\n"
                "<key>rotated</key>" +
                (i % 7 == 0 ? "<true/>" : "<false/>") +
                "\n"
                "<key>sourceColorRect</key><string>{{1,0},{40,50}}</string>\n"
                "<key>sourceSize</key><string>{42,52}</string>\n</dict>\n";
    }
    text +=
        "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
        "<key>size</key><string>{1052,1044}</string>\n"
        "<key>textureFileName</key><string>Sheet.png</string>\n</dict>\n</dict>\n</plist>\n";
    return text;
}

void readLevel(benchmark::State& state, engine::TmxEncoding encoding) {
    const std::string text = levelText(encoding);
    for (auto _ : state) {
        std::optional<engine::TmxMap> map = engine::readTmx(text, "Level.tmx");
        benchmark::DoNotOptimize(map);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ReadLevelCsv(benchmark::State& state) { readLevel(state, engine::TmxEncoding::Csv); }
void BM_ReadLevelBase64Zlib(benchmark::State& state) { readLevel(state, engine::TmxEncoding::Base64Zlib); }
void BM_ReadLevelBase64Gzip(benchmark::State& state) { readLevel(state, engine::TmxEncoding::Base64Gzip); }
void BM_ReadLevelXmlTiles(benchmark::State& state) { readLevel(state, engine::TmxEncoding::Xml); }

void BM_WriteLevelCsv(benchmark::State& state) {
    const std::optional<engine::TmxMap> map =
        engine::readTmx(levelText(engine::TmxEncoding::Csv), "Level.tmx");
    for (auto _ : state) {
        std::string text = engine::writeTmx(*map, engine::TmxEncoding::Csv);
        benchmark::DoNotOptimize(text);
    }
}

void BM_ReadSheet500(benchmark::State& state) {
    const std::string text = sheetText();
    for (auto _ : state) {
        std::optional<engine::Sheet> sheet = engine::readSheet(text, "Sheet.plist");
        benchmark::DoNotOptimize(sheet);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// The signature and header chunk of a 1052 x 1044 picture: all a texture reads until drawn.
std::vector<std::uint8_t> sheetPictureHeader() {
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto put32 = [&bytes](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    put32(13);
    const std::size_t typeAt = bytes.size();
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    put32(1052);
    put32(1044);
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});
    put32(static_cast<std::uint32_t>(
        crc32(0, bytes.data() + typeAt, static_cast<uInt>(bytes.size() - typeAt))));
    return bytes;
}

// Loading the sheet file into the frame cache, as a level start does after removing the last one.
void BM_LoadSheet500IntoFrameCache(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("bench-sheet-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "Sheet.plist", std::ios::binary) << sheetText();
    const std::vector<std::uint8_t> picture = sheetPictureHeader();
    std::ofstream(folder / "Sheet.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));

    engine::Director::reset();
    engine::FileUtils::shared().addSearchPath(folder.string());
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (auto _ : state) {
        cache.removeSpriteFramesFromFile("Sheet.plist");
        benchmark::DoNotOptimize(cache.addSpriteFramesWithFile("Sheet.plist"));
    }
    state.counters["frames"] = static_cast<double>(cache.getSpriteFrameCount());
    engine::Director::reset();
    engine::FileUtils::shared().reset();
    std::error_code error;
    fs::remove_all(folder, error);
}

BENCHMARK(BM_ReadLevelCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLevelBase64Zlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLevelBase64Gzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLevelXmlTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLevelCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSheet500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSheet500IntoFrameCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
