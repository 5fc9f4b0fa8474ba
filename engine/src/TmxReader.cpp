/*
 * Converts TMX text to a TmxMap and back. For reading, pugixml builds a document and a TmxParser
 * walks it: the header first, because its sizes are the fallback for what follows, then the tile
 * sets, then the layers, with groups flattened. A bad header ends the read, while later trouble
 * gives a warning and costs only the part concerned. In memory each cell is split into a gid and
 * its flip bits, held in two arrays of equal length; writing joins them again.
 */
#include <engine/TmxReader.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include <pugixml.hpp>

#include <engine/Log.h>

#include "FormatSupport.h"

namespace engine {
namespace {

constexpr const char* kTag = "tmx";
constexpr int kMaxTileSidePixels = 4096;
// With this cap and the one on tile sides, the sums completeFromImage forms from file values stay
// far inside an int.
constexpr int kMaxImageSidePixels = 1 << 16;
constexpr int kMaxGroupDepth = 16;
constexpr std::size_t kBytesPerCell = 4;
// A first gid above the mask could match no cell, because the mask is applied to the gid of every
// cell.
constexpr std::uint32_t kMaxFirstGid = kTileGidMask;
// Offsets beyond this many pixels are not a real layout, only a way to push numbers to infinity.
constexpr float kMaxOffsetPixels = 1.0e6f;

// CDATA and entities are honoured; line ends inside the cell data are blanks either way.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes;

// A raw cell is the 32-bit number of the file, with the gid in the low bits and the flip bits on
// top. These two take it apart and rawCell puts it together.
std::uint32_t cellGid(std::uint32_t raw) { return raw & kTileGidMask; }
std::uint8_t cellFlags(std::uint32_t raw) { return static_cast<std::uint8_t>(raw >> kTileFlagShift); }
// Both parts are masked, so neither can spill into the other.
std::uint32_t rawCell(std::uint32_t gid, std::uint8_t flags) {
    return (gid & kTileGidMask) | (static_cast<std::uint32_t>(flags & 0xFu) << kTileFlagShift);
}

// Without the test a side of -1 would turn into a huge size_t.
std::size_t cellCount(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

/// Moves the flip bits of raw cells from the gids into the flags (which start zero). Plain
/// passes over the arrays, which the compiler turns into vector code; most layers flip nothing,
/// and then one pass that only reads tells so.
void moveFlipBits(TmxLayer& layer) {
    std::uint32_t* const gids = layer.gids.data();
    std::uint8_t* const flags = layer.flags.data();
    // The shorter length keeps both passes inside both arrays.
    const std::size_t cells = std::min(layer.gids.size(), layer.flags.size());
    std::uint32_t all = 0;
    // A flip bit set in even one cell shows up in `all`, so a single test afterwards answers for
    // the whole layer.
    for (std::size_t i = 0; i < cells; ++i) all |= gids[i];
    if ((all & ~kTileGidMask) == 0) return;
    for (std::size_t i = 0; i < cells; ++i) {
        const std::uint32_t raw = gids[i];
        flags[i] = cellFlags(raw);
        gids[i] = cellGid(raw);
    }
}

/// The same for cells that arrived as little-endian bytes.
void splitFlags(TmxLayer& layer) {
    // The bytes 05 00 00 00 read as 0x05000000 on a big-endian machine, and the swap makes them 5.
    // The swap has to come before the flip bits are looked at.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::uint32_t& raw : layer.gids) raw = __builtin_bswap32(raw);
    }
    moveFlipBits(layer);
}

/// `path` as seen from the folder of `from` (both relative to the map's folder).
std::string besideFile(const std::string& from, const std::string& path) {
    if (path.empty()) return path;
    const std::filesystem::path target(path);
    if (target.is_absolute()) return path;
    const std::filesystem::path folder = std::filesystem::path(from).parent_path();
    if (folder.empty()) return path;
    return (folder / target).lexically_normal().generic_string();
}

/// What a layer inherits from the groups around it.
struct LayerFrame {
    bool visible = true;
    float opacity = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

/// Parts of the file the engine has no use for, counted to be named in one line per map.
struct Dropped {
    int objectGroups = 0;
    int imageLayers = 0;
    int colourKeys = 0;    // tile sets with a transparent colour
    int tileOffsets = 0;   // tile sets drawn shifted
    int tilePictures = 0;  // tile sets of single pictures
    int animations = 0;    // tile sets with animated tiles
    int parallax = 0;      // layers or groups scrolling at their own speed
    int tints = 0;         // layers or groups tinted

    // Two object groups and one colour key give "2 object groups, 1 tile set's colour key". Zero
    // counts are left out, and an empty result means there is nothing to log.
    [[nodiscard]] std::string describe() const {
        std::string text;
        const auto add = [&text](int count, const char* one, const char* many, const char* what) {
            if (count == 0) return;
            if (!text.empty()) text += ", ";
            text += std::to_string(count) + " " + (count == 1 ? one : many) + what;
        };
        add(objectGroups, "object group", "object groups", "");
        add(imageLayers, "image layer", "image layers", "");
        add(colourKeys, "tile set's", "tile sets'", " colour key");
        add(tileOffsets, "tile set's", "tile sets'", " tile offset");
        add(tilePictures, "tile set", "tile sets", " of single pictures");
        add(animations, "tile set's", "tile sets'", " tile animations");
        add(parallax, "layer's", "layers'", " parallax");
        add(tints, "layer's", "layers'", " tint");
        return text;
    }
};

// Serves for one map: parse moves the result out and the cell budget only goes down. The options
// are held by reference and have to outlive the parser.
class TmxParser {
public:
    TmxParser(std::string_view fileName, const TmxReadOptions& options)
        : m_fileName(fileName),
          m_options(options),
          m_warnings(kTag, fileName),
          m_cellBudget(std::max<std::int64_t>(0, options.maxCells)) {}

