// libFuzzer target: any bytes as a TMX map. A map that reads must write and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <engine/Log.h>
#include <engine/TmxReader.h>

namespace {

bool sameCells(const engine::TmxMap& a, const engine::TmxMap& b) {
    if (a.width != b.width || a.height != b.height || a.layers.size() != b.layers.size()) return false;
    for (std::size_t i = 0; i < a.layers.size(); ++i) {
        const engine::TmxLayer& x = a.layers[i];
        const engine::TmxLayer& y = b.layers[i];
        if (x.name != y.name || x.width != y.width || x.height != y.height || x.gids != y.gids ||
            x.flags != y.flags || x.visible != y.visible)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<engine::TmxMap> map = engine::readTmx(text, "fuzz.tmx");
    if (!map) return 0;
    for (const engine::TmxEncoding encoding : {engine::TmxEncoding::Csv, engine::TmxEncoding::Base64Zlib}) {
        const std::optional<engine::TmxMap> again =
            engine::readTmx(engine::writeTmx(*map, encoding), "again.tmx");
        if (!again || !sameCells(*map, *again)) __builtin_trap();
    }
    return 0;
}
