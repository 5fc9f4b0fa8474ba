#pragma once

#include <engine/Geometry.h>
#include <engine/Label.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What the layout needs of one character, in design units. The box is the drawn part relative
/// to the pen on the baseline, y up.
struct GlyphMetrics {
    float advance = 0.0f;
    Rect box;
};

/// A font as the layout sees it: bitmap or TrueType.
class LayoutFont {
public:
    virtual ~LayoutFont() = default;
    /// Distance between the baselines of two lines.
    [[nodiscard]] virtual float lineHeight() const = 0;
    /// From the top of a line down to its baseline.
    [[nodiscard]] virtual float ascent() const = 0;
    /// Nullopt when the font has no such character.
    [[nodiscard]] virtual std::optional<GlyphMetrics> glyph(char32_t codePoint) const = 0;
    /// Extra advance between two neighbours; 0 when the pair has none.
    [[nodiscard]] virtual float kerning(char32_t first, char32_t second) const = 0;
};

struct LayoutRequest {
    std::u32string text;
    /// 0: no limit, lines only break at newlines.
    float maxLineWidth = 0.0f;
    /// 0: as high as the text.
    float boxHeight = 0.0f;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
    /// Added on every side (an outline around the text).
    float padding = 0.0f;
};

struct PlacedGlyph {
    std::size_t index = 0;  ///< character index in the text
    char32_t codePoint = 0;
    Rect rect;  ///< in label space, lower-left origin
    int line = 0;
};

struct TextLayout {
    /// Characters the font has, with a drawn box or not (spaces); newlines and unknown
    /// characters are absent.
    std::vector<PlacedGlyph> glyphs;
    std::vector<char32_t> missing;  ///< characters the font lacks, each once
    Size contentSize;
    int lineCount = 0;
};

/// Breaks the text into lines (newlines; words within the width, a word wider than it by
/// characters), aligns each line within the box and places every glyph.
[[nodiscard]] TextLayout layoutText(const LayoutFont& font, const LayoutRequest& request);

}  // namespace engine
