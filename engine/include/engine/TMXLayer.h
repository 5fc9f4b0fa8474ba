#pragma once

#include <engine/Node.h>
#include <engine/Ref.h>
#include <engine/Sprite.h>
#include <engine/Texture2D.h>
#include <engine/TmxReader.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

/// One tile layer of a map as a node. Cells are addressed (column, row) with row 0 at the top, as
/// in the map file; cell (x, y) sits at (x * tileW, (H - 1 - y) * tileH) in the layer, in design
/// units (pixels over the content scale factor). Reads outside the layer give gid 0 and writes
/// there do nothing. Each cell is drawn straight from the picture of the tile set holding its gid,
/// mirrored and turned as its flip bits say (the diagonal flip first, as the editor means it); a
/// cell gets a sprite of its own only when asked for one (getTileAt), so a large map stays cheap.
/// Engine thread only.
class TMXLayer final : public Node {
public:
    /// A layer over `data` drawing from `tilesets`; its own tile set is the one holding its first
    /// tile. `mapTileSize` is the map's tile size in pixels; the sets' pictures are looked up in
    /// `folder` first, then through the search paths. The layer sits at its offset. Autoreleased;
    /// null (and a log line) when the tile size is not positive or the layer is larger than the
    /// reader's cell limit.
    [[nodiscard]] static TMXLayer* create(TmxLayer data, std::vector<TmxTileset> tilesets,
                                          const Size& mapTileSize, const std::string& folder = "");
    /// The picture of `tileset` as layers find it (beside `folder` first); sizes the file left out
    /// are taken from it (`mapTileSize` standing in for a tile size of 0). A missing picture gives
    /// the texture cache's empty texture (logged there).
    [[nodiscard]] static Texture2D* loadTileSetTexture(TmxTileset& tileset, const std::string& folder,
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
    /// The sprite of `cell`, made on first request and kept as a child of the layer at the cell's
    /// position (anchor 0, 0); it draws the tile from then on and can be hidden, faded, tinted and
    /// moved like any sprite. Null for an empty cell or one outside. Removing the sprite from the
    /// layer removes its tile.
    [[nodiscard]] Sprite* getTileAt(const Vec2& cell);
    /// Cells that have a sprite of their own.
    [[nodiscard]] std::size_t getTileSpriteCount() const { return m_tileSprites.size(); }
    /// Lower-left corner of `cell` in the layer's space, design units; outside cells are placed
    /// by the same rule.
    [[nodiscard]] Vec2 getPositionAt(const Vec2& cell) const;

    /// The layer's own tile set: the one of its first tile, or of the first tile written into an
    /// empty layer. Null while the layer has none. Cells of other sets still draw from theirs.
    [[nodiscard]] const TmxTileset* getTileSet() const;
    /// The picture file name of that set without folders; "" when there is none.
    [[nodiscard]] std::string getTileSetImageFileName() const;

    /// The picture of the layer's own tile set; null while the layer has no tile set.
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    /// Draws the cells of the layer's own set from another picture of the same layout (their tile
    /// sprites too). Null is ignored.
    void setTexture(Texture2D* texture);
    /// Filtering of the layer's texture (shared with everything that draws from that picture).
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    /// The cells as plain data, for reading whole rows or joining layers.
    [[nodiscard]] const TmxLayer& getLayerData() const { return m_data; }
    /// Replaces size and cells (name kept when `data` has none). Sprites made for cells are removed;
    /// the content size follows the new size. False (and a log line, layer unchanged) when the
    /// new size is over the cell limit.
    bool setLayerData(TmxLayer data);

    /// Number of non-empty cells.
    [[nodiscard]] std::size_t getTileCount() const { return m_tileCount; }

    /// Tints the tile of `cell` (multiplied with the layer's colour) without making it a sprite;
    /// the cell's sprite, made before or after, shows the same tint. Emptying the cell or
    /// replacing the layer's cells forgets it. Cells outside are ignored.
    void setTileColor(const Vec2& cell, const Color3B& color);
    /// White for an untinted cell or one outside.
    [[nodiscard]] Color3B getTileColor(const Vec2& cell) const;

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    TMXLayer() = default;
    using Node::init;
    bool init(TmxLayer data, std::vector<TmxTileset> tilesets, const Size& mapTileSize,
              const std::string& folder);

    /// Index of `cell` in the cell arrays; nullopt outside (or for a cell that is not a number).
    [[nodiscard]] std::optional<std::size_t> indexOf(const Vec2& cell) const;
    /// (column, row) of the cell at `index`.
    [[nodiscard]] Vec2 positionCell(std::size_t index) const;
    [[nodiscard]] Vec2 positionOfIndex(std::size_t index) const;
    void adoptData(TmxLayer data);
    void chooseTileSet();
    /// Loads the pictures of the sets the cells use.
    void loadUsedSets();
    void updateContentSize();

    /// What one cell shows: a rectangle of a set's picture, turned and mirrored.
    struct TileQuad {
        Texture2D* texture = nullptr;
        Rect textureRect;  // pixels from the picture's top-left, upright size
        bool rotated = false;
        bool flippedX = false;
        bool flippedY = false;
        Size size;  // design units, as drawn
    };
    /// The set holding a gid and the gids [first, end) it holds; set -1 when none does.
    struct SetSpan {
        int set = -1;
        std::uint32_t first = 1;
        std::uint32_t end = 0;
        [[nodiscard]] bool contains(std::uint32_t gid) const { return gid >= first && gid < end; }
    };
    [[nodiscard]] SetSpan spanOf(std::uint32_t gid) const;
    [[nodiscard]] int setIndexOf(std::uint32_t gid) const { return spanOf(gid).set; }
    void orderSets();
    [[nodiscard]] Texture2D* textureOfSet(int set);
    /// Nullopt when no set holds `gid` or its picture is not loaded.
    [[nodiscard]] std::optional<TileQuad> tileQuad(std::uint32_t gid, std::uint8_t flags, int set) const;
    [[nodiscard]] Texture2D* loadedTexture(int set) const;
    /// The set's tile size in design units (the map's for a set that gives none).
    [[nodiscard]] Size tileSizeInPoints(int set) const;
    void showTile(Sprite& sprite, std::size_t index);
    /// Columns [columnBegin, columnEnd) and rows [rowBegin, rowEnd) that can show on screen.
    struct CellRange {
        int columnBegin = 0;
        int columnEnd = 0;
        int rowBegin = 0;
        int rowEnd = 0;
    };
    [[nodiscard]] CellRange visibleCells(const AffineTransform& transform) const;
    /// Forgets the sprite of the cell at `index`, removing it from the layer.
    void dropTileSprite(std::size_t index);
    void dropAllTileSprites();

    TmxLayer m_data;
    std::vector<TmxTileset> m_tilesets;
    std::vector<RefPtr<Texture2D>> m_setTextures;           // parallel to m_tilesets; null until needed
    std::vector<std::pair<std::uint32_t, int>> m_setOrder;  // (first gid, set) by first gid, no repeats
    int m_tileSet = -1;                                     // the layer's own set, -1: none yet
    Size m_mapTileSize;
    Size m_reach;  // the largest tile in design units: how far a cell's picture can reach
    std::size_t m_tileCount = 0;
    std::string m_folder;
    RefPtr<Texture2D> m_texture;  // the own set's picture, or the one swapped in
    std::unordered_map<std::size_t, RefPtr<Sprite>> m_tileSprites;  // cell index -> its sprite
    std::vector<Color3B> m_tileColors;                              // per cell; empty while no cell is tinted
};

}  // namespace engine
