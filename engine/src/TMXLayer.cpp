/*
 * Holds one tile map layer as arrays of gids and flags, one entry per cell, and draws the cells in
 * view from the tile sets' pictures. Both init and setLayerData hand their data to adoptData,
 * which normalises it, picks the layer's own set, loads the pictures in use and measures the
 * layer. Drawing reads only textures already loaded, so an edit that brings in a new gid loads its
 * set first. A cell requested as a sprite is left out of draw, and edits must keep gids, flags,
 * colours, tile count and sprites in step.
 */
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

// Negative sides count as zero, and the product is taken in 64 bits: 65536 x 65536 would overflow
// an int and could slip past the size limit.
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
    // Flooring comes before the range check so that -0.5 becomes -1 and is rejected; a plain cast
    // would turn it into cell 0.
    const float floored = std::floor(value);
    if (floored < 0.0f || floored >= static_cast<float>(limit)) return std::nullopt;
    return static_cast<int>(floored);
}

/// The set's picture: as written beside the map, as written, or by its bare name through the
/// search paths. A picture found nowhere gives the cache's empty texture (logged there once).
Texture2D* findTileSetPicture(const TmxTileset& tileset, const std::string& folder) {
    FileUtils& files = FileUtils::shared();
    const std::string bare(tileset.imageFileName());
    // The folder is joined without adding a separator, so it must end with its own: "maps/" and
    // "a.png" give "maps/a.png". An empty folder yields an empty candidate, which the loop skips.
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

// NaN fails the comparisons with zero, so only infinities need the extra test.
bool finiteSize(const Size& size) {
    return size.width > 0.0f && size.height > 0.0f && std::isfinite(size.width) && std::isfinite(size.height);
}

}  // namespace

TMXLayer* TMXLayer::create(TmxLayer data, std::vector<TmxTileset> tilesets, const Size& mapTileSize,
                           const std::string& folder) {
    return createAutoreleased<TMXLayer>(std::move(data), std::move(tilesets), mapTileSize, folder);
}

// Completes the tile set in place from the picture's pixel size, so code that depends on tile set
// measures should run after this. An empty texture is returned as it is and leaves the set
// untouched.
Texture2D* TMXLayer::loadTileSetTexture(TmxTileset& tileset, const std::string& folder,
                                        const Size& mapTileSize) {
    Texture2D* texture = findTileSetPicture(tileset, folder);
    if (texture != nullptr && !texture->isEmpty()) {
        tileset.completeFromImage(texture->getPixelsWide(), texture->getPixelsHigh(),
                                  static_cast<int>(mapTileSize.width), static_cast<int>(mapTileSize.height));
    }
    return texture;
}

bool TMXLayer::init(TmxLayer data, std::vector<TmxTileset> tilesets, const Size& mapTileSize,
                    const std::string& folder) {
    if (!Node::init()) return false;
    // Its tile sprites are made on demand, and many are hidden for good (replaced by objects).
    setKeepsShownChildren(true);
    if (!finiteSize(mapTileSize)) {
        logError(kTag, "layer \"%s\": tile size %g x %g is not positive", data.name.c_str(),
                 static_cast<double>(mapTileSize.width), static_cast<double>(mapTileSize.height));
        return false;
    }
    if (!sizeUsable(data)) return false;
    m_tilesets = std::move(tilesets);
    // One texture slot per set, filled by textureOfSet when first needed. Slots and sets share
    // their index.
    m_setTextures.resize(m_tilesets.size());
    orderSets();
    m_mapTileSize = mapTileSize;
    m_folder = folder;
    setVisible(data.visible);
    // A non-finite opacity counts as fully opaque. Rounding makes 0.5 into 128, not 127.
    const float opacity = std::clamp(std::isfinite(data.opacity) ? data.opacity : 1.0f, 0.0f, 1.0f);
    setOpacity(static_cast<std::uint8_t>(std::lround(opacity * 255.0f)));
    // The file's offset is in map pixels with y down.
    const float scale = content_scale::pointsPerPixel();
    const float offsetX = std::isfinite(data.offsetX) ? data.offsetX : 0.0f;
    const float offsetY = std::isfinite(data.offsetY) ? data.offsetY : 0.0f;
    setPosition(offsetX * scale, -offsetY * scale);
    // Fading the layer fades the sprites made for its cells too.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Comes last because it loads pictures and measures the layer, which needs the sets, their
    // order, the tile size and the folder stored above.
    adoptData(std::move(data));
    return true;
}

