#pragma once

#include <engine/Geometry.h>
#include <engine/Sprite.h>

#include <array>
#include <cstddef>
#include <span>

/// A moving platform of the level: a sprite that follows a path of points relative to where it
/// starts. The level builder creates and places it; its per-frame motion comes with the object
/// movement.
class gamePlatform final : public engine::Sprite {
public:
    static constexpr std::size_t kMaxPathPoints = 200;
    using Path = std::array<engine::Vec2, kMaxPathPoints>;

    /// A platform of `kind` along `path` (design units from its start; points past the 200th are
    /// dropped, missing ones are (0, 0)). Autoreleased; null when it cannot be made.
    [[nodiscard]] static gamePlatform* createGamePlatform(int kind, std::span<const engine::Vec2> path);

    /// A chained platform's chain count and anchor position (map coordinates).
    void setChains(int count, const engine::Vec2& anchor);
    /// One step along the path: the platform moves to its next waypoint from its start place.
    /// The first call takes the current position as the start.
    void updatePlatform(bool moveAlong, bool placeChains);
    /// A kind-1 platform back at its start: counters, flags and travel value cleared, kind,
    /// speed and param 1. Other kinds are left alone.
    void setPlatformAufStart();

    [[nodiscard]] int getPlatformKind() const { return m_kind; }
    [[nodiscard]] const Path& getPath() const { return m_path; }
    /// Points given at creation (at most 200).
    [[nodiscard]] std::size_t getPathLength() const { return m_pathLength; }
    [[nodiscard]] int getChainCount() const { return m_chainCount; }
    [[nodiscard]] const engine::Vec2& getChainAnchor() const { return m_chainAnchor; }
    /// Index of the waypoint reached last; -1 before the first step.
    [[nodiscard]] int getWaypoint() const { return m_waypoint; }
    [[nodiscard]] const engine::Vec2& getStartPosition() const { return m_start; }

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gamePlatform() = default;

private:
    using Sprite::init;
    bool init(int kind, std::span<const engine::Vec2> path);

    int m_kind = 0;
    Path m_path{};
    std::size_t m_pathLength = 0;
    int m_chainCount = 0;
    engine::Vec2 m_chainAnchor;
    engine::Vec2 m_start;
    bool m_started = false;
    int m_waypoint = -1;
};
