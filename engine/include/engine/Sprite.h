#pragma once

#include <engine/Geometry.h>
#include <engine/Node.h>
#include <engine/Ref.h>
#include <engine/SpriteFrame.h>
#include <engine/Texture2D.h>

#include <string>

namespace engine {

/// A node that shows a rectangle of a texture. Its content size is the untrimmed picture's, in
/// design units; a trimmed frame is drawn at its offset within that box. Flipping mirrors the
/// picture within the box without changing the node's scale. Game classes may derive from it.
class Sprite : public Node {
public:
    /// An empty sprite: no texture, size 0, draws nothing until given a picture.
    [[nodiscard]] static Sprite* create();
    /// The whole picture `file` (through the texture cache). Null when the picture is missing
    /// or damaged (the loader has logged it), so callers can leave the element out.
    [[nodiscard]] static Sprite* create(const std::string& file);
    /// A rectangle (design units, y down from the top-left) of the picture `file`.
    [[nodiscard]] static Sprite* create(const std::string& file, const Rect& rect);
    /// The whole texture, or a rectangle of it. Null for a null texture.
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture);
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture, const Rect& rect,
                                                   bool rotated = false);
    /// Null for a null frame.
    [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame of that name in the sprite-frame cache; null (logged once per name) when absent.
    [[nodiscard]] static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // --- the picture -----------------------------------------------------------------------
    /// Null only for an empty sprite.
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    /// Swaps the picture. A sprite that showed the whole of its texture shows the whole new one
    /// (its content size follows); a cut keeps its rectangle on the new texture. Null or an
    /// empty (missing) texture leaves the sprite as it was.
    void setTexture(Texture2D* texture);
    /// The picture `file` through the texture cache, as setTexture above.
    void setTexture(const std::string& file);

    /// Shows `rect` (design units, y down from the texture's top-left) upright and untrimmed; the
    /// content size becomes its size.
    void setTextureRect(const Rect& rect);
    /// A rectangle stored turned (`rotated`) in a picture trimmed from `untrimmedSize`.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    /// Design units.
    [[nodiscard]] const Rect& getTextureRect() const { return m_rect; }
    [[nodiscard]] bool isTextureRectRotated() const { return m_rectRotated; }
    /// Where the drawn rectangle's lower-left corner sits in the content box (trim offset).
    [[nodiscard]] const Vec2& getOffsetPosition() const { return m_offsetPosition; }

    /// Shows `frame`: its texture, rectangle, trim and untrimmed size. Null leaves the sprite as
    /// it was (whoever looked it up has logged the miss).
    void setSpriteFrame(SpriteFrame* frame);
    /// The cache's frame of that name; a missing one leaves the sprite as it was, logged once
    /// per name.
    void setSpriteFrame(const std::string& name);
    /// What the sprite shows now, as a frame (the one it was given while still shown). Null for
    /// an empty sprite.
    [[nodiscard]] SpriteFrame* getSpriteFrame() const;
    /// Whether the sprite shows that frame's picture now (a reloaded copy of it counts).
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const;

    // --- mirroring -------------------------------------------------------------------------
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    [[nodiscard]] bool isFlippedX() const { return m_flippedX; }
    [[nodiscard]] bool isFlippedY() const { return m_flippedY; }

    // --- blending --------------------------------------------------------------------------
    /// Off: the picture is drawn opaque, replacing what lies behind it and ignoring its alpha
    /// (full-screen backdrops). On by default.
    void setBlendingEnabled(bool enabled) { m_opaque = !enabled; }
    [[nodiscard]] bool isBlendingEnabled() const { return !m_opaque; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    /// Anchored at its centre.
    Sprite();

private:
    /// The whole texture in design units.
    [[nodiscard]] Rect wholeTextureRect() const;
    void showRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset);
    void updateOffsetPosition();

    // What draw reads comes first, the flags in the order a draw command has them.
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    Vec2 m_offsetPosition;
    bool m_rectRotated = false;
    bool m_flippedX = false;
    bool m_flippedY = false;
    bool m_opaque = false;  // blending off
    Vec2 m_frameOffset;     // trim offset, design units, y up
    /// The frame last given or made, while it still describes what is shown.
    mutable RefPtr<SpriteFrame> m_frame;
};

}  // namespace engine
