#pragma once

// The long level the benchmarks load: 300 x 40 tiles (wider on request), six layers, about a third
// of the cells filled.

#include <engine/TmxReader.h>

#include <cstdint>
#include <string>

namespace bench_maps {

inline constexpr int kMapWidth = 300;
inline constexpr int kMapHeight = 40;
inline constexpr int kTileSize = 27;
inline constexpr const char* kLayerNames[] = {"Items",    "Info",     "Waterbridge",
                                              "BackCol1", "BackCol2", "BackCol3"};

inline std::uint32_t nextRandom(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

/// A width x height map with the 18 x 20 tile set in `tilesetImage` and no layers yet.
inline engine::TmxMap mapWithTileset(const std::string& tilesetImage, int width, int height) {
    engine::TmxMap map;
    map.width = width;
    map.height = height;
    map.tileWidth = map.tileHeight = kTileSize;
    engine::TmxTileset& tiles = map.tilesets.emplace_back();
    tiles.name = "tiles";
    tiles.imageSource = tilesetImage;
    tiles.tileWidth = tiles.tileHeight = kTileSize;
    tiles.columns = 18;
    tiles.tileCount = 360;
    return map;
}

/// A width x height map of six layers, the same for the same seed; gids drawn from the tile set.
inline engine::TmxMap levelOfSize(const std::string& tilesetImage, std::uint32_t seed, int width,
                                  int height) {
    engine::TmxMap map = mapWithTileset(tilesetImage, width, height);
    for (const char* name : kLayerNames) {
        engine::TmxLayer& layer = map.layers.emplace_back();
        layer.name = name;
        layer.clear(width, height);
        for (std::uint32_t& gid : layer.gids)
            gid = nextRandom(seed) % 3 == 0 ? 1 + nextRandom(seed) % 360 : 0;
    }
    return map;
}

/// The long level itself.
inline engine::TmxMap longLevel(const std::string& tilesetImage, std::uint32_t seed, int width = kMapWidth) {
    return levelOfSize(tilesetImage, seed, width, kMapHeight);
}

}  // namespace bench_maps
