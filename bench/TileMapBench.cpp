// Loading a long level's tile map, side by side with the bare minimum for the same work (pugixml
// parse, then base64 and libdeflate, or the plain CSV numbers, into one gid array per layer),
// from memory and from its file, with zlib-packed layers and with CSV ones; then building the map
// node and drawing a frame of it.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <libdeflate.h>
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

enum class Packing { Zlib, Csv };

std::string mapFileName(int width, int height, Packing packing = Packing::Zlib) {
    return "Level_" + std::to_string(width) + "x" + std::to_string(height) +
           (packing == Packing::Csv ? "_csv" : "") + ".tmx";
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
    const std::string& text(int width, int height, Packing packing = Packing::Zlib) {
        std::string& text = m_texts[{width, height, packing}];
        if (text.empty()) {
            text = engine::writeTmx(levelMap(width, height),
                                    packing == Packing::Csv ? engine::TmxEncoding::Csv : engine::TmxEncoding::Base64Zlib);
            m_folder.write(mapFileName(width, height, packing), text);
        }
        return text;
    }
    [[nodiscard]] std::string path(int width, int height, Packing packing = Packing::Zlib) {
        (void)text(width, height, packing);
        return (m_folder.path() / mapFileName(width, height, packing)).string();
    }

private:
    LevelFolder() : m_folder("tilemap-bench") {
        m_folder.write("TileMap_1.png", bench_files::pngHeader(18 * kTileSize, 20 * kTileSize));
        engine::FileUtils::shared().addSearchPath(m_folder.path().string(), true);
    }

    bench_files::TempFolder m_folder;
    std::map<std::tuple<int, int, Packing>, std::string> m_texts;
};

// --- the bare minimum ---

/// Base64 four letters at a time, blanks between groups skipped: the least a reader must do.
bool bareBase64(const char* text, std::vector<std::uint8_t>& out) {
    static const auto table = [] {
        std::array<std::uint8_t, 256> t{};
        t.fill(0xFF);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
        return t;
    }();
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    const std::size_t length = std::strlen(text);
    out.resize(length / 4 * 3 + 3);
    std::uint8_t* to = out.data();
    const unsigned char* const end = in + length;
    while (in < end) {
        if (*in == ' ' || *in == '\n' || *in == '\r' || *in == '\t') {
            ++in;
            continue;
        }
        if (end - in < 4) return false;
        const std::uint32_t a = table[in[0]], b = table[in[1]], c = table[in[2]], d = table[in[3]];
        if (in[3] == '=') {
            if ((a | b) > 63) return false;
            *to++ = static_cast<std::uint8_t>((a << 2) | (b >> 4));
            if (in[2] != '=') *to++ = static_cast<std::uint8_t>((b << 4) | (c >> 2));
            in += 4;
            break;
        }
        if ((a | b | c | d) > 63) return false;
        const std::uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
        to[0] = static_cast<std::uint8_t>(group >> 16);
        to[1] = static_cast<std::uint8_t>(group >> 8);
        to[2] = static_cast<std::uint8_t>(group);
        to += 3;
        in += 4;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return true;
}

/// The plain numbers of a CSV layer, commas and line ends between them.
bool bareCsv(const char* text, std::vector<std::uint32_t>& gids) {
    const char* at = text;
    const char* const end = text + std::strlen(text);
    std::size_t i = 0;
    while (at < end && i < gids.size()) {
        while (at < end && (*at == ',' || *at == '\n' || *at == '\r' || *at == ' ')) ++at;
        if (at == end) break;
        const auto [next, error] = std::from_chars(at, end, gids[i]);
        if (error != std::errc()) return false;
        ++i;
        at = next;
    }
    return i == gids.size();
}

/// Every layer's cells, straight from the parsed document.
std::vector<std::vector<std::uint32_t>> bareLayers(const pugi::xml_document& doc) {
    static libdeflate_decompressor* const inflater = libdeflate_alloc_decompressor();
    std::vector<std::vector<std::uint32_t>> layers;
    std::vector<std::uint8_t> packed;
    for (const pugi::xml_node layer : doc.child("map").children("layer")) {
        const auto cells = static_cast<std::size_t>(layer.attribute("width").as_int()) *
                           static_cast<std::size_t>(layer.attribute("height").as_int());
        std::vector<std::uint32_t>& gids = layers.emplace_back(cells);
        const pugi::xml_node data = layer.child("data");
        if (std::string_view(data.attribute("encoding").value()) == "csv") {
            if (!bareCsv(data.text().get(), gids)) return {};
            continue;
        }
        if (!bareBase64(data.text().get(), packed)) return {};
        std::size_t size = 0;
        if (libdeflate_zlib_decompress(inflater, packed.data(), packed.size(), gids.data(),
                                       cells * sizeof(std::uint32_t), &size) != LIBDEFLATE_SUCCESS)
            return {};
    }
    return layers;
}

void checkLayers(benchmark::State& state, std::size_t layers) {
    if (layers != std::size(bench_maps::kLayerNames)) state.SkipWithError("map not read");
}

Packing packingOf(const benchmark::State& state) {
    return state.range(2) == 1 ? Packing::Csv : Packing::Zlib;
}

void BM_TileMapFromMemory_Bare(benchmark::State& state) {
    const std::string& text = LevelFolder::shared().text(static_cast<int>(state.range(0)),
                                                         static_cast<int>(state.range(1)), packingOf(state));
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(text.data(), text.size());
        const std::vector<std::vector<std::uint32_t>> layers = bareLayers(doc);
        checkLayers(state, layers.size());
        benchmark::DoNotOptimize(layers.data());
    }
}