    std::optional<TmxMap> parse(pugi::xml_document& doc);

private:
    bool readMapHeader(const pugi::xml_node& root);
    void readTilesets(const pugi::xml_node& root);
    void readTilesetBody(const pugi::xml_node& node, TmxTileset& tileset);
    void readExternalTileset(TmxTileset& tileset);
    void readLayers(const pugi::xml_node& parent, const LayerFrame& frame, int depth);
    /// The frame of a layer or group inside `parent`: visibility and opacity multiply, offsets add.
    LayerFrame readFrame(const pugi::xml_node& node, const LayerFrame& parent);
    float offsetAttribute(const pugi::xml_node& node, const char* name);
    void readLayer(const pugi::xml_node& node, const LayerFrame& frame);
    void readLayerData(const pugi::xml_node& data, TmxLayer& layer);
    void readCsv(std::string_view text, TmxLayer& layer);
    void readCsvCells(std::string_view text, TmxLayer& layer);
    void readBase64(std::string_view text, std::string_view compression, TmxLayer& layer);
    void readTileElements(const pugi::xml_node& data, TmxLayer& layer);
    void logDropped() const;

    /// Attribute as a non-negative int no larger than `max`; `fallback` (and a warning) when bad.
    int sizeAttribute(const pugi::xml_node& node, const char* name, int fallback, int max);

