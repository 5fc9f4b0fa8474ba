#pragma once

#include <engine/Geometry.h>
#include <engine/Node.h>
#include <engine/Sprite.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct BitmapFont;
class TrueTypeFace;
struct TextLayout;

/// A line or block of text in a bitmap font (.fnt), a TrueType file or a system font (a name the
/// font cache maps to a TrueType file). The content size is the laid-out text: bitmap glyphs by
/// their advances and the font's line height, TrueType by the face's real metrics; a box set
/// with setDimensions fixes the width (words wrap within it) and, when its height is not 0, the
/// height, and the text is aligned inside it. An outline widens the size by its width on every
/// side.
///
/// Bitmap-font letters are child nodes (getLetter). A letter may be taken out and given to
/// another parent: from then on it is no longer this label's, which neither moves nor removes it
/// again. A font that is missing or broken is reported once; the label then shows no text and
/// has size 0 (or its box), while getString still reads back what was set.
///
/// Anchor (0.5, 0.5); opacity and colour cascade to the letters. Engine thread only.
class Label : public Node {
public:
    enum class FontKind { None, Bitmap, TrueType, System };

    /// An empty label with no font.
    [[nodiscard]] static Label* create();
    /// `maxLineWidth` 0: lines break only at newlines.
    [[nodiscard]] static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                                 TextHAlignment hAlign = TextHAlignment::Left,
                                                 float maxLineWidth = 0.0f);
    /// `fontSize` in points (design units); a zero box means "as large as the text".
    [[nodiscard]] static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                              float fontSize, const Size& dimensions = Size{},
                                              TextHAlignment hAlign = TextHAlignment::Left,
                                              TextVAlignment vAlign = TextVAlignment::Top);
    [[nodiscard]] static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                                     float fontSize, const Size& dimensions = Size{},
                                                     TextHAlignment hAlign = TextHAlignment::Left,
                                                     TextVAlignment vAlign = TextVAlignment::Top);
    ~Label() override;

    bool init() override;

    // --- text ------------------------------------------------------------------------------
    /// UTF-8. Lays the text out again (and, in a bitmap font, makes new letters).
    void setString(const std::string& text);
    [[nodiscard]] const std::string& getString() const { return m_text; }
    /// Characters (code points) in the text, newlines and spaces included.
    [[nodiscard]] int getStringLength() const { return static_cast<int>(m_codePoints.size()); }

    // --- font ------------------------------------------------------------------------------
    [[nodiscard]] FontKind getFontKind() const { return m_kind; }
    /// False when the font could not be opened: the label shows nothing.
    [[nodiscard]] bool hasFont() const { return m_bitmapFont != nullptr || m_face != nullptr; }
    /// Switches to a bitmap font; false (the label then shows nothing) when it cannot be read.
    bool setBMFontFilePath(const std::string& fntFile);
    [[nodiscard]] const std::string& getBMFontFilePath() const { return m_bitmapFile; }
    /// Switches to a TrueType file at the current size; false when it cannot be opened.
    bool setTTFFontFile(const std::string& fontFile);
    [[nodiscard]] const std::string& getTTFFontFile() const { return m_ttfFile; }
    void setSystemFontName(const std::string& fontName);
    [[nodiscard]] const std::string& getSystemFontName() const { return m_systemFontName; }
    /// TrueType and system fonts; a size that is not positive is refused with a warning.
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const { return m_fontSize; }
    /// Distance between baselines; 0 without a font.
    [[nodiscard]] float getLineHeight() const;
    [[nodiscard]] int getLineCount() const;

    // --- box and alignment -----------------------------------------------------------------
    /// Width 0: no wrapping; height 0: as high as the text.
    void setDimensions(float width, float height);
    [[nodiscard]] Size getDimensions() const { return m_dimensions; }
    void setWidth(float width) { setDimensions(width, m_dimensions.height); }
    void setHeight(float height) { setDimensions(m_dimensions.width, height); }
    /// Same as the box width: words wrap within it.
    void setMaxLineWidth(float width) { setWidth(width); }
    void setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, m_vAlign); }
    void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
    void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, m_vAlign); }
    void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(m_hAlign, vAlign); }
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return m_hAlign; }
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return m_vAlign; }

    // --- look ------------------------------------------------------------------------------
    /// Fill colour of TrueType text (white by default). Bitmap letters take the node colour.
    void setTextColor(const Color4B& color) { m_textColor = color; }
    [[nodiscard]] const Color4B& getTextColor() const { return m_textColor; }
    /// An outline of `width` design units around TrueType text; widens the size by `width` on
    /// every side. A width of 0 or less turns it off.
    void enableOutline(const Color4B& color, float width);
    void disableOutline() { enableOutline(m_outlineColor, 0.0f); }
    [[nodiscard]] float getOutlineSize() const { return m_outlineWidth; }
    [[nodiscard]] const Color4B& getOutlineColor() const { return m_outlineColor; }

    // --- letters ---------------------------------------------------------------------------
    /// The letter sprite of the character at `index` in a bitmap-font label, cut from its page
    /// and centred on the glyph; null for a space, a newline, a character the font lacks, an
    /// index out of range, TrueType text, or a letter that has left this label.
    [[nodiscard]] Sprite* getLetter(int index) const;
    /// Where the character at `index` is drawn, in this label's space (lower-left origin);
    /// nullopt when nothing of it is laid out. Works for every kind of font.
    [[nodiscard]] std::optional<Rect> getLetterRect(int index) const;

protected:
    Label();

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    void forgetFont();
    void relayout();
    [[nodiscard]] std::optional<TextLayout> layOut() const;
    void reportMissing(const TextLayout& layout) const;
    void rebuildLetters(const TextLayout& layout);
    void dropLetters();

    FontKind m_kind = FontKind::None;
    std::string m_text;
    std::u32string m_codePoints;
    std::string m_bitmapFile;
    std::string m_ttfFile;
    std::string m_systemFontName;
    std::shared_ptr<const BitmapFont> m_bitmapFont;
    std::shared_ptr<TrueTypeFace> m_face;
    float m_fontSize = 12.0f;
    Size m_dimensions;
    TextHAlignment m_hAlign = TextHAlignment::Left;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    Color4B m_textColor;
    Color4B m_outlineColor{0, 0, 0, 255};
    float m_outlineWidth = 0.0f;
    std::unique_ptr<TextLayout> m_layout;
    /// By character index; null where the character has no letter. Retained so a letter given
    /// to another parent can never dangle here.
    std::vector<RefPtr<Sprite>> m_letters;
};

}  // namespace engine
