/*
 * Lays out text in a bitmap font or a TrueType face and, for bitmap fonts, builds one child sprite
 * per visible character. Setters store their value and call relayout, which asks layOut for a
 * TextLayout, sets the content size from it and rebuilds or drops the letters. At most one of
 * m_bitmapFont and m_face is set, and that choice steers layout, line height and warnings. Letters
 * and layout glyphs are both addressed by code point index in the text, not by byte.
 */
#include <engine/Label.h>

#include <engine/FontCache.h>
#include <engine/Log.h>
#include <engine/TextureCache.h>

#include "ContentScale.h"
#include "TextLayout.h"
#include "TrueTypeFace.h"
#include "Utf16.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr const char* kTag = "labels";

/// A bitmap font in design units: its pixels over the content scale factor.
class BitmapLayoutFont final : public LayoutFont {
public:
    // Keeps a reference to the font and reads the scale once, so it is made afresh for each use
    // and must not outlive the font.
    explicit BitmapLayoutFont(const FntFont& font) : m_font(font), m_scale(content_scale::pointsPerPixel()) {}
    [[nodiscard]] float lineHeight() const override {
        return static_cast<float>(m_font.lineHeight) * m_scale;
    }
    [[nodiscard]] float ascent() const override { return static_cast<float>(m_font.base) * m_scale; }
    [[nodiscard]] std::optional<GlyphMetrics> glyph(char32_t codePoint) const override {
        const FntGlyph* g = m_font.findGlyph(codePoint);
        if (!g) return std::nullopt;
        // The glyph's top is yOffset below the line's top, which is `base` above the baseline.
        GlyphMetrics metrics;
        metrics.advance = static_cast<float>(g->xAdvance) * m_scale;
        // The y is the glyph's bottom relative to the baseline, upwards positive. With base 26,
        // height 20 and scale 0.5, a yOffset of 6 gives 0 (standing on the baseline) and a yOffset
        // of 10 gives -2 (reaching below it).
        metrics.box = Rect{static_cast<float>(g->xOffset) * m_scale,
                           static_cast<float>(m_font.base - g->yOffset - g->height) * m_scale,
                           static_cast<float>(g->width) * m_scale, static_cast<float>(g->height) * m_scale};
        return metrics;
    }
    [[nodiscard]] float kerning(char32_t first, char32_t second) const override {
        return static_cast<float>(m_font.kerning(first, second)) * m_scale;
    }

private:
    const FntFont& m_font;
    float m_scale;
};

std::string describe(char32_t codePoint) {
    // Enough for "U+", eight hex digits and the closing NUL.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codePoint));
    return buffer;
}

}  // namespace

Label::Label() = default;

Label::~Label() = default;

Label* Label::create() { return createAutoreleased<Label>(); }

// Text, width and alignment are stored directly, so the single relayout in setBMFontFilePath
// already sees them. A font that does not load still gives a label, though an empty one.
Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth) {
    Label* label = create();
    if (!label) return nullptr;
    label->m_hAlign = hAlign;
    label->m_dimensions = Size{std::max(0.0f, maxLineWidth), 0.0f};
    label->m_codePoints = utf8ToUtf32(text);
    label->m_text = text;
    label->setBMFontFilePath(fntFile);
    return label;
}

// Common start of the two creators below. No face is set yet, so setFontSize only stores the size,
// and layout waits until the caller sets the font.
Label* Label::createBoxed(const std::string& text, float fontSize, const Size& dimensions,
                          TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = create();
    if (!label) return nullptr;
    label->m_dimensions = Size{std::max(0.0f, dimensions.width), std::max(0.0f, dimensions.height)};
    label->m_hAlign = hAlign;
    label->m_vAlign = vAlign;
    label->m_codePoints = utf8ToUtf32(text);
    label->m_text = text;
    label->setFontSize(fontSize);
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = createBoxed(text, fontSize, dimensions, hAlign, vAlign);
    if (label) label->setTTFFontFile(fontFile);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = createBoxed(text, fontSize, dimensions, hAlign, vAlign);
    if (label) label->setSystemFontName(fontName);
    return label;
}