    std::string m_fileName;
    const TmxReadOptions& m_options;
    format::Warnings m_warnings;
    // Cells the layers may still use. Starts at maxCells, with a negative limit taken as 0, and
    // each layer that is kept takes its area away.
    std::int64_t m_cellBudget;
    Dropped m_dropped;
    std::vector<std::uint8_t> m_packed;  // one layer's compressed bytes, reused across layers
    TmxMap m_map;
};

// Only an absent <map> or a refused header gives no result. A map without tile sets or layers is
// still returned.
std::optional<TmxMap> TmxParser::parse(pugi::xml_document& doc) {
    const pugi::xml_node root = doc.child("map");
    if (!root) {
        logError(kTag, "%s: no <map> element", m_fileName.c_str());
        return std::nullopt;
    }
    if (!readMapHeader(root)) return std::nullopt;
    readTilesets(root);
    readLayers(root, LayerFrame{}, 0);
    logDropped();
    return std::move(m_map);
}

void TmxParser::logDropped() const {
    const std::string dropped = m_dropped.describe();
    if (!dropped.empty()) logInfo(kTag, "%s: not kept: %s", m_fileName.c_str(), dropped.c_str());
}

bool TmxParser::readMapHeader(const pugi::xml_node& root) {
    const std::string_view orientation = root.attribute("orientation").value();
    // No orientation at all is let through here and gets a warning further down, once the rest of
    // the header has passed.
    if (!orientation.empty() && orientation != "orthogonal") {
        logError(kTag, "%s: orientation \"%.*s\" is not supported, only orthogonal", m_fileName.c_str(),
                 static_cast<int>(orientation.size()), orientation.data());
        return false;
    }
    if (std::string_view(root.attribute("infinite").value()) == "1") {
        logError(kTag, "%s: infinite maps are not supported", m_fileName.c_str());
        return false;
    }
    const std::optional<int> width = format::parseInt(root.attribute("width").value());
    const std::optional<int> height = format::parseInt(root.attribute("height").value());
    const std::optional<int> tileWidth = format::parseInt(root.attribute("tilewidth").value());
    const std::optional<int> tileHeight = format::parseInt(root.attribute("tileheight").value());
    // The message quotes the attribute text and not the parsed number, because there may be no
    // number to show.
    if (!width || !height || *width <= 0 || *height <= 0) {
        logError(kTag, "%s: map size \"%s\" x \"%s\" is not a positive number of tiles", m_fileName.c_str(),
                 root.attribute("width").value(), root.attribute("height").value());
        return false;
    }
    // One side is widened first: 50000 x 50000 is 2,500,000,000, more than a 32-bit int holds.
    if (static_cast<std::int64_t>(*width) * *height > kTmxMaxLayerCells) {
        logError(kTag, "%s: map of %d x %d tiles is larger than %lld cells", m_fileName.c_str(), *width,
                 *height, static_cast<long long>(kTmxMaxLayerCells));
        return false;
    }
    if (!tileWidth || !tileHeight || *tileWidth <= 0 || *tileHeight <= 0 || *tileWidth > kMaxTileSidePixels ||
        *tileHeight > kMaxTileSidePixels) {
        logError(kTag, "%s: tile size \"%s\" x \"%s\" is not usable", m_fileName.c_str(),
                 root.attribute("tilewidth").value(), root.attribute("tileheight").value());
        return false;
    }
    if (orientation.empty()) m_warnings.warn("no orientation given, reading it as orthogonal");
    // Written only after all checks have passed, so a refused header leaves the map's sizes
    // untouched.
    m_map.width = *width;
    m_map.height = *height;
    m_map.tileWidth = *tileWidth;
    m_map.tileHeight = *tileHeight;
    return true;
}

int TmxParser::sizeAttribute(const pugi::xml_node& node, const char* name, int fallback, int max) {
    const pugi::xml_attribute attribute = node.attribute(name);
    // An absent attribute is normal and gives the fallback silently; only one that is present and
    // bad earns a warning.
    if (!attribute) return fallback;
    const std::optional<int> value = format::parseInt(attribute.value());
    if (!value || *value < 0 || *value > max) {
        m_warnings.warn("<%s> %s=\"%s\" is not usable, using %d", node.name(), name, attribute.value(),
                        fallback);
        return fallback;
    }
    return *value;
}

void TmxParser::readTilesets(const pugi::xml_node& root) {
    for (const pugi::xml_node node : root.children("tileset")) {
        const std::optional<std::uint32_t> firstGid = format::parseUint32(node.attribute("firstgid").value());
        // Gid 0 stands for an empty cell, so no set can start there. Cells that point into a
        // skipped set keep their gids.
        if (!firstGid || *firstGid == 0 || *firstGid > kMaxFirstGid) {
            m_warnings.warn("tile set with firstgid \"%s\" skipped", node.attribute("firstgid").value());
            continue;
        }
        TmxTileset tileset;
        tileset.firstGid = *firstGid;
        tileset.source = node.attribute("source").value();
        if (tileset.source.empty())
            readTilesetBody(node, tileset);
        else
            readExternalTileset(tileset);
        // Kept even when its external file could not be read, because its first gid still ends the
        // range of the set before. With sets at 1 and 101, gid 105 must not fall to the first one.
        m_map.tilesets.push_back(std::move(tileset));
    }
}

void TmxParser::readExternalTileset(TmxTileset& tileset) {
    std::optional<std::string> text;
    // The callback may be unset, which ends in the same warning as a file that was not found.
    if (m_options.loadTileset) text = m_options.loadTileset(tileset.source);
    if (!text) {
        m_warnings.warn("external tile set \"%s\" not loaded, keeping only its first gid",
                        tileset.source.c_str());
        return;
    }
    // Declared after `text` on purpose: the in-place parse leaves the nodes pointing into that
    // buffer, so the document has to be destroyed first.
    pugi::xml_document doc;
    const pugi::xml_node root =
        doc.load_buffer_inplace(text->data(), text->size(), kParseOptions, pugi::encoding_utf8)
            ? doc.child("tileset")
            : pugi::xml_node();
    if (!root) {
        m_warnings.warn("external tile set \"%s\" has no <tileset>, keeping only its first gid",
                        tileset.source.c_str());
        return;
    }
    readTilesetBody(root, tileset);
    // The picture is named relative to the tile set's own file. After this it is relative to the
    // map's folder, like the picture of an inline set, so users of the map need to know one folder
    // only.
    tileset.imageSource = besideFile(tileset.source, tileset.imageSource);
}

// Shared by inline and external sets. The tile size falls back to the map's, which is why the
// header must have been read; the other numbers fall back to 0, meaning none for spacing and
// margin and unknown for the rest.
void TmxParser::readTilesetBody(const pugi::xml_node& node, TmxTileset& tileset) {
    tileset.name = node.attribute("name").value();
    tileset.tileWidth = sizeAttribute(node, "tilewidth", m_map.tileWidth, kMaxTileSidePixels);
    tileset.tileHeight = sizeAttribute(node, "tileheight", m_map.tileHeight, kMaxTileSidePixels);
    tileset.spacing = sizeAttribute(node, "spacing", 0, kMaxTileSidePixels);
    tileset.margin = sizeAttribute(node, "margin", 0, kMaxTileSidePixels);
    tileset.columns = sizeAttribute(node, "columns", 0, kMaxImageSidePixels);
    // A set cannot hold more tiles than there are gids.
    tileset.tileCount = sizeAttribute(node, "tilecount", 0, static_cast<int>(kTileGidMask));
    const pugi::xml_node image = node.child("image");
    if (image) {
        tileset.imageSource = image.attribute("source").value();
        tileset.imageWidth = sizeAttribute(image, "width", 0, kMaxImageSidePixels);
        tileset.imageHeight = sizeAttribute(image, "height", 0, kMaxImageSidePixels);
        if (image.attribute("trans")) ++m_dropped.colourKeys;
    }
    if (node.child("tileoffset")) ++m_dropped.tileOffsets;
    // Collected over all tiles first, so a set with fifty animated tiles is counted once and not
    // fifty times.
    bool pictures = false;
    bool animations = false;
    for (const pugi::xml_node tile : node.children("tile")) {
        pictures = pictures || static_cast<bool>(tile.child("image"));
        animations = animations || static_cast<bool>(tile.child("animation"));
    }
    m_dropped.tilePictures += pictures ? 1 : 0;
    m_dropped.animations += animations ? 1 : 0;
    // Works out columns and tile count where the file left them at 0. Without a picture size they
    // stay 0.
    tileset.completeFromImage(tileset.imageWidth, tileset.imageHeight);
}

void TmxParser::readLayers(const pugi::xml_node& parent, const LayerFrame& frame, int depth) {
    for (const pugi::xml_node node : parent.children()) {
        const std::string_view kind = node.name();
        if (kind == "layer") {
            readLayer(node, readFrame(node, frame));
        } else if (kind == "group") {
            // Limits the recursion. The map itself is depth 0, so 16 nested groups are read and a
            // 17th is skipped with everything in it.
            if (depth + 1 > kMaxGroupDepth)
                m_warnings.warn("layer groups nested deeper than %d skipped", kMaxGroupDepth);
            else
                readLayers(node, readFrame(node, frame), depth + 1);
        } else if (kind == "objectgroup") {
            ++m_dropped.objectGroups;
        } else if (kind == "imagelayer") {
            ++m_dropped.imageLayers;
        }
    }
}

// A layer of opacity 0.5 in a group of 0.5 ends at 0.25, and offsets of 10 and 5 add up to 15. The
// parent's frame is not changed, so siblings start from the same values.
LayerFrame TmxParser::readFrame(const pugi::xml_node& node, const LayerFrame& parent) {
    LayerFrame frame = parent;
    // Only "0" hides; an absent attribute reads as "" and counts as visible. A layer cannot show
    // itself inside a hidden group.
    frame.visible = parent.visible && std::string_view(node.attribute("visible").value()) != "0";
    if (const pugi::xml_attribute opacity = node.attribute("opacity")) {
        const std::optional<float> value = format::parseFloat(opacity.value());
        // An opacity of 1.5 counts as 1. An unreadable one leaves the parent's value, which is the
        // same as multiplying by 1.
        if (value)
            frame.opacity = parent.opacity * std::clamp(*value, 0.0f, 1.0f);
        else
            m_warnings.warn("<%s> \"%s\" opacity \"%s\" is not a number, using 1", node.name(),
                            node.attribute("name").value(), opacity.value());
    }
    frame.offsetX = parent.offsetX + offsetAttribute(node, "offsetx");
    frame.offsetY = parent.offsetY + offsetAttribute(node, "offsety");
    // An unreadable number gives an empty optional, which also differs from 1, so it is counted.
    // An absent attribute is not.
    const auto notOne = [&node](const char* name) {
        const pugi::xml_attribute attribute = node.attribute(name);
        return attribute && format::parseFloat(attribute.value()) != 1.0f;
    };
    if (notOne("parallaxx") || notOne("parallaxy")) ++m_dropped.parallax;
    if (node.attribute("tintcolor")) ++m_dropped.tints;
    return frame;
}

float TmxParser::offsetAttribute(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return 0.0f;
    const std::optional<float> value = format::parseFloat(attribute.value());
    // The limit holds for each offset and not for the sum, but 16 groups and a layer together
    // still stay within 17,000,000.
    if (!value || std::abs(*value) > kMaxOffsetPixels) {
        m_warnings.warn("<%s> \"%s\" %s=\"%s\" is not usable, using 0", node.name(),
                        node.attribute("name").value(), name, attribute.value());
        return 0.0f;
    }
    return *value;
}

void TmxParser::readLayer(const pugi::xml_node& node, const LayerFrame& frame) {
    TmxLayer layer;
    layer.name = node.attribute("name").value();
    // A layer may be smaller than the map but not larger: a greater width is reported and replaced
    // by the map's.
    const int width = sizeAttribute(node, "width", m_map.width, m_map.width);
    const int height = sizeAttribute(node, "height", m_map.height, m_map.height);
    const auto cells = static_cast<std::int64_t>(width) * height;
    // Checked before clear() allocates the cells. A skipped layer costs nothing, so a later one
    // may still fit: of a budget of 1000, layers of 600 and 400 are kept even with one of 500
    // skipped between them.
    if (cells > m_cellBudget) {
        m_warnings.warn("layer \"%s\" skipped: the map's layers hold more than %lld cells",
                        layer.name.c_str(),
                        static_cast<long long>(std::max<std::int64_t>(0, m_options.maxCells)));
        return;
    }
    m_cellBudget -= cells;
    layer.visible = frame.visible;
    layer.opacity = frame.opacity;
    layer.offsetX = frame.offsetX;
    layer.offsetY = frame.offsetY;
    // Has to come before the data is read, because the readers fill the arrays at the length set
    // here. The zeros are also what makes unread cells empty when a reader stops early.
    layer.clear(width, height);
    const pugi::xml_node data = node.child("data");
    if (!data)
        m_warnings.warn("layer \"%s\" has no <data>, all cells empty", layer.name.c_str());
    else
        readLayerData(data, layer);
    m_map.layers.push_back(std::move(layer));
}

void TmxParser::readLayerData(const pugi::xml_node& data, TmxLayer& layer) {
    const std::string_view encoding = data.attribute("encoding").value();
    const std::string_view compression = data.attribute("compression").value();
    // Tested before the encoding, since chunked data names one too but keeps its cells in the
    // <chunk> children.
    if (data.child("chunk")) {
        m_warnings.warn("layer \"%s\" is stored in chunks (infinite map), all cells empty",
                        layer.name.c_str());
    } else if (encoding == "csv" && compression.empty()) {
        readCsv(data.text().get(), layer);
    } else if (encoding == "base64") {
        // Compression is judged in there, as it goes with base64 only; CSV with a compression ends
        // in the warning below.
        readBase64(data.text().get(), compression, layer);
    } else if (encoding.empty() && compression.empty()) {
        readTileElements(data, layer);
    } else {
        m_warnings.warn(
            "layer \"%s\" data encoding \"%.*s\" compression \"%.*s\" not supported, all cells empty",
            layer.name.c_str(), static_cast<int>(encoding.size()), encoding.data(),
            static_cast<int>(compression.size()), compression.data());
    }
}

// Kept apart from the parsing so that the flip bits are moved out even when readCsvCells returns
// early with part of the cells.
void TmxParser::readCsv(std::string_view text, TmxLayer& layer) {
    readCsvCells(text, layer);
    moveFlipBits(layer);
}

// Stores the numbers as they stand in the file and stops at the first thing it cannot read. Cells
// before that point keep their values, and the others remain empty.
void TmxParser::readCsvCells(std::string_view text, TmxLayer& layer) {
    const std::size_t cells = layer.gids.size();
    std::size_t index = 0;
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    const auto skipBlanks = [&] {
        while (at != end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n')) ++at;
    };
    skipBlanks();
    while (at != end) {
        std::uint32_t raw = 0;
        // from_chars skips no blanks, so `at` must be on a digit here. It also reports an error
        // for a number beyond 32 bits.
        const auto [next, error] = std::from_chars(at, end, raw);
        if (error != std::errc()) {
            m_warnings.warn("layer \"%s\" CSV value %zu is not a gid; %zu of %zu cells read",
                            layer.name.c_str(), index + 1, index, cells);
            return;
        }
        // Tested once another number has been read, so a comma after the last value does no harm.
        if (index == cells) {
            m_warnings.warn("layer \"%s\" has more CSV values than its %zu cells; extra ignored",
                            layer.name.c_str(), cells);
            return;
        }
        layer.gids[index] = raw;  // the flip bits move out below, once for the layer
        ++index;
        at = next;
        // Most values end in a comma right before the next digit.
        if (end - at >= 2 && at[0] == ',' && at[1] >= '0' && at[1] <= '9') {
            ++at;
            continue;
        }
        // A comma is required between values: "1 2" stops after the first one. In "1,,2" the
        // second comma is met where a number should be, so that stops after one cell as well.
        skipBlanks();
        if (at != end && *at == ',') {
            ++at;
            skipBlanks();
        } else if (at != end) {
            m_warnings.warn("layer \"%s\" CSV has '%c' after value %zu; %zu of %zu cells read",
                            layer.name.c_str(), *at, index, index, cells);
            return;
        }
    }
    // An empty text comes straight here with 0 cells read.
    if (index != cells)
        m_warnings.warn("layer \"%s\" CSV holds %zu of %zu cells; the rest are empty", layer.name.c_str(),
                        index, cells);
}

// The cell bytes go straight into the layer's gid array (decoded, or unpacked from a reused
// buffer), then one pass moves the flip bits out.
void TmxParser::readBase64(std::string_view text, std::string_view compression, TmxLayer& layer) {
    const std::size_t cells = layer.gids.size();
    const std::size_t expectedBytes = cells * kBytesPerCell;
    const bool zstd = compression == "zstd";
    // Refused before anything is decoded, so the cells keep the zeros from clear().
    if (!compression.empty() && compression != "zlib" && compression != "gzip" && !zstd) {
        m_warnings.warn("layer \"%s\" compression \"%.*s\" not supported, all cells empty",
                        layer.name.c_str(), static_cast<int>(compression.size()), compression.data());
        return;
    }
    // A byte view of the gid array itself, which saves a second buffer for the layer. It holds
    // only as long as the array is not resized.
    const std::span<std::uint8_t> cellBytes(reinterpret_cast<std::uint8_t*>(layer.gids.data()),
                                            expectedBytes);
    text = format::trim(text);
    std::size_t held = 0;  // bytes of cell data the layer's text holds
    if (compression.empty()) {
        const std::optional<std::size_t> decoded = format::base64DecodeInto(text, cellBytes);
        if (!decoded) {
            // Wipes whatever was decoded before the damage, so the layer is empty and not half
            // filled.
            std::fill(cellBytes.begin(), cellBytes.end(), std::uint8_t{0});
            m_warnings.warn("layer \"%s\" base64 data is damaged, all cells empty", layer.name.c_str());
            return;
        }
        // May be larger than the space for the cells, which leads to the warning just below and
        // not to the filling of a gap further down.
        held = *decoded;
        if (held > expectedBytes)
            m_warnings.warn("layer \"%s\" holds %zu bytes for %zu cells; extra ignored", layer.name.c_str(),
                            held, cells);
    } else {
        // Sized by an upper bound and not by the exact length; `decoded` then tells how much of it
        // counts. The buffer keeps its memory from layer to layer.
        m_packed.resize(format::base64DecodedBound(text.size()));
        const std::optional<std::size_t> decoded = format::base64DecodeInto(text, m_packed);
        if (!decoded) {
            m_warnings.warn("layer \"%s\" base64 data is damaged, all cells empty", layer.name.c_str());
            return;
        }
        const std::span<const std::uint8_t> packed(m_packed.data(), *decoded);
        // zlib and gzip take the same route; only zstd needs another unpacker.
        const format::Unpacked unpacked =
            zstd ? format::zstdDecompressInto(packed, cellBytes) : format::inflateInto(packed, cellBytes);
        if (unpacked.status == format::InflateStatus::Damaged) {
            m_warnings.warn("layer \"%s\" %.*s data is damaged, all cells empty", layer.name.c_str(),
                            static_cast<int>(compression.size()), compression.data());
            return;
        }
        // No return here: the cells that fitted are kept and still need their flip bits moved.
        if (unpacked.status == format::InflateStatus::TooLong)
            m_warnings.warn("layer \"%s\" unpacks to more than its %zu cells; extra ignored",
                            layer.name.c_str(), cells);
        held = unpacked.size;
    }
    // With 10 bytes for 4 cells, 10 / 4 * 4 is 8, so two cells stay and bytes 8 and 9 are cleared.
    // Left alone, they would form a gid the file never had.
    if (held < expectedBytes) {
        // A cell cut short is no cell.
        std::fill(cellBytes.begin() + static_cast<std::ptrdiff_t>(held / kBytesPerCell * kBytesPerCell),
                  cellBytes.begin() + static_cast<std::ptrdiff_t>(held), std::uint8_t{0});
        m_warnings.warn("layer \"%s\" holds %zu bytes for %zu cells; the rest are empty", layer.name.c_str(),
                        held, cells);
    }
    // Comes last, because until now the array holds the file's bytes in the file's order with the
    // flip bits still inside.
    splitFlags(layer);
}

// Splits each value as it arrives, so it needs no pass over the layer afterwards. Cells are told
// apart only by the order of the elements.
void TmxParser::readTileElements(const pugi::xml_node& data, TmxLayer& layer) {
    const std::size_t cells = layer.gids.size();
    std::size_t index = 0;
    for (const pugi::xml_node tile : data.children("tile")) {
        if (index == cells) {
            m_warnings.warn("layer \"%s\" has more <tile> elements than its %zu cells; extra ignored",
                            layer.name.c_str(), cells);
            return;
        }
        const pugi::xml_attribute gid = tile.attribute("gid");
        // A <tile> without a gid is an empty cell and not an error; it still takes its place in
        // the count.
        const std::optional<std::uint32_t> raw = gid ? format::parseUint32(gid.value()) : std::uint32_t{0};
        if (!raw) {
            m_warnings.warn("layer \"%s\" <tile gid=\"%s\"> is not a gid; %zu of %zu cells read",
                            layer.name.c_str(), gid.value(), index, cells);
            return;
        }
        layer.gids[index] = cellGid(*raw);
        layer.flags[index] = cellFlags(*raw);
        ++index;
    }
    if (index != cells)
        m_warnings.warn("layer \"%s\" has %zu <tile> elements for %zu cells; the rest are empty",
                        layer.name.c_str(), index, cells);
}

// --- writing ---

class StringWriter final : public pugi::xml_writer {
public:
    // The string is held by reference and has to outlive the writer.
    explicit StringWriter(std::string& out) : m_out(out) {}
    // pugixml delivers the document in pieces, so each call adds to the end.
    void write(const void* data, std::size_t size) override {
        m_out.append(static_cast<const char*>(data), size);
    }

private:
    std::string& m_out;
};

// Writers walk width x height through the bounds-checked accessors, so a layer whose vectors were
// left out of step with its size still writes a well-formed file.
std::string csvText(const TmxLayer& layer) {
    std::string text;
    // An estimate of four characters per cell and a line end per row. Longer gids only make the
    // string grow.
    text.reserve(cellCount(layer.width, layer.height) * 4 +
                 static_cast<std::size_t>(std::max(layer.height, 0)) + 1);
    text.push_back('\n');
    // The largest 32-bit number has 10 digits, so to_chars cannot run out of room and `error`
    // needs no test.
    char buffer[16];
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            const std::uint32_t raw = rawCell(layer.gidAt(x, y), layer.flagsAt(x, y));
            const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, raw);
            text.append(buffer, end);
            // Every value but the very last gets a comma, also at the end of a row: 2 x 2 cells
            // give "\n1,2,\n3,4\n".
            if (x + 1 < layer.width || y + 1 < layer.height) text.push_back(',');
        }
        text.push_back('\n');
    }
    return text;
}

// Gives exactly width x height numbers, row by row, with 0 for cells the arrays do not cover.
std::vector<std::uint32_t> rawCells(const TmxLayer& layer) {
    std::vector<std::uint32_t> cells;
    cells.reserve(cellCount(layer.width, layer.height));
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x)
            cells.push_back(rawCell(layer.gidAt(x, y), layer.flagsAt(x, y)));
    return cells;
}

