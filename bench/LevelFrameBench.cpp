// One frame of a level's per-frame step on a long level after its whole load: 300 x 40 tiles,
// 200 creatures (walkers, swingers and fireballs), 300 coins, 20 track platforms and 10 pools of
// water with their moving surfaces (a device of memory level 3), the hero running along the
// ground, turning round every 1000 frames. Forty rows make it a tall level, whose own scroll end
// stops the world some 900 points in; from there the hero runs on across the screen. The step
// runs the camera, the culling and the hero's animation; the object animation ticker runs beside
// it at its own rate of 14 ticks a second, and the surfaces their own frame callbacks, as the
// scheduler would run them.
//
// On the same level, the rewind: one frame recorded into the ring (the hero moved, so a record is
// made; the full ring overwrites its oldest) and one frame played back (the world, its lists and the
// hero put back where a record saw them, a trail left behind).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include <engine/ActionManager.h>
#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Log.h>
#include <engine/Scene.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>
#include <engine/TmxReader.h>
#include <engine/View.h>

#include "BenchFiles.h"
#include "BenchMaps.h"

#include "app/GameApplication.h"
#include "level/gameEngine.h"
#include "objects/gameWater.h"

#include <engine/Application.h>
#include <engine/Host.h>

namespace {

using bench_maps::kMapHeight;
using bench_maps::kMapWidth;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kLoadStep = 0.1f;  // seconds per frame while loading
constexpr int kLoadFrameLimit = 100;
constexpr int kIntroSteps = 32;  // the level's intro holds it for 3 s, until its music starts
constexpr int kCreatures = 200;
constexpr int kCoins = 300;
constexpr int kPlatforms = 20;
constexpr int kFramesEachWay = 1000;  // the hero turns round before it reaches the goal
constexpr float kFullSpeed = 22.0f;
constexpr float kTickSeconds = 1.0f / 14.0f;  // the object animation ticker outside edition 1

constexpr int kGroundRow = kMapHeight - 3;  // the top of three rows of ground
constexpr std::uint32_t kGround = 2;
constexpr std::uint32_t kGoal = 13;
constexpr std::uint32_t kHeroStart = 14;
constexpr std::uint32_t kCoin = 69;
// Beetles and snails, birds and bumble bees, and lava fireballs.
constexpr std::uint32_t kCreatureGids[] = {139, 140, 141, 142, 158, 159, 157};
constexpr int kPools = 10;
constexpr int kPoolWidth = 10;  // tiles
constexpr int kPoolDepth = 2;   // tiles of water under the surface row
constexpr int kPoolRow = kGroundRow - 7;
constexpr std::uint32_t kWaterSurface = 150;
constexpr std::uint32_t kWaterBody = 168;
constexpr int kSurfaceMemoryLevel = 3;
constexpr std::uint32_t kTrackStart = 229;
constexpr std::uint32_t kTrack = 230;
constexpr std::uint32_t kPlatformRider = 50;

void put(engine::TmxLayer& layer, int x, int y, std::uint32_t gid) {
    layer.gids[static_cast<std::size_t>(y * kMapWidth + x)] = gid;
}

engine::TmxMap levelMap() {
    engine::TmxMap map = bench_maps::mapWithTileset("TileMap_1.png", kMapWidth, kMapHeight);
    map.layers.resize(3);
    engine::TmxLayer& items = map.layers[0];
    items.name = "Items";
    items.clear(kMapWidth, kMapHeight);
    engine::TmxLayer& info = map.layers[1];
    info.name = "Info";
    info.clear(kMapWidth, kMapHeight);
    engine::TmxLayer& water = map.layers[2];
    water.name = "Waterbridge";
    water.clear(kMapWidth, kMapHeight);

    for (int x = 0; x < kMapWidth; ++x)
        for (int y = kGroundRow; y < kMapHeight; ++y) put(items, x, y, kGround);
    put(items, kMapWidth - 5, kGroundRow - 1, kGoal);
    put(info, 5, kGroundRow - 1, kHeroStart);
    for (int i = 0; i < kCreatures; ++i) {
        put(info, 10 + i * 280 / kCreatures, kGroundRow - 1, kCreatureGids[i % std::size(kCreatureGids)]);
    }
    for (int i = 0; i < kCoins; ++i) put(info, 8 + i % 280, kGroundRow - 4 - i / 280 * 2, kCoin);
    for (int i = 0; i < kPlatforms; ++i) {
        const int x = 12 + i * 14;
        const int y = kGroundRow - 9;
        put(info, x, y, kTrackStart);
        put(items, x, y, kPlatformRider);
        for (int step = 1; step <= 4; ++step) put(info, x + step, y, kTrack);
    }
    // Pools in the air between the platforms and the ground, out of the hero's way.
    for (int i = 0; i < kPools; ++i) {
        const int x = 20 + i * 28;
        for (int dx = 0; dx < kPoolWidth; ++dx) {
            put(water, x + dx, kPoolRow, kWaterSurface);
            for (int dy = 1; dy <= kPoolDepth; ++dy) put(water, x + dx, kPoolRow + dy, kWaterBody);
        }
    }
    return map;
}

/// The launched application on a device that shows water surfaces, the level in a temp folder on
/// the search paths, a view and the settings a level reads.
class LevelSetup {
public:
    LevelSetup() : m_folder("level-frame-bench") {
        engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
        engine::SettingsStore::open((m_folder.path() / "settings.store").string());
        appStartUp(engine::nativeCallInEnv());
        if (engine::Application* app = engine::Application::getInstance()) (void)app->run();
        if (GameApplication* app = GameApplication::sharedInstance())
            app->graphicsLevel = kSurfaceMemoryLevel;
        m_folder.write("Level1.tmx", engine::writeTmx(levelMap(), engine::TmxEncoding::Base64Zlib));
        m_folder.write("TileMap_1.png", bench_files::pngHeader(486, 540));
        m_folder.write("WaterPoint.png", bench_files::pngHeader(4, 4));
        m_folder.write("bubble.png", bench_files::pngHeader(8, 8));
        engine::FileUtils::shared().addSearchPath(m_folder.path().string(), true);
        engine::View* view = engine::View::create("bench", {480, 320});
        view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance().setView(view);
        auto& settings = engine::SettingsStore::shared();
        settings.setInt("QX_Version", 3);
        settings.setInt("maxLevels", 100);
        settings.setInt("currentLevel", 1);
    }
    ~LevelSetup() { appShutDown(); }

private:
    bench_files::TempFolder m_folder;
};

/// One launched application for every benchmark of the program.
LevelSetup& levelSetup() {
    static LevelSetup setup;
    return setup;
}

gameEngine* loadLevel() {
    auto& director = engine::Director::getInstance();
    engine::Scene* scene = gameEngine::scene();
    director.replaceScene(scene);
    int frames = 0;
    while (gameEngine::sharedInstance() == nullptr && frames++ < kLoadFrameLimit) director.step(kLoadStep);
    director.step(kLoadStep);  // the loading screen goes, the touch listener comes
    director.step(kLoadStep);
    for (int step = 0; step < kIntroSteps; ++step) director.step(kLoadStep);
    return gameEngine::sharedInstance() == scene ? gameEngine::sharedInstance() : nullptr;
}

void leaveLevel() {
    engine::Director::getInstance().replaceScene(engine::Scene::create());
    engine::Director::getInstance().step(kLoadStep);
}

void runOneWay(gameEngine& level, bool right) {
    level.runTargetBase = kFullSpeed;
    level.runSpeedRight = right ? kFullSpeed : 0.0f;
    level.runSpeedLeft = right ? 0.0f : kFullSpeed;
    level.rightHeld = right;
    level.leftHeld = !right;
}

void BM_LevelFrame(benchmark::State& state) {
    (void)levelSetup();
    gameEngine* level = loadLevel();
    if (level == nullptr || level->tileMap == nullptr || level->heroSprite == nullptr) {
        state.SkipWithError("level not loaded");
        return;
    }
    const std::size_t enemies = level->enemies.size();
    const std::size_t items = level->items.size();
    const std::size_t platforms = level->platforms.size();
    std::size_t columns = 0;
    for (engine::Node* node : level->waters) {
        if (const auto* water = dynamic_cast<const gameWater*>(node)) columns += water->columnCount();
    }
    if (level->waters.size() != kPools || columns == 0) {
        state.SkipWithError("the pools have no surfaces");
        return;
    }
    bool right = true;
    int frame = 0;
    runOneWay(*level, right);
    const float mapStart = level->tileMap->getPositionX();
    float furthest = mapStart;
    float sinceTick = 0.0f;
    for (auto _ : state) {
        level->setTapToContinueCount(0);  // the player's touches: no idle pause
        level->invincibleFrames = 30;     // as just hit: the creatures he runs into cost no heart
        level->update(kFrameSeconds);
        sinceTick += kFrameSeconds;
        if (sinceTick >= kTickSeconds) {
            sinceTick -= kTickSeconds;
            level->AnimationFkt(kTickSeconds);
        }
        for (engine::Node* water : level->waters) water->update(kFrameSeconds);
        furthest = std::min(furthest, level->tileMap->getPositionX());
        if (++frame == kFramesEachWay) {
            frame = 0;
            right = !right;
            runOneWay(*level, right);
        }
    }
    if (level->heroState == 7 || level->levelWon) state.SkipWithError("the run ended the level");
    state.counters["enemies"] = static_cast<double>(enemies);
    state.counters["items"] = static_cast<double>(items);
    state.counters["platforms"] = static_cast<double>(platforms);
    state.counters["water_columns"] = static_cast<double>(columns);
    state.counters["scrolled"] =
        static_cast<double>(mapStart - furthest);  // the world scrolled under the hero
    leaveLevel();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

constexpr int kPlaybackRecords = 5000;
constexpr float kRecordStep = 3.0f;  // units between two records: each is kept
constexpr int kTrailFrames = 12;     // a trail's fade, in frames
constexpr float kTrailSeconds = 0.25f;

void BM_RewindRecord(benchmark::State& state) {
    (void)levelSetup();
    gameEngine* level = loadLevel();
    if (level == nullptr || level->tileMap == nullptr || level->heroSprite == nullptr) {
        state.SkipWithError("level not loaded");
        return;
    }
    const float x = level->heroSprite->getPositionX();
    int frame = 0;
    for (auto _ : state) {
        level->heroSprite->setPositionX(x + (++frame % 2 == 0 ? 0.0f : kRecordStep));
        level->calculateTimeBackArray();
    }
    state.counters["records"] = static_cast<double>(level->rewindCount);
    leaveLevel();
}
BENCHMARK(BM_RewindRecord)->Unit(benchmark::kMicrosecond);

/// Records of a hero in the air whose world shifts back and forth, so a rewind plays them all.
void recordFlight(gameEngine& level) {
    const engine::Vec2 map = level.tileMap->getPosition();
    const engine::Vec2 hero = level.heroSprite->getPosition();
    level.rewindActive = false;
    level.fallAirborne = true;
    for (int i = 0; i < kPlaybackRecords; ++i) {
        const float step = i % 2 == 0 ? 0.0f : kRecordStep;
        level.tileMap->setPosition(map.x - step, map.y);
        level.heroSprite->setPosition(hero.x + step, hero.y);
        level.calculateTimeBackArray();
    }
    level.buytimeBack();
}

void BM_RewindPlayback(benchmark::State& state) {
    (void)levelSetup();
    gameEngine* level = loadLevel();
    if (level == nullptr || level->tileMap == nullptr || level->heroSprite == nullptr) {
        state.SkipWithError("level not loaded");
        return;
    }
    recordFlight(*level);
    int sinceFade = 0;
    for (auto _ : state) {
        if (level->rewindCount < 2) {
            state.PauseTiming();
            recordFlight(*level);
            state.ResumeTiming();
        }
        level->calculateTimeBackArray();
        if (++sinceFade == kTrailFrames) {
            // The trails fade and go as the frames between would let them.
            state.PauseTiming();
            engine::Director::getInstance().getActionManager().update(kTrailSeconds);
            sinceFade = 0;
            state.ResumeTiming();
        }
    }
    state.counters["enemies"] = static_cast<double>(level->enemies.size());
    leaveLevel();
}
BENCHMARK(BM_RewindPlayback)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
