#include "FormatSupport.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>

#include <zlib.h>
#include <pugixml.hpp>

#include <engine/Log.h>

namespace engine::format {
namespace {

// Problems logged one by one per file before the rest are only counted.
constexpr int kMaxWarningsPerFile = 5;
constexpr std::size_t kWarningBufferBytes = 512;

// zlib window bits: 15 is the largest window; +32 asks zlib to detect a zlib or gzip header,
// +16 writes a gzip header instead of a zlib one.
constexpr int kWindowBits = 15;
constexpr int kDetectHeader = 32;
constexpr int kGzipHeader = 16;
constexpr int kMemLevel = 8;

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotBase64 = 0xFF;

constexpr std::array<std::uint8_t, 256> makeBase64Table() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kNotBase64;
    for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i)
        table[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}
constexpr std::array<std::uint8_t, 256> kBase64Table = makeBase64Table();

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return std::nullopt;
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> parseInt(std::string_view text) { return parseWhole<int>(text); }

std::optional<std::uint32_t> parseUint32(std::string_view text) { return parseWhole<std::uint32_t>(text); }

std::optional<float> parseFloat(std::string_view text) {
    const std::optional<float> value = parseWhole<float>(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

bool loadXml(pugi::xml_document& doc, std::string_view text, const char* tag, std::string_view fileName) {
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (parsed) return true;
    logError(tag, "%s: not readable XML (%s at byte %lld)", std::string(fileName).c_str(),
             parsed.description(), static_cast<long long>(parsed.offset));
    return false;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    int padding = 0;
    for (const char c : text) {
        if (isBlank(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::uint8_t sextet = kBase64Table[static_cast<unsigned char>(c)];
        if (sextet == kNotBase64 || padding > 0) return std::nullopt;  // bad character, or data after '='
        bits = (bits << 6) | sextet;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> bitCount) & 0xFFu));
        }
    }
    // Six leftover bits cannot hold a byte: the text was cut inside a group.
    if (bitCount >= 6 || padding > 2) return std::nullopt;
    return out;
}

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) |
                                    std::uint32_t{bytes[i + 2]};
        out.push_back(kBase64Alphabet[(group >> 18) & 63u]);
        out.push_back(kBase64Alphabet[(group >> 12) & 63u]);
        out.push_back(kBase64Alphabet[(group >> 6) & 63u]);
        out.push_back(kBase64Alphabet[group & 63u]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t group = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
        out.push_back(kBase64Alphabet[(group >> 18) & 63u]);
        out.push_back(kBase64Alphabet[(group >> 12) & 63u]);
        out.push_back(rest == 2 ? kBase64Alphabet[(group >> 6) & 63u] : '=');
        out.push_back('=');
    }
    return out;
}

Inflated inflateBounded(std::span<const std::uint8_t> compressed, std::size_t maxBytes) {
    Inflated result;
    if (compressed.size() > std::numeric_limits<uInt>::max() ||
        maxBytes >= std::numeric_limits<uInt>::max()) {
        result.status = InflateStatus::TooLong;
        return result;
    }
    z_stream stream{};
    if (inflateInit2(&stream, kWindowBits + kDetectHeader) != Z_OK) {
        result.status = InflateStatus::Damaged;
        return result;
    }
    // One byte of room past the limit tells "exactly full" from "would overflow".
    result.bytes.resize(maxBytes + 1);
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = result.bytes.data();
    stream.avail_out = static_cast<uInt>(result.bytes.size());
    int code = Z_OK;
    while (code == Z_OK && stream.avail_out > 0) {
        code = inflate(&stream, Z_NO_FLUSH);
        // No input left and no end marker: the stream was cut short.
        if (code == Z_OK && stream.avail_in == 0 && stream.avail_out > 0) code = Z_BUF_ERROR;
    }
    const std::size_t produced = result.bytes.size() - stream.avail_out;
    inflateEnd(&stream);
    if (produced > maxBytes) {
        result.status = InflateStatus::TooLong;
        result.bytes.resize(maxBytes);
    } else {
        result.bytes.resize(produced);
        if (code != Z_STREAM_END) result.status = InflateStatus::Damaged;
    }
    return result;
}

std::vector<std::uint8_t> deflateBytes(std::span<const std::uint8_t> bytes, Compression kind) {
    std::vector<std::uint8_t> out;
    z_stream stream{};
    const int windowBits = kind == Compression::Gzip ? kWindowBits + kGzipHeader : kWindowBits;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, kMemLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return out;
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int code = deflate(&stream, Z_FINISH);
    out.resize(code == Z_STREAM_END ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}

Warnings::Warnings(const char* tag, std::string_view fileName) : m_tag(tag), m_fileName(fileName) {}

Warnings::~Warnings() {
    if (m_count > kMaxWarningsPerFile)
        logWarn(m_tag, "%s: %d more problems not shown", m_fileName.c_str(), m_count - kMaxWarningsPerFile);
}

void Warnings::warn(const char* format, ...) {
    ++m_count;
    if (m_count > kMaxWarningsPerFile) return;
    std::array<char, kWarningBufferBytes> message{};
    va_list args;
    va_start(args, format);
    std::vsnprintf(message.data(), message.size(), format, args);
    va_end(args);
    logWarn(m_tag, "%s: %s", m_fileName.c_str(), message.data());
}

}  // namespace engine::format
