// The whole load of a level scene: creation, loading screen, stages A to D with the file choice and
// the map, up to the first frame of play. Frames are stepped a tenth of a second apart, so the
// stages' timed waits cost no idle frames.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Log.h>
#include <engine/Ref.h>
#include <engine/Scene.h>
#include <engine/SettingsStore.h>
#include <engine/TmxReader.h>
#include <engine/View.h>

#include "level/gameEngine.h"

namespace {

// A long level: 300 x 40 tiles, six layers, about a third of the cells filled.
constexpr int kMapWidth = 300;
constexpr int kMapHeight = 40;
constexpr int kTileSize = 27;
constexpr const char* kLayerNames[] = {"Items", "Info", "Waterbridge", "BackCol1", "BackCol2", "BackCol3"};
constexpr float kCoarseStep = 0.1f;  // seconds per frame while loading
constexpr int kFrameLimit = 100;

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
    tiles.imageSource = "TileMap_3.png";
    tiles.tileWidth = tiles.tileHeight = kTileSize;
    tiles.columns = 18;
    tiles.tileCount = 360;
    std::uint32_t seed = 11;
    for (const char* name : kLayerNames) {
        engine::TmxLayer& layer = map.layers.emplace_back();
        layer.name = name;
        layer.clear(kMapWidth, kMapHeight);
        for (std::uint32_t& gid : layer.gids)
            gid = nextRandom(seed) % 3 == 0 ? 1 + nextRandom(seed) % 360 : 0;
    }
    return map;
}

/// The level map in a temp folder on the search paths, a view and the settings a level reads.
class LevelSetup {
public:
    LevelSetup()
        : m_path(std::filesystem::temp_directory_path() /
                 ("level-load-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
        std::ofstream(m_path / "Level1.tmx") << engine::writeTmx(levelMap(), engine::TmxEncoding::Base64Zlib);
        engine::FileUtils::shared().addSearchPath(m_path.string(), true);
        engine::View* view = engine::View::create("bench", {480, 320});
        view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance().setView(view);
        auto& settings = engine::SettingsStore::shared();
        settings.setInt("QX_Version", 3);
        settings.setInt("maxLevels", 100);
        settings.setInt("currentLevel", 1);
        engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
    }
    ~LevelSetup() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::filesystem::path m_path;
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