// Shifts put the low byte first on every machine, the order splitFlags expects when reading: 258
// becomes 2, 1, 0, 0.
std::vector<std::uint8_t> cellBytes(const TmxLayer& layer) {
    const std::vector<std::uint32_t> cells = rawCells(layer);
    std::vector<std::uint8_t> bytes(cells.size() * kBytesPerCell);
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (std::size_t b = 0; b < kBytesPerCell; ++b)
            bytes[i * kBytesPerCell + b] = static_cast<std::uint8_t>((cells[i] >> (8 * b)) & 0xFFu);
    return bytes;
}

void writeTileset(pugi::xml_node map, const TmxTileset& tileset) {
    pugi::xml_node node = map.append_child("tileset");
    node.append_attribute("firstgid") = tileset.firstGid;
    // A set whose external file gave no picture goes out as the reference it came from. One that
    // did is written in full, and its picture path already fits, being relative to the map.
    if (!tileset.source.empty() && tileset.imageSource.empty()) {
        node.append_attribute("source") = tileset.source.c_str();
        return;
    }
    node.append_attribute("name") = tileset.name.c_str();
    node.append_attribute("tilewidth") = tileset.tileWidth;
    node.append_attribute("tileheight") = tileset.tileHeight;
    // Zeros are left out here and below because the reader falls back to 0 for each of these
    // attributes.
    if (tileset.spacing != 0) node.append_attribute("spacing") = tileset.spacing;
    if (tileset.margin != 0) node.append_attribute("margin") = tileset.margin;
    if (tileset.tileCount != 0) node.append_attribute("tilecount") = tileset.tileCount;
    if (tileset.columns != 0) node.append_attribute("columns") = tileset.columns;
    if (!tileset.imageSource.empty()) {
        pugi::xml_node image = node.append_child("image");
        image.append_attribute("source") = tileset.imageSource.c_str();
        image.append_attribute("width") = tileset.imageWidth;
        image.append_attribute("height") = tileset.imageHeight;
    }
}

