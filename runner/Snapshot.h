#pragma once

#include <engine/Geometry.h>
#include <engine/Renderer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace runner {

/// The largest picture a snapshot draws: 64 MB of pixels.
inline constexpr long long kMaxSnapshotPixels = 4096LL * 4096LL;

/// RGBA pixels, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] engine::Color4B pixel(int x, int y) const;
};

/// A small software drawing of what a frame submits, for pictures of the scene: textured quads
/// (nearest texel, tinted, blended by alpha unless opaque), coloured and gradient quads, the
/// commands' clip rectangles; over them the boxes of text labels that draw nothing themselves.
/// Draws only the frames it is asked for; the others it lets pass.
class SnapshotRenderer final : public engine::Renderer {
public:
    /// Draws the next frame into a picture of `framePixels`, `pixelsPerUnit` pixels a design unit.
    /// A frame larger than kMaxSnapshotPixels is not drawn.
    void captureNextFrame(const engine::Size& framePixels, float pixelsPerUnit);
    /// The scene whose text labels are outlined on the picture; null: none.
    void setLabelRoot(const engine::Node* root) { m_labelRoot = root; }

    void beginFrame() override;
    void submit(const engine::DrawCommand& command) override;
    void endFrame() override;

    /// Whether the frame asked for has been drawn since captureNextFrame.
    [[nodiscard]] bool hasPicture() const { return m_done; }
    [[nodiscard]] const Picture& picture() const { return m_picture; }

private:
    void fill(const engine::DrawCommand& command);
    void outlineLabels(const engine::Node& node, engine::Rect clip);

    bool m_armed = false;
    bool m_drawing = false;
    bool m_done = false;
    float m_scale = 1.0f;
    Picture m_picture;
    const engine::Node* m_labelRoot = nullptr;
};

/// Writes `picture` as an 8-bit RGBA PNG; false with `error` set when it cannot.
bool writePng(const std::string& path, const Picture& picture, std::string& error);

}  // namespace runner
