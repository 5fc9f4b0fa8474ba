#pragma once

#include <engine/Renderer.h>

#include <cstddef>
#include <vector>

namespace testing_support {

/// Keeps the draw commands of the last frame, and counts frames, so tests can see what was drawn.
class RecordingRenderer final : public engine::Renderer {
public:
    void beginFrame() override {
        m_commands.clear();
        ++m_frames;
    }
    void submit(const engine::DrawCommand& command) override { m_commands.push_back(command); }

    [[nodiscard]] const std::vector<engine::DrawCommand>& commands() const { return m_commands; }
    [[nodiscard]] std::size_t frames() const { return m_frames; }

private:
    std::vector<engine::DrawCommand> m_commands;
    std::size_t m_frames = 0;
};

}  // namespace testing_support
