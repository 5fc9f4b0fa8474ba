#pragma once

#include <engine/Geometry.h>
#include <engine/Sprite.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

/// A platform of the level made from a tile type: one that travels a route, falls, breaks, fades,
/// sinks or swings on chains, or the rolling rock. Its movement kind, `speed`, `param` and the
/// speeding-route flag (`switchC`) live in its level object record; the platform walk of the
/// object pass lands the hero on it and runs one frame of its movement a frame.
class gamePlatform final : public engine::Sprite {
public:
    static constexpr std::size_t kRoutePoints = 200;
    static constexpr std::size_t kChainLinks = 5;
    using Route = std::array<engine::Vec2, kRoutePoints>;

    /// A platform of tile `type` along `route` (design units from its start; the list ends at the
    /// first point (0, 0) and after 200 points at the latest). Autoreleased; null when it cannot
    /// be made.
    [[nodiscard]] static gamePlatform* createGamePlatform(int type, std::span<const engine::Vec2> route);
    /// The last swinging platform made, or null.
    [[nodiscard]] static gamePlatform* sharedInstance();

    ~gamePlatform() override;
    /// Reads the look's settings, copies the route and takes kind, picture, speed and param from
    /// the tile type. True.
    bool initPlatform(int type, std::span<const engine::Vec2> route);
    /// Hangs the platform on `count` (1 to 5) chain links towards `anchor` (the parent's space)
    /// and moves it into its swinging start place. Nothing in edition 1.
    void setChains(int count, const engine::Vec2& anchor);
    /// The hero landed hard: platforms that dip start their dip.
    void gelandet();
    /// One frame of the platform's own movement. Gives the step it carries a hero with ((0, 0)
    /// when `landed` is false), or the break signal (x -100) when a breaking platform's time is
    /// up. `blocked`: the tiles under it stop it.
    engine::Vec2 updatePlatform(bool landed, bool blocked);
    /// A route platform back at its start state, its route and chains kept; other kinds stay.
    void setPlatformAufStart();
    /// Forgets the live pointer (if it is this one) and the chain links.
    void setzeAllesAufNULL();

    /// The tile type the platform was made from.
    [[nodiscard]] int getPlatformKind() const { return m_type; }
    [[nodiscard]] const Route& getPath() const { return route; }
    /// Points of the route before its end.
    [[nodiscard]] std::size_t getPathLength() const { return static_cast<std::size_t>(routeCount); }

    Route route{};
    std::int32_t routeCount = 0;
    bool routeEnds = false;  ///< the route ends on a repeated point: no way back
    bool routeEndReached = false;
    bool started = false;  ///< set going by the hero (or at once)
    bool forward = true;
    std::int32_t segmentIndex = 0;  ///< the route point travelled to
    float segmentFrame = 0.0f;      ///< frames spent in the current segment
    float segmentFrames = 27.0f;    ///< frames per segment
    std::int32_t lapCount = 0;      ///< segments begun among the route's last points
    float fallSpeed = 0.0f;         ///< 0.1 when a fall is armed, 0 when it never falls
    std::int32_t dipCounter = 0;    ///< the landing dip, -10 to 10; 0 none
    std::array<engine::Sprite*, kChainLinks> chainLinks{};  ///< children; the anchor piece follows the links
    std::int32_t chainCount = 0;
    bool swingMoving = false;
    bool isRollingRock = false;
    std::int32_t rockFrame = 0;
    bool halfLook = false;  ///< breaks into the large halves
    std::int32_t swingType = 0;
    float swingPhaseX = 0.0f;
    float swingPhaseY = 0.0f;
    std::int32_t swingDirX = 1;
    std::int32_t swingDirY = 1;
    std::int32_t swingVariant = 0;
    float tile = 27.0f;
    bool ghoulTownMode = false;
    std::int32_t playMode = 0;
    bool editionFlag = false;  ///< the chain pictures come from the loaded sheets

protected:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&... args);
    gamePlatform() = default;

private:
    using Sprite::init;
    bool init(int type, std::span<const engine::Vec2> route);

    void copyRoute(std::span<const engine::Vec2> given);
    void applyTileType(int type);
    void makeBreaking(bool large);
    void makeFalling(int type);
    void makeRoute(int type);
    /// Swing size, type, phases and directions from a swinging tile type.
    void makeSwinging(int type);
    void addChildPicture(const char* name, const char* ghoulName, bool ghoulLook, float anchorX);
    [[nodiscard]] bool firstPlayOfTutorialLevel() const;

    /// The route point `index`; the start (0, 0) stands before the first.
    [[nodiscard]] engine::Vec2 routePoint(int index) const;
    engine::Vec2 travelRoute();
    /// Past the route's end: an armed fall speeds up. The sink it carries.
    engine::Vec2 fallOnward();
    engine::Vec2 fall(bool landed);
    engine::Vec2 sink(bool landed, bool blocked);
    void fade();
    engine::Vec2 swing();
    void rollRock();
    /// The step of the landing dip, which the chain links take back.
    float dip();
    /// Moves the platform by `step` and its chain links back by their share, so that the chain
    /// hangs from its anchor.
    void moveWithChains(const engine::Vec2& step, const std::array<float, kChainLinks>& linkShares,
                        float anchorShare);
    void placeChainLinks(const engine::Vec2& anchor);
    [[nodiscard]] engine::Sprite* chainLinkSprite() const;
    [[nodiscard]] engine::Sprite* anchorPiece() const;

    int m_type = 0;
    bool m_fallArmed = false;  ///< made with a fall, to which the rewind re-arms it
};
