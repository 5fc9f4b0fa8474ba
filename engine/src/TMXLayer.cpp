#include <engine/TMXLayer.h>

#include <engine/Director.h>
#include <engine/Log.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr const char* kTag = "tilemap";

/// Design units per pixel.
float pixelScale() {
    const float factor = Director::getInstance().getContentScaleFactor();
    return factor > 0.0f ? 1.0f / factor : 1.0f;
}

std::int64_t cellsOf(int width, int height) {
    return static_cast<std::int64_t>(std::max(0, width)) * static_cast<std::int64_t>(std::max(0, height));
}

bool sizeUsable(const TmxLayer& data) {
    if (cellsOf(data.width, data.height) > kTmxMaxLayerCells) {
        logError(kTag, "layer \"%s\": size %d x %d is over the limit of %lld cells", data.name.c_str(),
                 data.width, data.height, static_cast<long long>(kTmxMaxLayerCells));
        return false;
    }
    return true;
}

/// Column or row of a cell coordinate; nullopt when it is not a number or outside [0, limit).
std::optional<int> cellCoordinate(float value, int limit) {
    if (!std::isfinite(value)) return std::nullopt;
    const float floored = std::floor(value);
    if (floored < 0.0f || floored >= static_cast<float>(limit)) return std::nullopt;
    return static_cast<int>(floored);
}

}  // namespace

TMXLayer* TMXLayer::create(TmxLayer data, std::vector<TmxTileset> tilesets, const Size& mapTileSize) {
    return createAutoreleased<TMXLayer>(std::move(data), std::move(tilesets), mapTileSize);
}

bool TMXLayer::init(TmxLayer data, std::vector<TmxTileset> tilesets, const Size& mapTileSize) {
    if (!Node::init()) return false;
    if (!(mapTileSize.width > 0.0f) || !(mapTileSize.height > 0.0f) || !std::isfinite(mapTileSize.width) ||
        !std::isfinite(mapTileSize.height)) {
        logError(kTag, "layer \"%s\": tile size %g x %g is not positive", data.name.c_str(),
                 static_cast<double>(mapTileSize.width), static_cast<double>(mapTileSize.height));
        return false;
    }
    if (!sizeUsable(data)) return false;
    m_tilesets = std::move(tilesets);
    m_mapTileSize = mapTileSize;
    setVisible(data.visible);
    const float opacity = std::clamp(std::isfinite(data.opacity) ? data.opacity : 1.0f, 0.0f, 1.0f);
    setOpacity(static_cast<std::uint8_t>(std::lround(opacity * 255.0f)));
    // Fading the layer fades the sprites made for its cells too.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    adoptData(std::move(data));
    return true;
}

void TMXLayer::adoptData(TmxLayer data) {
    data.width = std::max(0, data.width);
    data.height = std::max(0, data.height);
    const auto cells = static_cast<std::size_t>(cellsOf(data.width, data.height));
    data.gids.resize(cells, 0);
    data.flags.resize(cells, 0);
    m_tileCount = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        // Data built by hand may still carry the flip bits inside the gid.
        if ((data.gids[i] & ~kTileGidMask) != 0) {
            data.flags[i] = static_cast<std::uint8_t>(data.flags[i] | (data.gids[i] >> kTileFlagShift));
            data.gids[i] &= kTileGidMask;
        }
        data.flags[i] &= 0xFu;
        if (data.gids[i] != 0) ++m_tileCount;
    }
    m_data = std::move(data);
    chooseTileSet();
    updateContentSize();
}

void TMXLayer::chooseTileSet() {
    m_tileSet = -1;
    if (m_tilesets.empty()) return;
    TmxMap lookup;
    lookup.tilesets = m_tilesets;
    const TmxTileset* found = lookup.tilesetForLayer(m_data);
    if (found != nullptr) m_tileSet = static_cast<int>(found - lookup.tilesets.data());
}

void TMXLayer::updateContentSize() {
    const float scale = pixelScale();
    setContentSize({static_cast<float>(m_data.width) * m_mapTileSize.width * scale,
                    static_cast<float>(m_data.height) * m_mapTileSize.height * scale});
}

Size TMXLayer::getLayerSize() const {
    return {static_cast<float>(m_data.width), static_cast<float>(m_data.height)};
}

std::optional<std::size_t> TMXLayer::indexOf(const Vec2& cell) const {
    const std::optional<int> x = cellCoordinate(cell.x, m_data.width);
    const std::optional<int> y = cellCoordinate(cell.y, m_data.height);
    if (!x || !y) return std::nullopt;
    return static_cast<std::size_t>(*y) * static_cast<std::size_t>(m_data.width) +
           static_cast<std::size_t>(*x);
}

Vec2 TMXLayer::positionOfIndex(std::size_t index) const {
    const auto width = static_cast<std::size_t>(std::max(1, m_data.width));
    return getPositionAt({static_cast<float>(index % width), static_cast<float>(index / width)});
}

Vec2 TMXLayer::getPositionAt(const Vec2& cell) const {
    const float scale = pixelScale();
    const float column = std::isfinite(cell.x) ? std::floor(cell.x) : 0.0f;
    const float row = std::isfinite(cell.y) ? std::floor(cell.y) : 0.0f;
    return {column * m_mapTileSize.width * scale,
            (static_cast<float>(m_data.height) - 1.0f - row) * m_mapTileSize.height * scale};
}

std::uint32_t TMXLayer::getTileGIDAt(const Vec2& cell, std::uint8_t* flags) const {
    const std::optional<std::size_t> index = indexOf(cell);
    if (flags != nullptr) *flags = index ? m_data.flags[*index] : 0;
    return index ? m_data.gids[*index] : 0;
}

void TMXLayer::setTileGID(std::uint32_t gid, const Vec2& cell) {
    const std::optional<std::size_t> index = indexOf(cell);
    if (!index) return;
    const std::uint32_t id = gid & kTileGidMask;
    if (id == 0) {
        removeTileAt(cell);
        return;
    }
    std::uint32_t& stored = m_data.gids[*index];
    if (stored == 0) ++m_tileCount;
    stored = id;
    m_data.flags[*index] = static_cast<std::uint8_t>((gid >> kTileFlagShift) & 0xFu);
    if (m_tileSet < 0) chooseTileSet();
}

void TMXLayer::removeTileAt(const Vec2& cell) {
    const std::optional<std::size_t> index = indexOf(cell);
    if (!index) return;
    if (m_data.gids[*index] != 0) --m_tileCount;
    m_data.gids[*index] = 0;
    m_data.flags[*index] = 0;
}

const TmxTileset* TMXLayer::getTileSet() const {
    return m_tileSet >= 0 ? &m_tilesets[static_cast<std::size_t>(m_tileSet)] : nullptr;
}

std::string TMXLayer::getTileSetImageFileName() const {
    const TmxTileset* tileset = getTileSet();
    return tileset != nullptr ? std::string(tileset->imageFileName()) : std::string();
}

bool TMXLayer::setLayerData(TmxLayer data) {
    if (!sizeUsable(data)) return false;
    if (data.name.empty()) data.name = m_data.name;
    adoptData(std::move(data));
    return true;
}

}  // namespace engine
