/*
 * Parses numbers, loads XML, converts base64, packs and unpacks bytes, and logs a limited number
 * of warnings per file. The unpacking functions write into the caller's buffer and return a status
 * with a byte count: TooLong keeps the first bytes that fit, while Damaged leaves the buffer
 * zeroed. inflateInto takes libdeflate's whole-buffer path and turns to zlib's streaming inflate
 * when the output does not fit, and zstdDecompressInto streams with a context kept per thread.
 * Number parsing and base64 decoding report failure as an empty optional, which callers must
 * check.
 */
#include "FormatSupport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <memory>

#include <libdeflate.h>
#include <zlib.h>
#include <zstd.h>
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
constexpr std::uint8_t kGzipMagic0 = 0x1F;
constexpr std::uint8_t kGzipMagic1 = 0x8B;

// zstd: the editor's default level; windows up to 16 MB, the largest layer's size, so a
// hostile frame cannot ask for more memory than a real one needs.
constexpr int kZstdLevel = 3;
constexpr int kZstdMaxWindowLog = 24;

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Must lie above 63, so that a bad letter shows up when four table values are ORed together.
constexpr std::uint8_t kNotBase64 = 0xFF;
constexpr std::uint32_t kLastSextet = 63;

// Inverts the alphabet at compile time: 'A' maps to 0, '/' to 63, and a byte outside the alphabet,
// '=' and blanks included, to kNotBase64.
constexpr std::array<std::uint8_t, 256> makeBase64Table() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kNotBase64;
    for (std::size_t i = 0; i < kBase64Alphabet.size(); ++i)
        table[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}
constexpr std::array<std::uint8_t, 256> kBase64Table = makeBase64Table();

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Accepts the text only if the whole of it, blanks at the ends aside, is one number: "12px" stops
// at the p and fails, as do an empty text and a value out of T's range. from_chars takes no
// leading '+', so one is stripped here, and "+-5" is refused rather than read as -5.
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
    // from_chars accepts "inf" and "nan", so they have to be refused here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// UTF-8 is stated outright, so pugixml does not guess the encoding. load_buffer works on its own
// copy, so text may go away afterwards.
bool loadXml(pugi::xml_document& doc, std::string_view text, const char* tag, std::string_view fileName) {
    return xmlParsed(doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8), tag,
                     fileName);
}

bool xmlParsed(const pugi::xml_parse_result& parsed, const char* tag, std::string_view fileName) {
    if (parsed) return true;
    logError(tag, "%s: not readable XML (%s at byte %lld)", std::string(fileName).c_str(),
             parsed.description(), static_cast<long long>(parsed.offset));
    return false;
}

