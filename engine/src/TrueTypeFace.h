#pragma once

#include "TextLayout.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

/// The FreeType library handle, shared by the cache and every face it opened so the library
/// outlives the last face wherever that is released.
class FreeTypeLibrary {
public:
    /// Null (logged) when FreeType cannot start.
    [[nodiscard]] static std::shared_ptr<FreeTypeLibrary> create();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
    [[nodiscard]] FT_Library get() const { return m_library; }

private:
    explicit FreeTypeLibrary(FT_Library library) : m_library(library) {}
    FT_Library m_library = nullptr;
};

/// Line metrics of a face at one size, in design units (one unit per point).
struct FaceMetrics {
    float ascender = 0.0f;   ///< above the baseline
    float descender = 0.0f;  ///< below the baseline, negative
    float lineHeight = 0.0f;
};

/// One opened TrueType face. Measures unhinted outlines so sizes follow the font's design and
/// not the pixel grid. Glyph metrics are kept per size.
class TrueTypeFace {
public:
    /// Null when FreeType cannot open the bytes; `error` then says why.
    [[nodiscard]] static std::shared_ptr<TrueTypeFace> open(std::shared_ptr<FreeTypeLibrary> library,
                                                            std::vector<std::uint8_t> bytes, std::string path,
                                                            std::string& error);
    ~TrueTypeFace();
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    [[nodiscard]] const std::string& path() const { return m_path; }
    /// Nullopt when FreeType refuses the size.
    [[nodiscard]] std::optional<FaceMetrics> metrics(float size);
    [[nodiscard]] std::optional<GlyphMetrics> glyph(float size, char32_t codePoint);
    [[nodiscard]] float kerning(float size, char32_t first, char32_t second);
    /// True the first time a label meets a character this face lacks, so it is reported once.
    bool noteMissing(char32_t codePoint) { return m_reportedMissing.insert(codePoint).second; }

private:
    TrueTypeFace() = default;
    bool selectSize(float size);

    std::shared_ptr<FreeTypeLibrary> m_library;
    std::vector<std::uint8_t> m_bytes;  // FreeType reads the face from here while it is open
    std::string m_path;
    FT_Face m_face = nullptr;
    FT_F26Dot6 m_selectedSize = 0;
    std::map<std::pair<FT_F26Dot6, char32_t>, std::optional<GlyphMetrics>> m_glyphs;
    std::unordered_set<char32_t> m_reportedMissing;
};

/// A TrueType face at one size as the layout sees it.
class TrueTypeLayoutFont final : public LayoutFont {
public:
    TrueTypeLayoutFont(TrueTypeFace& face, float size, const FaceMetrics& metrics)
        : m_face(face), m_size(size), m_metrics(metrics) {}
    [[nodiscard]] float lineHeight() const override { return m_metrics.lineHeight; }
    [[nodiscard]] float ascent() const override { return m_metrics.ascender; }
    [[nodiscard]] std::optional<GlyphMetrics> glyph(char32_t codePoint) const override {
        return m_face.glyph(m_size, codePoint);
    }
    [[nodiscard]] float kerning(char32_t first, char32_t second) const override {
        return m_face.kerning(m_size, first, second);
    }

private:
    TrueTypeFace& m_face;
    float m_size;
    FaceMetrics m_metrics;
};

}  // namespace engine
