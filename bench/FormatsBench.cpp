// Reading the resource files a level load touches: a long level map and a big sprite sheet.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/SheetReader.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TmxReader.h>

#include "BenchFiles.h"
#include "BenchMaps.h"

namespace {

// Twenty rows of 25 frames. The sheet size written in sheetText and in the PNG header has to hold
// them all, so the three change together.
constexpr int kSheetFrames = 500;

// The fixed seed gives every encoding the same tiles, so the read benchmarks differ only in how
// the level is written out.
std::string levelText(engine::TmxEncoding encoding) {
    return engine::writeTmx(bench_maps::longLevel("TileMap_1.png", 7), encoding);
}

std::string sheetText() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>frames</key>\n<dict>\n";
    for (int i = 0; i < kSheetFrames; ++i) {
        // Cells are 42 x 52 for pictures of 40 x 50. Frame 26 lands at (44, 54); the last, frame
        // 499, at (1010, 990), ending at (1050, 1040) inside the 1052 x 1044 sheet.
        const int x = 2 + (i % 25) * 42;
        const int y = 2 + (i / 25) * 52;
        const std::string rect = "{{" + std::to_string(x) + "," + std::to_string(y) + "},{40,50}}";
        // Every seventh frame, from 0 on, is marked rotated, so the text holds both flag values.
        text += "<key>Frame_" + std::to_string(i) +
                ".png</key>\n<dict>\n"
                "<key>frame</key><string>" +
                rect +
                "</string>\n"
                "<key>offset</key><string>{0,-1}</string>\n"
                "<key>rotated</key>" +
                (i % 7 == 0 ? "<true/>" : "<false/>") +
                "\n"
                "<key>sourceColorRect</key><string>{{1,0},{40,50}}</string>\n"
                "<key>sourceSize</key><string>{42,52}</string>\n</dict>\n";
    }
    text +=
        "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
        "<key>size</key><string>{1052,1044}</string>\n"
        "<key>textureFileName</key><string>Sheet.png</string>\n</dict>\n</dict>\n</plist>\n";
    return text;
}

void readLevel(benchmark::State& state, engine::TmxEncoding encoding) {
    const std::string text = levelText(encoding);
    for (auto _ : state) {
        // The map is destroyed at the end of each pass, so freeing it counts towards the time as
        // well.
        std::optional<engine::TmxMap> map = engine::readTmx(text, "Level.tmx");
        benchmark::DoNotOptimize(map);
    }
    // The rate counts bytes of encoded text, not tiles. Compare encodings by time, since their
    // texts differ in length for the same level.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

void BM_ReadLevelCsv(benchmark::State& state) { readLevel(state, engine::TmxEncoding::Csv); }
void BM_ReadLevelBase64Zlib(benchmark::State& state) { readLevel(state, engine::TmxEncoding::Base64Zlib); }
void BM_ReadLevelBase64Gzip(benchmark::State& state) { readLevel(state, engine::TmxEncoding::Base64Gzip); }
void BM_ReadLevelXmlTiles(benchmark::State& state) { readLevel(state, engine::TmxEncoding::Xml); }

void BM_WriteLevelCsv(benchmark::State& state) {
    // The writer gets a map that has been through the reader; building and parsing it stay outside
    // the timing.
    const std::optional<engine::TmxMap> map =
        engine::readTmx(levelText(engine::TmxEncoding::Csv), "Level.tmx");
    for (auto _ : state) {
        std::string text = engine::writeTmx(*map, engine::TmxEncoding::Csv);
        benchmark::DoNotOptimize(text);
    }
}

void BM_ReadSheet500(benchmark::State& state) {
    const std::string text = sheetText();
    for (auto _ : state) {
        std::optional<engine::Sheet> sheet = engine::readSheet(text, "Sheet.plist");
        benchmark::DoNotOptimize(sheet);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// Loading the sheet file into the frame cache, as a level start does after removing the last one.
void BM_LoadSheet500IntoFrameCache(benchmark::State& state) {
    // Declared before anything uses it, so the folder is removed only after the search path to it
    // is reset at the end.
    const bench_files::TempFolder folder("bench-sheet");
    folder.write("Sheet.plist", sheetText());
    folder.write("Sheet.png", bench_files::pngHeader(1052, 1044));

    engine::Director::reset();
    engine::FileUtils::shared().addSearchPath(folder.path().string());
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (auto _ : state) {
        // Removal is timed along with the load. It keeps a later pass from finding the frames of
        // the pass before.
        cache.removeSpriteFramesFromFile("Sheet.plist");
        benchmark::DoNotOptimize(cache.addSpriteFramesWithFile("Sheet.plist"));
    }
    // Read before the reset below, while the last pass's frames are still loaded.
    state.counters["frames"] = static_cast<double>(cache.getSpriteFrameCount());
    engine::Director::reset();
    engine::FileUtils::shared().reset();
}

BENCHMARK(BM_ReadLevelCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLevelBase64Zlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLevelBase64Gzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLevelXmlTiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLevelCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSheet500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSheet500IntoFrameCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
