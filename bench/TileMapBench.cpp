// Building a long level's tile map node from its file: read, decode and lay out six layers.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdint>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <engine/FileUtils.h>
#include <engine/Ref.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>
#include <engine/TmxReader.h>

namespace {

// A long level: 300 x 40 tiles, six layers, about a third of the cells filled.
constexpr int kMapWidth = 300;
constexpr int kMapHeight = 40;
constexpr int kTileSize = 27;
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

/// The level written once into a temp folder on the search paths; removed at exit.
class LevelFolder {
public:
    LevelFolder()
        : m_path(std::filesystem::temp_directory_path() / ("tilemap-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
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

}  // namespace

BENCHMARK_MAIN();
