/*
 * Pins down the edge rules of Rect and the order in which AffineTransform combines and inverts.
 */
#include <engine/Geometry.h>

#include <gtest/gtest.h>

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(Geometry, RectEdgesCountAsInside) {
    const Rect a(0, 0, 10, 10);
    EXPECT_TRUE(a.containsPoint({10, 10}));
    EXPECT_TRUE(a.intersectsRect(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(a.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_TRUE(a.intersectsRect(Rect(9, 9, 5, 5)));
    // The union spans x from -5 to 10 and y from 0 to 22, hence 15 by 22.
    EXPECT_EQ(a.unionWithRect(Rect(-5, 2, 1, 20)), Rect(-5, 0, 15, 22));
}

TEST(Geometry, TransformInverseRoundTrips) {
    const AffineTransform move{1, 0, 0, 1, 30, -4};
    const AffineTransform scale{2, 0, 0, -1, 0, 0};
    const AffineTransform both = move.after(scale);  // scale first, then move
    // Scaling turns (3, 5) into (6, -5), and moving gives (36, -9).
    const Vec2 p = both.apply(Vec2{3, 5});
    EXPECT_FLOAT_EQ(p.x, 36.0f);
    EXPECT_FLOAT_EQ(p.y, -9.0f);
    const Vec2 back = both.inverted().apply(p);
    EXPECT_NEAR(back.x, 3.0f, 1e-5f);
    EXPECT_NEAR(back.y, 5.0f, 1e-5f);
}
