#pragma once

/// A box for the touch test between the hero and a level object: lower-left corner, width and
/// height in level units. Width and height may be zero or negative; the overlap rule takes them
/// as they are.
struct contactBox {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// Edges count as touching. A negative size makes the other box span the whole band between the
/// corner and the corner plus the size; a box of size 0 is a point.
[[nodiscard]] constexpr bool contactBoxesMeet(const contactBox& a, const contactBox& b) {
    return !(a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y);
}
