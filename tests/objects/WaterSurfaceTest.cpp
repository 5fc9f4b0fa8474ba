/*
 * Checks a water surface kept as a row of column heights: splashes push them, each frame carries
 * the waves on and smooths them, and point sprites show them. SetUp launches with memory level 3
 * before it builds the level, because below that gameWater keeps no columns. Tests make a surface
 * with water(), push it with makeSplashAt() and advance it with stepFrames(). Bubbles take their
 * place and size from the random source as the surface is made, so a test that checks them has to
 * pin the values before it calls water().
 */
#include "objects/BuiltLevelTest.h"

#include "app/GameApplication.h"
#include "objects/gameWater.h"

#include <engine/Random.h>
#include <engine/Sprite.h>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace objects_testing {
namespace {

// The share of a push that each of nine neighbouring columns takes; the fifth takes all of it.
constexpr float kShape[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
constexpr float kWidth = 107.0f;  // 41 columns, 2.675 apart
constexpr std::size_t kColumns = 41;
// 41 columns have 40 gaps between them.
constexpr float kSpacing = kWidth / 40.0f;

class WaterSurface : public BuiltLevelTest {
protected:
    void SetUp() override {
        BuiltLevelTest::SetUp();
        launchWithMemoryLevel(3);
        level(itemsMap({"....", "...."}));
        engine::pinRandom({0});  // bubbles start at the bottom, far from the top
    }

    // Passes on a null result untouched, so the caller can assert on it. Surfaces from earlier
    // calls stay in the level, which is why a test that loops over rows reads only the one it has
    // just made.
    gameWater* water(float width, float depth = 54.0f) {
        gameWater* surface = gameWater::createWavesWithBounds({0.0f, 0.0f, width, depth});
        if (surface == nullptr) return nullptr;
        surface->setPosition(0.0f, 100.0f);
        m_level->addChild(surface, 2);
        return surface;
    }

    /// x that falls in column `c`.
    static float inColumn(int c) { return (static_cast<float>(c) + 0.5f) * kSpacing; }

    // A copy, so a test can still compare with these heights after the surface has moved on.
    static std::vector<float> heights(const gameWater& surface) {
        return {surface.currentHeights().begin(), surface.currentHeights().end()};
    }

    /// The heights a fresh surface has after one push of `push` with its first column at `c`.
    static std::vector<float> pushed(int c, float push) {
        std::vector<float> h(kColumns, 0.0f);
        // `c` is the left end of the push, not its peak, which falls on c + 4. The index is not
        // checked, so c + 8 must stay below kColumns.
        for (int k = 0; k < 9; ++k) h[static_cast<std::size_t>(c + k)] = kShape[k] * push;
        return h;
    }
};

TEST_F(WaterSurface, AreasTooNarrowForTwoColumnsKeepNoSurface) {
    const struct {
        float width;
        // The counts fit one gap for each two whole units of width beyond 27, plus one column. 29
        // has one gap and so 2 columns, 36.45 has four and so 5, and 107 has forty and so 41. 28.9
        // does not fill a single gap and gets none.
        std::size_t columns;
    } rows[] = {{9.45f, 0}, {20.0f, 0}, {27.0f, 0}, {28.9f, 0}, {29.0f, 2}, {36.45f, 5}, {kWidth, kColumns}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        gameWater* surface = water(row.width);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->columnCount(), row.columns);
        EXPECT_EQ(surface->hasSurface(), row.columns > 0);
        EXPECT_EQ(surface->points().size(), row.columns);
        EXPECT_FLOAT_EQ(surface->getweite(), row.width);
        // Also called on surfaces with no columns, where the splash and the frames after it must
        // pass without effect.
        surface->makeSplashAt(row.width / 2.0f, -300.0f);
        stepFrames(2);
        if (row.columns == 0) {
            EXPECT_TRUE(surface->currentHeights().empty());
            EXPECT_EQ(surface->getChildrenCount(), 0u) << "no points, no bubbles";
            EXPECT_FLOAT_EQ(surface->get_h2(), 0.0f);
        }
    }
}

TEST_F(WaterSurface, DevicesBelowMemoryLevelThreeGetNoSurface) {
    // Lowered before the surface is made, since creation is where the columns and bubbles are set
    // up.
    GameApplication::sharedInstance()->graphicsLevel = 2;
    gameWater* surface = water(kWidth);
    ASSERT_NE(surface, nullptr);
    EXPECT_FALSE(surface->hasSurface());
    EXPECT_EQ(surface->getChildrenCount(), 0u);
    surface->makeSplashAt(inColumn(10), -300.0f);
    EXPECT_TRUE(surface->currentHeights().empty());
}

TEST_F(WaterSurface, ASplashPushesNineColumnsByItsClampedVelocity) {
    // Upward pushes up to 240 count as they are, downward ones at least -2 and at most -4.5.
    const struct {
        float velocity;
        // Within the limits the push is the velocity / 120, so 60 gives 0.5 and -360 gives -3. The
        // lower limit on downward pushes is why even -1 gives -2.
        float push;
    } rows[] = {{60, 0.5f},    {120, 1.0f},   {240, 2.0f},   {600, 2.0f},   {-1, -2.0f},
                {-239, -2.0f}, {-360, -3.0f}, {-540, -4.5f}, {-2000, -4.5f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.velocity);
        gameWater* surface = water(kWidth);
        surface->makeSplashAt(inColumn(10), row.velocity);
        const std::vector<float> h = heights(*surface);
        const std::vector<float> want = pushed(10, row.push);
        for (std::size_t i = 0; i < kColumns; ++i) EXPECT_NEAR(h[i], want[i], 1e-5f) << "column " << i;
    }
}

TEST_F(WaterSurface, SplashesReachingAnEndZoneOrOffTheSurfaceChangeNothing) {
    const struct {
        float x;
        // A splash covers its own column and the eight to the right. From column 31 it ends at 39;
        // from 32 it would touch 40, the last one, and is dropped whole. On the left, column 2 is
        // the first that may start one.
        bool changes;
    } rows[] = {{inColumn(1), false}, {inColumn(2), true}, {inColumn(31), true}, {inColumn(32), false},
                {0.0f, false},        {kWidth, false},     {-5.0f, false},       {kWidth + 5.0f, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        gameWater* surface = water(kWidth);
        surface->makeSplashAt(row.x, 120.0f);
        bool changed = false;
        for (float h : surface->currentHeights()) changed = changed || h != 0.0f;
        EXPECT_EQ(changed, row.changes);
    }
}

TEST_F(WaterSurface, OneFrameCarriesThePushOnAndSmoothsIt) {
    gameWater* surface = water(kWidth);
    surface->makeSplashAt(inColumn(10), 120.0f);
    stepFrames(1);
    const std::vector<float> h = heights(*surface);
    // Each column doubles its push (nothing before it), then meets its neighbours' doubled pushes:
    // damping x (0.3 x their mean + 0.7 x its own).
    const auto smoothed = [](float left, float own, float right) {
        return 0.985f * (0.3f * (2 * left + 2 * right) / 2 + 0.7f * 2 * own);
    };
    // The peak: 0.985 * (0.3 * 1.6 + 0.7 * 2) = 1.8518.
    EXPECT_NEAR(h[14], smoothed(0.8f, 1.0f, 0.8f), 1e-5f);
    EXPECT_NEAR(h[10], smoothed(0.0f, 0.2f, 0.4f), 1e-5f);
    // Column 9 had no push of its own and gets 0.985 * 0.3 * 0.4 / 2 = 0.0591 from its right
    // neighbour. One frame spreads a wave by one column, so column 5 is still at exactly 0.
    EXPECT_NEAR(h[9], smoothed(0.0f, 0.0f, 0.2f), 1e-5f);
    EXPECT_FLOAT_EQ(h[5], 0.0f);
    EXPECT_FLOAT_EQ(surface->get_h2(), h[0]);
}

TEST_F(WaterSurface, WavesDieDownOverTime) {
    gameWater* surface = water(kWidth);
    // This gives the deepest push there is, -4.5, so the waves have the longest way to settle.
    surface->makeSplashAt(inColumn(10), -540.0f);
    stepFrames(1200);  // 20 s of play
    for (float h : surface->currentHeights()) EXPECT_NEAR(h, 0.0f, 0.01f);
}

TEST_F(WaterSurface, AHiddenSurfaceKeepsItsHeightsButPlacesItsPoints) {
    gameWater* surface = water(kWidth);
    surface->makeSplashAt(inColumn(10), 120.0f);
    const std::vector<float> before = heights(*surface);
    surface->setVisible(false);
    surface->makeSplashAt(inColumn(20), 120.0f);
    stepFrames(3);
    EXPECT_EQ(heights(*surface), before) << "no splash, no step while hidden";
    ASSERT_EQ(surface->points().size(), kColumns);
    for (std::size_t i = 0; i < kColumns; ++i) {
        SCOPED_TRACE(i);
        const engine::Sprite* point = surface->points()[i];
        // Points start two gaps in, hence i + 2. Column 14 holds the peak of 1, so its point sits
        // at x = 5 + 2.675 * 16 = 47.8 and y = 1 - 10.8 = -9.8.
        EXPECT_FLOAT_EQ(point->getPositionX(), 5.0f + kSpacing * static_cast<float>(i + 2));
        EXPECT_FLOAT_EQ(point->getPositionY(), before[i] - 0.4f * 27.0f);
    }
}

TEST_F(WaterSurface, PointsOutsideTheViewAreHidden) {
    gameWater* surface = water(kWidth);
    surface->setPositionX(600.0f);  // right of the 480-wide view
    stepFrames(1);
    for (const engine::Sprite* point : surface->points()) EXPECT_FALSE(point->isVisible());
    // The argument is an offset added to the surface's own position: 600 - 600 leaves the points
    // between about 10 and 117, inside the view.
    surface->getPlayerPos({-600.0f, 0.0f});  // the map has scrolled it into view
    stepFrames(1);
    for (const engine::Sprite* point : surface->points()) EXPECT_TRUE(point->isVisible());
}

TEST_F(WaterSurface, BubblesRiseBrightenAndSplashAtTheTop) {
    // Area 107 x 54: two bubbles; each draws x, depth and size.
    engine::pinRandom({60, 10, 3, 20, 50, 1, 30, 2});
    // The first bubble draws 60, 10 and 3, the second 20, 50 and 1. The scale is 0.4 + 0.1 * the
    // size drawn, so 3 gives 0.7 and 1 gives 0.5.
    gameWater* surface = water(kWidth);
    ASSERT_EQ(surface->bubbles().size(), 2u);
    engine::Sprite* first = surface->bubbles()[0];
    EXPECT_FLOAT_EQ(first->getPositionX(), 60.0f);
    // The drawn depth counts up from the bottom of the area, and each bubble sits 5 lower: 10 - 54
    // - 5 = -49.
    EXPECT_FLOAT_EQ(first->getPositionY(), 10.0f - 54.0f - 5.0f);
    EXPECT_FLOAT_EQ(first->getScale(), 0.7f);
    EXPECT_EQ(first->getOpacity(), 25);
    EXPECT_FLOAT_EQ(surface->bubbles()[1]->getPositionX(), 20.0f);
    EXPECT_FLOAT_EQ(surface->bubbles()[1]->getPositionY(), 50.0f - 59.0f);
    EXPECT_FLOAT_EQ(surface->bubbles()[1]->getScale(), 0.5f);

    stepFrames(1);
    // The step is the scale / 1.5, here about 0.47 a frame.
    EXPECT_FLOAT_EQ(first->getPositionY(), -49.0f + 0.7f / 1.5f);
    EXPECT_EQ(first->getOpacity(), 26);

    // At the top it pushes the surface half a tile to its left and starts again at the bottom.
    engine::pinRandom({30, 2});
    first->setPositionY(-21.0f);
    // Far enough down that it cannot reach the top in the next frame, so the last splash recorded
    // is the first bubble's.
    surface->bubbles()[1]->setPositionY(-40.0f);
    stepFrames(1);
    EXPECT_FLOAT_EQ(surface->lastSplashX(), 60.0f - 13.5f);
    EXPECT_FLOAT_EQ(surface->lastSplashStrength(), 120.0f);
    const std::vector<float> h = heights(*surface);
    const auto c = static_cast<std::size_t>(46.5f / kSpacing);
    // Exactly the push of 120 / 120 at the peak of the shape: the splash comes after the frame's
    // wave step, or the height would already be doubled and smoothed.
    EXPECT_NEAR(h[c + 4], 1.0f, 1e-5f);
    // A restart draws only x and size, no depth, and adds 5 to x, which the first placing does not
    // do.
    EXPECT_FLOAT_EQ(first->getPositionX(), 5.0f + 30.0f);
    EXPECT_FLOAT_EQ(first->getPositionY(), -54.0f - 5.0f);
    EXPECT_FLOAT_EQ(first->getScale(), 0.6f);
    EXPECT_EQ(first->getOpacity(), 25);
}

TEST_F(WaterSurface, AShallowAreaPlacesItsBubblesWithoutARandomDepth) {
    // Under one unit deep there is no whole depth to draw from.
    engine::pinRandom({7});
    // The great width makes up for the small depth: an area of 20000 * 0.5 = 10000 still holds two
    // bubbles.
    gameWater* surface = water(20000.0f, 0.5f);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->bubbles().size(), 2u);
    for (const engine::Sprite* bubble : surface->bubbles()) {
        EXPECT_FLOAT_EQ(bubble->getPositionX(), 7.0f);
        // The depth counts as 0 here. Had the pinned 7 been used for it, the bubble would sit at
        // 1.5 instead of -5.5.
        EXPECT_FLOAT_EQ(bubble->getPositionY(), -0.5f - 5.0f);
        EXPECT_FLOAT_EQ(bubble->getScale(), 0.7f);
    }
    // No values are checked after this; the frames only have to run on an area this shallow.
    stepFrames(2);
}

TEST_F(WaterSurface, TheDarkLookColoursThePointsBlack) {
    gameWater* surface = water(kWidth);
    for (const engine::Sprite* point : surface->points())
        EXPECT_EQ(point->getColor(), (engine::Color3B{245, 252, 255}));
    // The colours are read back with no frame in between, so the change has to reach the existing
    // points at once.
    surface->setDark(true);
    EXPECT_TRUE(surface->isDark());
    for (const engine::Sprite* point : surface->points())
        EXPECT_EQ(point->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_FLOAT_EQ(surface->dx(), kSpacing);
}

TEST_F(WaterSurface, ARectangleWithoutAFiniteWidthAndDepthMakesNoNode) {
    EXPECT_EQ(gameWater::createWavesWithBounds({0, 0, 0, 10}), nullptr);
    EXPECT_EQ(gameWater::createWavesWithBounds({0, 0, 10, -1}), nullptr);
    EXPECT_EQ(gameWater::createWavesWithBounds({0, 0, std::numeric_limits<float>::infinity(), 10}), nullptr);
    // Comparisons with NaN are false, so a test for width <= 0 would let it through; infinity
    // passes such a test as well. Both need a check for a finite value.
    EXPECT_EQ(gameWater::createWavesWithBounds({0, 0, std::numeric_limits<float>::quiet_NaN(), 10}), nullptr);
}

}  // namespace
}  // namespace objects_testing
