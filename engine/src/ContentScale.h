#pragma once

// Design units and texture pixels: pictures are made for a content scale factor, and sprites
// place them in design units.

#include <engine/Director.h>
#include <engine/Geometry.h>

namespace engine::content_scale {

/// Texture pixels per design unit.
[[nodiscard]] inline float factor() { return Director::getInstance().getContentScaleFactor(); }
/// Design units per texture pixel.
[[nodiscard]] inline float pointsPerPixel() { return 1.0f / factor(); }

[[nodiscard]] inline Rect toPixels(const Rect& r) {
    const float s = factor();
    return {r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s};
}
[[nodiscard]] inline Rect toPoints(const Rect& r) {
    const float s = factor();
    return {r.origin.x / s, r.origin.y / s, r.size.width / s, r.size.height / s};
}
[[nodiscard]] inline Vec2 toPixels(const Vec2& v) { return v * factor(); }
[[nodiscard]] inline Vec2 toPoints(const Vec2& v) { return v / factor(); }
[[nodiscard]] inline Size toPixels(const Size& s) { return s * factor(); }
[[nodiscard]] inline Size toPoints(const Size& s) { return s * pointsPerPixel(); }

}  // namespace engine::content_scale
