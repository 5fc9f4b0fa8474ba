#pragma once

#include <engine/Geometry.h>

#include <array>
#include <cstddef>
#include <optional>

namespace engine {

/// One textured or coloured quad, in world space.
struct DrawCommand {
    const void* texture = nullptr;  // null: a plain colour
    Rect textureRect;
    Size size;
    AffineTransform transform;
    Color4B color;
    /// Colours at the corners (lower-left, lower-right, upper-left, upper-right), blended
    /// across the quad; when absent `color` fills it.
    std::optional<std::array<Color4B, 4>> cornerColors;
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
