/*
 * Shows a rectangle of a texture as a scene node, including atlas frames that are rotated or
 * trimmed. The init methods and setters choose the texture and end in showRect, which stores the
 * rectangle, sets the content size and works out where the picture sits inside it. draw turns that
 * state into one render command. A SpriteFrame describing the picture is kept in m_frame, dropped
 * when the picture changes and rebuilt on request.
 */
#include <engine/Sprite.h>

#include <engine/Log.h>
#include <engine/Renderer.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TextureCache.h>

#include "ContentScale.h"

namespace engine {
namespace {

constexpr const char* kTag = "sprite";

constexpr Vec2 kCentre{0.5f, 0.5f};

// Both sides must be above zero, so an empty or negative rectangle has no area.
bool hasArea(const Rect& r) { return r.size.width > 0.0f && r.size.height > 0.0f; }

// A picture to show: missing or damaged ones were logged by the loader.
bool usable(const Texture2D* texture) { return texture != nullptr && !texture->isEmpty(); }

}  // namespace

// --- creation --------------------------------------------------------------------------------

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

// When init fails the caller gets null and nothing is deleted here, as the object came from
// createAutoreleased. The other factories follow the same pattern.
Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = createAutoreleased<Sprite>();
    return sprite != nullptr && sprite->initWithFile(file) ? sprite : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* sprite = createAutoreleased<Sprite>();
    return sprite != nullptr && sprite->initWithFile(file, rect) ? sprite : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = createAutoreleased<Sprite>();
    return sprite != nullptr && sprite->initWithTexture(texture) ? sprite : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    Sprite* sprite = createAutoreleased<Sprite>();
    return sprite != nullptr && sprite->initWithTexture(texture, rect, rotated) ? sprite : nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = createAutoreleased<Sprite>();
    return sprite != nullptr && sprite->initWithSpriteFrame(frame) ? sprite : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* sprite = createAutoreleased<Sprite>();
    return sprite != nullptr && sprite->initWithSpriteFrameName(name) ? sprite : nullptr;
}

Sprite::Sprite() { setAnchorPoint(kCentre); }

bool Sprite::init() { return Node::init(); }

// Empty textures are turned away here; initWithTexture itself checks only for null.
bool Sprite::initWithFile(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!usable(texture)) return false;
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!usable(texture)) return false;
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        logError(kTag, "sprite without a texture");
        return false;
    }
    // Must precede wholeTextureRect, which measures m_texture and not the argument. Without it a
    // new sprite would get an empty rectangle.
    m_texture.reset(texture);
    return initWithTexture(texture, wholeTextureRect(), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr) {
        logError(kTag, "sprite without a texture");
        return false;
    }
    m_texture.reset(texture);
    // Passing the rectangle's own size as the untrimmed size, with no offset, makes the picture
    // fill the content box exactly.
    showRect(rect, rotated, rect.size, {});
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        logError(kTag, "sprite without a frame");
        return false;
    }
    // setSpriteFrame ignores null without a word, so the check above is what turns a missing frame
    // into a failed init.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (frame == nullptr) return false;  // the cache has logged the name
    setSpriteFrame(frame);
    return true;
}

// --- the picture -----------------------------------------------------------------------------

Rect Sprite::wholeTextureRect() const {
    if (!m_texture) return {};
    return {Vec2{}, m_texture->getContentSize()};
}

// A null, empty or identical texture leaves the current picture in place. A sprite that showed its
// whole texture shows all of the new one: going from 64 by 64 to 128 by 32 also changes the
// content size. A sprite showing a part keeps its rectangle, rotation, offset and content size.
void Sprite::setTexture(Texture2D* texture) {
    if (!usable(texture) || texture == m_texture.get()) return;
    // Has to be worked out before the texture is replaced, because wholeTextureRect measures the
    // current one.
    const bool showedWhole = !m_texture || !hasArea(m_rect) || m_rect == wholeTextureRect();
    m_texture.reset(texture);
    // The stored frame refers to the old texture. When the rectangle is kept, showRect does not
    // run, so nothing else would clear it.
    m_frame.reset();
    if (showedWhole) {
        const Rect whole = wholeTextureRect();
        showRect(whole, false, whole.size, {});
    }
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::getInstance().addImage(file)); }

