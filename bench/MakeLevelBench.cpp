// Building a long level from its map: the tile walk over W x 40 cells (W = 300, 1,000 and 3,000
// columns) with about one object per column. The build must grow linearly with the width: the
// BigO line gives the time per column fitted over the three widths. Its bare-minimum twin walks the
// same cells, reads the three layers' gids by index and makes, places, parents and lists a plain
// sprite for each marker that makes an object.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <engine/Node.h>
#include <engine/Ref.h>
#include <engine/Scene.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>
#include <engine/TmxReader.h>

#include "BenchMaps.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

namespace {

using bench_maps::kMapHeight;
using bench_maps::kMapWidth;
using bench_maps::nextRandom;
// Object markers spread over the Info layer: creatures, pickups, fences, markers.
constexpr std::uint32_t kMarkers[] = {139, 140, 141, 142, 158, 159, 72, 69, 69, 70, 203, 15, 194, 105};
// The markers among them that make a sprite (15 only fills a marker slot).
constexpr std::uint32_t kObjectMarkers[] = {139, 140, 141, 142, 158, 159, 72, 69, 70, 203, 194, 105};
constexpr float kTile = 27.0f;

// Builds the same map on each call for a given width, because the random state starts from a fixed
// seed. Info is filled column by column and is the first layer to draw numbers, so a wider map
// begins with the same markers as a narrower one. Putting a layer that draws numbers ahead of Info
// would change the markers.
engine::TmxMap levelMap(int width) {
    engine::TmxMap map = bench_maps::mapWithTileset("TileMap_1.png", width, kMapHeight);
    std::uint32_t state = 7;
    for (const char* name : {"Items", "Info", "Waterbridge", "BackCol1"}) {
        engine::TmxLayer& layer = map.layers.emplace_back();
        layer.name = name;
        // The layer is new, so it has to get its size here before the loops write to gids by
        // index.
        layer.clear(width, kMapHeight);
        const std::string layerName = name;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < kMapHeight; ++y) {
                // Cells are stored row by row: with 300 columns, x = 5 and y = 36 give 36 * 300 +
                // 5 = 10805.
                const auto index = static_cast<std::size_t>(y * width + x);
                if (layerName == "Items" && y >= kMapHeight - 3) layer.gids[index] = 1;
                if (layerName == "BackCol1" && nextRandom(state) % 3 == 0) layer.gids[index] = 5;
                // The name and row tests come first, so a number is drawn only for cells of this
                // row. Two such rows, each filled about half the time, give about one marker per
                // column.
                if (layerName == "Info" && y == kMapHeight - 4 && nextRandom(state) % 2 == 0)
                    layer.gids[index] = kMarkers[nextRandom(state) % std::size(kMarkers)];
                if (layerName == "Info" && y == kMapHeight - 8 && nextRandom(state) % 2 == 0)
                    layer.gids[index] = kMarkers[nextRandom(state) % std::size(kMarkers)];
            }
        }
    }
    return map;
}

// Sums the tile sprites over the scene's layers; a layer pointer that is null adds nothing.
std::size_t tileSprites(const gameEngine& scene) {
    std::size_t count = 0;
    for (const engine::TMXLayer* layer : {scene.itemsLayer, scene.infoLayer, scene.waterbridgeLayer,
                                          scene.backCol1Layer, scene.backCol2Layer, scene.backCol3Layer})
        if (layer != nullptr) count += layer->getTileSpriteCount();
    return count;
}

void BM_MakeLevel(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const engine::TmxMap data = levelMap(width);
    std::size_t objects = 0;
    std::size_t sprites = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* scene = static_cast<gameEngine*>(gameEngine::scene());
        // Holds the scene through the build and the counting, until the reset below. Each
        // iteration needs a fresh scene, since makeLevel fills its lists.
        engine::RefPtr<gameEngine> hold(scene);
        engine::RefPtr<gameGUI> gui(gameGUI::createGameGUI());
        scene->edition = 3;
        scene->levelType = 1;
        // The map and the hero are in place before makeLevel runs. Creating them falls in the
        // paused part, so only the build itself is timed.
        scene->tileMap = engine::TMXTiledMap::createWithMap(data);
        scene->heroSprite = engine::Sprite::create();
        scene->addChild(scene->heroSprite, 3);
        state.ResumeTiming();
        scene->makeLevel();
        state.PauseTiming();
        objects = scene->items.size() + scene->enemies.size() + scene->platforms.size();
        sprites = tileSprites(*scene);
        // The counts are taken by now, so the scene can go. The holders let go first and the drain
        // then drops what the pool still holds, which keeps levels from piling up between
        // iterations.
        hold.reset();
        gui.reset();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.SetComplexityN(width);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["tileSprites"] = static_cast<double>(sprites);
}
BENCHMARK(BM_MakeLevel)
    ->Arg(kMapWidth)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_MakeLevelBareMinimum(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const engine::TmxMap data = levelMap(width);
    // These indices rely on the order of names in levelMap: Items, Info, Waterbridge. Reordering
    // them there would make this walk read the wrong layer without any error.
    const std::vector<std::uint32_t>& items = data.layers[0].gids;
    const std::vector<std::uint32_t>& info = data.layers[1].gids;
    const std::vector<std::uint32_t>& water = data.layers[2].gids;
    // Gives 0 for a cell past the right or bottom edge. Without the test, x == width would read
    // the first cell of the next row, and y == kMapHeight would read past the array. Negative
    // positions are not checked.
    const auto at = [width](const std::vector<std::uint32_t>& gids, int x, int y) -> std::uint32_t {
        if (x >= width || y >= kMapHeight) return 0;
        return gids[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
    };
    std::size_t objects = 0;
    std::uint32_t seen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::RefPtr<engine::Scene> scene(engine::Scene::create());
        std::vector<engine::RefPtr<engine::Sprite>> list;
        state.ResumeTiming();
        // Both loops include the far edge, so a map of 300 x 40 takes 301 * 41 = 12341 lookups in
        // each layer.
        for (int x = 0; x <= width; ++x) {
            for (int y = kMapHeight; y >= 0; --y) {
                const std::uint32_t marker = at(info, x, y);
                // The sum gives the reads of these two layers a use; with DoNotOptimize below, the
                // compiler can't drop them. It may wrap around, which is harmless as the value is
                // never reported.
                seen += at(items, x, y) + at(water, x, y);
                // Empty cells leave on the first test and skip the search. Marker 15 is in the map
                // but not in the list, so it makes no sprite.
                if (marker == 0 || std::find(std::begin(kObjectMarkers), std::end(kObjectMarkers), marker) ==
                                       std::end(kObjectMarkers))
                    continue;
                engine::Sprite* sprite = engine::Sprite::create();
                // Map rows count down from the top while y grows upwards, hence the flip. With 40
                // rows, x = 10 and y = 36 give 9.5 * 27 = 256.5 and 4 * 27 - 13.5 = 94.5.
                sprite->setPosition((static_cast<float>(x) - 0.5f) * kTile,
                                    static_cast<float>(kMapHeight - y) * kTile - kTile / 2);
                scene->addChild(sprite, 2);
                list.emplace_back(sprite);
            }
        }
        benchmark::DoNotOptimize(seen);
        // Freeing the sprites is left out of the time, as in BM_MakeLevel, so the two compare
        // building alone.
        state.PauseTiming();
        objects = list.size();
        list.clear();
        scene.reset();
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
    state.SetComplexityN(width);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_MakeLevelBareMinimum)
    ->Arg(kMapWidth)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
