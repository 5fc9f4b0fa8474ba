// Building a long level from its map: the tile walk over 300 x 40 cells with about 300 objects.

#include <benchmark/benchmark.h>

#include <cstdint>

#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>
#include <engine/TmxReader.h>

#include "BenchMaps.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

namespace {

using bench_maps::kMapHeight;
using bench_maps::kMapWidth;
using bench_maps::kTileSize;
using bench_maps::nextRandom;
// Object markers spread over the Info layer: creatures, pickups, fences, markers.
constexpr std::uint32_t kMarkers[] = {139, 140, 141, 142, 158, 159, 72, 69, 69, 70, 203, 15, 194, 105};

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
    tiles.firstGid = 1;
    std::uint32_t state = 7;
    for (const char* name : {"Items", "Info", "Waterbridge", "BackCol1"}) {
        engine::TmxLayer& layer = map.layers.emplace_back();
        layer.name = name;
        layer.clear(kMapWidth, kMapHeight);
        const std::string layerName = name;
        for (int x = 0; x < kMapWidth; ++x) {
            for (int y = 0; y < kMapHeight; ++y) {
                const auto index = static_cast<std::size_t>(y * kMapWidth + x);
                if (layerName == "Items" && y >= kMapHeight - 3) layer.gids[index] = 1;
                if (layerName == "BackCol1" && nextRandom(state) % 3 == 0) layer.gids[index] = 5;
                if (layerName == "Info" && y == kMapHeight - 4 && nextRandom(state) % 2 == 0)
                    layer.gids[index] = kMarkers[nextRandom(state) % std::size(kMarkers)];
                if (layerName == "Info" && y == kMapHeight - 8 && nextRandom(state) % 2 == 0)
                    layer.gids[index] = kMarkers[nextRandom(state) % std::size(kMarkers)];
            }
        }
    }
    return map;
}

void BM_MakeLevel(benchmark::State& state) {
    const engine::TmxMap data = levelMap();
    std::size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* scene = static_cast<gameEngine*>(gameEngine::scene());
        engine::RefPtr<gameEngine> hold(scene);
        engine::RefPtr<gameGUI> gui(gameGUI::createGameGUI());
        scene->edition = 3;
        scene->levelType = 1;
        scene->tileMap = engine::TMXTiledMap::createWithMap(data);
        scene->heroSprite = engine::Sprite::create();
        scene->addChild(scene->heroSprite, 3);
        state.ResumeTiming();
        scene->makeLevel();
        objects = scene->items.size() + scene->enemies.size() + scene->platforms.size();
        state.PauseTiming();
        hold.reset();
        gui.reset();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_MakeLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
