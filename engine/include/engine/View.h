#pragma once

#include <engine/Geometry.h>
#include <engine/Ref.h>

#include <string>

namespace engine {

/// How the design resolution is fitted into the frame. Either way the whole frame shows and
/// design (0, 0) is its lower-left corner, so the visible origin is (0, 0).
enum class ResolutionPolicy {
    /// The design height fills the frame height; the visible width follows the frame's shape and
    /// may be wider or narrower than the design width.
    FixedHeight,
    /// The design width fills the frame width; the visible height follows the frame's shape.
    FixedWidth,
};

/// Bits of the drawing surface the app asks for before the view is made.
struct ContextAttributes {
    int redBits = 5;
    int greenBits = 6;
    int blueBits = 5;
    int alphaBits = 0;
    int depthBits = 16;
    int stencilBits = 0;
    int multisamplingCount = 0;
    constexpr bool operator==(const ContextAttributes& o) const = default;
};

/// The window the engine draws into: its frame in pixels, its title, and how design units map
/// onto the frame. Headless here: nothing opens, the sizes are what the platform reported.
class View final : public Ref {
public:
    /// The frame a view gets when the platform gives no size.
    static constexpr Size kDefaultFrameSize{960.0f, 640.0f};

    /// Autoreleased view of the platform's default frame size.
    [[nodiscard]] static View* createWithTitle(const std::string& title);
    /// Autoreleased view with a frame of `frameSize` pixels; a non-positive size falls back to
    /// the default with a warning.
    [[nodiscard]] static View* create(const std::string& title, const Size& frameSize);
    bool init(const std::string& title, const Size& frameSize);

    [[nodiscard]] const std::string& getTitle() const { return m_title; }
    /// Pixels.
    [[nodiscard]] const Size& getFrameSize() const { return m_frameSize; }
    /// A non-positive size is ignored with a warning.
    void setFrameSize(const Size& frameSize);

    /// Design units the game lays out in; until set they equal the frame's pixels. A
    /// non-positive size is ignored with a warning.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    [[nodiscard]] const Size& getDesignResolutionSize() const { return m_designSize; }
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    /// Pixels per design unit.
    [[nodiscard]] float getScale() const { return m_scale; }
    /// The part of design space the frame shows, in design units.
    [[nodiscard]] const Size& getVisibleSize() const { return m_visibleSize; }
    [[nodiscard]] const Vec2& getVisibleOrigin() const { return m_visibleOrigin; }
    /// A design point in frame pixels (y up).
    [[nodiscard]] Vec2 designToFrame(const Vec2& designPoint) const;

private:
    View() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    void fit();

    std::string m_title;
    Size m_frameSize = kDefaultFrameSize;
    Size m_designSize = kDefaultFrameSize;
    bool m_designSet = false;
    ResolutionPolicy m_policy = ResolutionPolicy::FixedHeight;
    float m_scale = 1.0f;
    Size m_visibleSize = kDefaultFrameSize;
    Vec2 m_visibleOrigin;
};

}  // namespace engine