void BM_TileMapFromMemory_Engine(benchmark::State& state) {
    const std::string& text = LevelFolder::shared().text(static_cast<int>(state.range(0)),
                                                         static_cast<int>(state.range(1)), packingOf(state));
    for (auto _ : state) {
        const std::optional<engine::TmxMap> map = engine::readTmx(text, "Level.tmx");
        checkLayers(state, map ? map->layers.size() : 0);
        benchmark::DoNotOptimize(map->layers.data());
    }
}

void BM_TileMapFromFile_Bare(benchmark::State& state) {
    const std::string path = LevelFolder::shared().path(static_cast<int>(state.range(0)),
                                                        static_cast<int>(state.range(1)), packingOf(state));
    // One buffer for every read, as a loader that keeps its buffer has: a fresh block of
    // megabytes a read would time the system's page faults, not the read.
    std::vector<char> buffer;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("map file missing");
            return;
        }
        std::error_code error;
        const auto size = static_cast<std::size_t>(std::filesystem::file_size(path, error));
        buffer.resize(size + 1);
        const std::size_t read = std::fread(buffer.data(), 1, size, file);
        std::fclose(file);
        pugi::xml_document doc;
        doc.load_buffer_inplace(buffer.data(), read);
        const std::vector<std::vector<std::uint32_t>> layers = bareLayers(doc);
        checkLayers(state, layers.size());
        benchmark::DoNotOptimize(layers.data());
    }
}

void BM_TileMapFromFile_Engine(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    (void)LevelFolder::shared().path(width, height, packingOf(state));
    const std::string name = mapFileName(width, height, packingOf(state));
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

// Pairs side by side: the bare minimum first, then the engine's load of the same file; the third
// argument 0 for zlib-packed layers, 1 for CSV ones.
void mapSizes(benchmark::internal::Benchmark* bench) {
    for (const int packing : {0, 1}) {
        bench->Args({kMapWidth, kMapHeight, packing});
        bench->Args({1000, 200, packing});
    }
}
BENCHMARK(BM_TileMapFromMemory_Bare)->Apply(mapSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapFromMemory_Engine)->Apply(mapSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapFromFile_Bare)->Apply(mapSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapFromFile_Engine)->Apply(mapSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TileMapNodeFromFile_Engine)->Args({kMapWidth, kMapHeight})->Args({1000, 200})->Unit(benchmark::kMicrosecond);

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
