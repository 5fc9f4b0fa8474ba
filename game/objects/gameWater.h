#pragma once

#include <engine/Geometry.h>
#include <engine/Layer.h>

#include <cstddef>
#include <span>
#include <vector>

namespace engine {
class Sprite;
class SpriteBatchNode;
}  // namespace engine

/// The moving surface of one body of water: a row of points on a chain of damped springs, with
/// bubbles rising from below that splash when they reach the top. The level builder makes one
/// per water area and places it on the map; the view culling shows or hides it and hands it the
/// map's position each frame. Only devices of memory level 3 or more get a surface; elsewhere,
/// and for an area too narrow for two spring columns, the node stays empty.
class gameWater final : public engine::Layer {
public:
    static constexpr float kDamping = 0.985f;
    static constexpr float kSpread = 0.7f;

    /// Autoreleased; null for a rectangle without a finite width and depth.
    [[nodiscard]] static gameWater* createWavesWithBounds(const engine::Rect& bounds);

    /// Sets up the layer over `bounds` (parent coordinates); the surface itself only at memory
    /// level 3 or more. False for a rectangle without a finite width and depth.
    bool initWater(const engine::Rect& bounds, float damping, float spread);
    ~gameWater() override;

    /// The dark look: points drawn black instead of near white.
    void setDark(bool dark);
    [[nodiscard]] bool isDark() const { return m_dark; }
    /// Stores the map's position of this frame ((0, 0) without a map) for the view test.
    void getPlayerPos(const engine::Vec2& offset) { m_viewOffset = offset; }
    [[nodiscard]] const engine::Vec2& playerPos() const { return m_viewOffset; }
    /// Pushes the surface at `x` (from its left end) by `velocity`: nine columns from one
    /// column below x, strongest in their middle. Nothing on a hidden or unbuilt surface, off
    /// the surface, or where the nine columns would reach an end zone.
    void makeSplashAt(float x, float velocity);

    /// Height of the first column; 0 without a surface.
    [[nodiscard]] float get_h2() const;
    [[nodiscard]] float getweite() const { return m_width; }
    /// The per-frame spring step: each column goes on by its own last change.
    void vertlet();
    /// Each column drawn towards its neighbours, all damped.
    void diffuse();
    /// Distance between two columns.
    [[nodiscard]] float dx() const;

    /// The frame callback: places the points, then (unless hidden) springs and bubbles.
    void update(float dt) override;

    [[nodiscard]] const engine::Rect& getBounds() const { return m_bounds; }
    [[nodiscard]] float getDamping() const { return m_damping; }
    [[nodiscard]] float getSpread() const { return m_spread; }
    /// Whether the surface was built (memory level and width allowing).
    [[nodiscard]] bool hasSurface() const { return m_columnCount > 0; }
    [[nodiscard]] std::size_t columnCount() const { return m_columnCount; }
    /// The columns' heights now; empty without a surface.
    [[nodiscard]] std::span<const float> currentHeights() const { return m_current; }
    [[nodiscard]] const std::vector<engine::Sprite*>& points() const { return m_points; }
    [[nodiscard]] const std::vector<engine::Sprite*>& bubbles() const { return m_bubbles; }
    /// The last splash asked for, whether or not the surface could take it.
    [[nodiscard]] float lastSplashX() const { return m_splashX; }
    [[nodiscard]] float lastSplashStrength() const { return m_splashStrength; }

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gameWater() = default;

private:
    using Layer::init;

    void createBubbles();
    void createPoints();
    void placePoints();
    void moveBubbles();
    /// Puts a bubble back at the bottom with a new size.
    void rebirth(engine::Sprite& bubble);
    /// The view test of a point or bubble of this surface.
    [[nodiscard]] bool inView(const engine::Sprite& sprite) const;

    engine::Rect m_bounds;
    float m_width = 0.0f;
    float m_damping = kDamping;
    float m_spread = kSpread;
    std::size_t m_columnCount = 0;
    std::vector<float> m_previous;
    std::vector<float> m_current;
    float m_baseHeight = 0.0f;
    engine::SpriteBatchNode* m_pointBatch = nullptr;
    engine::SpriteBatchNode* m_bubbleBatch = nullptr;
    std::vector<engine::Sprite*> m_points;   ///< retained
    std::vector<engine::Sprite*> m_bubbles;  ///< retained
    engine::Vec2 m_viewOffset;
    float m_visibleTop = 0.0f;
    float m_visibleRight = 0.0f;
    bool m_dark = false;
    float m_splashX = 0.0f;
    float m_splashStrength = 0.0f;
};