// Builds (first gid, set index) pairs sorted by gid for the binary search in spanOf. With first
// gids 1, 101 and 101, the stable sort keeps the last two in file order and unique then drops the
// third set.
void TMXLayer::orderSets() {
    m_setOrder.clear();
    m_setOrder.reserve(m_tilesets.size());
    for (std::size_t i = 0; i < m_tilesets.size(); ++i)
        m_setOrder.emplace_back(m_tilesets[i].firstGid, static_cast<int>(i));
    // Of sets sharing a first gid the earlier one in the file holds the gids.
    std::stable_sort(m_setOrder.begin(), m_setOrder.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_setOrder.erase(std::unique(m_setOrder.begin(), m_setOrder.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     m_setOrder.end());
}

// Finds the set holding a gid and the half-open gid range it covers, so callers can skip the
// search for neighbouring cells. With sets starting at 1 and 101 and a tile count of 50 in the
// first, gid 40 gives the range 1 to 51, while gid 60 falls in the gap and gives no set. Gid 0 is
// the empty cell and belongs to none.
TMXLayer::SetSpan TMXLayer::spanOf(std::uint32_t gid) const {
    const auto after =
        std::upper_bound(m_setOrder.begin(), m_setOrder.end(), gid,
                         [](std::uint32_t value, const auto& entry) { return value < entry.first; });
    if (gid == 0 || after == m_setOrder.begin()) return {};
    const auto& [first, set] = *(after - 1);
    // Computed in 64 bits because a large first gid plus the tile count could wrap around in 32.
    std::uint64_t end = after != m_setOrder.end() ? after->first : std::uint64_t{kTileGidMask} + 1;
    const int count = m_tilesets[static_cast<std::size_t>(set)].tileCount;
    if (count > 0)
        end = std::min<std::uint64_t>(end, std::uint64_t{first} + static_cast<std::uint64_t>(count));
    if (gid >= end) return {};
    return {set, first, static_cast<std::uint32_t>(end)};
}

void TMXLayer::adoptData(TmxLayer data) {
    // Sprites are keyed by cell index, which means another cell once the width changes, so they go
    // before the new data comes in.
    dropAllTileSprites();
    m_tileColors.clear();
    data.width = std::max(0, data.width);
    data.height = std::max(0, data.height);
    const auto cells = static_cast<std::size_t>(cellsOf(data.width, data.height));
    // Short arrays are filled up with empty cells and long ones cut, so an index below width times
    // height is valid in both.
    data.gids.resize(cells, 0);
    data.flags.resize(cells, 0);
    const std::uint32_t* const gids = data.gids.data();
    const std::uint8_t* const flags = data.flags.data();
    // Gathering all bits with OR lets one test after the loop tell whether any cell needs
    // cleaning. Data that is already clean is passed over once and not written.
    std::uint32_t gidBits = 0;
    std::uint32_t flagBits = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i < cells; ++i) {
        gidBits |= gids[i];
        flagBits |= flags[i];
        count += gids[i] != 0 ? 1u : 0u;
    }
    if ((gidBits & ~kTileGidMask) != 0 || (flagBits & ~0xFu) != 0) {
        // Data built by hand may still carry the flip bits inside the gids.
        count = 0;
        for (std::size_t i = 0; i < cells; ++i) {
            data.flags[i] =
                static_cast<std::uint8_t>((data.flags[i] | (data.gids[i] >> kTileFlagShift)) & 0xFu);
            data.gids[i] &= kTileGidMask;
            count += data.gids[i] != 0 ? 1u : 0u;
        }
    }
    m_tileCount = count;
    m_data = std::move(data);
    // The order matters: the own set must be known before other sets are loaded, and sizes are
    // measured last because loading a picture can complete its tile set.
    chooseTileSet();
    loadUsedSets();
    updateContentSize();
}

void TMXLayer::chooseTileSet() {
    const TmxTileset* found = findTilesetForLayer(m_tilesets, m_data);
    // The search returns a pointer into m_tilesets, so the difference from its start is the set's
    // index; -1 stands for no set.
    const int chosen = found != nullptr ? static_cast<int>(found - m_tilesets.data()) : -1;
    // Keep a swapped texture while the set stays the same.
    if (chosen == m_tileSet && (m_texture || chosen < 0)) return;
    m_tileSet = chosen;
    m_texture.reset();  // the new set's own picture, not one swapped in for the old set
    // textureOfSet returns m_texture for the own set while it is filled, so it had to be emptied
    // first or the old picture would come straight back.
    m_texture.reset(textureOfSet(chosen));
}

// Loads the picture of each set that some cell uses, so that draw finds it ready. Sets no cell
// refers to stay unloaded.
void TMXLayer::loadUsedSets() {
    if (m_tilesets.size() < 2) return;  // the own set is loaded already
    std::vector<bool> used(m_tilesets.size(), false);
    SetSpan span;
    for (const std::uint32_t gid : m_data.gids) {
        // Neighbouring cells mostly share a set, so the search runs only when a gid leaves the
        // current span.
        if (gid == 0 || span.contains(gid)) continue;
        const SetSpan found = spanOf(gid);
        if (found.set < 0) continue;
        span = found;
        used[static_cast<std::size_t>(span.set)] = true;
    }
    for (std::size_t set = 0; set < used.size(); ++set)
        if (used[set]) (void)textureOfSet(static_cast<int>(set));
}

// Loads a set's picture on first use and keeps it. For the own set m_texture wins, which may be a
// texture given to setTexture; the slot in m_setTextures still holds the set's own picture. A null
// result is not remembered, so the next call tries again.
Texture2D* TMXLayer::textureOfSet(int set) {
    if (set < 0 || static_cast<std::size_t>(set) >= m_tilesets.size()) return nullptr;
    if (set == m_tileSet && m_texture) return m_texture.get();
    RefPtr<Texture2D>& texture = m_setTextures[static_cast<std::size_t>(set)];
    if (!texture)
        texture.reset(loadTileSetTexture(m_tilesets[static_cast<std::size_t>(set)], m_folder, m_mapTileSize));
    return texture.get();
}

// The const counterpart of textureOfSet for drawing: it never loads, and gives null for a set not
// loaded yet. The index must be negative or that of an existing set.
Texture2D* TMXLayer::loadedTexture(int set) const {
    if (set < 0) return nullptr;
    return set == m_tileSet ? m_texture.get() : m_setTextures[static_cast<std::size_t>(set)].get();
}

void TMXLayer::updateContentSize() {
    // m_reach is the furthest a tile may extend from its cell's corner, starting from the map's
    // tile size. A set of 32 x 64 tiles on a 32 x 32 map gives 64 x 64 at scale 1, enough for a
    // tile turned on its side. The content size ignores it and covers just the grid.
    m_reach = tileSizeInPoints(-1);
    for (std::size_t set = 0; set < m_tilesets.size(); ++set) {
        const Size size = tileSizeInPoints(static_cast<int>(set));
        // A diagonally flipped tile stands on its side.
        const float longest = std::max(size.width, size.height);
        m_reach = {std::max(m_reach.width, longest), std::max(m_reach.height, longest)};
    }
    const float scale = content_scale::pointsPerPixel();
    setContentSize({static_cast<float>(m_data.width) * m_mapTileSize.width * scale,
                    static_cast<float>(m_data.height) * m_mapTileSize.height * scale});
}

Size TMXLayer::getLayerSize() const {
    return {static_cast<float>(m_data.width), static_cast<float>(m_data.height)};
}

// Cells are stored row by row: in a layer 10 wide, cell (3, 2) has index 23. Public cell access
// goes through here, so a coordinate outside the layer ends as nullopt and never as a bad index.
std::optional<std::size_t> TMXLayer::indexOf(const Vec2& cell) const {
    const std::optional<int> x = cellCoordinate(cell.x, m_data.width);
    const std::optional<int> y = cellCoordinate(cell.y, m_data.height);
    if (!x || !y) return std::nullopt;
    return static_cast<std::size_t>(*y) * static_cast<std::size_t>(m_data.width) +
           static_cast<std::size_t>(*x);
}

Vec2 TMXLayer::positionCell(std::size_t index) const {
    // At least 1, so an empty layer does not divide by zero.
    const auto width = static_cast<std::size_t>(std::max(1, m_data.width));
    return {static_cast<float>(index % width), static_cast<float>(index / width)};
}

Vec2 TMXLayer::positionOfIndex(std::size_t index) const { return getPositionAt(positionCell(index)); }

// Gives the cell's lower left corner. Map rows count down from the top while y points up, so with
// 10 rows of 32 points row 0 lies at 288 and row 9 at 0. Cells outside the layer are allowed and
// continue the grid.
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

// The gid may carry flip bits above its id; they replace the cell's old flags. A gid whose id is 0
// clears the cell whatever its flags say. The cell's tint survives a change of gid, but not a
// removal.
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
    // A layer that had no set of its own may get one from its first usable tile. The set's picture
    // is then loaded here because draw will not load it.
    if (m_tileSet < 0) chooseTileSet();
    (void)textureOfSet(setIndexOf(id));  // a set no cell used before
    const auto sprite = m_tileSprites.find(*index);
    // An existing sprite is updated in place, so pointers handed out by getTileAt stay good.
    if (sprite != m_tileSprites.end()) showTile(*sprite->second, *index);
}

