#pragma once

#include <engine/Geometry.h>

#include <array>
#include <cstddef>
#include <optional>

namespace engine {

class Texture2D;

/// One textured or coloured quad, in world space.
struct DrawCommand {
    const Texture2D* texture = nullptr;  // null: a plain colour
    /// The part of the texture shown, in texture pixels from its top-left corner (y down), with
    /// the quad's upright size: a rotated rectangle covers height x width pixels of the texture.
    Rect textureRect;
    /// The picture is stored turned 90 degrees clockwise in the texture.
    bool textureRotated = false;
    /// Mirror the picture within the quad.
    bool flippedX = false;
    bool flippedY = false;
    /// Blending off: the quad replaces what is behind it, alpha ignored.
    bool opaque = false;
    /// Design units; the quad spans (0, 0) to `size` before `transform`.
    Size size;
    AffineTransform transform;
    Color4B color;
    /// Colours at the corners (lower-left, lower-right, upper-left, upper-right), blended
    /// across the quad; when absent `color` fills it.
    std::optional<std::array<Color4B, 4>> cornerColors;
    /// World-space rectangle outside which nothing of the quad shows; absent: no clipping.
    std::optional<Rect> clip;
    /// The global z of the node that drew it. A frame reaches the renderer sorted by it, lowest
    /// first; equal values keep the scene-graph order.
    float globalZOrder = 0.0f;
};

/// Where nodes draw. The headless backend only counts; a window backend can come later.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void submit(const DrawCommand& command) = 0;
    virtual void endFrame() {}
};

class HeadlessRenderer final : public Renderer {
public:
    void beginFrame() override { m_frameCommands = 0; }
    void submit(const DrawCommand& command) override {
        (void)command;
        ++m_frameCommands;
    }
    [[nodiscard]] std::size_t commandsLastFrame() const { return m_frameCommands; }

private:
    std::size_t m_frameCommands = 0;
};

}  // namespace engine
