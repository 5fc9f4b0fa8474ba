// One frame of the level-object pass and the interface update on the long level (300 x 40
// tiles) with 200 creatures.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include <engine/Director.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/SpriteFrame.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>
#include <engine/Texture2D.h>
#include <engine/TmxReader.h>
#include <engine/View.h>

#include "BenchMaps.h"

#include "hud/gameGUI.h"
#include "level/gameEngine.h"

namespace {

using bench_maps::kMapHeight;
using bench_maps::kMapWidth;

constexpr int kCreatures = 200;
// Beetles, snails, sting beetles, birds and bumble bees, with the frames they are drawn from.
constexpr std::uint32_t kCreatureMarkers[] = {139, 140, 141, 142, 158, 159};
// The benchmark puts each of these names in the frame cache before the level is built.
constexpr std::string_view kCreatureFrames[] = {"Beetle_0001.png",         "Snail_blue_Move_0001.png",
                                                "Snail_red_Move_0001.png", "StingBeetle_0001.png",
                                                "Bird_0001.png",           "BumbleBee_0001.png"};
constexpr int kFrameSide = 16;

/// The long level's random terrain with a floor, and 200 creature markers spread along it.
engine::TmxMap creatureLevel() {
    // Uses the default width, which must be kMapWidth because the index below is computed with it.
    engine::TmxMap map = bench_maps::longLevel("TileMap_1.png", 7);
    // Clears the markers that came with the random level, so the creatures placed below are the
    // only ones in Info.
    for (engine::TmxLayer& layer : map.layers) {
        if (layer.name == "Info") std::fill(layer.gids.begin(), layer.gids.end(), 0u);
    }
    for (engine::TmxLayer& layer : map.layers) {
        if (layer.name != "Info") continue;
        for (int n = 0; n < kCreatures; ++n) {
            // Whole-number division spreads the creatures over columns 1, 2, 4, 5, 7 and so on;
            // the last, n = 199, gets 298 + 1 = 299, still inside 300 columns. Raising the offset
            // would push it off its row.
            const int x = n * kMapWidth / kCreatures + 1;
            // Even n go to row 36 and odd n to row 28. As the markers repeat every six, each kind
            // stays on one row: 139, 141 and 158 on the lower, 140, 142 and 159 on the upper.
            const int y = n % 2 == 0 ? kMapHeight - 4 : kMapHeight - 12;
            layer.gids[static_cast<std::size_t>(y * kMapWidth + x)] =
                kCreatureMarkers[n % std::size(kCreatureMarkers)];
        }
    }
    return map;
}

void BM_ObjectPassAndInterfaceUpdate(benchmark::State& state) {
    engine::Director::reset();
    engine::Director& director = engine::Director::getInstance();
    director.setView(engine::View::create("level", {480, 320}));
    // All the frames share this one small texture, four bytes a pixel, all 255.
    engine::Texture2D* sheet = engine::Texture2D::createWithPixels(
        kFrameSide, kFrameSide, std::vector<std::uint8_t>(kFrameSide * kFrameSide * 4, 255));
    for (std::string_view name : kCreatureFrames) {
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::create(sheet, {{0, 0}, {kFrameSide, kFrameSide}}), std::string(name));
    }

    auto* level = static_cast<gameEngine*>(gameEngine::scene());
    engine::RefPtr<gameEngine> hold(level);
    level->stopAllActions();  // no loading stages: the level is built here
    engine::RefPtr<gameGUI> gui(gameGUI::createGameGUI());
    level->addChild(gui.get(), 6);
    level->edition = 3;
    level->levelType = 1;
    level->waspSwarmCounter = -1;
    level->tileMap = engine::TMXTiledMap::createWithMap(creatureLevel());
    level->heroSprite = engine::Sprite::create();
    level->addChild(level->heroSprite, 3);
    level->makeLevel();
    // Guards the measurement: with too few creatures the pass would look faster than it is.
    if (level->enemies.size() < kCreatures) {
        state.SkipWithError("the level has fewer creatures than asked for");
        return;
    }
    // Drops the pool's references left from the build before timing starts; hold keeps the level
    // alive.
    engine::AutoreleasePool::current().drain();

    // The level is not rebuilt between iterations, so each pass carries on from where the last one
    // left the objects. The director is never stepped, which keeps actions and drawing out of the
    // time.
    for (auto _ : state) {
        level->moveItems();
        gui->Update();
    }
    // Read after the loop, so these show what the lists hold once the timed passes are done.
    state.counters["enemies"] = static_cast<double>(level->enemies.size());
    state.counters["items"] = static_cast<double>(level->items.size());
    gui.reset();
    hold.reset();
    engine::Director::reset();
}
BENCHMARK(BM_ObjectPassAndInterfaceUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
