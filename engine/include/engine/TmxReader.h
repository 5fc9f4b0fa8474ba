#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Flip bits of a cell, as stored in the top four bits of a TMX gid (shifted down to the low nibble).
inline constexpr std::uint8_t kTileFlipHorizontal = 0x8;
inline constexpr std::uint8_t kTileFlipVertical = 0x4;
inline constexpr std::uint8_t kTileFlipDiagonal = 0x2;
inline constexpr std::uint8_t kTileRotateHex120 = 0x1;

/// Bit position of the flags in a raw TMX gid, and the mask that leaves the tile id.
inline constexpr unsigned kTileFlagShift = 28;
inline constexpr std::uint32_t kTileGidMask = 0x0FFFFFFFu;

/// One tile set of a map. Sizes in texture pixels.
struct TmxTileset {
    std::uint32_t firstGid = 1;
    std::string name;
    std::string source;  ///< external .tsx file name as written; empty for an inline set
    /// Picture path from the map's folder (may hold folders): as written in an inline set; for an
    /// external one the .tsx's folder is put in front, since its pictures sit beside it.
    std::string imageSource;
    int imageWidth = 0;  ///< 0 when the file gives none: the loaded picture's size then counts
    int imageHeight = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int columns = 0;    ///< from the file, else derived from the image width; 0 while unknown
    int tileCount = 0;  ///< from the file, else derived from the image size; 0 while unknown

    /// The picture's file name without folders ("TileMap_1.png").
    [[nodiscard]] std::string_view imageFileName() const;
    /// True when `gid` (flags masked off) falls in this set's range; an unknown count takes all above.
    [[nodiscard]] bool holdsGid(std::uint32_t gid) const;
    /// Takes a picture size for what the file left out: the image size where it is 0, then
    /// columns and tile count where they are 0 (`fallbackTile` stands in for a tile size of 0).
    void completeFromImage(int width, int height, int fallbackTileWidth = 0, int fallbackTileHeight = 0);
};

/// One tile layer: a plain, resizable grid. Cell (x, y) has row 0 at the top, as in the file.
/// Visibility, opacity and offset already include those of the groups the layer sits in.
struct TmxLayer {
    std::string name;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1.0f;
    float offsetX = 0.0f;             ///< where the layer is drawn, in map pixels: right
    float offsetY = 0.0f;             ///< and down
    std::vector<std::uint32_t> gids;  ///< width * height, row by row, flip bits masked off
    std::vector<std::uint8_t> flags;  ///< parallel to gids: kTileFlip... bits of each cell

    [[nodiscard]] bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    /// Cells outside the layer read as gid 0.
    [[nodiscard]] std::uint32_t gidAt(int x, int y) const;
    [[nodiscard]] std::uint8_t flagsAt(int x, int y) const;
    /// Writes one cell; a cell outside the layer is ignored and gives false.
    bool setGid(int x, int y, std::uint32_t gid, std::uint8_t cellFlags = 0);
    /// New size, keeping each kept cell at its (x, y); new cells are gid 0. Negative sizes count as 0.
    void resize(int newWidth, int newHeight);
    /// Copies every cell of `piece` so that its (0, 0) lands on (x, y); parts outside are dropped.
    void paste(const TmxLayer& piece, int x, int y);
    /// Width * height cells, all gid 0.
    void clear(int newWidth, int newHeight);
};

/// An orthogonal tile map as read from a .tmx file: its tile sets and tile layers. Object groups,
/// image layers and properties are not kept.
struct TmxMap {
    int width = 0;  ///< in tiles
    int height = 0;
    int tileWidth = 0;  ///< in texture pixels
    int tileHeight = 0;
    std::vector<TmxTileset> tilesets;  ///< in file order
    std::vector<TmxLayer> layers;      ///< tile layers in file order (groups flattened)

    /// nullptr when the map has no layer of that name; the first one wins on duplicates.
    [[nodiscard]] const TmxLayer* findLayer(std::string_view name) const;
    [[nodiscard]] TmxLayer* findLayer(std::string_view name);
    /// The set holding `gid` (the one with the largest first gid not above it); nullptr for 0 or none.
    [[nodiscard]] const TmxTileset* tilesetForGid(std::uint32_t gid) const;
    /// The set of the layer's first non-empty cell; nullptr for an empty layer.
    [[nodiscard]] const TmxTileset* tilesetForLayer(const TmxLayer& layer) const;
};

/// The set among `tilesets` holding `gid` (the one with the largest first gid not above it);
/// nullptr for 0 or none.
[[nodiscard]] const TmxTileset* findTilesetForGid(std::span<const TmxTileset> tilesets, std::uint32_t gid);
/// The set of the layer's first non-empty cell; nullptr for an empty layer.
[[nodiscard]] const TmxTileset* findTilesetForLayer(std::span<const TmxTileset> tilesets,
                                                    const TmxLayer& layer);

/// How layer cells are written.
enum class TmxEncoding { Csv, Base64, Base64Zlib, Base64Gzip, Base64Zstd, Xml };

/// Upper bounds that keep a hostile file from taking unbounded memory.
inline constexpr std::int64_t kTmxMaxLayerCells = 4 * 1024 * 1024;
inline constexpr std::int64_t kTmxMaxTotalCells = 16 * 1024 * 1024;

struct TmxReadOptions {
    /// Returns the text of an external tile set (by its source as written), or nullopt. Unset: external
    /// sets are kept with their first gid and source only, and logged.
    std::function<std::optional<std::string>(const std::string& source)> loadTileset;
    /// Cells all layers may hold together; a layer that would pass it is skipped and logged.
    std::int64_t maxCells = kTmxMaxTotalCells;
};

/// Reads TMX text. Nullopt (and one log line) when the map itself is unusable: not XML, no <map>,
/// not orthogonal, infinite, or bad sizes. A damaged layer is kept with the cells that could be read
/// and the rest 0, and logged. What the map holds beyond tile sets and tile layers (object groups,
/// image layers, a colour key, ...) is dropped with one log line for the map. `fileName` only names
/// the file in log lines.
[[nodiscard]] std::optional<TmxMap> readTmx(std::string_view text, std::string_view fileName,
                                            const TmxReadOptions& options = {});
/// The same for text the reader may parse in place, saving a copy of a whole file.
[[nodiscard]] std::optional<TmxMap> readTmxInPlace(std::string text, std::string_view fileName,
                                                   const TmxReadOptions& options = {});

/// TMX text of `map`, tile sets inline (an external one as its source reference), flip bits put back.
[[nodiscard]] std::string writeTmx(const TmxMap& map, TmxEncoding encoding = TmxEncoding::Csv);

}  // namespace engine