void TMXLayer::removeTileAt(const Vec2& cell) {
    const std::optional<std::size_t> index = indexOf(cell);
    if (!index) return;
    // Only a filled cell lowers the count, so removing a tile twice does no harm; draw relies on
    // the count to skip empty layers.
    if (m_data.gids[*index] != 0) --m_tileCount;
    m_data.gids[*index] = 0;
    m_data.flags[*index] = 0;
    // Without this a tile placed here later would inherit the tint.
    if (!m_tileColors.empty()) m_tileColors[*index] = Color3B::kWhite;
    dropTileSprite(*index);
}

void TMXLayer::setTileColor(const Vec2& cell, const Color3B& color) {
    const std::optional<std::size_t> index = indexOf(cell);
    if (!index) return;
    // An empty table means every cell is white. It is allocated at the first other colour, so
    // untinted layers pay nothing for it.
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

// Creates the cell's sprite on first request and returns the same one afterwards. An empty cell or
// one outside the layer gives null.
Sprite* TMXLayer::getTileAt(const Vec2& cell) {
    const std::optional<std::size_t> index = indexOf(cell);
    if (!index || m_data.gids[*index] == 0) return nullptr;
    const auto known = m_tileSprites.find(*index);
    if (known != m_tileSprites.end()) return known->second.get();

    Texture2D* texture = textureOfSet(setIndexOf(m_data.gids[*index]));
    // A tile without a picture still gets a sprite; showTile gives it its size.
    Sprite* sprite = texture != nullptr ? Sprite::createWithTexture(texture, Rect{}) : Sprite::create();
    if (sprite == nullptr) return nullptr;
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(positionOfIndex(*index));
    showTile(*sprite, *index);
    if (!m_tileColors.empty()) sprite->setColor(m_tileColors[*index]);
    // From here on draw skips this cell, and the sprite shows the tile as a child of the layer.
    m_tileSprites.emplace(*index, RefPtr<Sprite>(sprite));
    addChild(sprite, 0);
    return sprite;
}

void TMXLayer::showTile(Sprite& sprite, std::size_t index) {
    const std::uint32_t gid = m_data.gids[index];
    const std::uint8_t flags = m_data.flags[index];
    const int set = setIndexOf(gid);
    (void)textureOfSet(set);
    // tileQuad only sees loaded textures, hence the textureOfSet call before it.
    const std::optional<TileQuad> quad = tileQuad(gid, flags, set);
    if (quad) {
        sprite.setTexture(quad->texture);
        const float scale = content_scale::pointsPerPixel();
        // The quad's rect is in picture pixels and its size in points, so only the origin is
        // scaled here.
        sprite.setTextureRect({quad->textureRect.origin.x * scale, quad->textureRect.origin.y * scale,
                               quad->size.width, quad->size.height},
                              quad->rotated, quad->size);
        sprite.setFlippedX(quad->flippedX);
        sprite.setFlippedY(quad->flippedY);
        return;
    }
    // A tile no picture holds still has its place and size.
    sprite.setTextureRect({0.0f, 0.0f, 0.0f, 0.0f});
    sprite.setContentSize(tileSizeInPoints(set));
    sprite.setFlippedX((flags & kTileFlipHorizontal) != 0);
    sprite.setFlippedY((flags & kTileFlipVertical) != 0);
}

void TMXLayer::dropTileSprite(std::size_t index) {
    const auto found = m_tileSprites.find(index);
    if (found == m_tileSprites.end()) return;
    // This reference keeps the sprite alive after its map entry is erased.
    const RefPtr<Sprite> sprite = found->second;
    m_tileSprites.erase(found);
    // The base version is called on purpose: the override would treat this as removing the tile
    // and clear the cell. The parent is checked because the sprite may have been moved elsewhere
    // in the meantime.
    if (sprite->getParent() == this) Node::removeChild(sprite.get(), true);
}

// Each call erases the entry it is given, so the loop ends. The cells keep their gids.
void TMXLayer::dropAllTileSprites() {
    while (!m_tileSprites.empty()) dropTileSprite(m_tileSprites.begin()->first);
}

// Removing a tile's sprite also empties its cell; otherwise draw would show the tile again in the
// sprite's place. A tile sprite is always cleaned up, whatever the cleanup argument says.
void TMXLayer::removeChild(Node* child, bool cleanup) {
    for (const auto& [index, sprite] : m_tileSprites) {
        if (sprite.get() != child) continue;
        removeTileAt(positionCell(index));
        // removeTileAt has just erased the entry the loop stands on, so iteration cannot go on.
        return;
    }
    Node::removeChild(child, cleanup);
}

// Empties the cells that have sprites, then removes the other children. Tiles that never became
// sprites stay.
void TMXLayer::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_tileSprites.empty()) removeTileAt(positionCell(m_tileSprites.begin()->first));
    Node::removeAllChildrenWithCleanup(cleanup);
}

