#pragma once

// Shared pieces of the file-format readers: strict number parsing, base64, bounded inflate and
// zstd, and a per-file warning budget so a badly damaged file cannot flood the log.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_parse_result;
}  // namespace pugi

namespace engine::format {

/// Leading and trailing blanks (space, tab, CR, LF) removed.
[[nodiscard]] std::string_view trim(std::string_view text);

/// Whole-string numbers (blanks around allowed); nullopt on anything else or out of range.
[[nodiscard]] std::optional<int> parseInt(std::string_view text);
[[nodiscard]] std::optional<std::uint32_t> parseUint32(std::string_view text);
/// Finite values only: "nan" and "inf" are refused.
[[nodiscard]] std::optional<float> parseFloat(std::string_view text);

/// Standard base64; blanks anywhere are skipped, padding optional. Nullopt on a bad character.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);
/// The same into `out`: returns how many bytes the text holds, of which only the first
/// `out.size()` are written. Nullopt on a bad character or a text cut inside a group.
[[nodiscard]] std::optional<std::size_t> base64DecodeInto(std::string_view text, std::span<std::uint8_t> out);
/// Bytes `base64DecodeInto` can produce from a text of `textSize` characters.
[[nodiscard]] constexpr std::size_t base64DecodedBound(std::size_t textSize) { return textSize / 4 * 3 + 3; }
[[nodiscard]] std::string base64Encode(std::span<const std::uint8_t> bytes);

enum class InflateStatus { Ok, Damaged, TooLong };
struct Unpacked {
    InflateStatus status = InflateStatus::Ok;
    std::size_t size = 0;  ///< bytes written to the output; 0 when damaged
};
/// Inflates a zlib or gzip stream (told apart by its header) into `out`. TooLong: it holds more
/// than `out.size()` bytes, of which `out` received the first ones. Damaged: nothing usable.
[[nodiscard]] Unpacked inflateInto(std::span<const std::uint8_t> compressed, std::span<std::uint8_t> out);
/// The same for a zstd stream (one frame or several in a row).
[[nodiscard]] Unpacked zstdDecompressInto(std::span<const std::uint8_t> compressed,
                                          std::span<std::uint8_t> out);

enum class Compression { Zlib, Gzip, Zstd };
[[nodiscard]] std::vector<std::uint8_t> compressBytes(std::span<const std::uint8_t> bytes, Compression kind);

/// Reads `text` as UTF-8 XML into `doc`; false, logged with where it breaks, when it is not XML.
[[nodiscard]] bool loadXml(pugi::xml_document& doc, std::string_view text, const char* tag,
                           std::string_view fileName);
/// Whether a parse worked; when not, logged with where the text breaks.
[[nodiscard]] bool xmlParsed(const pugi::xml_parse_result& parsed, const char* tag,
                             std::string_view fileName);

/// Logs the first few problems of one file as warnings, then one line with how many more there were.
class Warnings {
public:
    Warnings(const char* tag, std::string_view fileName);
    ~Warnings();
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;

    void warn(const char* format, ...) __attribute__((format(printf, 2, 3)));
    [[nodiscard]] int count() const { return m_count; }

private:
    const char* m_tag;
    std::string m_fileName;
    int m_count = 0;
};

}  // namespace engine::format