void writeLayerData(pugi::xml_node data, const TmxLayer& layer, TmxEncoding encoding) {
    switch (encoding) {
        case TmxEncoding::Csv:
            data.append_attribute("encoding") = "csv";
            // pugixml copies the text, so the temporary string may end with the statement.
            data.text() = csvText(layer).c_str();
            return;
        case TmxEncoding::Base64:
            data.append_attribute("encoding") = "base64";
            data.text() = format::base64Encode(cellBytes(layer)).c_str();
            return;
        case TmxEncoding::Base64Zlib:
        case TmxEncoding::Base64Gzip:
        case TmxEncoding::Base64Zstd: {
            const format::Compression kind = encoding == TmxEncoding::Base64Zlib ? format::Compression::Zlib
                                             : encoding == TmxEncoding::Base64Gzip
                                                 ? format::Compression::Gzip
                                                 : format::Compression::Zstd;
            // Indexed by the value of `kind`, so the names must stand in the order of
            // format::Compression.
            const char* names[] = {"zlib", "gzip", "zstd"};
            data.append_attribute("encoding") = "base64";
            data.append_attribute("compression") = names[static_cast<int>(kind)];
            data.text() = format::base64Encode(format::compressBytes(cellBytes(layer), kind)).c_str();
            return;
        }
        case TmxEncoding::Xml:
            // Empty cells get an element too, since the reader finds a cell's place by counting
            // them.
            for (const std::uint32_t raw : rawCells(layer)) {
                pugi::xml_node tile = data.append_child("tile");
                if (raw != 0) tile.append_attribute("gid") = raw;
            }
            return;
    }
}

}  // namespace

