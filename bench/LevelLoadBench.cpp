// The whole load of a level scene: creation, loading screen, stages A to D with the file choice and
// the map, up to the first frame of play. Frames are stepped a tenth of a second apart, so the
// stages' timed waits cost no idle frames.

#include <benchmark/benchmark.h>

#include <string>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Log.h>
#include <engine/Ref.h>
#include <engine/Scene.h>
#include <engine/SettingsStore.h>
#include <engine/TmxReader.h>
#include <engine/View.h>

#include "BenchFiles.h"
#include "BenchMaps.h"

#include "level/gameEngine.h"

namespace {

using bench_maps::kMapHeight;
using bench_maps::kMapWidth;
using bench_maps::kTileSize;
constexpr float kCoarseStep = 0.1f;  // seconds per frame while loading
constexpr int kFrameLimit = 100;

engine::TmxMap levelMap() { return bench_maps::longLevel("TileMap_3.png", 11); }

/// The level map in a temp folder on the search paths, a view and the settings a level reads.
class LevelSetup {
public:
    LevelSetup() : m_folder("level-load-bench") {
        m_folder.write("Level1.tmx", engine::writeTmx(levelMap(), engine::TmxEncoding::Base64Zlib));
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

private:
    bench_files::TempFolder m_folder;
};

void BM_LoadLevelScene(benchmark::State& state) {
    static LevelSetup setup;
    auto& director = engine::Director::getInstance();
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
        director.replaceScene(engine::Scene::create());
        director.step(kCoarseStep);
        director.step(kCoarseStep);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
