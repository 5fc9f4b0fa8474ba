#pragma once

#include <engine/Node.h>
#include <engine/TmxReader.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One tile layer of a map as a node. Cells are addressed (column, row) with row 0 at the top, as
/// in the map file; cell (x, y) sits at (x * tileW, (H - 1 - y) * tileH) in the layer, in design
/// units (pixels over the content scale factor). Reads outside the layer give gid 0 and writes
/// there do nothing. Engine thread only.
class TMXLayer final : public Node {
public:
    /// A layer over `data`, drawing from the set among `tilesets` that holds its first tile.
    /// `mapTileSize` is the map's tile size in pixels. Autoreleased; null (and a log line) when the
    /// tile size is not positive or the layer is larger than the reader's cell limit.
    [[nodiscard]] static TMXLayer* create(TmxLayer data, std::vector<TmxTileset> tilesets,
                                          const Size& mapTileSize);

    [[nodiscard]] const std::string& getLayerName() const { return m_data.name; }
    /// Columns and rows.
    [[nodiscard]] Size getLayerSize() const;
    /// Pixels, the map's.
    [[nodiscard]] const Size& getMapTileSize() const { return m_mapTileSize; }

    /// The tile id at `cell`, flip bits masked off; 0 for an empty cell or one outside the layer.
    /// `flags`, when given, receives the cell's kTileFlip... bits.
    [[nodiscard]] std::uint32_t getTileGIDAt(const Vec2& cell, std::uint8_t* flags = nullptr) const;
    /// Writes `gid` at `cell`; flip bits in its top four bits are kept as the cell's flags. Gid 0
    /// removes the tile. The cell's sprite, if one was made, shows the new tile.
    void setTileGID(std::uint32_t gid, const Vec2& cell);
    /// Empties `cell` and removes its sprite from the layer.
    void removeTileAt(const Vec2& cell);
    /// Lower-left corner of `cell` in the layer's space, design units; outside cells are placed
    /// by the same rule.
    [[nodiscard]] Vec2 getPositionAt(const Vec2& cell) const;

    /// The tile set the layer draws from: the one of its first tile, or of the first tile written
    /// into an empty layer. Null while the layer has none.
    [[nodiscard]] const TmxTileset* getTileSet() const;
    /// The picture file name of that set without folders; "" when there is none.
    [[nodiscard]] std::string getTileSetImageFileName() const;

    /// The cells as plain data, for reading whole rows or joining layers.
    [[nodiscard]] const TmxLayer& getLayerData() const { return m_data; }
    /// Replaces size and cells (name kept when `data` has none). Sprites made for cells are removed;
    /// the content size follows the new size. False (and a log line, layer unchanged) when the
    /// new size is over the cell limit.
    bool setLayerData(TmxLayer data);

    /// Number of non-empty cells.
    [[nodiscard]] std::size_t getTileCount() const { return m_tileCount; }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    TMXLayer() = default;
    using Node::init;
    bool init(TmxLayer data, std::vector<TmxTileset> tilesets, const Size& mapTileSize);

    /// Index of `cell` in the cell arrays; nullopt outside (or for a cell that is not a number).
    [[nodiscard]] std::optional<std::size_t> indexOf(const Vec2& cell) const;
    [[nodiscard]] Vec2 positionOfIndex(std::size_t index) const;
    void adoptData(TmxLayer data);
    void chooseTileSet();
    void updateContentSize();

    TmxLayer m_data;
    std::vector<TmxTileset> m_tilesets;
    int m_tileSet = -1;  // index into m_tilesets, -1: none yet
    Size m_mapTileSize;
    std::size_t m_tileCount = 0;
};

}  // namespace engine
