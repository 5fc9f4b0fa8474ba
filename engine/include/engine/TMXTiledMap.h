#pragma once

#include <engine/Node.h>
#include <engine/Ref.h>
#include <engine/TMXLayer.h>
#include <engine/TmxReader.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// An orthogonal tile map as a node: its tile layers are children, in file order with local z 0,
/// 1, 2, ... Its content size is the whole map in design units. Engine thread only.
class TMXTiledMap final : public Node {
public:
    /// The map in `tmxFile`, found through the file search paths; tile-set pictures are looked up
    /// beside it first. Autoreleased; null and one log line when the file is missing, malformed
    /// or too large.
    [[nodiscard]] static TMXTiledMap* create(const std::string& tmxFile);
    /// A map from data the caller read and changed (joined pieces, resized layers). `folder`
    /// is where tile-set pictures are looked up before the search paths ("" for those only).
    /// Autoreleased; null and one log line when the data is unusable.
    [[nodiscard]] static TMXTiledMap* createWithMap(TmxMap map, const std::string& folder = "");

    /// Reads the map data of `tmxFile` through the search paths (external tile sets beside it),
    /// for callers that join or resize layers before building. Nullopt and one log line on failure.
    [[nodiscard]] static std::optional<TmxMap> readMapFile(const std::string& tmxFile);

    /// Columns and rows.
    [[nodiscard]] const Size& getMapSize() const { return m_mapSize; }
    /// Pixels of the map file.
    [[nodiscard]] const Size& getTileSize() const { return m_tileSize; }
    /// The first tile layer of that name; null when the map has none.
    [[nodiscard]] TMXLayer* getLayer(const std::string& name) const;
    /// Tile layers in file order; the map keeps them even when the caller moves them elsewhere.
    [[nodiscard]] std::vector<TMXLayer*> getLayers() const;
    [[nodiscard]] const std::vector<TmxTileset>& getTileSets() const { return m_tilesets; }
    /// The folder pictures were looked up in first ("" when none).
    [[nodiscard]] const std::string& getResourceFolder() const { return m_folder; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    TMXTiledMap() = default;
    using Node::init;
    bool init(TmxMap map, const std::string& folder);

    [[nodiscard]] static bool mapUsable(const TmxMap& map);
    bool addLayers(TmxMap& map);

    Size m_mapSize;
    Size m_tileSize;
    std::vector<TmxTileset> m_tilesets;
    std::vector<RefPtr<TMXLayer>> m_layers;
    std::string m_folder;
};

}  // namespace engine