// The editor flips a cell diagonally first (swapping its x and y), then horizontally and
// vertically. A picture stored turned is drawn turned back a quarter anticlockwise, and mirroring
// that top to bottom is the diagonal flip; the horizontal and vertical flips follow as mirrors.
std::optional<TMXLayer::TileQuad> TMXLayer::tileQuad(std::uint32_t gid, std::uint8_t flags, int set) const {
    Texture2D* texture = loadedTexture(set);
    if (texture == nullptr) return std::nullopt;
    const TmxTileset& tileset = m_tilesets[static_cast<std::size_t>(set)];
    // Position within the set, counted row by row. With first gid 1 and 10 columns, gid 12 is
    // local 11, so column 1, row 1; a margin of 1, spacing of 2 and 32 pixel tiles put it at x = 1
    // + 34 = 35. The gid must belong to the set, or the subtraction wraps.
    const std::uint32_t local = gid - tileset.firstGid;
    const int width = tileset.tileWidth > 0 ? tileset.tileWidth : static_cast<int>(m_mapTileSize.width);
    const int height = tileset.tileHeight > 0 ? tileset.tileHeight : static_cast<int>(m_mapTileSize.height);
    // A set with no known columns is read as a single column, which also avoids dividing by zero.
    const auto columns = static_cast<std::uint32_t>(std::max(1, tileset.columns));
    const auto column = static_cast<float>(local % columns);
    const auto row = static_cast<float>(local / columns);
    const float x = static_cast<float>(tileset.margin) + column * static_cast<float>(width + tileset.spacing);
    const float y = static_cast<float>(tileset.margin) + row * static_cast<float>(height + tileset.spacing);
    const float scale = content_scale::pointsPerPixel();
    const bool horizontal = (flags & kTileFlipHorizontal) != 0;
    const bool vertical = (flags & kTileFlipVertical) != 0;
    TileQuad quad;
    quad.texture = texture;
    if ((flags & kTileFlipDiagonal) != 0) {
        quad.rotated = true;
        // Width and height swap because the rect has the size of the tile as drawn: a 32 x 48 tile
        // shows as 48 x 32.
        quad.textureRect = {x, y, static_cast<float>(height), static_cast<float>(width)};
        quad.size = {static_cast<float>(height) * scale, static_cast<float>(width) * scale};
        quad.flippedX = horizontal;
        // The diagonal flip needs one top to bottom mirror of its own. A vertical flip on top of
        // it cancels that mirror, hence the negation.
        quad.flippedY = !vertical;
    } else {
        quad.textureRect = {x, y, static_cast<float>(width), static_cast<float>(height)};
        quad.size = {static_cast<float>(width) * scale, static_cast<float>(height) * scale};
        quad.flippedX = horizontal;
        quad.flippedY = vertical;
    }
    return quad;
}

