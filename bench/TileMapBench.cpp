// Loading a long level's tile map, side by side with the bare minimum for the same work (pugixml
// parse, base64 and zlib into one gid array per layer), from memory and from its file; then
// building the map node and drawing a frame of it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <zlib.h>
#include <pugixml.hpp>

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
constexpr std::uint32_t kSeed = 7;

std::string mapFileName(int width, int height) {
    return "Level_" + std::to_string(width) + "x" + std::to_string(height) + ".tmx";
}

engine::TmxMap levelMap(int width = kMapWidth, int height = kMapHeight) {
    return bench_maps::levelOfSize("TileMap_1.png", kSeed, width, height);
}

/// The levels' files, written once into a temp folder on the search paths; removed at exit.
class LevelFolder {
public:
    static LevelFolder& shared() {
        static LevelFolder folder;
        return folder;
    }

    /// The map's text, written to its file on first use.
    const std::string& text(int width, int height) {
        std::string& text = m_texts[{width, height}];
        if (text.empty()) {
            text = engine::writeTmx(levelMap(width, height), engine::TmxEncoding::Base64Zlib);
            m_folder.write(mapFileName(width, height), text);
        }
        return text;
    }
    [[nodiscard]] std::string path(int width, int height) {
        (void)text(width, height);
        return (m_folder.path() / mapFileName(width, height)).string();
    }

private:
    LevelFolder() : m_folder("tilemap-bench") {
        m_folder.write("TileMap_1.png", bench_files::pngHeader(18 * kTileSize, 20 * kTileSize));
        engine::FileUtils::shared().addSearchPath(m_folder.path().string(), true);
    }

    bench_files::TempFolder m_folder;
    std::map<std::pair<int, int>, std::string> m_texts;
};

// --- the bare minimum ---

/// Plain base64 with blanks skipped, the way a short hand-written reader does it.
bool bareBase64(const char* text, std::vector<std::uint8_t>& out) {
    static const auto table = [] {
        std::array<std::int8_t, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
        return t;
    }();
    out.clear();
    std::uint32_t bits = 0;
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const std::int8_t value = table[static_cast<unsigned char>(*p)];
        if (value < 0) {
            if (*p == '=' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') continue;
            return false;
        }
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    return true;
}

/// Every layer's cells, straight from the parsed document.
std::vector<std::vector<std::uint32_t>> bareLayers(const pugi::xml_document& doc) {
    std::vector<std::vector<std::uint32_t>> layers;
    std::vector<std::uint8_t> packed;
    for (const pugi::xml_node layer : doc.child("map").children("layer")) {
        const auto cells = static_cast<std::size_t>(layer.attribute("width").as_int()) *
                           static_cast<std::size_t>(layer.attribute("height").as_int());
        std::vector<std::uint32_t>& gids = layers.emplace_back(cells);
        if (!bareBase64(layer.child("data").text().get(), packed)) return {};
        uLongf size = static_cast<uLongf>(cells * sizeof(std::uint32_t));
        if (uncompress(reinterpret_cast<Bytef*>(gids.data()), &size, packed.data(),
                       static_cast<uLong>(packed.size())) != Z_OK)
            return {};
    }
    return layers;
}

void checkLayers(benchmark::State& state, std::size_t layers) {
    if (layers != std::size(bench_maps::kLayerNames)) state.SkipWithError("map not read");
}

void BM_TileMapFromMemory_Bare(benchmark::State& state) {
    const std::string& text =
        LevelFolder::shared().text(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(text.data(), text.size());
        const std::vector<std::vector<std::uint32_t>> layers = bareLayers(doc);
        checkLayers(state, layers.size());
        benchmark::DoNotOptimize(layers.data());
    }
}

void BM_TileMapFromMemory_Engine(benchmark::State& state) {
    const std::string& text =
        LevelFolder::shared().text(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const std::optional<engine::TmxMap> map = engine::readTmx(text, "Level.tmx");
        checkLayers(state, map ? map->layers.size() : 0);
        benchmark::DoNotOptimize(map->layers.data());
    }
}

void BM_TileMapFromFile_Bare(benchmark::State& state) {
    const std::string path =
        LevelFolder::shared().path(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("map file missing");
            return;
        }
        std::error_code error;
        const auto size = static_cast<std::size_t>(std::filesystem::file_size(path, error));
        const std::unique_ptr<char[]> buffer(new char[size + 1]);
        const std::size_t read = std::fread(buffer.get(), 1, size, file);
        std::fclose(file);
        pugi::xml_document doc;
        doc.load_buffer_inplace(buffer.get(), read);
        const std::vector<std::vector<std::uint32_t>> layers = bareLayers(doc);
        checkLayers(state, layers.size());
        benchmark::DoNotOptimize(layers.data());
    }
}

void BM_TileMapFromFile_Engine(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    (void)LevelFolder::shared().path(width, height);
    const std::string name = mapFileName(width, height);
    for (auto _ : state) {
        const std::optional<engine::TmxMap> map = engine::TMXTiledMap::readMapFile(name);
        checkLayers(state, map ? map->layers.size() : 0);
        benchmark::DoNotOptimize(map->layers.data());
    }
}

// The whole map node from its file, as a level load makes it.
void BM_TileMapNodeFromFile_Engine(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    (void)LevelFolder::shared().path(width, height);
    const std::string name = mapFileName(width, height);
    for (auto _ : state) {
        engine::TMXTiledMap* map = engine::TMXTiledMap::create(name);
        checkLayers(state, map != nullptr ? map->getLayers().size() : 0);
        benchmark::DoNotOptimize(map);
        engine::AutoreleasePool::current().drain();
    }
}

// Pairs side by side: the bare minimum first, then the engine's load of the same file.
BENCHMARK(BM_TileMapFromMemory_Bare)->Args({kMapWidth, kMapHeight})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapFromMemory_Engine)->Args({kMapWidth, kMapHeight})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapFromFile_Bare)->Args({kMapWidth, kMapHeight})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapFromFile_Engine)->Args({kMapWidth, kMapHeight})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapNodeFromFile_Engine)->Args({kMapWidth, kMapHeight})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapFromMemory_Bare)->Args({1000, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileMapFromMemory_Engine)->Args({1000, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileMapFromFile_Bare)->Args({1000, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileMapFromFile_Engine)->Args({1000, 200})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileMapNodeFromFile_Engine)->Args({1000, 200})->Unit(benchmark::kMillisecond);

void BM_BuildJoinedMap(benchmark::State& state) {
    const engine::TmxMap data = levelMap();
    for (auto _ : state) {
        engine::TMXTiledMap* map = engine::TMXTiledMap::createWithMap(data);
        benchmark::DoNotOptimize(map);
        engine::AutoreleasePool::current().drain();
    }
}
BENCHMARK(BM_BuildJoinedMap)->Unit(benchmark::kMicrosecond);

// One frame of the level on a phone-sized screen, the map scrolled to its middle.
void BM_DrawLevelFrame(benchmark::State& state) {
    (void)LevelFolder::shared().path(kMapWidth, kMapHeight);
    engine::Director& director = engine::Director::getInstance();
    director.setView(engine::View::create("bench", {kScreenWidth, kScreenHeight}));
    engine::RefPtr<engine::TMXTiledMap> map(engine::TMXTiledMap::create(mapFileName(kMapWidth, kMapHeight)));
    engine::AutoreleasePool::current().drain();  // the holder keeps it, and frees it at the end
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