// Returns the full decoded length even when it exceeds out. Bytes past the room are counted but
// not written, so a caller compares the result with out.size() to see whether any were cut. On bad
// input out may already be partly filled.
std::optional<std::size_t> base64DecodeInto(std::string_view text, std::span<std::uint8_t> out) {
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = in + text.size();
    std::uint8_t* to = out.data();
    std::size_t room = out.size();
    std::size_t produced = 0;
    // Whole groups of four letters while there is room: what an editor writes between its blanks.
    while (end - in >= 4 && room >= 3) {
        const std::uint32_t a = kBase64Table[in[0]];
        const std::uint32_t b = kBase64Table[in[1]];
        const std::uint32_t c = kBase64Table[in[2]];
        const std::uint32_t d = kBase64Table[in[3]];
        if ((a | b | c | d) > kLastSextet) break;  // a blank, '=' or a bad character
        // Four sextets make 24 bits, or three bytes: "TWFu" is 19, 22, 5 and 46, which join to
        // 0x4D616E, the bytes of "Man".
        const std::uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
        to[0] = static_cast<std::uint8_t>(group >> 16);
        to[1] = static_cast<std::uint8_t>(group >> 8);
        to[2] = static_cast<std::uint8_t>(group);
        to += 3;
        room -= 3;
        produced += 3;
        in += 4;
    }
    // The rest one letter at a time: blanks, padding, the tail and bytes past the room.
    std::uint32_t bits = 0;
    int bitCount = 0;
    int padding = 0;
    for (; in != end; ++in) {
        const char c = static_cast<char>(*in);
        if (isBlank(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::uint8_t sextet = kBase64Table[*in];
        if (sextet == kNotBase64 || padding > 0) return std::nullopt;  // bad character, or data after '='
        // Bits already written out may linger above bitCount; the mask below cuts them off. For
        // "TWE=" three letters give 18 bits: two bytes, and two leftover bits that are ignored.
        bits = (bits << 6) | sextet;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            if (room > 0) {
                *to++ = static_cast<std::uint8_t>((bits >> bitCount) & 0xFFu);
                --room;
            }
            ++produced;
        }
    }
    // Six leftover bits cannot hold a byte: the text was cut inside a group.
    if (bitCount >= 6 || padding > 2) return std::nullopt;
    return produced;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    std::vector<std::uint8_t> out(base64DecodedBound(text.size()));
    const std::optional<std::size_t> size = base64DecodeInto(text, out);
    if (!size) return std::nullopt;
    out.resize(*size);
    return out;
}

// Three bytes become four letters, and a short last group is padded: one byte gives two letters
// and "==", two bytes give three letters and "=". The reserve rounds up to match, so 4 bytes take
// 8 letters.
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

namespace {

// Clears the whole buffer, so a caller that goes on after a failure reads zeros and no
// half-decoded bytes.
Unpacked damaged(std::span<std::uint8_t> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return {InflateStatus::Damaged, 0};
}

/// `size` bytes came out; whatever a decoder left past them is cleared.
Unpacked finished(std::span<std::uint8_t> out, std::size_t size, InflateStatus status = InflateStatus::Ok) {
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(size), out.end(), std::uint8_t{0});
    return {status, size};
}

/// A library handle freed by `Free`; kept per thread so every call on it reuses its memory.
template <auto Free>
struct FreeWith {
    template <typename T>
    void operator()(T* handle) const {
        Free(handle);
    }
};
template <typename T, auto Free>
using Handle = std::unique_ptr<T, FreeWith<Free>>;

bool isGzip(std::span<const std::uint8_t> compressed) {
    return compressed.size() >= 2 && compressed[0] == kGzipMagic0 && compressed[1] == kGzipMagic1;
}

/// zlib's streaming inflate, which keeps what came out before the room ran out.
Unpacked zlibInflateInto(std::span<const std::uint8_t> compressed, std::span<std::uint8_t> out) {
    // zlib counts in uInt, so the casts below would wrap the size of a longer buffer.
    if (compressed.size() > std::numeric_limits<uInt>::max() || out.size() > std::numeric_limits<uInt>::max())
        return damaged(out);
    z_stream stream{};
    if (inflateInit2(&stream, kWindowBits + kDetectHeader) != Z_OK) return damaged(out);
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int code = Z_OK;
    while (code == Z_OK && stream.avail_out > 0) {
        code = inflate(&stream, Z_NO_FLUSH);
        // No input left and no end marker: the stream was cut short.
        if (code == Z_OK && stream.avail_in == 0 && stream.avail_out > 0) code = Z_BUF_ERROR;
    }
    // Taken before the probe, which replaces next_out and avail_out.
    const std::size_t produced = out.size() - stream.avail_out;
    bool more = false;
    if (code == Z_OK) {
        // The room is full: one more byte tells "exactly full" from "would overflow".
        std::uint8_t probe = 0;
        stream.next_out = &probe;
        stream.avail_out = 1;
        code = inflate(&stream, Z_NO_FLUSH);
        more = stream.avail_out == 0;
    }
    inflateEnd(&stream);
    // Tested before the end code: with room for 100 bytes, a stream of 101 may reach Z_STREAM_END
    // during the probe and would otherwise pass as complete. A stream of exactly 100 leaves the
    // probe unused and counts as Ok.
    if (more) return {InflateStatus::TooLong, produced};
    if (code != Z_STREAM_END) return damaged(out);
    return finished(out, produced);
}

}  // namespace