void Sprite::setTextureRect(const Rect& rect) { showRect(rect, false, rect.size, {}); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    showRect(rect, rotated, untrimmedSize, {});
}

// The content size is set before updateOffsetPosition, which reads it back. Clearing m_frame here
// means that a caller with a frame to keep must store it afterwards.
void Sprite::showRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset) {
    m_rect = rect;
    m_rectRotated = rotated;
    m_frameOffset = offset;
    m_frame.reset();
    setContentSize(untrimmedSize);
    updateOffsetPosition();
}

// Centres the rectangle in the content box, then adds the trim offset, mirrored along with the
// picture. With a box of 100 by 80, a rectangle of 60 by 40 and an offset of (5,-3), the result is
// (25,17); flipped in x it is (15,17).
void Sprite::updateOffsetPosition() {
    const Size& box = getContentSize();
    const float x = m_flippedX ? -m_frameOffset.x : m_frameOffset.x;
    const float y = m_flippedY ? -m_frameOffset.y : m_frameOffset.y;
    m_offsetPosition = {(box.width - m_rect.size.width) * 0.5f + x,
                        (box.height - m_rect.size.height) * 0.5f + y};
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    // The picture it shows already: an animation sets the same frame tick after tick.
    if (frame == m_frame.get() && getContentSize() == frame->getOriginalSize()) return;
    m_texture.reset(frame->getTexture());
    showRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize(), frame->getOffset());
    // Stored last, since showRect has just cleared it.
    m_frame.reset(frame);
}

// An unknown name leaves the current picture as it is, because the overload above ignores null.
void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

// Builds the frame on first request and keeps it until the picture changes, so repeated calls
// return the same object. Flipping does not discard it, as the frame carries no mirroring. Null
// without a texture.
SpriteFrame* Sprite::getSpriteFrame() const {
    if (!m_texture) return nullptr;
    if (!m_frame)
        m_frame.reset(
            SpriteFrame::create(m_texture.get(), m_rect, m_rectRotated, m_frameOffset, getContentSize()));
    return m_frame.get();
}

// Comparing pointers is not enough: a sprite set up from a rectangle has a frame of its own, which
// can still show the same picture. The call may create that frame.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    if (frame == nullptr) return false;
    const SpriteFrame* shown = getSpriteFrame();
    return shown != nullptr && (shown == frame || shown->showsSamePictureAs(*frame));
}

// --- mirroring -------------------------------------------------------------------------------

void Sprite::setFlippedX(bool flipped) {
    m_flippedX = flipped;
    updateOffsetPosition();
}

void Sprite::setFlippedY(bool flipped) {
    m_flippedY = flipped;
    updateOffsetPosition();
}

// --- drawing ---------------------------------------------------------------------------------

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    // A sprite without a picture is a normal state, for instance after plain create(), and emits
    // no command.
    if (!usable(m_texture.get()) || !hasArea(m_rect)) return;
    renderer.emit([&](DrawCommand& command) {
        command.texture = m_texture.get();
        command.textureRect = content_scale::toPixels(m_rect);
        command.textureRotated = m_rectRotated;
        command.flippedX = m_flippedX;
        command.flippedY = m_flippedY;
        command.opaque = m_opaque;
        // The size stays in the units of m_rect, while the texture rectangle above is converted to
        // pixels. Sides are not swapped for a rotated rectangle; textureRotated passes that on to
        // the renderer.
        command.size = m_rect.size;
        // Shifts the drawn rectangle to its place within the content box, so trimmed frames of one
        // animation stay aligned.
        command.transform = transform.afterTranslation(m_offsetPosition);
        const Color3B& color = getDisplayedColor();
        command.color = {color.r, color.g, color.b, getDisplayedOpacity()};
    });
}

}  // namespace engine
