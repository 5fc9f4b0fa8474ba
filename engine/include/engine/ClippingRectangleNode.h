#pragma once

#include <engine/Geometry.h>
#include <engine/Node.h>

namespace engine {

/// Shows its children only inside a rectangle of its own space (lower-left origin). Every quad
/// drawn below it carries the rectangle, in world space, as its clip; quads wholly outside are
/// not drawn. Clips nest: an inner one is cut to the outer one.
class ClippingRectangleNode : public Node {
public:
    /// Autoreleased; retain it or add it to a parent to keep it past this frame.
    [[nodiscard]] static ClippingRectangleNode* create(const Rect& clippingRegion);
    /// Clipping off until a region is set.
    [[nodiscard]] static ClippingRectangleNode* create();

    bool init(const Rect& clippingRegion);
    bool init() override;

    [[nodiscard]] const Rect& getClippingRegion() const { return m_region; }
    void setClippingRegion(const Rect& region);
    /// Off: children draw as under a plain node.
    [[nodiscard]] bool isClippingEnabled() const { return m_enabled; }
    void setClippingEnabled(bool enabled) { m_enabled = enabled; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    ClippingRectangleNode() = default;

private:
    Rect m_region;
    bool m_enabled = false;
};

}  // namespace engine
