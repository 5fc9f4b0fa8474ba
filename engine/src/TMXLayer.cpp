#include <engine/TMXLayer.h>

#include <engine/Director.h>
#include <engine/FileUtils.h>
#include <engine/Log.h>
#include <engine/Renderer.h>
#include <engine/TextureCache.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ContentScale.h"

namespace engine {

namespace {

constexpr const char* kTag = "tilemap";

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

/// The set's picture: as written beside the map, as written, or by its bare name through the
/// search paths. A picture found nowhere gives the cache's empty texture (logged there once).
Texture2D* tileSetTexture(const TmxTileset& tileset, const std::string& folder) {
    FileUtils& files = FileUtils::shared();
    const std::string bare(tileset.imageFileName());
    const std::string candidates[] = {folder.empty() ? std::string() : folder + tileset.imageSource,
                                      tileset.imageSource, bare};
    for (const std::string& name : candidates)
        if (!name.empty() && files.isFileExist(name)) return TextureCache::getInstance().addImage(name);
    return TextureCache::getInstance().addImage(bare.empty() ? tileset.imageSource : bare);
}

/// A tinted cell's colour over the layer's, as a sprite of the cell would show it.
Color4B tinted(const Color3B& layer, const Color3B& cell, std::uint8_t opacity) {
    const auto times = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(static_cast<unsigned>(a) * b / 255U);
    };
    return {times(cell.r, layer.r), times(cell.g, layer.g), times(cell.b, layer.b), opacity};
}

AffineTransform translation(const Vec2& offset) {
    AffineTransform moved;
    moved.tx = offset.x;
    moved.ty = offset.y;
    return moved;
}

}  // namespace

TMXLayer* TMXLayer::create(TmxLayer data, std::vector<TmxTileset> tilesets, const Size& mapTileSize,
                           const std::string& folder) {
    return createAutoreleased<TMXLayer>(std::move(data), std::move(tilesets), mapTileSize, folder);
}

bool TMXLayer::init(TmxLayer data, std::vector<TmxTileset> tilesets, const Size& mapTileSize,
                    const std::string& folder) {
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
    m_folder = folder;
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
    dropAllTileSprites();
    m_tileColors.clear();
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
    const TmxTileset* found = findTilesetForLayer(m_tilesets, m_data);
    const int chosen = found != nullptr ? static_cast<int>(found - m_tilesets.data()) : -1;
    // Keep a swapped texture while the set stays the same.
    if (chosen == m_tileSet && (m_texture || chosen < 0)) return;
    m_tileSet = chosen;
    m_texture.reset(chosen >= 0 ? tileSetTexture(m_tilesets[static_cast<std::size_t>(chosen)], m_folder)
                                : nullptr);
}

