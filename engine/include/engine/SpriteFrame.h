#pragma once

#include <engine/Geometry.h>
#include <engine/Ref.h>
#include <engine/Texture2D.h>

namespace engine {

/// One picture within a texture: where it sits, whether it is stored turned, and how it was
/// trimmed. Kept in pixels of the texture; the design-unit getters divide by the director's
/// content scale factor. Immutable once made.
///
/// The rectangle is measured from the texture's top-left corner, y down, and has the picture's
/// upright size: a rotated frame covers height x width pixels of the texture, turned 90 degrees
/// clockwise. The offset moves the trimmed picture's centre from the centre of the original
/// (y up); the original size is the untrimmed picture's, which sprites take as content size.
class SpriteFrame final : public Ref {
public:
    /// An untrimmed, upright picture at `rect` (design units) of `texture`. Null (logged) for
    /// a null texture.
    [[nodiscard]] static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    /// Design units throughout.
    [[nodiscard]] static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated,
                                             const Vec2& offset, const Size& originalSize);
    /// Texture pixels throughout, as sheets give them.
    [[nodiscard]] static SpriteFrame* createWithPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                                       const Vec2& offset, const Size& originalSize);

    /// Never null.
    [[nodiscard]] Texture2D* getTexture() const { return m_texture.get(); }
    [[nodiscard]] bool isRotated() const { return m_rotated; }

    [[nodiscard]] const Rect& getRectInPixels() const { return m_rect; }
    [[nodiscard]] const Vec2& getOffsetInPixels() const { return m_offset; }
    [[nodiscard]] const Size& getOriginalSizeInPixels() const { return m_originalSize; }
    [[nodiscard]] Rect getRect() const;
    [[nodiscard]] Vec2 getOffset() const;
    [[nodiscard]] Size getOriginalSize() const;

    /// Same picture: the same texture (or one read from the same file), rectangle, turn and
    /// offset. Frames reloaded from a sheet match the ones sprites already show.
    [[nodiscard]] bool showsSamePictureAs(const SpriteFrame& other) const;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
              const Size& originalSizeInPixels);

    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
