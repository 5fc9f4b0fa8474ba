/*
 * Rectangle union, transform inversion and the mapping of rectangles, all plain float arithmetic
 * without shared state.
 */
#include <engine/Geometry.h>

#include <algorithm>

namespace engine {

// A zero-size rectangle is not skipped: (10, 10, 5, 5) joined with (0, 0, 0, 0) gives (0, 0, 15,
// 15).
Rect Rect::unionWithRect(const Rect& r) const {
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    const float det = a * d - b * c;
    // Only an exact zero is refused; a tiny determinant still gives huge factors.
    if (det == 0.0f) return kIdentity;
    const float inv = 1.0f / det;
    // Scale 2 with tx 10: det is 4, so the scale becomes 2 * 0.25 = 0.5 and tx becomes -20 * 0.25
    // = -5.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                       apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