// A set index of -1, or a set without its own tile size, falls back to the map's.
Size TMXLayer::tileSizeInPoints(int set) const {
    const TmxTileset* tileset = set >= 0 ? &m_tilesets[static_cast<std::size_t>(set)] : nullptr;
    const float scale = content_scale::pointsPerPixel();
    const float width = tileset != nullptr && tileset->tileWidth > 0 ? static_cast<float>(tileset->tileWidth)
                                                                     : m_mapTileSize.width;
    const float height = tileset != nullptr && tileset->tileHeight > 0
                             ? static_cast<float>(tileset->tileHeight)
                             : m_mapTileSize.height;
    return {width * scale, height * scale};
}

// Replaces the picture of the layer's own set only; cells from other sets keep theirs. Sprites
// already made must be refreshed by hand, while draw picks up the new texture by itself.
void TMXLayer::setTexture(Texture2D* texture) {
    if (texture == nullptr) return;
    m_texture.reset(texture);
    for (const auto& [index, sprite] : m_tileSprites)
        if (setIndexOf(m_data.gids[index]) == m_tileSet) showTile(*sprite, index);
}

// Reaches only the own set's texture; pictures of other sets keep their filtering.
void TMXLayer::setAntiAliasTexParameters() {
    if (m_texture) m_texture->setAntiAliasTexParameters();
}