Unpacked inflateInto(std::span<const std::uint8_t> compressed, std::span<std::uint8_t> out) {
    // A libdeflate decompressor must not be used by two threads at once, hence one per thread. If
    // it cannot be allocated, zlib does the whole job.
    thread_local const Handle<libdeflate_decompressor, libdeflate_free_decompressor> decompressor(
        libdeflate_alloc_decompressor());
    if (decompressor == nullptr) return zlibInflateInto(compressed, out);
    std::size_t size = 0;
    const libdeflate_result result =
        isGzip(compressed) ? libdeflate_gzip_decompress(decompressor.get(), compressed.data(),
                                                        compressed.size(), out.data(), out.size(), &size)
                           : libdeflate_zlib_decompress(decompressor.get(), compressed.data(),
                                                        compressed.size(), out.data(), out.size(), &size);
    switch (result) {
        case LIBDEFLATE_SUCCESS:
            return finished(out, size);
        case LIBDEFLATE_INSUFFICIENT_SPACE: {
            // The whole-buffer decoder leaves nothing defined: take the first bytes the slow way.
            const Unpacked partial = zlibInflateInto(compressed, out);
            return partial.status == InflateStatus::Damaged ? partial
                                                            : Unpacked{InflateStatus::TooLong, out.size()};
        }
        default:
            return damaged(out);
    }
}

Unpacked zstdDecompressInto(std::span<const std::uint8_t> compressed, std::span<std::uint8_t> out) {
    thread_local const Handle<ZSTD_DCtx, ZSTD_freeDCtx> decompressor(ZSTD_createDCtx());
    ZSTD_DCtx* context = decompressor.get();
    if (context == nullptr) return damaged(out);
    // The context may still be inside a frame from an earlier call that returned early, so it is
    // reset first. The reset clears the parameters too, which is why the window limit is set after
    // it.
    ZSTD_DCtx_reset(context, ZSTD_reset_session_and_parameters);
    ZSTD_DCtx_setParameter(context, ZSTD_d_windowLogMax, kZstdMaxWindowLog);
    ZSTD_inBuffer input{compressed.data(), compressed.size(), 0};
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    std::uint8_t probe = 0;
    bool probing = false;
    for (;;) {
        if (!probing && output.pos == output.size) {
            // The room is full: one more byte tells "exactly full" from "would overflow".
            probing = true;
            // From here on output.pos counts probe bytes, so the size reported at the end comes
            // from out.size() instead.
            output = {&probe, 1, 0};
        }
        const std::size_t inBefore = input.pos;
        const std::size_t outBefore = output.pos;
        const std::size_t hint = ZSTD_decompressStream(context, &output, &input);
        if (ZSTD_isError(hint) != 0) return damaged(out);
        if (probing && output.pos > 0) return {InflateStatus::TooLong, out.size()};
        // A finished frame with nothing after it; more input is read as the next frame.
        if (hint == 0 && input.pos == input.size) return finished(out, probing ? out.size() : output.pos);
        if (input.pos == inBefore && output.pos == outBefore) return damaged(out);  // cut short
    }
}

// Returns an empty vector on failure. That cannot be mistaken for a packed empty input, since
// zlib, gzip and zstd write a header even when there are no bytes.
std::vector<std::uint8_t> compressBytes(std::span<const std::uint8_t> bytes, Compression kind) {
    std::vector<std::uint8_t> out;
    if (kind == Compression::Zstd) {
        out.resize(ZSTD_compressBound(bytes.size()));
        const std::size_t size =
            ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), kZstdLevel);
        out.resize(ZSTD_isError(size) != 0 ? 0 : size);
        return out;
    }
    z_stream stream{};
    const int windowBits = kind == Compression::Gzip ? kWindowBits + kGzipHeader : kWindowBits;
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, kMemLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK)
        return out;
    // The bound leaves room for the whole result, so a single deflate call with Z_FINISH is
    // enough, and a code other than Z_STREAM_END is a failure.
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

// Sums up what warn kept back: after 8 calls, 5 were logged and this reports 3 more. The line
// appears when the object dies, so its lifetime should match the reading of one file.
Warnings::~Warnings() {
    if (m_count > kMaxWarningsPerFile)
        logWarn(m_tag, "%s: %d more problems not shown", m_fileName.c_str(), m_count - kMaxWarningsPerFile);
}

// Calls past the limit are still counted, because the destructor needs the total. A message too
// long for the buffer is cut by vsnprintf, which still ends it with a zero.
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
