// libFuzzer target: any bytes as a TMX map. A map that reads must write and read back unchanged,
// in an encoding chosen by the input's size so the corpus covers them all at the cost of one.
// Seeds: tests/fuzz/seeds/tmx.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include <engine/TmxReader.h>

#include "FuzzQuiet.h"

namespace {

constexpr engine::TmxEncoding kEncodings[] = {
    engine::TmxEncoding::Csv,        engine::TmxEncoding::Base64,     engine::TmxEncoding::Base64Zlib,
    engine::TmxEncoding::Base64Gzip, engine::TmxEncoding::Base64Zstd, engine::TmxEncoding::Xml};

bool sameCells(const engine::TmxMap& a, const engine::TmxMap& b) {
    if (a.width != b.width || a.height != b.height || a.layers.size() != b.layers.size() ||
        a.tilesets.size() != b.tilesets.size())
        return false;
    for (std::size_t i = 0; i < a.layers.size(); ++i) {
        const engine::TmxLayer& x = a.layers[i];
        const engine::TmxLayer& y = b.layers[i];
        if (x.name != y.name || x.width != y.width || x.height != y.height || x.gids != y.gids ||
            x.flags != y.flags || x.visible != y.visible || x.offsetX != y.offsetX || x.offsetY != y.offsetY)
            return false;
    }
    for (std::size_t i = 0; i < a.tilesets.size(); ++i)
        if (a.tilesets[i].firstGid != b.tilesets[i].firstGid) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::silenceLog();
    engine::TmxReadOptions options;
    options.maxCells = fuzz_support::kFuzzMaxCells;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::TmxMap> map = engine::readTmx(text, "fuzz.tmx", options);
    if (!map) return 0;
    const engine::TmxEncoding encoding = kEncodings[size % std::size(kEncodings)];
    const std::optional<engine::TmxMap> again =
        engine::readTmx(engine::writeTmx(*map, encoding), "again.tmx", options);
    if (!again || !sameCells(*map, *again)) __builtin_trap();
    return 0;
}
