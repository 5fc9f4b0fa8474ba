// The whole load of a level scene: creation, loading screen, stages A to D with the file choice and
// the map, up to the first frame of play, for maps of 300, 1,000 and 3,000 columns. Frames are
// stepped a tenth of a second apart, so the stages' timed waits cost no idle frames. The load must
// grow linearly with the width: the BigO line gives the time per column fitted over the widths.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Log.h>
#include <engine/Ref.h>
#include <engine/Scene.h>
#include <engine/SettingsStore.h>
#include <engine/TMXLayer.h>
#include <engine/TmxReader.h>
#include <engine/View.h>

#include "BenchFiles.h"
#include "BenchMaps.h"

#include "level/gameEngine.h"

namespace {

using bench_maps::kMapWidth;
constexpr float kCoarseStep = 0.1f;  // seconds per frame while loading
constexpr int kFrameLimit = 100;

/// A temp folder on the search paths for the level map, a view and the settings a level reads.
class LevelSetup {
public:
    LevelSetup() : m_folder("level-load-bench") {
        engine::FileUtils::shared().addSearchPath(m_folder.path().string(), true);
        engine::View* view = engine::View::create("bench", {480, 320});
        view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance().setView(view);
        auto& settings = engine::SettingsStore::shared();
        settings.setInt("QX_Version", 3);
        settings.setInt("maxLevels", 100);
        settings.setInt("currentLevel", 1);
        engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
    }

    /// The level's map file, `width` columns wide.
    void writeMap(int width) {
        if (width == m_width) return;
        m_folder.write("Level1.tmx", engine::writeTmx(bench_maps::longLevel("TileMap_3.png", 11, width),
                                                      engine::TmxEncoding::Base64Zlib));
        m_width = width;
    }

private:
    int m_width = 0;
    bench_files::TempFolder m_folder;
};

void BM_LoadLevelScene(benchmark::State& state) {
    static LevelSetup setup;
    const int width = static_cast<int>(state.range(0));
    setup.writeMap(width);
    auto& director = engine::Director::getInstance();
    std::size_t objects = 0;
    std::size_t tileSprites = 0;
    for (auto _ : state) {
        engine::Scene* level = gameEngine::scene();
        director.replaceScene(level);
        int frames = 0;
        while (gameEngine::sharedInstance() == nullptr && frames++ < kFrameLimit) director.step(kCoarseStep);
        director.step(kCoarseStep);  // the first frame of play
        if (gameEngine::sharedInstance() != level || gameEngine::sharedInstance()->tileMap == nullptr) {
            state.SkipWithError("level not loaded");
            break;
        }
        state.PauseTiming();
        const gameEngine& loaded = *gameEngine::sharedInstance();
        objects = loaded.items.size() + loaded.enemies.size() + loaded.platforms.size();
        tileSprites = 0;
        for (const engine::TMXLayer* layer : {loaded.itemsLayer, loaded.waterbridgeLayer})
            if (layer != nullptr) tileSprites += layer->getTileSpriteCount();
        director.replaceScene(engine::Scene::create());
        director.step(kCoarseStep);
        director.step(kCoarseStep);
        state.ResumeTiming();
    }
    state.SetComplexityN(width);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["tileSprites"] = static_cast<double>(tileSprites);
}
BENCHMARK(BM_LoadLevelScene)
    ->Arg(kMapWidth)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
