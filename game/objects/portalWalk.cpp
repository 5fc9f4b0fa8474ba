#include "level/gameEngine.h"

#include "app/gameSupport.h"
#include "level/heroStates.h"
#include "level/levelFacts.h"

#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFarPartner = 300.0f;  // design units; a partner this far shifts the level instead
using heroStates::kJumping;
using levelFacts::kZHero;
constexpr int kLongCannonFlight = 121;  // run frames of a cannon flight that keeps its picture
constexpr float kSlowRise = 3.0f;
constexpr float kRiseShare = 0.7f;
constexpr int kSwarmWasp = 8;
constexpr float kHopShare = 4.0f;  // run speed per unit of the hop out of a side mouth
constexpr float kSideHopLow = 2.0f;
constexpr float kSideHopHigh = 6.0f;

/// A portal's facing, by its rotation.
enum class Facing { Right, Left, Up, Down };

[[nodiscard]] Facing facingOf(const engine::Node& portal) {
    const float r = portal.getRotation();
    if (r == 180.0f) return Facing::Left;
    if (r == 0.0f) return Facing::Right;
    if (r == -90.0f) return Facing::Up;
    return Facing::Down;
}

/// The mouth a hero has to step into, by the portal's facing and the play mode.
[[nodiscard]] engine::Rect mouthOf(const engine::Node& portal, int edition, float t) {
    const float x = portal.getPositionX();
    const float y = portal.getPositionY();
    const bool modeTwo = edition == 2;
    switch (facingOf(portal)) {
        case Facing::Left:
            return {modeTwo ? x + 0.25f * t : x - 0.75f * t, y - t, 0.5f * t, t};
        case Facing::Right:
            return {modeTwo ? x - 0.2f * t + 10.0f : x + 0.8f * t + 5.0f, y - t, -0.5f * t, t};
        case Facing::Up:
            return {x - t / 3.0f, y - 0.5f * t, 2.0f * t / 3.0f, t};
        case Facing::Down:
            break;
    }
    return {x + t / 3.0f, y - 0.5f * t, 2.0f * t / 3.0f, t};
}

/// Swarm wasps fly in screen coordinates: a shift of the level leaves them where they are.
[[nodiscard]] bool livesOnScreen(const engine::Sprite& enemy) {
    const LevelObjectRecord* record = findObjectRecord(&enemy);
    return record != nullptr && static_cast<int>(record->kind) == kSwarmWasp && record->switchA;
}

/// The hero flies on out of a portal facing up or down: in the cannon's flight when he came
/// from one, else as in a jump.
void flightPicture(gameEngine& s) {
    const bool keepsCannon =
        s.ghoulTownEnabled && s.runFrames >= kLongCannonFlight && s.cannonShot && s.jumpSpeed < kSlowRise;
    if (keepsCannon) {
        gameSupport::showPicture(s.heroSprite, "Pim_Cannon.png");
        s.heroState = heroStates::kCannonball;
        return;
    }
    if (s.edition == 1) {
        s.heroSprite->setTextureRect({s.tileUnit - 5.0f, 109.0f, 37.0f, 53.0f});
    } else {
        gameSupport::showPicture(s.heroSprite, "Pim_Jump_0001.png");
    }
    s.heroState = kJumping;
}

/// Out of a side mouth: a hop as high as the run is fast, the run leading out of the mouth.
void leaveSideways(gameEngine& s, Facing exit) {
    s.fallSpeed = 0.0f;
    s.jumpAirborne = true;
    s.fallAirborne = false;
    s.jumpPhase = 1;
    s.jumpSpeed =
        std::clamp(std::max(s.runSpeedRight, s.runSpeedLeft) / kHopShare, kSideHopLow, kSideHopHigh);
    if (exit == Facing::Right && s.runSpeedLeft > 0.0f) {
        s.runSpeedRight = s.runSpeedLeft;
        s.runSpeedLeft = 0.0f;
    } else if (exit == Facing::Left && s.runSpeedRight > 0.0f) {
        s.runSpeedLeft = s.runSpeedRight;
        s.runSpeedRight = 0.0f;
    }
}

}  // namespace

