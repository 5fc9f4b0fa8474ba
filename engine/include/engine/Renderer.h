#pragma once

#include <engine/Geometry.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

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

class CommandList;

/// Where nodes draw. The headless backend only counts; a window backend can come later.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void submit(const DrawCommand& command) = 0;
    /// A frame's commands at once, in order; by default each goes to submit().
    virtual void submitAll(const std::vector<DrawCommand>& commands) {
        for (const DrawCommand& command : commands) submit(command);
    }
    virtual void endFrame() {}

    /// Draws the command `fill(command)` sets up from a default one. Where this renderer keeps a
    /// frame's commands in a list, it is built there in place; otherwise it goes to submit().
    template <class Fill>
    void emit(Fill&& fill);

protected:
    Renderer() = default;
    explicit Renderer(CommandList* list) : m_list(list) {}

private:
    template <class Fill>
    [[gnu::noinline]] void submitFilled(Fill& fill);

    CommandList* m_list = nullptr;
};

/// Keeps what is drawn in it, in order; the director gathers each frame in one, to hand it on
/// sorted by global z.
class CommandList final : public Renderer {
public:
    CommandList() : Renderer(this) {}
    void submit(const DrawCommand& command) override { noteAdded(m_commands.emplace_back(command)); }

    /// A default command at the end of the list, for emit() to fill in. Copied from a constant:
    /// value-initialising one in place clears it byte by byte first.
    [[nodiscard]] DrawCommand& add() {
        static constexpr DrawCommand kBlank{};
        return m_commands.emplace_back(kBlank);
    }
    void noteAdded(const DrawCommand& command) { m_mixed = m_mixed || command.globalZOrder != 0.0f; }

    void clear() {
        m_commands.clear();
        m_mixed = false;
    }
    [[nodiscard]] const std::vector<DrawCommand>& commands() const { return m_commands; }
    /// Lowest global z first; equal values keep the order drawn.
    void sortByGlobalZ() {
        if (!m_mixed) return;
        std::stable_sort(
            m_commands.begin(), m_commands.end(),
            [](const DrawCommand& a, const DrawCommand& b) { return a.globalZOrder < b.globalZOrder; });
    }

private:
    std::vector<DrawCommand> m_commands;
    bool m_mixed = false;  // some command has a global z of its own
};

template <class Fill>
void Renderer::emit(Fill&& fill) {
    if (m_list != nullptr) [[likely]] {
        DrawCommand& command = m_list->add();
        fill(command);
        m_list->noteAdded(command);
        return;
    }
    submitFilled(fill);
}

// Apart from emit, so the frame's own path through it keeps no room for a command of its own.
template <class Fill>
void Renderer::submitFilled(Fill& fill) {
    DrawCommand command;
    fill(command);
    submit(command);
}

class HeadlessRenderer final : public Renderer {
public:
    void beginFrame() override { m_frameCommands = 0; }
    void submit(const DrawCommand& command) override {
        (void)command;
        ++m_frameCommands;
    }
    void submitAll(const std::vector<DrawCommand>& commands) override { m_frameCommands += commands.size(); }
    [[nodiscard]] std::size_t commandsLastFrame() const { return m_frameCommands; }

private:
    std::size_t m_frameCommands = 0;
};

}  // namespace engine
