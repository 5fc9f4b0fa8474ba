#pragma once

// Shared pieces of the file-format readers: strict number parsing, base64, bounded zlib, and a
// per-file warning budget so a badly damaged file cannot flood the log.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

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
[[nodiscard]] std::string base64Encode(std::span<const std::uint8_t> bytes);

enum class InflateStatus { Ok, Damaged, TooLong };
struct Inflated {
    InflateStatus status = InflateStatus::Ok;
    std::vector<std::uint8_t> bytes;  ///< what came out, at most `maxBytes`
};
/// Inflates a zlib or gzip stream (detected from its header), never producing more than `maxBytes`.
[[nodiscard]] Inflated inflateBounded(std::span<const std::uint8_t> compressed, std::size_t maxBytes);

enum class Compression { Zlib, Gzip };
[[nodiscard]] std::vector<std::uint8_t> deflateBytes(std::span<const std::uint8_t> bytes, Compression kind);

/// Reads `text` as UTF-8 XML into `doc`; false, logged with where it breaks, when it is not XML.
[[nodiscard]] bool loadXml(pugi::xml_document& doc, std::string_view text, const char* tag,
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