bool gameEngine::movePortal(engine::Sprite* portal) {
    if (heroSprite == nullptr) return false;
    const float t = tileUnit;
    const engine::Rect hero{heroSprite->getPositionX() - 0.5f * t, heroSprite->getPositionY() + 4.0f, t, t};
    if (!hero.intersectsRect(mouthOf(*portal, edition, t))) return false;
    if (portalLock) {
        // Still standing in a mouth after the last transfer: not back through.
        portalOverlap = true;
        return false;
    }
    gameSupport::playEffect("Portal");
    portalLock = true;
    throughPortal(portal);
    return true;
}

void gameEngine::throughPortal(engine::Sprite* from) {
    const LevelObjectRecord& record = objectRecord(from);
    engine::Sprite* to = nullptr;
    for (engine::Sprite* portal : portals) {
        if (portal == nullptr || objectRecord(portal).param != record.param) continue;
        if (portal->getPosition() == from->getPosition()) continue;
        to = portal;
        break;
    }
    if (to == nullptr) return;

    const float t = tileUnit;
    if (engine::Node* parent = heroSprite->getParent()) parent->reorderChild(heroSprite, kZHero);
    if (!(ghoulTownEnabled && levelType == levelFacts::kUnderwaterLevel)) swimming = 0;
    jumpPhase = 2;
    heroSprite->setPositionY(heroSprite->getPositionY() + to->getPositionY() - from->getPositionY());
    float dx = to->getPositionX() - from->getPositionX();

    const Facing exit = facingOf(*to);
    const bool modeTwo = edition == 2;
    if (exit == Facing::Right) dx += modeTwo ? 2.0f * t / 3.0f : 2.5f * t;
    if (exit == Facing::Left) dx -= modeTwo ? 2.0f * t / 3.0f : 2.5f * t;
    if (exit == Facing::Up) heroSprite->setPositionY(heroSprite->getPositionY() + 2.5f * t / 3.0f);
    if (exit == Facing::Down) heroSprite->setPositionY(heroSprite->getPositionY() - 4.0f * t / 3.0f);

    const Facing entry = facingOf(*from);
    if (entry == Facing::Up && exit == Facing::Up) {
        const float v = fallSpeed;
        fallSpeed = 0.0f;
        jumpSpeed = v == 0.0f ? kSlowRise : kRiseShare * std::fabs(v);
        jumpAirborne = true;
        fallAirborne = false;
        flightPicture(*this);
    } else if (entry == Facing::Down && exit == Facing::Down) {
        heroSprite->setPositionY(heroSprite->getPositionY() + t);
        fallSpeed = -jumpSpeed;
        jumpSpeed = 0.0f;
        jumpAirborne = false;
        fallAirborne = true;
        flightPicture(*this);
    } else {
        if (entry == Facing::Down) heroSprite->setPositionY(heroSprite->getPositionY() + t);
        leaveSideways(*this, exit);
    }

    if (modeTwo) dx = std::round(dx);
    if (std::fabs(dx) < kFarPartner && !tallLevel) {
        heroSprite->setPositionX(heroSprite->getPositionX() + dx);
        return;
    }
    // A far partner: the level comes to the hero, so that the view does not jump.
    shiftLevelForPortal(-dx);
    Camera();
}

void gameEngine::shiftLevelForPortal(float dx) {
    const auto shift = [dx, this](engine::Node* node) {
        // What rides on the map moves with it.
        if (node != nullptr && node->getParent() != tileMap) node->setPositionX(node->getPositionX() + dx);
    };
    if (tileMap != nullptr) tileMap->setPositionX(tileMap->getPositionX() + dx);
    for (engine::Sprite* enemy : enemies) {
        if (enemy != nullptr && !livesOnScreen(*enemy)) shift(enemy);
    }
    for (engine::Node* platform : platforms) shift(platform);
    for (engine::Node* portal : portals) shift(portal);
    for (engine::Node* shot : projectiles) shift(shot);
    for (engine::Node* layer : waterLayers) shift(layer);
    for (engine::Node* node :
         {static_cast<engine::Node*>(farBackground), static_cast<engine::Node*>(backgroundA),
          static_cast<engine::Node*>(backgroundB), static_cast<engine::Node*>(goal),
          static_cast<engine::Node*>(rainbowSprite)})
        shift(node);
    wrapNearBackground();
}
