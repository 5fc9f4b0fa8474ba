/*
 * Builds small resource files in memory and writes them to disk. Map text becomes a TmxMap that
 * the engine's own writer turns into TMX. A sheet spec goes through one layout step that serves
 * both the property list and a test's expectations, so the two cannot drift apart. Pictures come
 * from a formula of x and y: the encoder takes its pixels from the same function a test can ask
 * for the expected colour, and libpng errors end as a false return. Shared state is touched in the
 * last function alone, which registers a folder with the engine's file search.
 */
#include "support/Fixtures.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <engine/FileUtils.h>

#include "support/TempDir.h"

namespace testing_support {
namespace {

// Shared by the index formula and the PLTE and tRNS chunks, so an index in the pixels has an entry
// in the palette.
constexpr int kPaletteSize = 16;

// Works one character at a time on the input, so the '&' of an entity it has just written is not
// escaped again: "a&<" becomes "a&amp;&lt;".
std::string escapeXml(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// %g drops trailing zeros and keeps six significant digits, so 27 is written as "27" and 0.5 as
// "0.5". The longest such text fits well within the buffer.
std::string number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string pairText(float a, float b) { return "{" + number(a) + "," + number(b) + "}"; }

std::string rectText(const engine::Rect& r) {
    return "{" + pairText(r.origin.x, r.origin.y) + "," + pairText(r.size.width, r.size.height) + "}";
}

// The value is escaped but the key goes in as it is, so keys must be plain literals without markup
// characters, as those passed below are.
std::string keyString(std::string_view key, std::string_view value) {
    return "\t\t\t<key>" + std::string(key) + "</key>\n\t\t\t<string>" + escapeXml(value) + "</string>\n";
}

std::string keyReal(std::string_view key, float value) {
    return "\t\t\t<key>" + std::string(key) + "</key>\n\t\t\t<real>" + number(value) + "</real>\n";
}

std::string keyBool(std::string_view key, bool value) {
    return "\t\t\t<key>" + std::string(key) + "</key>\n\t\t\t<" + (value ? "true" : "false") + "/>\n";
}

// Writes the fields of one frame under the key names of the given sheet format. Formats 0 and 1
// have no field for rotation, which is why layoutSheet must clear the flag for them before a frame
// gets here.
std::string frameBody(const engine::SheetFrame& frame, int format) {
    const engine::Size& size = frame.rect.size;
    // Place of the trimmed picture inside its untrimmed source. It starts centred and is moved by
    // the offset, whose y is subtracted because it points up while the rectangle counts down from
    // the top. A 10 x 10 frame in a 20 x 20 source with offset (2, 3) lands at x = 5 + 2 = 7, y =
    // 5 - 3 = 2.
    const engine::Rect colorRect((frame.sourceSize.width - size.width) / 2 + frame.offset.x,
                                 (frame.sourceSize.height - size.height) / 2 - frame.offset.y, size.width,
                                 size.height);
    const std::string offset = pairText(frame.offset.x, frame.offset.y);
    const std::string sourceSize = pairText(frame.sourceSize.width, frame.sourceSize.height);
    switch (format) {
        case 0:
            return keyReal("x", frame.rect.origin.x) + keyReal("y", frame.rect.origin.y) +
                   keyReal("width", size.width) + keyReal("height", size.height) +
                   keyReal("offsetX", frame.offset.x) + keyReal("offsetY", frame.offset.y) +
                   keyReal("originalWidth", frame.sourceSize.width) +
                   keyReal("originalHeight", frame.sourceSize.height);
        case 1:
            return keyString("frame", rectText(frame.rect)) + keyString("offset", offset) +
                   keyString("sourceSize", sourceSize);
        case 3:
            return "\t\t\t<key>aliases</key>\n\t\t\t<array/>\n" + keyString("spriteOffset", offset) +
                   keyString("spriteSize", pairText(size.width, size.height)) +
                   keyString("spriteSourceSize", sourceSize) +
                   keyString("textureRect", rectText(frame.rect)) + keyBool("textureRotated", frame.rotated);
        // Format 2, and also what a number outside 0 to 3 falls back to.
        default:
            return keyString("frame", rectText(frame.rect)) + keyString("offset", offset) +
                   keyBool("rotated", frame.rotated) + keyString("sourceColorRect", rectText(colorRect)) +
                   keyString("sourceSize", sourceSize);
    }
}

// Format 0 has no metadata block and no format number, just the texture size in a "texture"
// dictionary. The other formats write their number, and an empty texture name leaves out both name
// keys instead of writing empty strings.
std::string metadataBody(const SheetSpec& spec, const engine::Size& textureSize) {
    if (spec.format == 0) {
        return "\t<key>texture</key>\n\t<dict>\n" + keyReal("width", textureSize.width) +
               keyReal("height", textureSize.height) + "\t</dict>\n";
    }
    std::string body = "\t<key>metadata</key>\n\t<dict>\n\t\t\t<key>format</key>\n\t\t\t<integer>" +
                       std::to_string(spec.format) + "</integer>\n";
    if (!spec.textureFileName.empty()) body += keyString("realTextureFileName", spec.textureFileName);
    body += keyString("size", pairText(textureSize.width, textureSize.height));
    if (!spec.textureFileName.empty()) body += keyString("textureFileName", spec.textureFileName);
    return body + "\t</dict>\n";
}

// --- PNG writing (libpng reports errors by longjmp: keep the jump inside one C-style function) ---

struct PngOutput {
    // Borrowed from the caller, and must stay alive until the encoder returns.
    std::vector<std::uint8_t>* bytes;
};

// libpng calls this many times with pieces of the file in order, so it has to append. The io
// pointer is the one handed to png_set_write_fn.
void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
    out->bytes->insert(out->bytes->end(), data, data + length);
}

// Needed although there is nothing to flush: libpng replaces a null flush function with its stdio
// one, which would treat the PngOutput as a FILE.
void flushNothing(png_structp) {}

int pngColorType(PngColor color) {
    switch (color) {
        case PngColor::Rgba:
            return PNG_COLOR_TYPE_RGB_ALPHA;
        case PngColor::Rgb:
            return PNG_COLOR_TYPE_RGB;
        case PngColor::Gray:
            return PNG_COLOR_TYPE_GRAY;
        case PngColor::GrayAlpha:
            return PNG_COLOR_TYPE_GRAY_ALPHA;
        case PngColor::Palette:
            return PNG_COLOR_TYPE_PALETTE;
    }
    return PNG_COLOR_TYPE_RGB_ALPHA;
}

// Samples per pixel in a row. It must agree with pngColorType: libpng works out the row length
// from the colour type, so a smaller count here would make it read past the end of the rows. A
// palette pixel is a single index.
int channels(PngColor color) {
    switch (color) {
        case PngColor::Rgba:
            return 4;
        case PngColor::Rgb:
            return 3;
        case PngColor::Gray:
            return 1;
        case PngColor::GrayAlpha:
            return 2;
        case PngColor::Palette:
            return 1;
    }
    return 4;
}

// Indices 0 to 15 stay within a byte in all four channels, and red differs for each index, so a
// wrong index shows in the decoded colour. Index 3 gives (48, 231, 55, 51); alpha runs from 0 to
// 255 to exercise the transparency table.
engine::Color4B paletteColor(int index) {
    return {static_cast<std::uint8_t>(index * 16), static_cast<std::uint8_t>(255 - index * 8),
            static_cast<std::uint8_t>(index * 5 + 40), static_cast<std::uint8_t>(index * 17)};
}

// The factor 3 shifts the sequence from row to row, so swapped or repeated rows next to each other
// are noticed: (5, 4) gives 17 % 16 = 1.
int paletteIndex(int x, int y) { return (x + 3 * y) % kPaletteSize; }

// Takes spec->height row pointers, each to a full row in the layout makePng prepares. Keep objects
// with destructors out of this function, since a longjmp would skip them. On false, the output may
// already hold part of a file.
bool encodePng(const PngSpec* spec, png_bytepp rows, PngOutput* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when first called and non-zero when libpng jumps back here on an error,
    // such as a zero width or a 16-bit palette picture. Both pointers are set before the jump
    // point and not changed until they are destroyed, so the cleanup can rely on them. It also
    // copes with a null info.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, writeToMemory, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(spec->width), static_cast<png_uint_32>(spec->height),
                 spec->bitDepth, pngColorType(spec->color),
                 spec->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alpha table have to be set before png_write_info, which writes their
    // chunks ahead of the pixel data.
    if (spec->color == PngColor::Palette) {
        png_color palette[kPaletteSize];
        png_byte alpha[kPaletteSize];
        for (int i = 0; i < kPaletteSize; ++i) {
            const engine::Color4B c = paletteColor(i);
            palette[i] = {c.r, c.g, c.b};
            alpha[i] = c.a;
        }
        png_set_PLTE(png, info, palette, kPaletteSize);
        png_set_tRNS(png, info, alpha, kPaletteSize, nullptr);
    }
    png_write_info(png, info);
    if (spec->bitDepth == 16) png_set_swap(png);  // rows below hold 16-bit samples in host order
    // Takes complete rows even for an interlaced picture; libpng makes the Adam7 passes itself.
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

engine::TmxMap buildMap(const MapText& text) {
    engine::TmxMap map;
    // The full size has to be known before a layer is filled, so this first pass takes the longest
    // row and the tallest layer. Rows of 3 and 5 characters give a width of 5.
    for (const MapLayerText& layer : text.layers) {
        map.height = std::max(map.height, static_cast<int>(layer.rows.size()));
        for (const std::string& row : layer.rows)
            map.width = std::max(map.width, static_cast<int>(row.size()));
    }
    map.tileWidth = text.tileSize;
    map.tileHeight = text.tileSize;
    engine::TmxTileset tileset;
    // Gid 0 means an empty cell, so the first tile of the set is gid 1.
    tileset.firstGid = 1;
    tileset.name = "tiles";
    tileset.imageSource = text.tilesetImage;
    tileset.tileWidth = text.tileSize;
    tileset.tileHeight = text.tileSize;
    tileset.columns = text.tilesetColumns;
    tileset.tileCount = text.tilesetColumns * text.tilesetRows;
    // The picture size follows from the grid, without margin or spacing: the default 18 x 20 tiles
    // of 27 pixels make 486 x 540 and 360 tiles.
    tileset.imageWidth = text.tilesetColumns * text.tileSize;
    tileset.imageHeight = text.tilesetRows * text.tileSize;
    map.tilesets.push_back(tileset);

    for (const MapLayerText& source : text.layers) {
        engine::TmxLayer layer;
        layer.name = source.name;
        layer.visible = source.visible;
        layer.clear(map.width, map.height);
        for (std::size_t y = 0; y < source.rows.size(); ++y) {
            const std::string& row = source.rows[y];
            for (std::size_t x = 0; x < row.size(); ++x) {
                // The legend is asked first, so an entry for '.' or ' ' wins over their meaning as
                // empty cells. An unknown character records a failure but leaves gid 0 and goes
                // on, so one run reports all the bad cells.
                const auto found = source.legend.find(row[x]);
                std::uint32_t raw = 0;
                if (found != source.legend.end())
                    raw = found->second;
                else if (row[x] != '.' && row[x] != ' ')
                    ADD_FAILURE() << "layer " << source.name << " row " << y << ": '" << row[x]
                                  << "' is not in the legend";
                // Splits the legend value: the low bits are the tile number, the bits from
                // kTileFlagShift up are the flip flags, passed on as a byte.
                layer.setGid(static_cast<int>(x), static_cast<int>(y), raw & engine::kTileGidMask,
                             static_cast<std::uint8_t>(raw >> engine::kTileFlagShift));
            }
        }
        map.layers.push_back(std::move(layer));
    }
    return map;
}

std::string buildTmx(const MapText& text, engine::TmxEncoding encoding) {
    return engine::writeTmx(buildMap(text), encoding);
}

// Packs frames left to right in the order given and starts a new row when the next one does not
// fit. With padding 2, a limit of 30 and three frames of 12 x 8, the first two sit at x = 2 and
// 16, the third wraps to (2, 12), and the texture is 30 x 22.
SheetLayout layoutSheet(const SheetSpec& spec) {
    SheetLayout layout;
    const int pad = spec.padding;
    int x = pad;
    int y = pad;
    int rowHeight = 0;
    int right = 0;
    for (const SheetFrameSpec& frame : spec.frames) {
        // Formats 0 and 1 cannot store rotation, so the request is dropped for them and the frame
        // is packed upright.
        const bool rotated = frame.rotated && spec.format >= 2;
        // A turned frame takes up its height across and its width down: 30 x 10 fills 10 x 30
        // pixels of the texture. The rect stored below keeps the unturned 30 x 10 size.
        const int w = rotated ? frame.height : frame.width;
        const int h = rotated ? frame.width : frame.height;
        // The first test keeps a frame wider than the limit from wrapping off an empty row; it
        // stays there and the texture grows past maxRowWidth.
        if (x > pad && x + w + pad > spec.maxRowWidth) {
            x = pad;
            y += rowHeight + pad;
            rowHeight = 0;
        }
        engine::SheetFrame placed;
        placed.name = frame.name;
        placed.rect = engine::Rect(static_cast<float>(x), static_cast<float>(y),
                                   static_cast<float>(frame.width), static_cast<float>(frame.height));
        placed.rotated = rotated;
        placed.offset = frame.offset;
        placed.sourceSize =
            engine::Size(static_cast<float>(frame.sourceWidth ? frame.sourceWidth : frame.width),
                         static_cast<float>(frame.sourceHeight ? frame.sourceHeight : frame.height));
        layout.frames.push_back(placed);
        x += w + pad;
        // x already includes the padding after the frame, so this is the full texture width so
        // far.
        right = std::max(right, x);
        rowHeight = std::max(rowHeight, h);
    }
    // With no frames, right is still 0 and the width falls back to the padding, so the default
    // spec gives 2 x 4 and not a zero size.
    layout.textureSize =
        engine::Size(static_cast<float>(std::max(right, pad)), static_cast<float>(y + rowHeight + pad));
    return layout;
}

std::string buildPlist(const SheetSpec& spec) {
    const SheetLayout layout = layoutSheet(spec);
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    // Uses the placed frames and not the spec, so the rectangles in the text are the ones
    // layoutSheet reports to a test.
    for (const engine::SheetFrame& frame : layout.frames) {
        text += "\t\t<key>" + escapeXml(frame.name) + "</key>\n\t\t<dict>\n";
        text += frameBody(frame, spec.format);
        text += "\t\t</dict>\n";
    }
    text += "\t</dict>\n";
    text += metadataBody(spec, layout.textureSize);
    text += "</dict>\n</plist>\n";
    return text;
}

// The cast through unsigned char keeps a byte above 127 from turning into a huge code where char
// is signed. Width and height stay 0, so buildFnt fills in its defaults.
std::vector<FntCharSpec> charsWithAdvance(std::string_view text, int advance) {
    std::vector<FntCharSpec> chars;
    for (const char c : text)
        chars.push_back({static_cast<char32_t>(static_cast<unsigned char>(c)), advance});
    return chars;
}

std::string buildFnt(const FntSpec& spec) {
    // Glyphs start one pixel in and are one pixel apart. Widths 10 and 6 go to x = 1 and 12 and
    // leave a page width of 19. The character lines are collected first because the "common" line,
    // which comes before them, needs that final width.
    int x = 1;
    std::string chars;
    int pageWidth = 1;
    for (const FntCharSpec& c : spec.chars) {
        const int width = c.width ? c.width : c.advance;
        const int height = c.height ? c.height : spec.lineHeight;
        chars += "char id=" + std::to_string(static_cast<unsigned>(c.id)) + "   x=" + std::to_string(x) +
                 "    y=0     width=" + std::to_string(width) + "    height=" + std::to_string(height) +
                 "    xoffset=0     yoffset=0     xadvance=" + std::to_string(c.advance) +
                 "    page=0  chnl=15\n";
        x += width + 1;
        pageWidth = x;
    }
    std::string text = "info face=\"" + spec.face + "\" size=" + std::to_string(spec.size) +
                       " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
                       "spacing=1,1 outline=0\n";
    text += "common lineHeight=" + std::to_string(spec.lineHeight) + " base=" + std::to_string(spec.base) +
            " scaleW=" + std::to_string(pageWidth) + " scaleH=" + std::to_string(spec.lineHeight) +
            " pages=1 packed=0 alphaChnl=1 redChnl=0 greenChnl=0 blueChnl=0\n";
    text += "page id=0 file=\"" + spec.pageFile + "\"\n";
    text += "chars count=" + std::to_string(spec.chars.size()) + "\n" + chars;
    // A font without kernings gets no kerning section at all, not one with a count of 0.
    if (!spec.kernings.empty()) {
        text += "kernings count=" + std::to_string(spec.kernings.size()) + "\n";
        for (const engine::FntKerning& k : spec.kernings)
            text += "kerning first=" + std::to_string(static_cast<unsigned>(k.first)) +
                    "  second=" + std::to_string(static_cast<unsigned>(k.second)) +
                    "  amount=" + std::to_string(k.amount) + "\n";
    }
    return text;
}

// Each channel follows its own formula and wraps at 256, so swapped channels or axes change the
// result. Pixel (5, 4) gives r = 84, g = 79, b = 7, a = 148. Gray kinds repeat r, and kinds
// without alpha give 255, as a decoder to RGBA would.
engine::Color4B patternPixel(int x, int y, PngColor color) {
    const auto r = static_cast<std::uint8_t>((x * 16 + y) & 0xFF);
    const auto g = static_cast<std::uint8_t>((y * 16 + x * 3) & 0xFF);
    const auto b = static_cast<std::uint8_t>(((x ^ y) * 7) & 0xFF);
    const auto a = static_cast<std::uint8_t>((x * y + 128) & 0xFF);
    switch (color) {
        case PngColor::Rgba:
            return {r, g, b, a};
        case PngColor::Rgb:
            return {r, g, b, 255};
        case PngColor::Gray:
            return {r, r, r, 255};
        case PngColor::GrayAlpha:
            return {r, r, r, a};
        case PngColor::Palette:
            return paletteColor(paletteIndex(x, y));
    }
    return {};
}

// Lays the pattern out as raw rows in the sample layout of the chosen colour kind, then has libpng
// encode them. The result is empty, with a test failure recorded, when encoding fails.
std::vector<std::uint8_t> makePng(const PngSpec& spec) {
    const int channelCount = channels(spec.color);
    const int sampleBytes = spec.bitDepth == 16 ? 2 : 1;
    // Bytes in one row, with no padding at the end: 5 RGB pixels at 16 bits take 5 * 3 * 2 = 30.
    const std::size_t stride =
        static_cast<std::size_t>(spec.width) * static_cast<std::size_t>(channelCount * sampleBytes);
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(spec.height));
    for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) {
            const engine::Color4B c = patternPixel(x, y, spec.color);
            // Already right for RGBA and for RGB, which uses the first three. The other kinds
            // rearrange it so that the first channelCount entries are the ones to store.
            std::uint8_t samples[4] = {c.r, c.g, c.b, c.a};
            switch (spec.color) {
                case PngColor::Gray:
                    samples[0] = c.r;
                    break;
                case PngColor::GrayAlpha:
                    samples[0] = c.r;
                    // Alpha moves up from fourth place to second, since a gray and alpha pixel
                    // stores two samples.
                    samples[1] = c.a;
                    break;
                case PngColor::Palette:
                    // The file holds the index, while patternPixel gives the colour that index
                    // decodes to. Both come from paletteIndex and so agree.
                    samples[0] = static_cast<std::uint8_t>(paletteIndex(x, y));
                    break;
                default:
                    break;
            }
            std::uint8_t* at = pixels.data() + static_cast<std::size_t>(y) * stride +
                               static_cast<std::size_t>(x * channelCount * sampleBytes);
            for (int s = 0; s < channelCount; ++s) {
                if (sampleBytes == 2) {
                    // v * 257 spreads an 8-bit value over 16 bits; dropping the low byte gives v back.
                    const auto wide = static_cast<std::uint16_t>(samples[s] * 257);
                    // Both bytes are equal, 84 becoming 0x5454. The copy avoids writing a 16-bit
                    // value through a byte pointer.
                    std::memcpy(at + 2 * s, &wide, sizeof wide);
                } else {
                    at[s] = samples[s];
                }
            }
        }
    }
    // These point into pixels, which must not be resized until the encoder is done.
    std::vector<png_bytep> rows(static_cast<std::size_t>(spec.height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = pixels.data() + y * stride;
    std::vector<std::uint8_t> bytes;
    PngOutput out{&bytes};
    if (!encodePng(&spec, rows.data(), &out)) {
        ADD_FAILURE() << "libpng could not write a " << spec.width << " x " << spec.height << " picture";
        // Drops whatever was written before the error, so a caller does not get half a file.
        bytes.clear();
    }
    return bytes;
}

std::vector<std::uint8_t> makePng(int width, int height) { return makePng(PngSpec{width, height}); }

std::vector<std::uint8_t> makePngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // PNG stores numbers with the high byte first whatever the host's order: 64 goes out as 00 00
    // 00 40.
    const auto put32 = [&bytes](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    // Length of the header data: 4 bytes of width, 4 of height and the 5 below. The chunk type and
    // checksum do not count.
    put32(13);
    // The checksum covers the chunk type and its data but not the length before them, here 17
    // bytes from offset 12. With it the result is 33 bytes long.
    const std::size_t typeAt = bytes.size();
    bytes.insert(bytes.end(), {'I', 'H', 'D', 'R'});
    put32(width);
    put32(height);
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter set, not interlaced
    put32(static_cast<std::uint32_t>(
        crc32(0, bytes.data() + typeAt, static_cast<uInt>(bytes.size() - typeAt))));
    return bytes;
}

bool writeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    // The explicit string_view picks the text overload, which does the writing.
    return writeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool writeFile(const std::string& path, std::string_view text) {
    // Binary mode keeps line ends and picture bytes as they are on any platform. The folder must
    // already exist, as a file stream does not create one.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so the test below also catches an error that shows up only then,
    // such as a full disk.
    file.close();
    if (!file) {
        ADD_FAILURE() << "could not write " << path;
        return false;
    }
    return true;
}

}  // namespace testing_support

namespace testing_support {

// Adds to the search paths and does not replace them, so paths the game has set stay in force. The
// cache is purged last, after the files and paths are in place, so that an earlier failed lookup
// does not stand.
void providePictures(const TempDir& dir, std::span<const PictureFile> pictures) {
    for (const PictureFile& picture : pictures) {
        const auto png = makePngHeader(static_cast<std::uint32_t>(picture.width),
                                       static_cast<std::uint32_t>(picture.height));
        dir.write("res/" + std::string(picture.name), std::string(png.begin(), png.end()));
    }
    engine::FileUtils& files = engine::FileUtils::shared();
    files.addResourceRoot(dir.file("res"));
    files.addSearchPath("");
    files.purgeCachedEntries();
}

}  // namespace testing_support
