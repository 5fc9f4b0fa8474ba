/*
 * Builds a node from a tile map, with one child layer for each layer of the map. A file goes
 * through readMapFile, which also fetches external tile sets, while a map already in memory enters
 * at createWithMap; both end in init. There the sizes are checked before anything is built, then
 * the tile sets are copied into the node, and the layers come last because they are made from
 * those copies. Trouble ends in a null or false result.
 */
#include <engine/TMXTiledMap.h>

#include <engine/FileUtils.h>
#include <engine/Log.h>

#include <utility>

#include "ContentScale.h"

namespace engine {

namespace {

constexpr const char* kTag = "tilemap";

// Keeps the slash, so a name can be appended directly: "maps/a.tmx" gives "maps/" and "a.tmx"
// gives "", which findBeside takes as no folder.
std::string folderOf(const std::string& file) {
    const std::size_t slash = file.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

/// `name` beside the map when it is there, else through the search paths; "" when neither has it.
std::string findBeside(const std::string& folder, const std::string& name) {
    FileUtils& files = FileUtils::shared();
    if (!folder.empty() && files.isFileExist(folder + name)) return folder + name;
    if (files.isFileExist(name)) return name;
    return {};
}

}  // namespace

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    std::optional<TmxMap> map = readMapFile(tmxFile);
    if (!map) return nullptr;
    return createWithMap(std::move(*map), folderOf(tmxFile));
}

TMXTiledMap* TMXTiledMap::createWithMap(TmxMap map, const std::string& folder) {
    return createAutoreleased<TMXTiledMap>(std::move(map), folder);
}

std::optional<TmxMap> TMXTiledMap::readMapFile(const std::string& tmxFile) {
    FileUtils& files = FileUtils::shared();
    if (tmxFile.empty() || !files.isFileExist(tmxFile)) {
        logError(kTag, "tile map \"%s\" not found in the search paths", tmxFile.c_str());
        return std::nullopt;
    }
    std::optional<std::string> text = files.getStringFromFile(tmxFile);
    if (!text) return std::nullopt;  // already logged by the file lookup
    const std::string folder = folderOf(tmxFile);
    TmxReadOptions options;
    // Returning nothing does not fail the map: the reader warns and keeps that tile set with only
    // its first gid.
    options.loadTileset = [folder](const std::string& source) -> std::optional<std::string> {
        const std::string found = findBeside(folder, source);
        if (found.empty()) return std::nullopt;
        return FileUtils::shared().getStringFromFile(found);
    };
    return readTmxInPlace(std::move(*text), tmxFile, options);
}

// createWithMap also takes maps that never went through the reader, so the sizes are checked again
// here.
bool TMXTiledMap::mapUsable(const TmxMap& map) {
    if (map.tileWidth <= 0 || map.tileHeight <= 0) {
        logError(kTag, "map data: tile size %d x %d is not positive", map.tileWidth, map.tileHeight);
        return false;
    }
    // Widened before multiplying, since 100000 x 100000 does not fit 32 bits. The signs need their
    // own test because -3 x -4 gives a harmless looking 12.
    const std::int64_t mapCells =
        static_cast<std::int64_t>(map.width) * static_cast<std::int64_t>(map.height);
    if (map.width < 0 || map.height < 0 || mapCells > kTmxMaxLayerCells) {
        logError(kTag, "map data: size %d x %d tiles is unusable", map.width, map.height);
        return false;
    }
    std::int64_t total = 0;
    for (const TmxLayer& layer : map.layers) {
        if (layer.width > 0 && layer.height > 0)
            total += static_cast<std::int64_t>(layer.width) * static_cast<std::int64_t>(layer.height);
        // Tested after each layer, so the sum stops soon after it passes the limit.
        if (total > kTmxMaxTotalCells) {
            logError(kTag, "map data: layers hold more than %lld cells",
                     static_cast<long long>(kTmxMaxTotalCells));
            return false;
        }
    }
    return true;
}

bool TMXTiledMap::init(TmxMap map, const std::string& folder) {
    if (!Node::init() || !mapUsable(map)) return false;
    m_mapSize = {static_cast<float>(map.width), static_cast<float>(map.height)};
    m_tileSize = {static_cast<float>(map.tileWidth), static_cast<float>(map.tileHeight)};
    m_tilesets = map.tilesets;
    m_folder = folder;
    // A set whose file gives no picture size is laid out by its picture.
    for (TmxTileset& tileset : m_tilesets)
        if ((tileset.columns <= 0 || tileset.tileCount <= 0) && !tileset.imageSource.empty())
            (void)TMXLayer::loadTileSetTexture(tileset, m_folder, m_tileSize);
    // Ten tiles of 32 pixels at 0.5 points per pixel make a node 160 points wide.
    const float scale = content_scale::pointsPerPixel();
    setContentSize(
        {m_mapSize.width * m_tileSize.width * scale, m_mapSize.height * m_tileSize.height * scale});
    return addLayers(map);
}

// Moves the cells out of `map`, whose layers must not be read afterwards. The first layer gets z
// 0, the next 1, so stacking follows the map's order.
bool TMXTiledMap::addLayers(TmxMap& map) {
    int z = 0;
    for (TmxLayer& data : map.layers) {
        TMXLayer* layer = TMXLayer::create(std::move(data), m_tilesets, m_tileSize, m_folder);
        if (layer == nullptr) return false;  // logged by the layer
        m_layers.emplace_back(layer);
        addChild(layer, z++);
    }
    return true;
}

// With duplicate names the first in map order wins. The pointer is borrowed; m_layers holds the
// reference.
TMXLayer* TMXTiledMap::getLayer(const std::string& name) const {
    for (const RefPtr<TMXLayer>& layer : m_layers)
        if (layer->getLayerName() == name) return layer.get();
    return nullptr;
}

std::vector<TMXLayer*> TMXTiledMap::getLayers() const {
    std::vector<TMXLayer*> layers;
    layers.reserve(m_layers.size());
    for (const RefPtr<TMXLayer>& layer : m_layers) layers.push_back(layer.get());
    return layers;
}

}  // namespace engine
