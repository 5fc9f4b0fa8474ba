/*
 * Limits what a node draws to a rectangle given in the node's own coordinates. visit() puts a
 * ClippedRenderer between the node and the real renderer, and each command submitted during that
 * visit gets the clip or is dropped. Nested clips narrow one another, because an inner wrapper
 * submits to the outer one.
 */
#include <engine/ClippingRectangleNode.h>

#include <engine/Log.h>
#include <engine/Renderer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Rect intersection(const Rect& a, const Rect& b) {
    const float minX = std::max(a.getMinX(), b.getMinX());
    const float minY = std::max(a.getMinY(), b.getMinY());
    const float maxX = std::min(a.getMaxX(), b.getMaxX());
    const float maxY = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that do not meet give a zero size, never a negative one: x 0 to 10 with 20 to 30
    // gives width 0.
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

// Overlap with some area: a quad that only touches the edge, or an empty clip, shows nothing.
bool overlaps(const Rect& a, const Rect& b) {
    // The edge tests alone would let an empty clip through: one at x 5 with no width still lies
    // between 0 and 10.
    if (b.size.width <= 0.0f || b.size.height <= 0.0f) return false;
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

/// Passes quads on with the clip applied, dropping the ones wholly outside it.
class ClippedRenderer final : public Renderer {
public:
    ClippedRenderer(Renderer& target, const Rect& clip) : m_target(target), m_clip(clip) {}
    void submit(const DrawCommand& command) override {
        DrawCommand clipped = command;
        // A clip already on the command is narrowed, not replaced: x 0 to 50 under a clip of 30 to
        // 80 leaves 30 to 50.
        clipped.clip = command.clip ? intersection(*command.clip, m_clip) : m_clip;
        const Rect quad = command.transform.apply(Rect{Vec2{}, command.size});
        if (!overlaps(quad, *clipped.clip)) return;
        m_target.submit(clipped);
    }

private:
    Renderer& m_target;
    Rect m_clip;
};

// A size of zero is usable and hides everything; NaN, infinite and negative sizes are not.
bool isUsable(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.size.width >= 0.0f && r.size.height >= 0.0f;
}

}  // namespace

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    return createAutoreleased<ClippingRectangleNode>(clippingRegion);
}

ClippingRectangleNode* ClippingRectangleNode::create() { return createAutoreleased<ClippingRectangleNode>(); }

bool ClippingRectangleNode::init() { return Node::init(); }

bool ClippingRectangleNode::init(const Rect& clippingRegion) {
    if (!Node::init()) return false;
    setClippingRegion(clippingRegion);
    return true;
}

void ClippingRectangleNode::setClippingRegion(const Rect& region) {
    if (!isUsable(region)) {
        logWarn("clip", "clipping region %g,%g %gx%g unusable, showing nothing",
                static_cast<double>(region.origin.x), static_cast<double>(region.origin.y),
                static_cast<double>(region.size.width), static_cast<double>(region.size.height));
        m_region = {};
    } else {
        m_region = region;
    }
    m_enabled = true;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!m_enabled || !isVisible()) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The region moves with the node: at x 100 under an identity parent, a region from 0 to 50
    // clips from 100 to 150. Only the clip uses this transform; Node::visit() still gets the
    // parent's.
    const AffineTransform transform = parentTransform.after(getNodeToParentTransform());
    ClippedRenderer clipped(renderer, transform.apply(m_region));
    Node::visit(clipped, parentTransform);
}

}  // namespace engine