// The view points into imageSource and is good only until that changes. A path without a slash is
// returned whole.
std::string_view TmxTileset::imageFileName() const {
    const std::string_view path = imageSource;
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// First gid 101 and 20 tiles cover 101 to 120. With an unknown count every gid from the first one
// on is accepted. The lower bound is tested first because the unsigned subtraction would wrap
// below it.
bool TmxTileset::holdsGid(std::uint32_t gid) const {
    gid &= kTileGidMask;
    if (gid < firstGid) return false;
    return tileCount <= 0 || gid - firstGid < static_cast<std::uint32_t>(tileCount);
}

// Fills in only what is not positive yet, so values from the file win and a later call with the
// real picture size completes the rest. The fallback tile size counts only where the set has none
// of its own.
void TmxTileset::completeFromImage(int width, int height, int fallbackTileWidth, int fallbackTileHeight) {
    if (imageWidth <= 0) imageWidth = std::max(0, width);
    if (imageHeight <= 0) imageHeight = std::max(0, height);
    const int stepX = (tileWidth > 0 ? tileWidth : fallbackTileWidth) + spacing;
    const int stepY = (tileHeight > 0 ? tileHeight : fallbackTileHeight) + spacing;
    // There is no spacing after the last tile, so one is added back before dividing. A picture 67
    // wide with margin 1, spacing 1 and tiles of 32 gives (67 - 2 + 1) / 33 = 2 columns; without
    // it the result would be 1.
    if (columns <= 0 && stepX > 0 && imageWidth > 0)
        columns = std::max(0, (imageWidth - 2 * margin + spacing) / stepX);
    if (tileCount <= 0 && stepY > 0 && imageHeight > 0) {
        // A row that is cut off is not counted. The product below is formed in 64 bits and capped
        // at the largest int.
        const int rows = std::max(0, (imageHeight - 2 * margin + spacing) / stepY);
        tileCount = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(columns) * rows,
                                                            std::numeric_limits<int>::max()));
    }
}

