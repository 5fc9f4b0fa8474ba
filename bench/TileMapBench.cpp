// Building a long level's tile map node from its file: read, decode and lay out six layers.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdint>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <zlib.h>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Ref.h>
#include <engine/Renderer.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>
#include <engine/TmxReader.h>
#include <engine/View.h>

namespace {

// A long level: 300 x 40 tiles, six layers, about a third of the cells filled.
constexpr int kMapWidth = 300;
constexpr int kMapHeight = 40;
constexpr int kTileSize = 27;
constexpr float kScreenWidth = 568.0f;  // design units
constexpr float kScreenHeight = 320.0f;
constexpr const char* kLayerNames[] = {"Items", "Info", "Waterbridge", "BackCol1", "BackCol2", "BackCol3"};

std::uint32_t nextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

engine::TmxMap levelMap() {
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
    for (const char* name : kLayerNames) {
        engine::TmxLayer& layer = map.layers.emplace_back();
        layer.name = name;
        layer.clear(kMapWidth, kMapHeight);
        for (std::uint32_t& gid : layer.gids)
            gid = nextRandom(seed) % 3 == 0 ? 1 + nextRandom(seed) % 360 : 0;
    }
    return map;
}

/// Signature and header chunk of a 486 x 540 picture: textures read only the size.
std::string tileSetPictureHeader() {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto be32 = [](std::string& out, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFFu));
    };
    std::string chunk = "IHDR";
    be32(chunk, 18 * kTileSize);
    be32(chunk, 20 * kTileSize);
    chunk += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    be32(png, 13);
    png += chunk;
    be32(png, static_cast<std::uint32_t>(
                  crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()))));
    return png;
}

/// The level written once into a temp folder on the search paths; removed at exit.
class LevelFolder {
public:
    LevelFolder()
        : m_path(std::filesystem::temp_directory_path() / ("tilemap-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
        std::ofstream(m_path / "TileMap_1.png", std::ios::binary) << tileSetPictureHeader();
        std::ofstream(m_path / "Level1.tmx") << engine::writeTmx(levelMap(), engine::TmxEncoding::Base64Zlib);
        engine::FileUtils::shared().addSearchPath(m_path.string(), true);
    }
    ~LevelFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::filesystem::path m_path;
};

void BM_LoadLevelMap(benchmark::State& state) {
    static LevelFolder folder;
    for (auto _ : state) {
        engine::TMXTiledMap* map = engine::TMXTiledMap::create("Level1.tmx");
        if (map == nullptr || map->getLayers().size() != std::size(kLayerNames))
            state.SkipWithError("map not built");
        benchmark::DoNotOptimize(map);
        engine::AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_LoadLevelMap)->Unit(benchmark::kMillisecond);

void BM_BuildJoinedMap(benchmark::State& state) {
    const engine::TmxMap data = levelMap();
    for (auto _ : state) {
        engine::TMXTiledMap* map = engine::TMXTiledMap::createWithMap(data);
        benchmark::DoNotOptimize(map);
        engine::AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_BuildJoinedMap)->Unit(benchmark::kMillisecond);

// One frame of the level on a phone-sized screen, the map scrolled to its middle.
void BM_DrawLevelFrame(benchmark::State& state) {
    static LevelFolder folder;
    engine::Director& director = engine::Director::getInstance();
    director.setView(engine::View::create("bench", {kScreenWidth, kScreenHeight}));
    engine::RefPtr<engine::TMXTiledMap> map(engine::TMXTiledMap::create("Level1.tmx"));
    if (!map) {
        state.SkipWithError("map not built");
        return;
    }
    map->setPosition(-kMapWidth * kTileSize / 2.0f, 0.0f);
    engine::HeadlessRenderer renderer;
    for (auto _ : state) {
        renderer.beginFrame();
        map->visit(renderer, engine::AffineTransform::kIdentity);
        benchmark::DoNotOptimize(renderer.commandsLastFrame());
    }
    state.counters["quads"] = static_cast<double>(renderer.commandsLastFrame());
    director.setView(nullptr);
}
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