void TMXLayer::setAliasTexParameters() {
    if (m_texture) m_texture->setAliasTexParameters();
}

// Returns half-open column and row ranges of the cells that can touch the view, found by taking
// the view rect back into the layer's space.
TMXLayer::CellRange TMXLayer::visibleCells(const AffineTransform& transform) const {
    CellRange all{0, m_data.width, 0, m_data.height};
    const Size visible = Director::getInstance().getVisibleSize();
    if (!(visible.width > 0.0f) || !(visible.height > 0.0f)) return all;  // no view: draw everything
    const Rect local = transform.inverted().apply(Rect{Director::getInstance().getVisibleOrigin(), visible});
    // A transform that cannot be inverted, such as a scale of zero, may give values that are not
    // finite; drawing everything is then the fallback.
    if (!std::isfinite(local.getMinX()) || !std::isfinite(local.getMaxX()) ||
        !std::isfinite(local.getMinY()) || !std::isfinite(local.getMaxY()))
        return all;
    const float scale = content_scale::pointsPerPixel();
    const float cellW = m_mapTileSize.width * scale;
    const float cellH = m_mapTileSize.height * scale;
    const Size tile = m_reach;  // a tile may be larger than a cell and reach into the next ones
    const auto clampTo = [](float value, int limit) {
        // Clamping happens before the cast because converting a float outside the int range is
        // undefined.
        return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(limit)));
    };
    const float lastRow = static_cast<float>(m_data.height) - 1.0f;
    CellRange range;
    // With cells and reach of 32, a view from x = 64 to 128 gives columns 2 and 3. With a reach of
    // 64 it starts at column 1, whose tile may extend to 96.
    range.columnBegin = clampTo(std::floor((local.getMinX() - tile.width) / cellW) + 1.0f, m_data.width);
    range.columnEnd = clampTo(std::ceil(local.getMaxX() / cellW), m_data.width);
    // Rows run against y, so the top of the view sets the first row and the bottom the last. With
    // 10 rows of 32 and a view from y = 32 to 96, this gives rows 7 and 8.
    range.rowBegin = clampTo(std::floor(lastRow - local.getMaxY() / cellH) + 1.0f, m_data.height);
    range.rowEnd = clampTo(std::ceil(lastRow - (local.getMinY() - tile.height) / cellH), m_data.height);
    return range;
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& transform) {
    if (m_tileCount == 0 || m_setOrder.empty()) return;
    const CellRange range = visibleCells(transform);
    // One command is reused, so each field that differs between cells must be set again for each
    // of them. The colour set below holds for all cells unless the layer has tints.
    DrawCommand command;
    const Color3B& color = getDisplayedColor();
    command.color = {color.r, color.g, color.b, getDisplayedOpacity()};
    const auto width = static_cast<std::size_t>(m_data.width);
    SetSpan span;  // the set of the cell before, most often the next one's too
    for (int row = range.rowBegin; row < range.rowEnd; ++row) {
        for (int column = range.columnBegin; column < range.columnEnd; ++column) {
            const std::size_t i = static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column);
            const std::uint32_t gid = m_data.gids[i];
            // Cells with a sprite are drawn by that sprite; drawing them here too would show them
            // twice.
            if (gid == 0 || (!m_tileSprites.empty() && m_tileSprites.count(i) != 0)) continue;
            if (!span.contains(gid)) span = spanOf(gid);
            const std::optional<TileQuad> quad = tileQuad(gid, m_data.flags[i], span.set);
            if (!quad || quad->texture->isEmpty()) continue;
            command.texture = quad->texture;
            command.textureRect = quad->textureRect;
            command.textureRotated = quad->rotated;
            command.flippedX = quad->flippedX;
            command.flippedY = quad->flippedY;
            command.size = quad->size;
            command.transform = transform.afterTranslation(positionOfIndex(i));
            // Computed for every cell once a tint table exists, white ones included, so no tint
            // carries over to the next cell.
            if (!m_tileColors.empty()) command.color = tinted(color, m_tileColors[i], getDisplayedOpacity());
            renderer.submit(command);
        }
    }
}

// The pointer refers to the layer's own list of sets and is null when no set was chosen.
const TmxTileset* TMXLayer::getTileSet() const {
    return m_tileSet >= 0 ? &m_tilesets[static_cast<std::size_t>(m_tileSet)] : nullptr;
}

std::string TMXLayer::getTileSetImageFileName() const {
    const TmxTileset* tileset = getTileSet();
    return tileset != nullptr ? std::string(tileset->imageFileName()) : std::string();
}

// The size is checked before anything changes, so refused data leaves the layer as it was.
// Visibility, opacity and offset in the new data are not applied to the node; init alone does
// that.
bool TMXLayer::setLayerData(TmxLayer data) {
    if (!sizeUsable(data)) return false;
    if (data.name.empty()) data.name = m_data.name;
    adoptData(std::move(data));
    return true;
}

}  // namespace engine
