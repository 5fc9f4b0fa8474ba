/*
 * Draws one requested frame in software and saves it as a PNG. captureNextFrame arms the renderer,
 * beginFrame clears the buffer, submit paints commands in the order they arrive, and endFrame adds
 * label frames and marks the picture as done. Painting goes through fill, which walks the pixels a
 * quad may touch, maps them back into the quad and blends the colour found there. Design
 * coordinates run upwards while picture rows run downwards, so the vertical axis is turned over on
 * the way.
 */
#include "runner/Snapshot.h"

#include <engine/ClippingRectangleNode.h>
#include <engine/Label.h>
#include <engine/Node.h>
#include <engine/Texture2D.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <png.h>

namespace runner {
namespace {

// What an empty frame shows: the window is cleared to opaque black.
constexpr engine::Color4B kClearColor{0, 0, 0, 255};
// Channels stay on the 0 to 255 scale even as floats; dividing by this turns one into a share from
// 0 to 1.
constexpr float kByte = 255.0f;
constexpr float kSeam = 1.0e-3f;  // design units

// Float channels, so that mixing and tinting lose nothing to rounding until toByte. Colour is not
// multiplied by alpha here; blend does that.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

Rgba toRgba(const engine::Color4B& c) {
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
            static_cast<float>(c.a)};
}

// A share of 0 gives p and 1 gives q; going from 0 to 255 with a share of 0.25 gives 63.75.
Rgba mix(const Rgba& p, const Rgba& q, float share) {
    return {p.r + (q.r - p.r) * share, p.g + (q.g - p.g) * share, p.b + (q.b - p.b) * share,
            p.a + (q.a - p.a) * share};
}

// White leaves the texel as it is. Alpha is multiplied as well, so a half transparent tint fades
// the texel.
Rgba tint(const Rgba& texel, const Rgba& color) {
    return {texel.r * color.r / kByte, texel.g * color.g / kByte, texel.b * color.b / kByte,
            texel.a * color.a / kByte};
}

// Rounds before clamping, so 254.6 becomes 255. Without the clamp a value outside the range would
// wrap around in the cast.
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

/// Pixel columns and rows [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    [[nodiscard]] bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Boxes that do not meet come out reversed: columns 0 to 10 and 20 to 30 give x0 = 20 and x1 = 10,
// which empty() recognizes.
PixelBox intersect(const PixelBox& p, const PixelBox& q) {
    return {std::max(p.x0, q.x0), std::max(p.y0, q.y0), std::min(p.x1, q.x1), std::min(p.y1, q.y1)};
}

// The clamp keeps very large coordinates inside the range of int, outside which the cast is
// undefined.
int floorToInt(float value) { return static_cast<int>(std::floor(std::clamp(value, -1.0e7f, 1.0e7f))); }
int ceilToInt(float value) { return static_cast<int>(std::ceil(std::clamp(value, -1.0e7f, 1.0e7f))); }

/// Where a design-space rectangle falls on the picture (whole pixels it touches).
PixelBox pixelsOf(const engine::Rect& r, float scale, int height) {
    // The rectangle's top edge gives the first row. With height 720 and scale 2, design y from 0
    // to 10 falls on rows 700 to 720. The box may reach outside the picture, so callers intersect
    // it.
    return {floorToInt(r.getMinX() * scale), floorToInt(static_cast<float>(height) - r.getMaxY() * scale),
            ceilToInt(r.getMaxX() * scale), ceilToInt(static_cast<float>(height) - r.getMinY() * scale)};
}

/// The texel a point of the quad shows; (fx, fy) run from the upright picture's left and top.
Rgba sampleTexture(const engine::Texture2D& texture, const engine::DrawCommand& command, float fx, float fy) {
    const std::vector<std::uint8_t>& pixels = texture.pixels();
    const int w = texture.getPixelsWide();
    const int h = texture.getPixelsHigh();
    // Too few bytes for the stated size gives a transparent texel instead of a read past the end
    // of the buffer.
    if (pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4U) return {};
    // Flips are applied to the upright picture, before the rotated lookup, so they mirror what is
    // seen however the texture is stored.
    if (command.flippedX) fx = 1.0f - fx;
    if (command.flippedY) fy = 1.0f - fy;
    const engine::Rect& rect = command.textureRect;
    // The texel of the upright picture, then where the texture stores it.
    const int across = std::max(1, ceilToInt(rect.size.width));
    // At least one texel, because the clamps below need an upper limit that is not under the lower
    // one.
    const int down = std::max(1, ceilToInt(rect.size.height));
    // At fx = 1 a picture 32 wide would give column 32; the clamp makes it 31, the last one.
    const int a = std::clamp(floorToInt(fx * rect.size.width), 0, across - 1);
    const int b = std::clamp(floorToInt(fy * rect.size.height), 0, down - 1);
    // A rotated picture is stored turned a quarter clockwise: its top row is the stored right column.
    const int x =
        std::clamp(floorToInt(rect.origin.x) + (command.textureRotated ? down - 1 - b : a), 0, w - 1);
    // Rotated example: an upright picture 32 wide and 16 high is stored 16 wide and 32 high. Its
    // top left texel, a = 0 and b = 0, is read 15 columns right of the stored origin, in the first
    // row.
    const int y = std::clamp(floorToInt(rect.origin.y) + (command.textureRotated ? a : b), 0, h - 1);
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4U;
    return {static_cast<float>(pixels[at]), static_cast<float>(pixels[at + 1]),
            static_cast<float>(pixels[at + 2]), static_cast<float>(pixels[at + 3])};
}

/// The quad's own colour at (fu, fv), from its lower-left corner.
Rgba flatColor(const engine::DrawCommand& command, float fu, float fv) {
    if (!command.cornerColors) return toRgba(command.color);
    const auto& c = *command.cornerColors;
    // The corner order is lower left, lower right, upper left, upper right. The colour is mixed
    // along both horizontal edges first, then between them.
    const Rgba lower = mix(toRgba(c[0]), toRgba(c[1]), fu);
    const Rgba upper = mix(toRgba(c[2]), toRgba(c[3]), fu);
    const Rgba color = mix(lower, upper, fv);
    // Gradient corners carry their own alpha; the node's opacity comes on top.
    return {color.r, color.g, color.b, color.a * static_cast<float>(command.color.a) / kByte};
}

void blend(std::uint8_t* dst, const Rgba& src, bool opaque) {
    // An opaque command replaces the pixel and ignores the source alpha, so even a transparent
    // texel overwrites what was there.
    if (opaque) {
        dst[0] = toByte(src.r);
        dst[1] = toByte(src.g);
        dst[2] = toByte(src.b);
        dst[3] = 255;
        return;
    }
    const float a = std::clamp(src.a / kByte, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    // Source over destination: 200 with alpha 51, a share of 0.2, over 100 gives 40 + 80 = 120.
    dst[0] = toByte(src.r * a + static_cast<float>(dst[0]) * (1.0f - a));
    dst[1] = toByte(src.g * a + static_cast<float>(dst[1]) * (1.0f - a));
    dst[2] = toByte(src.b * a + static_cast<float>(dst[2]) * (1.0f - a));
    // src.a is not multiplied by the share: it already is the source's own coverage. Over an
    // opaque pixel the result stays 255.
    dst[3] = toByte(src.a + static_cast<float>(dst[3]) * (1.0f - a));
}

// Picks the two font kinds whose labels get a frame from outlineLabels; the other kinds get none.
bool drawsNothingItself(const engine::Label& label) {
    const engine::Label::FontKind kind = label.getFontKind();
    return kind == engine::Label::FontKind::TrueType || kind == engine::Label::FontKind::System;
}

}  // namespace

engine::Color4B Picture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4U;
    // The size can be newer than the bytes, since captureNextFrame sets it and beginFrame
    // allocates the buffer. Until then this check prevents a read past the end.
    if (at + 3 >= rgba.size()) return {};
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// Only prepares the capture, and must be called between frames: the picture's size changes here
// while the buffer still has the old one.
void SnapshotRenderer::captureNextFrame(const engine::Size& framePixels, float pixelsPerUnit) {
    m_done = false;
    const double pixels = static_cast<double>(framePixels.width) * static_cast<double>(framePixels.height);
    // Too large a frame leaves the renderer unarmed, so hasPicture stays false after it.
    m_armed = pixels <= static_cast<double>(kMaxSnapshotPixels);
    // fill and endFrame divide by the scale, so zero, negative and non-finite values are replaced
    // by 1.
    m_scale = pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 1.0f;
    m_picture.width = std::max(1, static_cast<int>(std::lround(framePixels.width)));
    m_picture.height = std::max(1, static_cast<int>(std::lround(framePixels.height)));
}

void SnapshotRenderer::beginFrame() {
    // Moves the request from armed to drawing, so one call captures one frame and the following
    // frames pass by.
    m_drawing = m_armed;
    m_armed = false;
    if (!m_drawing) return;
    const std::size_t size =
        static_cast<std::size_t>(m_picture.width) * static_cast<std::size_t>(m_picture.height);
    m_picture.rgba.assign(size * 4U, 0);
    for (std::size_t i = 0; i < size; ++i) {
        m_picture.rgba[i * 4] = kClearColor.r;
        m_picture.rgba[i * 4 + 1] = kClearColor.g;
        m_picture.rgba[i * 4 + 2] = kClearColor.b;
        m_picture.rgba[i * 4 + 3] = kClearColor.a;
    }
}

void SnapshotRenderer::submit(const engine::DrawCommand& command) {
    if (m_drawing) fill(command);
}

void SnapshotRenderer::endFrame() {
    if (!m_drawing) return;
    // Frames are drawn after the last command, so they lie on top of the scene. The root is a
    // plain pointer that is not owned here and must still be alive at this point.
    if (m_labelRoot != nullptr) {
        // The starting clip is the whole window in design units: 1280 pixels at scale 2 make 640.
        const float w = static_cast<float>(m_picture.width) / m_scale;
        const float h = static_cast<float>(m_picture.height) / m_scale;
        outlineLabels(*m_labelRoot, engine::Rect{0.0f, 0.0f, w, h});
    }
    m_drawing = false;
    m_done = true;
}

void SnapshotRenderer::fill(const engine::DrawCommand& command) {
    const float w = command.size.width;
    const float h = command.size.height;
    // Written as negated comparisons so that a NaN size is refused along with zero and negative
    // ones.
    if (!(w > 0.0f) || !(h > 0.0f)) return;
    const engine::Texture2D* texture = command.texture;
    // A null texture means a plain coloured quad, whereas an empty one draws nothing.
    if (texture != nullptr && texture->isEmpty()) return;

    const int height = m_picture.height;
    // Cut to the picture, which keeps the buffer index below in range.
    PixelBox box =
        intersect(pixelsOf(command.transform.apply(engine::Rect{0.0f, 0.0f, w, h}), m_scale, height),
                  PixelBox{0, 0, m_picture.width, height});
    if (command.clip) box = intersect(box, pixelsOf(*command.clip, m_scale, height));
    if (box.empty()) return;
    // Pixels are mapped back into the quad rather than the quad's points forward, so rotated or
    // enlarged quads leave no holes.
    const engine::AffineTransform toQuad = command.transform.inverted();
    const std::optional<engine::Rect>& clip = command.clip;
    const Rgba color = toRgba(command.color);
    // Row 0 is the top: with height 720 and scale 2 its centre lies at design y (720 - 0.5) / 2 =
    // 359.75.
    for (int py = box.y0; py < box.y1; ++py) {
        for (int px = box.x0; px < box.x1; ++px) {
            // The pixel's centre, in design space and then in the quad's own space.
            const engine::Vec2 world{(static_cast<float>(px) + 0.5f) / m_scale,
                                     (static_cast<float>(height - py) - 0.5f) / m_scale};
            // The clip box was rounded outwards to whole pixels, so the exact edge is tested again
            // at the pixel's centre.
            if (clip && !clip->containsPoint(world)) continue;
            const engine::Vec2 local = toQuad.apply(world);
            // A hair of slack, so two quads meeting at a pixel centre leave no seam between them.
            if (local.x < -kSeam || local.y < -kSeam || local.x >= w + kSeam || local.y >= h + kSeam)
                continue;
            // The slack lets a point lie slightly outside the quad; the clamp brings it back to
            // the edge colour.
            const float fu = std::clamp(local.x / w, 0.0f, 1.0f);
            const float fv = std::clamp(local.y / h, 0.0f, 1.0f);
            // fv grows upwards while the sampler counts from the picture's top, hence 1 - fv.
            const Rgba src = texture != nullptr ? tint(sampleTexture(*texture, command, fu, 1.0f - fv), color)
                                                : flatColor(command, fu, fv);
            const std::size_t at = (static_cast<std::size_t>(py) * static_cast<std::size_t>(m_picture.width) +
                                    static_cast<std::size_t>(px)) *
                                   4U;
            blend(&m_picture.rgba[at], src, command.opaque);
        }
    }
}

// Walks the tree with parents before children. The clip is passed by value, so narrowing it for
// one branch leaves the siblings alone.
void SnapshotRenderer::outlineLabels(const engine::Node& node, engine::Rect clip) {
    // Hides the whole branch, since the children are not visited either.
    if (!node.isVisible()) return;
    const engine::AffineTransform toWorld = node.getNodeToWorldTransform();
    if (const auto* clipper = dynamic_cast<const engine::ClippingRectangleNode*>(&node);
        clipper != nullptr && clipper->isClippingEnabled()) {
        const engine::Rect region = toWorld.apply(clipper->getClippingRegion());
        const float x0 = std::max(clip.getMinX(), region.getMinX());
        const float y0 = std::max(clip.getMinY(), region.getMinY());
        const float x1 = std::min(clip.getMaxX(), region.getMaxX());
        const float y1 = std::min(clip.getMaxY(), region.getMaxY());
        // With nothing left of the clip no descendant could show, so the branch ends here.
        if (x1 <= x0 || y1 <= y0) return;
        clip = engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    if (const auto* label = dynamic_cast<const engine::Label*>(&node);
        label != nullptr && drawsNothingItself(*label) && !label->getString().empty()) {
        const engine::Size size = label->getContentSize();
        const engine::Color4B text = label->getTextColor();
        // Text alpha 200 at opacity 128 gives 25600 / 255 = 100. Multiplying first keeps the
        // integer division from losing the fraction early.
        const std::uint8_t alpha = static_cast<std::uint8_t>(text.a * label->getDisplayedOpacity() / 255);
        // A frame one pixel wide around the box the text fills.
        const float edge = 1.0f / m_scale;
        const engine::Rect sides[] = {{0.0f, 0.0f, size.width, edge},
                                      {0.0f, size.height - edge, size.width, edge},
                                      {0.0f, 0.0f, edge, size.height},
                                      {size.width - edge, 0.0f, edge, size.height}};
        for (const engine::Rect& side : sides) {
            engine::DrawCommand command;
            command.size = side.size;
            // A draw command has a size but no origin, so the strip's place in the label goes into
            // the transform, ahead of the label's own.
            engine::AffineTransform offset;
            offset.tx = side.origin.x;
            offset.ty = side.origin.y;
            command.transform = toWorld.after(offset);
            command.color = {text.r, text.g, text.b, alpha};
            command.clip = clip;
            fill(command);
        }
    }
    for (const engine::Node* child : node.getChildren()) {
        if (child != nullptr) outlineLabels(*child, clip);
    }
}

bool writePng(const std::string& path, const Picture& picture, std::string& error) {
    const std::size_t expected =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4U;
    // The byte count must match the size exactly, because libpng reads as many bytes as width and
    // height call for.
    if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() != expected) {
        error = "no picture to write to " + path;
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // The first 0 asks for no conversion to 8 bits, and the second, the row stride, means rows
    // packed without gaps. A result of 0 is a failure, with the reason in image.message.
    if (png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) == 0) {
        error = "cannot write the snapshot " + path + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace runner
