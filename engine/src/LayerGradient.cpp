/*
 * Draws a rectangle whose colour runs from a start to an end value along a direction. init stores
 * both colours with their opacities and hands the direction to setVector, which keeps it at unit
 * length. draw asks colorAt for the four corners, tints each result with the displayed colour and
 * opacity, and submits one command.
 */
#include <engine/LayerGradient.h>

#include <engine/Log.h>
#include <engine/Renderer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Mixes one channel and rounds to the nearest whole value: from 200 to 100 at t 0.25 gives 175.
std::uint8_t blend(std::uint8_t from, std::uint8_t to, float t) {
    const float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Scales a channel by another, where 255 leaves it unchanged and 0 clears it. The division rounds
// down: 200 by 128 is 25600 / 255, so 100.
std::uint8_t tint(std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) * by / 255U);
}

}  // namespace

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return createAutoreleased<LayerGradient>(start, end);
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    return createAutoreleased<LayerGradient>(start, end, direction);
}

bool LayerGradient::init(const Color4B& start, const Color4B& end) {
    return init(start, end, kDefaultDirection);
}

bool LayerGradient::init(const Color4B& start, const Color4B& end, const Vec2& direction) {
    if (!Layer::init()) return false;
    m_startColor = {start.r, start.g, start.b};
    m_endColor = {end.r, end.g, end.b};
    m_startOpacity = start.a;
    m_endOpacity = end.a;
    setVector(direction);
    return true;
}

void LayerGradient::setVector(const Vec2& direction) {
    const float length = direction.length();
    // A zero or non-finite vector has no usable direction, and dividing by its length would spoil
    // m_direction. The earlier direction stays, and init does not fail because of it.
    if (!std::isfinite(length) || length <= 0.0f) {
        logWarn("layer", "gradient direction (%g, %g) unusable, keeping (%g, %g)",
                static_cast<double>(direction.x), static_cast<double>(direction.y),
                static_cast<double>(m_direction.x), static_cast<double>(m_direction.y));
        return;
    }
    // Only the direction counts, not the length: (3, 4) is stored as (0.6, 0.8).
    m_direction = direction / length;
}

Color4B LayerGradient::colorAt(const Vec2& localPoint) const {
    // Position along the direction, 0 at the corner it comes from, 1 at the corner it points to.
    const Size& size = getContentSize();
    const auto along = [this](float x, float y) { return x * m_direction.x + y * m_direction.y; };
    // The lowest and highest projections are found among all corners because the direction may
    // have negative parts. For a 100 by 50 layer and direction (0, -1) they are -50 and 0, so the
    // point (0, 50) gets the start colour and (0, 0) the end colour.
    const float corners[4] = {along(0, 0), along(size.width, 0), along(0, size.height),
                              along(size.width, size.height)};
    const float low = *std::min_element(std::begin(corners), std::end(corners));
    const float high = *std::max_element(std::begin(corners), std::end(corners));
    // With an empty size all corners project to 0; the test avoids dividing by zero and picks the
    // start colour. Points outside the layer are clamped to the nearer end.
    const float t =
        high > low ? std::clamp((along(localPoint.x, localPoint.y) - low) / (high - low), 0.0f, 1.0f) : 0.0f;
    return {blend(m_startColor.r, m_endColor.r, t), blend(m_startColor.g, m_endColor.g, t),
            blend(m_startColor.b, m_endColor.b, t), blend(m_startOpacity, m_endOpacity, t)};
}

void LayerGradient::draw(Renderer& renderer, const AffineTransform& transform) {
    DrawCommand command;
    command.size = getContentSize();
    command.textureRect = {0.0f, 0.0f, command.size.width, command.size.height};
    command.transform = transform;
    const Color3B& shade = getDisplayedColor();
    const std::uint8_t opacity = getDisplayedOpacity();
    command.color = {shade.r, shade.g, shade.b, opacity};
    const Vec2 points[4] = {
        {0, 0}, {command.size.width, 0}, {0, command.size.height}, {command.size.width, command.size.height}};
    std::array<Color4B, 4> colors;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Color4B c = colorAt(points[i]);
        colors[i] = {tint(c.r, shade.r), tint(c.g, shade.g), tint(c.b, shade.b), tint(c.a, opacity)};
    }
    command.cornerColors = colors;
    renderer.submit(command);
}

}  // namespace engine
