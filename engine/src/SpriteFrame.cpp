/*
 * Describes one picture inside a texture by its rect, rotation, offset and original size. The
 * fields are kept in pixels: the create overloads convert from points on the way in, the getters
 * convert back on the way out, and createWithPixels passes its values through unconverted.
 */
#include <engine/SpriteFrame.h>

#include <engine/Log.h>

#include <cmath>

#include "ContentScale.h"

namespace engine {
namespace {

// Sheet values are whole pixels; reloading one must match what sprites already show.
constexpr float kSamePixelTolerance = 0.01f;

// The tolerance is inclusive and in pixels: 32 and 32.005 match, 32 and 32.02 do not.
bool near(float a, float b) { return std::fabs(a - b) <= kSamePixelTolerance; }

bool near(const Rect& a, const Rect& b) {
    return near(a.origin.x, b.origin.x) && near(a.origin.y, b.origin.y) && near(a.size.width, b.size.width) &&
           near(a.size.height, b.size.height);
}

}  // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    // A plain rect means no rotation, a zero offset and an original size equal to the rect's own,
    // all still in points for the next overload to convert.
    return create(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createWithPixels(texture, content_scale::toPixels(rect), rotated, content_scale::toPixels(offset),
                            content_scale::toPixels(originalSize));
}

SpriteFrame* SpriteFrame::createWithPixels(Texture2D* texture, const Rect& rect, bool rotated,
                                           const Vec2& offset, const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                       const Size& originalSizeInPixels) {
    if (texture == nullptr) {
        logError("sprite", "sprite frame without a texture");
        return false;
    }
    m_texture.reset(texture);
    m_rect = rectInPixels;
    m_rotated = rotated;
    m_offset = offsetInPixels;
    m_originalSize = originalSizeInPixels;
    return true;
}

Rect SpriteFrame::getRect() const { return content_scale::toPoints(m_rect); }

Vec2 SpriteFrame::getOffset() const { return content_scale::toPoints(m_offset); }

Size SpriteFrame::getOriginalSize() const { return content_scale::toPoints(m_originalSize); }

// Textures are compared through samePicture, not by pointer. The original size takes no part in
// the comparison.
bool SpriteFrame::showsSamePictureAs(const SpriteFrame& other) const {
    return Texture2D::samePicture(m_texture.get(), other.m_texture.get()) && m_rotated == other.m_rotated &&
           near(m_rect, other.m_rect) && near(m_offset.x, other.m_offset.x) &&
           near(m_offset.y, other.m_offset.y);
}

}  // namespace engine
