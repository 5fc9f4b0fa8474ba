#pragma once

// Builders for small resource files made in code: tile maps drawn as text, sprite sheets, bitmap
// fonts and PNG pictures, so a test shows the data it plays with.

#include <engine/FntReader.h>
#include <engine/Geometry.h>
#include <engine/SheetReader.h>
#include <engine/TmxReader.h>

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// --- tile maps ---

/// One layer drawn as text: a character per cell, row 0 on top. '.' and ' ' are empty unless the
/// legend names them; a legend gid may carry flip bits (engine::kTileFlag... << kTileFlagShift).
struct MapLayerText {
    std::string name{};
    std::vector<std::string> rows{};
    std::map<char, std::uint32_t> legend{};
    bool visible = true;
};

/// A whole map: its layers and the one tile set they draw from.
struct MapText {
    std::vector<MapLayerText> layers{};
    std::string tilesetImage = "TileMap_1.png";
    int tileSize = 27;  ///< texture pixels, square tiles
    int tilesetColumns = 18;
    int tilesetRows = 20;
};

/// The map as data: as wide as the longest row and as high as the tallest layer; short rows and
/// layers are padded with empty cells. A character missing from the legend fails the test.
[[nodiscard]] engine::TmxMap buildMap(const MapText& text);
/// The same map as TMX text in the chosen encoding.
[[nodiscard]] std::string buildTmx(const MapText& text,
                                   engine::TmxEncoding encoding = engine::TmxEncoding::Csv);

// --- sprite sheets ---

struct SheetFrameSpec {
    std::string name{};
    int width = 0;
    int height = 0;
    bool rotated = false;   ///< stored turned in the texture (formats 2 and 3 only)
    engine::Vec2 offset{};  ///< trim offset written to the sheet
    int sourceWidth = 0;    ///< untrimmed size; 0 means the frame's own size
    int sourceHeight = 0;
};

struct SheetSpec {
    std::vector<SheetFrameSpec> frames{};
    std::string textureFileName = "sheet.png";  ///< empty: the metadata names no texture
    int format = 2;                             ///< 0, 1, 2 or 3
    int maxRowWidth = 1024;                     ///< frames are packed in rows no wider than this
    int padding = 2;                            ///< pixels between frames and around the edge
};

/// What a reader should find: frames in the order given, at their packed places, and the texture size.
struct SheetLayout {
    std::vector<engine::SheetFrame> frames{};
    engine::Size textureSize{};
};
[[nodiscard]] SheetLayout layoutSheet(const SheetSpec& spec);
/// Property-list text of the sheet in its chosen format.
[[nodiscard]] std::string buildPlist(const SheetSpec& spec);

// --- bitmap fonts ---

struct FntCharSpec {
    char32_t id = 0;
    int advance = 0;
    int width = 0;   ///< 0: as wide as its advance
    int height = 0;  ///< 0: the font's line height
};

struct FntSpec {
    std::vector<FntCharSpec> chars{};
    std::vector<engine::FntKerning> kernings{};
    std::string face = "Fixture Sans";
    int size = 20;
    int lineHeight = 24;
    int base = 19;
    std::string pageFile = "fixture_font.png";
};

/// Characters of `text` (ASCII) that all advance by `advance`.
[[nodiscard]] std::vector<FntCharSpec> charsWithAdvance(std::string_view text, int advance);
/// BMFont text with the characters packed in one row of the page.
[[nodiscard]] std::string buildFnt(const FntSpec& spec);

// --- pictures ---

enum class PngColor { Rgba, Rgb, Gray, GrayAlpha, Palette };

struct PngSpec {
    int width = 1;
    int height = 1;
    PngColor color = PngColor::Rgba;
    int bitDepth = 8;  ///< 8 or 16 (palette: 8)
    bool interlaced = false;
};

/// The colour a fixture picture has at (x, y), as it reads back decoded to RGBA.
[[nodiscard]] engine::Color4B patternPixel(int x, int y, PngColor color);
/// PNG bytes of the pattern picture.
[[nodiscard]] std::vector<std::uint8_t> makePng(const PngSpec& spec);
[[nodiscard]] std::vector<std::uint8_t> makePng(int width, int height);
/// Only the signature and header chunk of a picture of any size: enough where only sizes matter.
[[nodiscard]] std::vector<std::uint8_t> makePngHeader(std::uint32_t width, std::uint32_t height);

/// A picture file a screen loads by name, with the size its layout reads.
struct PictureFile {
    std::string_view name;
    int width = 8;
    int height = 8;
};
class TempDir;
/// Writes the pictures (headers only: sizes, no pixels) under `dir`/res and lets the file search
/// find them by their bare names, whatever search paths the game set.
void providePictures(const TempDir& dir, std::span<const PictureFile> pictures);

/// Writes bytes to a file, replacing it; false (and a test failure) when it cannot.
bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes);
bool writeFile(const std::string& path, std::string_view text);

}  // namespace testing_support