// Outside the layer the answer is 0, the same as for an empty cell. Rows follow each other, so in
// a layer 10 wide the cell (2, 1) has index 12.
std::uint32_t TmxLayer::gidAt(int x, int y) const {
    if (!contains(x, y)) return 0;
    const std::size_t i =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    // The size members and the arrays can be changed separately, so being inside the layer does
    // not prove that the index exists.
    return i < gids.size() ? gids[i] : 0;
}

// Indexed like gidAt; 0 means the cell is not flipped or not there.
std::uint8_t TmxLayer::flagsAt(int x, int y) const {
    if (!contains(x, y)) return 0;
    const std::size_t i =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    return i < flags.size() ? flags[i] : 0;
}

// Both arrays are checked before either is written, so a gid never changes without its flags. Flip
// bits inside `gid` are dropped; they have to come in `cellFlagBits`.
bool TmxLayer::setGid(int x, int y, std::uint32_t gid, std::uint8_t cellFlagBits) {
    if (!contains(x, y)) return false;
    const std::size_t i =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    if (i >= gids.size() || i >= flags.size()) return false;
    gids[i] = gid & kTileGidMask;
    flags[i] = static_cast<std::uint8_t>(cellFlagBits & 0xFu);
    return true;
}

// Drops the old cells and leaves both arrays at width x height. A negative side becomes 0.
void TmxLayer::clear(int newWidth, int newHeight) {
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    gids.assign(cellCount(width, height), 0);
    flags.assign(gids.size(), 0);
}