bool Label::init() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Label::setString(const std::string& text) {
    // The same text is skipped only when a layout exists; without one, setting it again gives the
    // font another try.
    if (text == m_text && m_layout) return;
    m_text = text;
    m_codePoints = utf8ToUtf32(text);
    relayout();
}

// Clears both kinds of font, because layOut prefers m_bitmapFont whenever it is set: a leftover
// one would win over a newly chosen face.
void Label::forgetFont() {
    m_bitmapFont.reset();
    m_face.reset();
    m_bitmapFile.clear();
    m_ttfFile.clear();
    m_systemFontName.clear();
}

// The previous font is gone even when the new one fails to load: the label then turns empty and
// the result is false.
bool Label::setBMFontFilePath(const std::string& fntFile) {
    forgetFont();
    m_kind = FontKind::Bitmap;
    m_bitmapFile = fntFile;
    m_bitmapFont = FontCache::shared().bitmapFont(fntFile);
    relayout();
    return m_bitmapFont != nullptr;
}

bool Label::setTTFFontFile(const std::string& fontFile) {
    forgetFont();
    m_kind = FontKind::TrueType;
    m_ttfFile = fontFile;
    m_face = FontCache::shared().trueTypeFace(fontFile);
    relayout();
    return m_face != nullptr;
}

void Label::setSystemFontName(const std::string& fontName) {
    forgetFont();
    m_kind = FontKind::System;
    m_systemFontName = fontName;
    m_face = FontCache::shared().systemFontFace(fontName);
    relayout();
}

void Label::setFontSize(float size) {
    // Written as a negated comparison so that NaN is refused too; `size <= 0.0f` would let it
    // through.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        logWarn(kTag, "font size %g is not positive; keeping %g", static_cast<double>(size),
                static_cast<double>(m_fontSize));
        return;
    }
    m_fontSize = size;
    // A bitmap font has one fixed size, so for it the value is only stored, ready for a later
    // switch to a face.
    if (m_face) relayout();
}

// Depends on the font and not on the text: an empty string still has a line height. 0 without a
// font or when the face refuses the size.
float Label::getLineHeight() const {
    if (m_bitmapFont) return BitmapLayoutFont(m_bitmapFont->font).lineHeight();
    if (m_face) {
        if (const std::optional<FaceMetrics> metrics = m_face->metrics(m_fontSize))
            return metrics->lineHeight;
    }
    return 0.0f;
}

int Label::getLineCount() const { return m_layout ? m_layout->lineCount : 0; }

void Label::setDimensions(float width, float height) {
    // Negative sizes become 0, and so does NaN, as std::max keeps its first argument when the
    // comparison is false.
    m_dimensions = Size{std::max(0.0f, width), std::max(0.0f, height)};
    relayout();
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    relayout();
}

void Label::enableOutline(const Color4B& color, float width) {
    m_outlineColor = color;
    // An infinite or NaN width counts as no outline.
    m_outlineWidth = std::isfinite(width) ? std::max(0.0f, width) : 0.0f;
    relayout();
}

// Nullopt means there is nothing to lay out with: no font is set, or the face refuses the current
// size.
std::optional<TextLayout> Label::layOut() const {
    LayoutRequest request;
    request.text = m_codePoints;
    request.maxLineWidth = m_dimensions.width;
    request.boxHeight = m_dimensions.height;
    request.hAlign = m_hAlign;
    request.vAlign = m_vAlign;
    if (m_bitmapFont) return layoutText(BitmapLayoutFont(m_bitmapFont->font), request);
    if (!m_face) return std::nullopt;
    const std::optional<FaceMetrics> metrics = m_face->metrics(m_fontSize);
    if (!metrics) {
        logWarn(kTag, "font \"%s\" refuses size %g; the label stays empty", m_face->path().c_str(),
                static_cast<double>(m_fontSize));
        return std::nullopt;
    }
    // Set only on the face path; for bitmap fonts the outline width does not change the layout.
    request.padding = m_outlineWidth;
    return layoutText(TrueTypeLayoutFont(*m_face, m_fontSize, *metrics), request);
}

