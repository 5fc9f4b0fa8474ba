// Building a long level's tile map node from its file: read, decode and lay out six layers.

#include <benchmark/benchmark.h>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Ref.h>
#include <engine/Renderer.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>
#include <engine/TmxReader.h>
#include <engine/View.h>

#include "BenchFiles.h"
#include "BenchMaps.h"

namespace {

using bench_maps::kMapHeight;
using bench_maps::kMapWidth;
using bench_maps::kTileSize;
constexpr float kScreenWidth = 568.0f;  // design units
constexpr float kScreenHeight = 320.0f;

engine::TmxMap levelMap() { return bench_maps::longLevel("TileMap_1.png", 7); }

/// The level written once into a temp folder on the search paths; removed at exit.
class LevelFolder {
public:
    LevelFolder() : m_folder("tilemap-bench") {
        m_folder.write("TileMap_1.png", bench_files::pngHeader(18 * kTileSize, 20 * kTileSize));
        m_folder.write("Level1.tmx", engine::writeTmx(levelMap(), engine::TmxEncoding::Base64Zlib));
        engine::FileUtils::shared().addSearchPath(m_folder.path().string(), true);
    }

private:
    bench_files::TempFolder m_folder;
};

void BM_LoadLevelMap(benchmark::State& state) {
    static LevelFolder folder;
    for (auto _ : state) {
        engine::TMXTiledMap* map = engine::TMXTiledMap::create("Level1.tmx");
        if (map == nullptr || map->getLayers().size() != std::size(bench_maps::kLayerNames))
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