void TMXLayer::updateContentSize() {
    const float scale = content_scale::pointsPerPixel();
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

Vec2 TMXLayer::positionCell(std::size_t index) const {
    const auto width = static_cast<std::size_t>(std::max(1, m_data.width));
    return {static_cast<float>(index % width), static_cast<float>(index / width)};
}

Vec2 TMXLayer::positionOfIndex(std::size_t index) const { return getPositionAt(positionCell(index)); }

Vec2 TMXLayer::getPositionAt(const Vec2& cell) const {
    const float scale = content_scale::pointsPerPixel();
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
    const auto sprite = m_tileSprites.find(*index);
    if (sprite != m_tileSprites.end()) showTile(*sprite->second, *index);
}

void TMXLayer::removeTileAt(const Vec2& cell) {
    const std::optional<std::size_t> index = indexOf(cell);
    if (!index) return;
    if (m_data.gids[*index] != 0) --m_tileCount;
    m_data.gids[*index] = 0;
    m_data.flags[*index] = 0;
    if (!m_tileColors.empty()) m_tileColors[*index] = Color3B::kWhite;
    dropTileSprite(*index);
}

void TMXLayer::setTileColor(const Vec2& cell, const Color3B& color) {
    const std::optional<std::size_t> index = indexOf(cell);
    if (!index) return;
    if (m_tileColors.empty()) {
        if (color == Color3B::kWhite) return;
        m_tileColors.assign(m_data.gids.size(), Color3B::kWhite);
    }
    m_tileColors[*index] = color;
    const auto sprite = m_tileSprites.find(*index);
    if (sprite != m_tileSprites.end()) sprite->second->setColor(color);
}

Color3B TMXLayer::getTileColor(const Vec2& cell) const {
    const std::optional<std::size_t> index = indexOf(cell);
    return index && !m_tileColors.empty() ? m_tileColors[*index] : Color3B::kWhite;
}

Sprite* TMXLayer::getTileAt(const Vec2& cell) {
    const std::optional<std::size_t> index = indexOf(cell);
    if (!index || m_data.gids[*index] == 0) return nullptr;
    const auto known = m_tileSprites.find(*index);
    if (known != m_tileSprites.end()) return known->second.get();

    Sprite* sprite = m_texture ? Sprite::createWithTexture(m_texture.get(), Rect{}) : Sprite::create();
    if (sprite == nullptr) return nullptr;
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(positionOfIndex(*index));
    showTile(*sprite, *index);
    if (!m_tileColors.empty()) sprite->setColor(m_tileColors[*index]);
    m_tileSprites.emplace(*index, RefPtr<Sprite>(sprite));
    addChild(sprite, 0);
    return sprite;
}

void TMXLayer::showTile(Sprite& sprite, std::size_t index) const {
    const std::optional<Rect> rect = tileRect(m_data.gids[index]);
    const Size size = tileSizeInPoints();
    if (rect && m_texture) {
        const float scale = content_scale::pointsPerPixel();
        sprite.setTextureRect({rect->origin.x * scale, rect->origin.y * scale, size.width, size.height});
    } else {
        // A tile the layer's picture does not hold still has its place and size.
        sprite.setTextureRect({0.0f, 0.0f, 0.0f, 0.0f});
        sprite.setContentSize(size);
    }
    const std::uint8_t flags = m_data.flags[index];
    sprite.setFlippedX((flags & kTileFlipHorizontal) != 0);
    sprite.setFlippedY((flags & kTileFlipVertical) != 0);
}

void TMXLayer::dropTileSprite(std::size_t index) {
    const auto found = m_tileSprites.find(index);
    if (found == m_tileSprites.end()) return;
    const RefPtr<Sprite> sprite = found->second;
    m_tileSprites.erase(found);
    if (sprite->getParent() == this) Node::removeChild(sprite.get(), true);
}

void TMXLayer::dropAllTileSprites() {
    while (!m_tileSprites.empty()) dropTileSprite(m_tileSprites.begin()->first);
}

void TMXLayer::removeChild(Node* child, bool cleanup) {
    for (const auto& [index, sprite] : m_tileSprites) {
        if (sprite.get() != child) continue;
        removeTileAt(positionCell(index));
        return;
    }
    Node::removeChild(child, cleanup);
}

void TMXLayer::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_tileSprites.empty()) removeTileAt(positionCell(m_tileSprites.begin()->first));
    Node::removeAllChildrenWithCleanup(cleanup);
}

std::optional<Rect> TMXLayer::tileRect(std::uint32_t gid) const {
    const TmxTileset* tileset = getTileSet();
    if (tileset == nullptr || gid < tileset->firstGid) return std::nullopt;
    const std::uint32_t local = gid - tileset->firstGid;
    if (tileset->tileCount > 0 && local >= static_cast<std::uint32_t>(tileset->tileCount))
        return std::nullopt;
    const int width = tileset->tileWidth > 0 ? tileset->tileWidth : static_cast<int>(m_mapTileSize.width);
    const int height = tileset->tileHeight > 0 ? tileset->tileHeight : static_cast<int>(m_mapTileSize.height);
    const auto columns = static_cast<std::uint32_t>(std::max(1, tileset->columns));
    const auto column = static_cast<float>(local % columns);
    const auto row = static_cast<float>(local / columns);
    return Rect{static_cast<float>(tileset->margin) + column * static_cast<float>(width + tileset->spacing),
                static_cast<float>(tileset->margin) + row * static_cast<float>(height + tileset->spacing),
                static_cast<float>(width), static_cast<float>(height)};
}

