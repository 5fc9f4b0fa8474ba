#pragma once

#include <engine/Geometry.h>
#include <engine/Node.h>

/// A water surface of the level over a rectangle (origin 0, 0; width and depth in design units).
/// The level builder creates and places it; its waves and splashes come with the object
/// movement.
class gameWater final : public engine::Node {
public:
    static constexpr float kDamping = 0.985f;
    static constexpr float kSpread = 0.7f;

    /// Autoreleased; null for a rectangle without width or depth.
    [[nodiscard]] static gameWater* createWavesWithBounds(const engine::Rect& bounds);

    /// Stores the dark look; nothing else changes at the call.
    void setDark(bool dark) { m_dark = dark; }
    [[nodiscard]] bool isDark() const { return m_dark; }
    /// Stores the tile map's position of this frame.
    void getPlayerPos(const engine::Vec2& mapPosition) { m_playerPos = mapPosition; }
    [[nodiscard]] const engine::Vec2& playerPos() const { return m_playerPos; }
    /// A splash at `x` from the surface's left end; remembered for the wave step.
    void makeSplashAt(float x, float strength);

    [[nodiscard]] const engine::Rect& getBounds() const { return m_bounds; }
    [[nodiscard]] float getDamping() const { return m_damping; }
    [[nodiscard]] float getSpread() const { return m_spread; }
    [[nodiscard]] float lastSplashX() const { return m_splashX; }
    [[nodiscard]] float lastSplashStrength() const { return m_splashStrength; }

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gameWater() = default;

private:
    using Node::init;
    bool init(const engine::Rect& bounds);

    engine::Rect m_bounds;
    float m_damping = kDamping;
    float m_spread = kSpread;
    bool m_dark = false;
    engine::Vec2 m_playerPos;
    float m_splashX = 0.0f;
    float m_splashStrength = 0.0f;
};
