// libFuzzer target: any bytes as the external tile sets of a map, one beside it and one in
// another folder. The map must still read with its cells, and a set that came with a picture must
// write inline and read back with the same layout. Seeds: tests/fuzz/seeds/tsx.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <engine/TmxReader.h>

#include "FuzzQuiet.h"

namespace {

constexpr const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="27" tileheight="27" infinite="0">
 <tileset firstgid="1" source="terrain.tsx"/>
 <tileset firstgid="300" source="../sets/extra.tsx"/>
 <layer id="1" name="Items" width="3" height="2"><data encoding="csv">1,2,301,0,2147483948,24</data></layer>
</map>
)";

bool sameLayout(const engine::TmxTileset& a, const engine::TmxTileset& b) {
    return a.firstGid == b.firstGid && a.name == b.name && a.imageSource == b.imageSource &&
           a.imageWidth == b.imageWidth && a.imageHeight == b.imageHeight && a.tileWidth == b.tileWidth &&
           a.tileHeight == b.tileHeight && a.spacing == b.spacing && a.margin == b.margin &&
           a.columns == b.columns && a.tileCount == b.tileCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    const std::string tsx(reinterpret_cast<const char*>(data), size);
    engine::TmxReadOptions options;
    options.maxCells = fuzz_support::kFuzzMaxCells;
    options.loadTileset = [&tsx](const std::string&) -> std::optional<std::string> { return tsx; };
    const std::optional<engine::TmxMap> map = engine::readTmx(kMap, "fuzz.tmx", options);
    if (!map || map->tilesets.size() != 2 || map->layers.size() != 1 || map->layers[0].gidAt(2, 0) != 301)
        __builtin_trap();
    (void)map->tilesetForGid(301);
    // Written back, a set with a picture is inline; one without stays a reference, not loaded again.
    engine::TmxReadOptions inlineOnly;
    inlineOnly.maxCells = options.maxCells;
    const std::optional<engine::TmxMap> again =
        engine::readTmx(engine::writeTmx(*map), "again.tmx", inlineOnly);
    if (!again || again->tilesets.size() != map->tilesets.size()) __builtin_trap();
    for (std::size_t i = 0; i < map->tilesets.size(); ++i)
        if (!map->tilesets[i].imageSource.empty() && !sameLayout(map->tilesets[i], again->tilesets[i]))
            __builtin_trap();
    return 0;
}