Size TMXLayer::tileSizeInPoints() const {
    const TmxTileset* tileset = getTileSet();
    const float scale = content_scale::pointsPerPixel();
    const float width = tileset != nullptr && tileset->tileWidth > 0 ? static_cast<float>(tileset->tileWidth)
                                                                     : m_mapTileSize.width;
    const float height = tileset != nullptr && tileset->tileHeight > 0
                             ? static_cast<float>(tileset->tileHeight)
                             : m_mapTileSize.height;
    return {width * scale, height * scale};
}

void TMXLayer::setTexture(Texture2D* texture) {
    if (texture == nullptr) return;
    m_texture.reset(texture);
    for (const auto& [index, sprite] : m_tileSprites) {
        sprite->setTexture(texture);
        showTile(*sprite, index);
    }
}

void TMXLayer::setAntiAliasTexParameters() {
    if (m_texture) m_texture->setAntiAliasTexParameters();
}

void TMXLayer::setAliasTexParameters() {
    if (m_texture) m_texture->setAliasTexParameters();
}

TMXLayer::CellRange TMXLayer::visibleCells(const AffineTransform& transform) const {
    CellRange all{0, m_data.width, 0, m_data.height};
    const Size visible = Director::getInstance().getVisibleSize();
    if (!(visible.width > 0.0f) || !(visible.height > 0.0f)) return all;  // no view: draw everything
    const Rect local = transform.inverted().apply(Rect{Director::getInstance().getVisibleOrigin(), visible});
    if (!std::isfinite(local.getMinX()) || !std::isfinite(local.getMaxX()) ||
        !std::isfinite(local.getMinY()) || !std::isfinite(local.getMaxY()))
        return all;
    const float scale = content_scale::pointsPerPixel();
    const float cellW = m_mapTileSize.width * scale;
    const float cellH = m_mapTileSize.height * scale;
    const Size tile = tileSizeInPoints();  // may be larger than a cell and reach into the next ones
    const auto clampTo = [](float value, int limit) {
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(limit)));
    };
    const float lastRow = static_cast<float>(m_data.height) - 1.0f;
    CellRange range;
    range.columnBegin = clampTo(std::floor((local.getMinX() - tile.width) / cellW) + 1.0f, m_data.width);
    range.columnEnd = clampTo(std::ceil(local.getMaxX() / cellW), m_data.width);
    range.rowBegin = clampTo(std::floor(lastRow - local.getMaxY() / cellH) + 1.0f, m_data.height);
    range.rowEnd = clampTo(std::ceil(lastRow - (local.getMinY() - tile.height) / cellH), m_data.height);
    return range;
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!m_texture || m_texture->isEmpty() || m_tileCount == 0) return;
    const CellRange range = visibleCells(transform);
    DrawCommand command;
    command.texture = m_texture.get();
    command.size = tileSizeInPoints();
    const Color3B& color = getDisplayedColor();
    command.color = {color.r, color.g, color.b, getDisplayedOpacity()};
    const auto width = static_cast<std::size_t>(m_data.width);
    for (int row = range.rowBegin; row < range.rowEnd; ++row) {
        for (int column = range.columnBegin; column < range.columnEnd; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column);
            const std::uint32_t gid = m_data.gids[i];
            if (gid == 0 || (!m_tileSprites.empty() && m_tileSprites.count(i) != 0)) continue;
            const std::optional<Rect> rect = tileRect(gid);
            if (!rect) continue;
            command.textureRect = *rect;
            command.flippedX = (m_data.flags[i] & kTileFlipHorizontal) != 0;
            command.flippedY = (m_data.flags[i] & kTileFlipVertical) != 0;
            command.transform = transform.after(translation(positionOfIndex(i)));
            if (!m_tileColors.empty()) command.color = tinted(color, m_tileColors[i], getDisplayedOpacity());
            renderer.submit(command);
        }
    }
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