// Copies into a new grid because a cell's index depends on the width: (0, 1) is index 3 in a layer
// 3 wide but 5 in one 5 wide. Cells stay at their coordinates, and those outside the new size are
// lost.
void TmxLayer::resize(int newWidth, int newHeight) {
    TmxLayer grown;
    grown.clear(newWidth, newHeight);
    grown.paste(*this, 0, 0);
    // Only size and cells are taken over, so name, opacity, visibility and offsets stay this
    // layer's own.
    width = grown.width;
    height = grown.height;
    gids = std::move(grown.gids);
    flags = std::move(grown.flags);
}

// Empty cells of the piece are copied too and clear what was there. Parts that fall outside are
// cut off: at x = -1 the first column of the piece is dropped.
void TmxLayer::paste(const TmxLayer& piece, int x, int y) {
    for (int py = 0; py < piece.height; ++py) {
        const int ty = y + py;
        if (ty < 0 || ty >= height) continue;
        for (int px = 0; px < piece.width; ++px) {
            const int tx = x + px;
            if (tx >= 0 && tx < width) setGid(tx, ty, piece.gidAt(px, py), piece.flagsAt(px, py));
        }
    }
}

// The first of several layers with the same name wins. The pointer goes into `layers` and does not
// survive a change of that vector's size.
const TmxLayer* TmxMap::findLayer(std::string_view name) const {
    for (const TmxLayer& layer : layers)
        if (layer.name == name) return &layer;
    return nullptr;
}

TmxLayer* TmxMap::findLayer(std::string_view name) {
    // Casting the const away is allowed because this overload runs only on a map that is not
    // const.
    return const_cast<TmxLayer*>(static_cast<const TmxMap*>(this)->findLayer(name));
}

// Picks the highest first gid that is not above `gid`, so the sets may come in any order. With
// sets at 1 and 101, gid 100 belongs to the first and 101 to the second. The tile count is not
// looked at; holdsGid answers that.
const TmxTileset* findTilesetForGid(std::span<const TmxTileset> tilesets, std::uint32_t gid) {
    gid &= kTileGidMask;
    const TmxTileset* best = nullptr;
    if (gid == 0) return best;
    for (const TmxTileset& tileset : tilesets)
        if (tileset.firstGid <= gid && (!best || tileset.firstGid > best->firstGid)) best = &tileset;
    return best;
}

// The first cell that is not empty decides for the layer and later cells are not examined. An
// empty layer gives null.
const TmxTileset* findTilesetForLayer(std::span<const TmxTileset> tilesets, const TmxLayer& layer) {
    for (const std::uint32_t gid : layer.gids)
        if (gid != 0) return findTilesetForGid(tilesets, gid);
    return nullptr;
}

const TmxTileset* TmxMap::tilesetForGid(std::uint32_t gid) const { return findTilesetForGid(tilesets, gid); }

const TmxTileset* TmxMap::tilesetForLayer(const TmxLayer& layer) const {
    return findTilesetForLayer(tilesets, layer);
}

std::optional<TmxMap> readTmx(std::string_view text, std::string_view fileName,
                              const TmxReadOptions& options) {
    // load_buffer works on its own copy, so the caller's text is not altered.
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!format::xmlParsed(parsed, kTag, fileName)) return std::nullopt;
    return TmxParser(fileName, options).parse(doc);
}

std::optional<TmxMap> readTmxInPlace(std::string text, std::string_view fileName,
                                     const TmxReadOptions& options) {
    // `text` is this function's own string, so pugixml may write into it and no copy is made. The
    // map keeps its names in strings of its own and does not depend on the buffer after the
    // return.
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer_inplace(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!format::xmlParsed(parsed, kTag, fileName)) return std::nullopt;
    return TmxParser(fileName, options).parse(doc);
}

// Writes the flattened form: visibility, opacity and offsets of former groups are already part of
// each layer, so no <group> appears.
std::string writeTmx(const TmxMap& map, TmxEncoding encoding) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("map");
    root.append_attribute("version") = "1.10";
    root.append_attribute("orientation") = "orthogonal";
    root.append_attribute("renderorder") = "right-down";
    root.append_attribute("width") = map.width;
    root.append_attribute("height") = map.height;
    root.append_attribute("tilewidth") = map.tileWidth;
    root.append_attribute("tileheight") = map.tileHeight;
    root.append_attribute("infinite") = 0;
    for (const TmxTileset& tileset : map.tilesets) writeTileset(root, tileset);
    // Ids are numbered afresh in layer order and do not come from a file that was read.
    int id = 1;
    for (const TmxLayer& layer : map.layers) {
        pugi::xml_node node = root.append_child("layer");
        node.append_attribute("id") = id++;
        node.append_attribute("name") = layer.name.c_str();
        node.append_attribute("width") = layer.width;
        node.append_attribute("height") = layer.height;
        // Values equal to the reader's defaults are left out, here and in the next three lines,
        // and come back the same when read.
        if (!layer.visible) node.append_attribute("visible") = 0;
        if (layer.opacity != 1.0f) node.append_attribute("opacity") = layer.opacity;
        if (layer.offsetX != 0.0f) node.append_attribute("offsetx") = layer.offsetX;
        if (layer.offsetY != 0.0f) node.append_attribute("offsety") = layer.offsetY;
        writeLayerData(node.append_child("data"), layer, encoding);
    }
    std::string out;
    StringWriter writer(out);
    doc.save(writer, " ", pugi::format_default, pugi::encoding_utf8);
    return out;
}

}  // namespace engine
