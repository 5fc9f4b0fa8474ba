#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// Size of a picture in pixels.
struct PngSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PngSize& o) const = default;
};

/// Decoded pixels: 4 bytes (r, g, b, a; straight alpha) per pixel, rows from the top.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// Largest picture decodePng accepts: a side and the pixel count (64 MB of RGBA).
inline constexpr int kPngMaxSide = 16384;
inline constexpr std::int64_t kPngMaxPixels = 4096 * 4096;

/// The size from the signature and header chunk alone (the rest of the file may be missing), without
/// decoding. Nullopt (and one log line) when it is not a PNG or the header chunk is damaged;
/// `fileName` names the file in log lines.
[[nodiscard]] std::optional<PngSize> readPngSize(std::span<const std::uint8_t> bytes,
                                                 std::string_view fileName);
[[nodiscard]] std::optional<PngSize> readPngSize(std::string_view bytes, std::string_view fileName);

/// Any PNG colour type and depth decoded to 8-bit RGBA. Nullopt (and one log line) when the file is
/// damaged, cut short or larger than the limits above.
[[nodiscard]] std::optional<PngImage> decodePng(std::span<const std::uint8_t> bytes,
                                                std::string_view fileName);
[[nodiscard]] std::optional<PngImage> decodePng(std::string_view bytes, std::string_view fileName);

}  // namespace engine
