/*
 * Reads PNG data held in memory, either just its size or the whole picture as 8-bit RGBA. The size
 * path checks the signature and header chunk by hand and never sets up a libpng decoder. The full
 * path opens a decoder, reads the header and sets the conversions, checks the pixel count, then
 * reads the rows into a buffer sized from that header. One PngDecode carries the input position,
 * libpng's handles and the error text through those stages, and must be closed however far they
 * got. Failures are logged with the file name and give an empty result.
 */
#include <engine/PngReader.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#include <png.h>
#include <zlib.h>

#include <engine/Log.h>

namespace engine {
namespace {

constexpr const char* kTag = "png";
constexpr std::size_t kSignatureBytes = 8;
constexpr png_uint_32 kHeaderFieldBytes = 13;
// Length, type, fields and checksum: 25 bytes, so with the signature readPngSize needs at least
// 33.
constexpr std::size_t kHeaderChunkBytes = 4 + 4 + kHeaderFieldBytes + 4;
constexpr std::size_t kErrorBytes = 160;
constexpr int kRgbaBytes = 4;
constexpr png_byte kOpaque = 0xFF;

// libpng reports errors by longjmp. Everything that runs between a setjmp and the libpng call that
// may jump back is C-style: the decoder state is a plain struct, and the functions holding the setjmp
// have no locals with destructors and read no locals after the jump. C++ objects (the pixel buffer,
// the row table) live in the callers, outside the jump.
struct PngDecode {
    // Borrowed from the caller, whose bytes must stay in place until the decode is closed.
    const png_byte* data = nullptr;
    std::size_t size = 0;
    // Never passes size; readFromMemory relies on that when it subtracts.
    std::size_t pos = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // Filled by onError before it jumps, so decodePng can log it once the stage has returned
    // false.
    char error[kErrorBytes] = {};
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* decode = static_cast<PngDecode*>(png_get_io_ptr(png));
    // Comparing with what is left, not adding count to pos, cannot overflow. png_error does not
    // return, so the copy is reached only when enough bytes remain.
    if (count > decode->size - decode->pos) png_error(png, "file is cut short");
    std::memcpy(out, decode->data + decode->pos, count);
    decode->pos += count;
}

// libpng requires an error handler not to return. The message is copied first, cut to fit the
// array, since its storage may not outlive the jump.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* decode = static_cast<PngDecode*>(png_get_error_ptr(png));
    std::snprintf(decode->error, sizeof decode->error, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // ancillary-chunk trouble does not spoil the picture

// May fail with the read struct already made, so the caller runs closeDecode after a false result
// too.
bool openDecode(PngDecode* decode) {
    decode->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, decode, onError, onWarning);
    if (!decode->png) return false;
    decode->info = png_create_info_struct(decode->png);
    if (!decode->info) return false;
    png_set_read_fn(decode->png, decode, readFromMemory);
    return true;
}

// Works after any partial open: without a read struct there is nothing to free, and a missing info
// struct is passed as null.
void closeDecode(PngDecode* decode) {
    if (decode->png) png_destroy_read_struct(&decode->png, decode->info ? &decode->info : nullptr, nullptr);
}

/// Reads the chunks up to the pixel data and sets the transforms to 8-bit RGBA.
bool readInfoStage(PngDecode* decode) {
    // Each stage sets its own jump point, because one is valid only while the function that set it
    // is still running.
    if (setjmp(png_jmpbuf(decode->png))) return false;
    // Has to come before png_read_info, so that an oversized header is refused while it is being
    // read.
    png_set_user_limits(decode->png, kPngMaxSide, kPngMaxSide);
    png_read_info(decode->png, decode->info);
    decode->width = png_get_image_width(decode->png, decode->info);
    decode->height = png_get_image_height(decode->png, decode->info);

    const png_byte colorType = png_get_color_type(decode->png, decode->info);
    const png_byte bitDepth = png_get_bit_depth(decode->png, decode->info);
    const bool hasTransparency = png_get_valid(decode->png, decode->info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(decode->png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(decode->png);
    if (hasTransparency) png_set_tRNS_to_alpha(decode->png);
    if (bitDepth == 16) png_set_strip_16(decode->png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(decode->png);
    // Opaque alpha is added only where no alpha channel exists and none will come from tRNS; both
    // together would not fit four bytes a pixel.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency)
        png_set_filler(decode->png, kOpaque, PNG_FILLER_AFTER);
    // Makes png_read_image run every pass of an interlaced file; like the other transforms, it
    // must be set before png_read_update_info.
    png_set_interlace_handling(decode->png);
    png_read_update_info(decode->png, decode->info);
    // decodePng spaces its rows by width times 4, so a longer row would overrun them: width 10
    // must give 40 bytes. The error jumps back to the setjmp above and returns false.
    if (png_get_rowbytes(decode->png, decode->info) != static_cast<png_size_t>(decode->width) * kRgbaBytes)
        png_error(decode->png, "could not convert to RGBA");
    return true;
}

// Needs one pointer per image row, each to width times 4 writable bytes. After a failure the rows
// may be partly filled.
bool readRowsStage(PngDecode* decode, png_bytepp rows) {
    if (setjmp(png_jmpbuf(decode->png))) return false;
    png_read_image(decode->png, rows);
    return true;
}

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

/// Opens a decode over `bytes` after checking the signature; logs and gives false when that fails.
bool start(PngDecode& decode, std::span<const std::uint8_t> bytes, const std::string& fileName) {
    decode.data = bytes.data();
    decode.size = bytes.size();
    // Size goes first, as png_sig_cmp reads eight bytes.
    if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
        logError(kTag, "%s: not a PNG file (no PNG signature)", fileName.c_str());
        return false;
    }
    if (!openDecode(&decode)) {
        logError(kTag, "%s: libpng could not start", fileName.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::optional<PngSize> readPngSize(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    const std::string name(fileName);
    if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0) {
        logError(kTag, "%s: not a PNG file (no PNG signature)", name.c_str());
        return std::nullopt;
    }
    // The header chunk always comes first: length, "IHDR", 13 bytes of fields, CRC of type and fields.
    const std::uint8_t* chunk = bytes.data() + kSignatureBytes;
    // The length test guards the reads after it, here and below.
    if (bytes.size() < kSignatureBytes + kHeaderChunkBytes || png_get_uint_32(chunk) != kHeaderFieldBytes ||
        std::memcmp(chunk + 4, "IHDR", 4) != 0) {
        logError(kTag, "%s: damaged header (no header chunk)", name.c_str());
        return std::nullopt;
    }
    const std::uint8_t* fields = chunk + 8;
    // The checksum covers the 4 type bytes and 13 field bytes, but not the length before them.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk + 4, 4 + kHeaderFieldBytes);
    if (crc != png_get_uint_32(fields + kHeaderFieldBytes)) {
        logError(kTag, "%s: damaged header (checksum)", name.c_str());
        return std::nullopt;
    }
    const png_uint_32 width = png_get_uint_32(fields);
    const png_uint_32 height = png_get_uint_32(fields + 4);
    // The upper bound also keeps both casts to int in range. kPngMaxSide and kPngMaxPixels are not
    // applied here, so a size can be reported for a picture decodePng refuses.
    if (width == 0 || height == 0 || width > PNG_UINT_31_MAX || height > PNG_UINT_31_MAX) {
        logError(kTag, "%s: damaged header (size %u x %u)", name.c_str(), width, height);
        return std::nullopt;
    }
    return PngSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PngSize> readPngSize(std::string_view bytes, std::string_view fileName) {
    return readPngSize(asBytes(bytes), fileName);
}

std::optional<PngImage> decodePng(std::span<const std::uint8_t> bytes, std::string_view fileName) {
    const std::string name(fileName);
    PngDecode decode;
    std::optional<PngImage> image;
    if (!start(decode, bytes, name)) {
        closeDecode(&decode);
        return image;
    }
    // The pixel limit is tested before any buffer is allocated, with the product in 64 bits: 70000
    // x 70000 is 4.9 billion, too much for 32.
    if (!readInfoStage(&decode)) {
        logError(kTag, "%s: not decodable (%s)", name.c_str(), decode.error);
    } else if (static_cast<std::int64_t>(decode.width) * decode.height > kPngMaxPixels) {
        logError(kTag, "%s: %u x %u pixels is more than the %lld allowed", name.c_str(), decode.width,
                 decode.height, static_cast<long long>(kPngMaxPixels));
    } else {
        PngImage decoded;
        decoded.width = static_cast<int>(decode.width);
        decoded.height = static_cast<int>(decode.height);
        const std::size_t stride = static_cast<std::size_t>(decode.width) * kRgbaBytes;
        decoded.rgba.resize(stride * decode.height);
        std::vector<png_bytep> rows(decode.height);
        // Rows lie back to back in one buffer: at width 3 the stride is 12, so row 2 starts at
        // byte 24.
        for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = decoded.rgba.data() + y * stride;
        // The picture is handed over only once all rows are read, so damaged data never yields a
        // partial one.
        if (readRowsStage(&decode, rows.data()))
            image = std::move(decoded);
        else
            logError(kTag, "%s: damaged pixel data (%s)", name.c_str(), decode.error);
    }
    closeDecode(&decode);
    return image;
}

std::optional<PngImage> decodePng(std::string_view bytes, std::string_view fileName) {
    return decodePng(asBytes(bytes), fileName);
}

}  // namespace engine
