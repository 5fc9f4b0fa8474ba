/*
 * Plain value types for 2D layout: points, sizes, rectangles, colours and affine transforms.
 * Rectangles derive their far edges and centres from an origin and a size, and the point and
 * overlap tests work from those edges. A transform maps points from one space to another, and
 * transforms chain through after(), where the argument acts first. Default values are neutral:
 * zero vectors and sizes, white opaque colours, the identity transform.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

/// A point or vector in design units (x right, y up).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison of both floats with no tolerance, so values reached by different arithmetic
    // may compare unequal.
    constexpr bool operator==(const Vec2& o) const = default;

    // std::hypot avoids the overflow that squaring large components could cause.
    [[nodiscard]] float length() const { return std::hypot(x, y); }
    [[nodiscard]] float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size& o) const = default;
};

/// Axis-aligned rectangle; origin is the lower-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect& o) const = default;

    [[nodiscard]] constexpr float getMinX() const { return origin.x; }
    [[nodiscard]] constexpr float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    [[nodiscard]] constexpr float getMinY() const { return origin.y; }
    [[nodiscard]] constexpr float getMaxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    /// Edges count as inside.
    [[nodiscard]] constexpr bool containsPoint(const Vec2& p) const {
        // With a negative width the maximum falls below the minimum, so no point is inside.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// Rectangles that touch at an edge count as intersecting.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& r) const {
        // Looks for a gap on either axis and negates the result. Spans 0..10 and 10..20 have no
        // gap because 10 < 10 is false, so they intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    [[nodiscard]] Rect unionWithRect(const Rect& r) const;
};

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    constexpr bool operator==(const Color3B& o) const = default;

    // Only declared here, because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color3B kWhite;
    static const Color3B kBlack;
};
inline constexpr Color3B Color3B::kWhite{255, 255, 255};
inline constexpr Color3B Color3B::kBlack{0, 0, 0};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color4B& o) const = default;
};

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity. Brace initialisers below fill the fields in this declaration
    // order, so reordering them would silently change those results.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    [[nodiscard]] constexpr Vec2 apply(const Vec2& p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    /// The transform that applies `first`, then this one.
    [[nodiscard]] constexpr AffineTransform after(const AffineTransform& first) const {
        // The matrix product this * first; order matters. With this scaling by 2 and `first`
        // moving x by 3, tx is 2*3 = 6, so x = 1 gives 2*1 + 6 = 8, the same as (1 + 3) * 2.
        return {a * first.a + c * first.b,        b * first.a + d * first.b,
                a * first.c + c * first.d,        b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx, b * first.tx + d * first.ty + ty};
    }
    /// after() a move by `offset`, with the unit factors left out: the same values, less work.
    [[nodiscard]] constexpr AffineTransform afterTranslation(const Vec2& offset) const {
        // The offset goes through a, b, c and d because the move happens before this transform.
        return {a, b, c, d, a * offset.x + c * offset.y + tx, b * offset.x + d * offset.y + ty};
    }
    [[nodiscard]] AffineTransform inverted() const;
    /// Bounding box of `r` after the transform.
    [[nodiscard]] Rect apply(const Rect& r) const;

    static const AffineTransform kIdentity;
};
inline constexpr AffineTransform AffineTransform::kIdentity{};

}  // namespace engine
