/*
 * Converts text between UTF-8, UTF-16 and code points. Both readers of UTF-8 step through the
 * input with decodeUtf8, which moves their position on by at least one byte per call, so the loops
 * end. The way back joins surrogate pairs and encodes them with appendUtf8. Malformed input is
 * replaced and the walk goes on.
 */
#include "Utf16.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kSupplementaryFirst = 0x10000;

bool isContinuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

/// Decodes one code point at `pos` and moves past it. A bad sequence gives U+FFFD once and is
/// skipped with the continuation bytes that follow its lead byte.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80U) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. It exposes overlong forms: C0 AF decodes to
    // 0x2F, below 0x80, and is refused.
    char32_t minimum = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2;
        cp = lead & 0x1FU;
        minimum = 0x80;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3;
        cp = lead & 0x0FU;
        minimum = 0x800;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4;
        cp = lead & 0x07U;
        minimum = kSupplementaryFirst;
    } else {
        // A stray continuation byte or a lead of F8 and above; only this byte is skipped, so a run
        // of them gives one replacement each.
        ++pos;
        return kReplacement;
    }
    std::size_t taken = 1;
    // Stops at the end of the text or at the first byte that is no continuation, which is left for
    // the next call: E2 82 41 gives U+FFFD, then 'A'.
    while (taken < length && pos + taken < text.size() &&
           isContinuation(static_cast<unsigned char>(text[pos + taken]))) {
        // Each byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6U) | (static_cast<unsigned char>(text[pos + taken]) & 0x3FU);
        ++taken;
    }
    pos += taken;
    if (taken < length || cp < minimum || cp > kMaxCodePoint ||
        (cp >= kSurrogateFirst && cp <= kSurrogateLast))
        return kReplacement;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0U | (cp >> 6U));
        out += static_cast<char>(0x80U | (cp & 0x3FU));
    } else if (cp < kSupplementaryFirst) {
        out += static_cast<char>(0xE0U | (cp >> 12U));
        out += static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (cp & 0x3FU));
    } else {
        out += static_cast<char>(0xF0U | (cp >> 18U));
        out += static_cast<char>(0x80U | ((cp >> 12U) & 0x3FU));
        out += static_cast<char>(0x80U | ((cp >> 6U) & 0x3FU));
        out += static_cast<char>(0x80U | (cp & 0x3FU));
    }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result, as no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = decodeUtf8(text, pos);
        if (cp < kSupplementaryFirst) {
            out += static_cast<char16_t>(cp);
        } else {
            // The 20-bit offset is split in halves: U+1F600 has offset 0xF600, giving D83D and
            // DE00.
            const char32_t offset = cp - kSupplementaryFirst;
            out += static_cast<char16_t>(kSurrogateFirst + (offset >> 10U));
            out += static_cast<char16_t>(kLowSurrogateFirst + (offset & 0x3FFU));
        }
    }
    return out;
}

std::u32string utf8ToUtf32(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) out += decodeUtf8(text, pos);
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        const bool high = unit >= kSurrogateFirst && unit < kLowSurrogateFirst;
        const bool low = unit >= kLowSurrogateFirst && unit <= kSurrogateLast;
        // A high surrogate counts only with a low one right after it; the bounds test must come
        // before the look ahead.
        if (high && i + 1 < text.size() && text[i + 1] >= kLowSurrogateFirst &&
            text[i + 1] <= kSurrogateLast) {
            const char32_t next = text[i + 1];
            appendUtf8(out,
                       kSupplementaryFirst + ((unit - kSurrogateFirst) << 10U) + (next - kLowSurrogateFirst));
            // The low half is already used; without this step it would be read again as unpaired.
            ++i;
        } else if (high || low) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace engine