// Needs a successful layOut, which guarantees that one of the two fonts is set. The font remembers
// what was reported, not the label, so labels sharing a font object warn once per character
// between them.
void Label::reportMissing(const TextLayout& layout) const {
    for (const char32_t c : layout.missing) {
        const bool first =
            m_bitmapFont ? m_bitmapFont->reportedMissing.insert(c).second : m_face->noteMissing(c);
        if (first) {
            const std::string& font = m_bitmapFont ? m_bitmapFile : m_face->path();
            logWarn(kTag, "font \"%s\" has no character %s; it is left out", font.c_str(),
                    describe(c).c_str());
        }
    }
}

// Replaces the layout, content size and letters together. When layout fails, the old layout and
// letters go too, so no stale text remains, and the content size falls back to the requested box.
void Label::relayout() {
    std::optional<TextLayout> layout = layOut();
    if (!layout) {
        m_layout.reset();
        dropLetters();
        setContentSize(m_dimensions);
        return;
    }
    reportMissing(*layout);
    setContentSize(layout->contentSize);
    if (m_bitmapFont)
        rebuildLetters(*layout);
    else
        dropLetters();
    // Moved last, as the steps above still read `*layout`.
    m_layout = std::make_unique<TextLayout>(std::move(*layout));
}

void Label::dropLetters() {
    for (const RefPtr<Sprite>& letter : m_letters) {
        // A letter handed to another parent stays where it went.
        if (letter && letter->getParent() == this) removeChild(letter.get(), true);
    }
    m_letters.clear();
}

// Needs m_bitmapFont. Old letters are dropped and new sprites made each time, so pointers from
// getLetter do not carry over a relayout, nor do changes made to those sprites.
void Label::rebuildLetters(const TextLayout& layout) {
    dropLetters();
    // One slot per code point, with null where no sprite is made, so indices keep matching the
    // text: in "a b" slot 1 stays null and "b" is in slot 2.
    m_letters.resize(m_codePoints.size());
    const FntFont& font = m_bitmapFont->font;
    const float scale = content_scale::pointsPerPixel();
    for (const PlacedGlyph& placed : layout.glyphs) {
        // Blanks draw nothing, whatever box the font gives them.
        const bool blank =
            placed.codePoint == U' ' || placed.codePoint == U'\t' || placed.codePoint == 0x3000;
        if (blank || placed.rect.size.width <= 0.0f || placed.rect.size.height <= 0.0f) continue;
        const FntGlyph* glyph = font.findGlyph(placed.codePoint);
        if (!glyph) continue;
        // A missing page gives an empty texture (reported by the cache): the letter keeps its
        // place and size and draws nothing.
        Texture2D* page = TextureCache::getInstance().addImage(m_bitmapFont->pagePath(glyph->page));
        // Glyph cells are stored in page pixels, while the sprite is cut in design units: at scale
        // 0.5 a cell 40 pixels wide becomes 20.
        const Rect cut{static_cast<float>(glyph->x) * scale, static_cast<float>(glyph->y) * scale,
                       static_cast<float>(glyph->width) * scale, static_cast<float>(glyph->height) * scale};
        Sprite* letter = Sprite::createWithTexture(page, cut);
        if (!letter) continue;
        letter->setPosition(Vec2{placed.rect.getMidX(), placed.rect.getMidY()});
        addChild(letter);
        m_letters[placed.index].reset(letter);
    }
}

// Null for a blank, an index out of range or a letter moved to another parent, and for TrueType
// and system fonts, which have no letter sprites.
Sprite* Label::getLetter(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_letters.size()) return nullptr;
    Sprite* letter = m_letters[static_cast<std::size_t>(index)].get();
    return letter && letter->getParent() == this ? letter : nullptr;
}

// Searches the layout instead of the sprites, so it works for all font kinds. Characters may be
// left out of the glyph list, so `index` is compared with the stored one and not used as a
// position in it.
std::optional<Rect> Label::getLetterRect(int index) const {
    if (!m_layout || index < 0) return std::nullopt;
    for (const PlacedGlyph& glyph : m_layout->glyphs)
        if (glyph.index == static_cast<std::size_t>(index)) return glyph.rect;
    return std::nullopt;
}

}  // namespace engine
