/*
 * Keeps a frame size and a design size and derives the scale and the visible area between them.
 * Sizes are checked before they are stored, and each accepted change ends in fit, so the derived
 * values follow their inputs.
 */
#include <engine/View.h>

#include <engine/Log.h>

#include <cmath>

namespace engine {
namespace {

// Both sizes end up as divisors or factors in fit, so zero, negative, infinite and NaN values must
// not get through.
bool isUsableSize(float width, float height) {
    return std::isfinite(width) && std::isfinite(height) && width > 0.0f && height > 0.0f;
}

}  // namespace

View* View::createWithTitle(const std::string& title) { return create(title, kDefaultFrameSize); }

View* View::create(const std::string& title, const Size& frameSize) {
    return createAutoreleased<View>(title, frameSize);
}

bool View::init(const std::string& title, const Size& frameSize) {
    m_title = title;
    // There is no earlier size to keep here, so an unusable one falls back to the default, while
    // the setter keeps the current one.
    if (isUsableSize(frameSize.width, frameSize.height)) {
        m_frameSize = frameSize;
    } else {
        logWarn("view", "frame size %gx%g unusable, using %gx%g", static_cast<double>(frameSize.width),
                static_cast<double>(frameSize.height), static_cast<double>(kDefaultFrameSize.width),
                static_cast<double>(kDefaultFrameSize.height));
        m_frameSize = kDefaultFrameSize;
    }
    fit();
    return true;
}

void View::setFrameSize(const Size& frameSize) {
    if (!isUsableSize(frameSize.width, frameSize.height)) {
        logWarn("view", "frame size %gx%g unusable, keeping %gx%g", static_cast<double>(frameSize.width),
                static_cast<double>(frameSize.height), static_cast<double>(m_frameSize.width),
                static_cast<double>(m_frameSize.height));
        return;
    }
    m_frameSize = frameSize;
    fit();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!isUsableSize(width, height)) {
        logWarn("view", "design resolution %gx%g unusable, keeping %gx%g", static_cast<double>(width),
                static_cast<double>(height), static_cast<double>(m_designSize.width),
                static_cast<double>(m_designSize.height));
        return;
    }
    m_designSize = {width, height};
    // From now on fit leaves the design size alone when the frame changes.
    m_designSet = true;
    m_policy = policy;
    fit();
}

void View::fit() {
    // Until a design size is set it follows the frame, which makes the scale 1 and the visible
    // size the frame itself.
    if (!m_designSet) m_designSize = m_frameSize;
    // The whole frame shows, from design (0, 0) at its lower-left corner; the fixed side is
    // kept exact rather than recomputed through the scale.
    switch (m_policy) {
        case ResolutionPolicy::FixedHeight:
            // A 1920x1080 frame with design height 360 gets scale 3 and shows 640x360.
            m_scale = m_frameSize.height / m_designSize.height;
            m_visibleSize = {m_frameSize.width / m_scale, m_designSize.height};
            break;
        case ResolutionPolicy::FixedWidth:
            // The same frame with design width 480 gets scale 4 and shows 480x270.
            m_scale = m_frameSize.width / m_designSize.width;
            m_visibleSize = {m_designSize.width, m_frameSize.height / m_scale};
            break;
    }
    m_visibleOrigin = {0.0f, 0.0f};
}

Vec2 View::designToFrame(const Vec2& designPoint) const { return (designPoint - m_visibleOrigin) * m_scale; }

}  // namespace engine
