/*
 * Keeps the hero in view by shifting the world under a fixed screen. On each call Camera settles
 * which zone rules the height, derives a horizontal step and a vertical step from the hero's
 * screen position, and moveWorld spreads both over hero, map, clouds and backgrounds in different
 * shares. A positive step scrolls right and a positive v scrolls up, so both are subtracted from
 * positions. The zone code reaches the vertical code through verticalFollow and cameraFloorY, so
 * it has to run first. In ghoul mode the clovers are steered last, from the hero's position after
 * the scroll.
 */
#include "level/gameEngine.h"

#include "app/ObjCppInterface.h"
#include "app/designSize.h"
#include "hud/gameGUI.h"
#include "level/levelFacts.h"
#include "play/heroPhysics.h"

#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// --- zones -----------------------------------------------------------------------------------

constexpr std::size_t kZoneScan = 30;         // slots 0 .. 29 hand over to their successor
constexpr float kEdition2DeepMap = -180.0f;   // tiles: below this the deep part's own zone holds
constexpr float kEdition2DeepFloor = 177.5f;  // tiles

// --- horizontal ------------------------------------------------------------------------------

constexpr float kTargetFacingRight = 180.0f;  // screen x the hero is kept at, looking right
constexpr float kTargetFacingLeft = 300.0f;   // and looking left: more room ahead
constexpr float kGhoulCentreShift = 10.0f;
constexpr float kTurnHold = 25.0f;  // ghoul mode: the view waits until the hero is this far from its turn
constexpr float kDeadBand = 17.0f;
constexpr float kCreepBand = 35.0f;
constexpr float kCreepStep = 0.95f;
constexpr float kGhoulStepShare = 0.75f;
constexpr float kSmallestStep = 0.2f;
using designSize::kDesignWidth;

/// Beyond the creep band the step is the error over a divisor that falls as the error grows.
struct Band {
    float below;  // abs(error) below this
    float divisor;
};
// Must stay sorted by `below`, because bandStep takes the first band that fits. An error of 100
// lands in the second band and gives 100 / 33, about 3.03; an error of 300 fits none and gives 300
// / 25 = 12.
constexpr std::array<Band, 4> kBands = {{{75.0f, 35.0f}, {125.0f, 33.0f}, {175.0f, 30.0f}, {225.0f, 27.0f}}};
constexpr float kWidestDivisor = 25.0f;

// --- vertical --------------------------------------------------------------------------------

constexpr float kReferenceTablet = 180.0f;
constexpr float kReferenceGhoul = 155.0f;
constexpr float kReference = 135.0f;
constexpr float kUpperBand = 15.0f;
constexpr float kLowerBand = 5.0f;
constexpr float kGhoulBand = 10.0f;
constexpr float kDownShare = 1.5f;
constexpr float kDownOnlyBelow = -10.0f;  // the view follows down only once it has risen this much
constexpr float kCeilingHeroAbove = 140.0f;
constexpr float kEase = 0.1f;
constexpr float kEaseGhoulLowMap = 0.05f;
constexpr float kGhoulLowMapRows = 50.0f;

// --- parallax --------------------------------------------------------------------------------

constexpr float kFarShare = 0.016f;
constexpr float kEdition1NearShare = 0.25f;
constexpr float kCloudShare = 0.15f;
constexpr float kCloudScaleBase = 0.2f;
constexpr float kEdition2CloudShare = 0.2f;

// --- clovers ---------------------------------------------------------------------------------

constexpr float kCloverANear = 32.0f;
constexpr float kCloverBNear = 42.0f;
constexpr float kCloverRise = 46.0f;
constexpr float kCloverRestRise = 64.0f;
constexpr float kCloverCatchUp = 20.0f;
constexpr float kCloverFar = 50.0f;
constexpr float kCloverScaleReach = 0.4f;
constexpr float kCloverScaleBase = 0.55f;

[[nodiscard]] int levelNumber() {
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr ? gui->levelNumber : 0;
}

// Kind 1 lets the view follow the hero's height; with another kind verticalStep eases the view
// back to the zone's y. Nothing moves here: verticalStep turns both values into motion later in
// the same call.
void takeZone(gameEngine& s, const MarkerPoint& zone) {
    s.verticalFollow = zone.kind == 1;
    s.cameraFloorY = zone.y;
}

/// The zone in force passes to its neighbour once the hero has crossed the neighbour's x in the
/// direction it looks; one hand-over a frame.
void switchZone(gameEngine& s, float heroMapX, float mapY) {
    // The return leaves the `current` marks untouched, so the zones still know which of them was
    // in force when the map is higher again.
    if (mapY < s.tileUnit * kEdition2DeepMap && s.edition == 2) {
        s.verticalFollow = false;
        s.cameraFloorY = s.tileUnit * kEdition2DeepFloor;
        return;
    }
    auto& zones = s.markerPoints;
    if (hero::facesRight(s)) {
        // Slot k looks at k + 1, so markerPoints needs at least kZoneScan + 1 entries. A neighbour
        // at x 900 takes over once a hero looking right stands at 910.
        for (std::size_t k = 0; k < kZoneScan; ++k) {
            MarkerPoint& next = zones[k + 1];
            if (zones[k].active == 0 || zones[k].current == 0 || next.active == 0 || !(next.x < heroMapX))
                continue;
            next.current = 1;
            zones[k].current = 0;
            takeZone(s, next);
            return;
        }
        return;
    }
    // Testing k before the decrement lets the unsigned index reach 0 without wrapping. On the way
    // back a zone yields once the hero is left of that zone's own x: the zone at 900 holds at 910
    // and gives way at 890.
    for (std::size_t k = kZoneScan - 1; k-- > 0;) {
        const MarkerPoint& next = zones[k + 1];
        if (next.active == 0 || next.current == 0 || !(next.x > heroMapX)) continue;
        zones[k].current = 1;
        zones[k + 1].current = 0;
        takeZone(s, zones[k]);
        return;
    }
}

[[nodiscard]] float normalError(const gameEngine& s, float heroX) {
    const float target = hero::facesRight(s) ? kTargetFacingRight : kTargetFacingLeft;
    // Positive when the hero is right of its target. With no inset and no margin, a hero at 280
    // looking right has an error of 280 - 180 = 100.
    return heroX - (static_cast<float>(s.screenInsetX) + target + 2.0f * s.wideScreenMargin);
}

/// How far the hero stands from where the view wants it.
float horizontalError(gameEngine& s, float heroX) {
    if (!s.ghoulTownEnabled) return normalError(s, heroX);
    // A turnStartX of 0 stands for "no turn to wait out". While it is set, or while a wall flag is
    // up, the error is reported as 0 and the view rests.
    if (s.turnStartX == 0.0f && !s.wallLeft && !s.wallRight) {
        return s.ghoulCenterCamera ? heroX - 0.5f * s.visibleWidth - kGhoulCentreShift
                                   : normalError(s, heroX);
    }
    // Ending the hold takes effect on the next call; this one still answers 0.
    if (std::fabs(heroX - s.turnStartX) > kTurnHold || s.onPlatform || s.bossTransition) s.turnStartX = 0.0f;
    return 0.0f;
}

[[nodiscard]] float bandStep(float e) {
    const float size = std::fabs(e);
    // The dead band keeps small moves of the hero from shaking the view. The creep step nearly
    // meets the first divisor band, where an error of 35 gives 35 / 35 = 1, so the speed has no
    // visible jump there.
    if (size < kDeadBand) return 0.0f;
    if (size < kCreepBand) return e > 0.0f ? kCreepStep : -kCreepStep;
    for (const Band& band : kBands)
        if (size < band.below) return e / band.divisor;
    return e / kWidestDivisor;
}

/// Each limit stops only the scroll that would go further past it, so the view can always come
/// back from a limit it has reached.
[[nodiscard]] bool limitHolds(const gameEngine& s, float step, float mapX) {
    // The map's x falls as the view scrolls right, so the end limit is a lower bound. A view wider
    // than kDesignWidth raises that bound by the difference and stops sooner, since it already
    // shows more of the map.
    if (step > 0.0f) return mapX < s.scrollEndX + s.visibleWidth - kDesignWidth;
    return mapX > s.scrollStartX;
}

// Call it once a frame: horizontalError may clear turnStartX on the way. In ghoul mode the creep
// step becomes 0.95 * 0.75 = 0.7125.
float horizontalStep(gameEngine& s, float heroX, float mapX) {
    float step = bandStep(horizontalError(s, heroX));
    if (s.ghoulTownEnabled) step *= kGhoulStepShare;
    if (step == 0.0f || limitHolds(s, step, mapX) || std::fabs(step) < kSmallestStep || s.wallLeft ||
        s.wallRight) {
        return 0.0f;
    }
    if (!s.ghoulTownEnabled &&
        ((step > 0.0f && s.runSpeedLeft < 0.0f) || (step < 0.0f && s.runSpeedRight < 0.0f))) {
        return 0.0f;
    }
    return step;
}

// Finds how far the view should rise (positive) or sink (negative), then returns a small share of
// it, so that the view glides. A phone outside ghoul mode rests between 140 and 150: a hero at 200
// gives 50 * 0.1 = 5, one at 100 gives -40 * 1.5 * 0.1 = -6. The tablet reference wins over the
// ghoul one.
float followStep(const gameEngine& s, const engine::Vec2& h, const engine::Vec2& m) {
    float reference = kReference;
    if (objcppwrapper::ObjCppInterface::infoTabletOrPhone() == 2) {
        reference = kReferenceTablet;
    } else if (s.ghoulTownEnabled) {
        reference = kReferenceGhoul;
    }
    const float upper = s.ghoulTownEnabled ? reference : reference + kUpperBand;
    const float lower = s.ghoulTownEnabled ? reference - kGhoulBand : reference + kLowerBand;
    float v = 0.0f;
    if (h.y > upper) {
        v = h.y - upper;
    } else if (h.y < lower && s.cameraOffsetY < kDownOnlyBelow) {
        v = (h.y - lower) * kDownShare;
    }
    // Tests where the full, uneased v would put the map. With m.y = -60, a floor of 50 and v = -30
    // the sum is 20, so v becomes -10, which ends exactly at -50. The floor is checked before the
    // top line and wins when both apply.
    if (m.y + s.cameraFloorY - v > 0.0f) {
        v = m.y + s.cameraFloorY;  // the map never rises above the zone's floor
    } else if (s.visibleHeight - m.y > s.topLine && h.y > kCeilingHeroAbove) {
        // `visibleHeight - m.y` is the map height at the upper screen edge. With an edge at 1020
        // and a top line of 1000, v is -19 and the view sinks; the extra 1 lets it settle one unit
        // past the line.
        v = s.topLine - (s.visibleHeight - m.y) + 1.0f;
    }
    const bool lowGhoulMap = s.ghoulTownEnabled && hero::mapRows(s) < kGhoulLowMapRows;
    return v * (lowGhoulMap ? kEaseGhoulLowMap : kEase);
}

[[nodiscard]] bool bossHoldsHeight(const gameEngine& s) {
    if (!s.bossTransition) return false;
    return s.edition == 2 ? levelNumber() == levelFacts::kWizardLevel : levelNumber() == s.endLevel;
}

float verticalStep(gameEngine& s, const engine::Vec2& h, const engine::Vec2& m) {
    float v = 0.0f;
    if (s.verticalFollow) {
        // Both paths ease, so a new zone never makes the view jump to its height. Comparing whole
        // units ends the drift: with a floor of 50, an offset coming down from -30 stops as soon
        // as it is below -49.
        v = followStep(s, h, m);
    } else if (std::floor(s.cameraOffsetY) != -std::floor(s.cameraFloorY) && !bossHoldsHeight(s)) {
        v = (s.cameraOffsetY + s.cameraFloorY) * kEase;  // back to the zone's height
    }
    // The offset must take the same v that moveWorld applies, or the way back to the zone's height
    // would be measured from the wrong place.
    s.cameraOffsetY -= v;
    return v;
}

void moveBy(engine::Node* node, float dx, float dy) {
    if (node != nullptr) node->setPosition(node->getPositionX() + dx, node->getPositionY() + dy);
}

void moveClouds(gameEngine& s, float step, float v) {
    const int type = s.levelType;
    for (engine::Sprite* cloud : s.clouds) {
        if (cloud == nullptr) continue;
        // The scale serves as depth: larger clouds move faster. At a step of 10, a cloud of scale
        // 1 moves 10 * 0.15 * 0.8 = 1.2, and one of scale 0.2 has no sideways motion.
        const float scaled = step * kCloudShare * (cloud->getScaleX() - kCloudScaleBase);
        if (!s.ghoulTownEnabled) {
            if (type == 4 || type == 6 || type == 8) continue;  // these clouds stay on the screen
            if (s.edition == 2) {
                moveBy(cloud, -step * kEdition2CloudShare, 0.0f);
            } else {
                moveBy(cloud, -scaled, -v * kCloudShare);
            }
        } else if (type == 4) {
            moveBy(cloud, 0.0f, -v * 0.95f);
        } else if (type == 3) {
            moveBy(cloud, -scaled, -v * kCloudShare);
        } else {
            moveBy(cloud, 0.0f, -v * 0.35f);
        }
    }
}

/// The edition-2 sky of world 7 scrolls up and down only; its halves wrap vertically.
void wrapNearBackgroundVertically(gameEngine& s) {
    for (engine::Sprite* half : {s.backgroundA, s.backgroundB}) {
        if (half == nullptr) continue;
        const float height = half->getContentSize().height;
        if (half->getPositionY() > 1.5f * height) {
            // Two heights carry a half past the other one, which closes the sky if they stand one
            // height apart. At a height of 400, a half at 610 reappears at -190.
            moveBy(half, 0.0f, -2.0f * height);
        } else if (half->getPositionY() < -0.5f * height) {
            moveBy(half, 0.0f, 2.0f * height);
        }
    }
}

void moveBackgrounds(gameEngine& s, float step, float v) {
    const int type = s.levelType;
    // The width test also guards the division below.
    if (type != 7 && s.visibleWidth > 0.0f) {
        moveBy(s.farBackground, -kFarShare * step * kDesignWidth / s.visibleWidth, 0.0f);
    }
    const bool holdsHeight = type == 4 || type == 5 || type == 8 || type == 9;
    const float vb = !s.ghoulTownEnabled && holdsHeight ? 0.0f : v;
    float dx = 0.0f;
    float dy = 0.0f;
    if (type == 7 && s.edition == 2) {
        for (engine::Sprite* half : {s.backgroundA, s.backgroundB}) moveBy(half, 0.0f, vb * -0.35f);
        // This sky has no sideways motion, so the vertical wrap replaces wrapNearBackground and
        // the method ends here.
        wrapNearBackgroundVertically(s);
        return;
    }
    const float sb = s.edition == 1 ? step * kEdition1NearShare : step;
    if (type == 7 && s.ghoulTownEnabled) {
        dx = -sb * 0.15f;
        dy = -vb * 0.15f;
    } else if (s.edition == 2) {
        dx = -step * 0.1f;
        dy = -vb * 0.1f;
    } else {
        dx = -sb * 0.145f;
        dy = -vb * 0.27f;
    }
    for (engine::Sprite* half : {s.backgroundA, s.backgroundB}) moveBy(half, dx, dy);
    // Wrap after both halves have moved, so that they are judged at matching positions.
    s.wrapNearBackground();
}

void moveWorld(gameEngine& s, float step, float v) {
    // The hero gets the same shift that shiftWorld is given; otherwise it would slide over the
    // ground whenever the view scrolls.
    moveBy(s.heroSprite, -step, -v);
    s.shiftWorld(-step, -v);
    moveClouds(s, step, v);
    moveBackgrounds(s, step, v);
}

void showClovers(gameEngine& s) {
    engine::Sprite* a = s.shamrockSpriteA;
    engine::Sprite* b = s.shamrockSpriteB;
    const gameGUI* gui = gameGUI::sharedInstance();
    const int hearts = gui != nullptr ? gui->heroPower : 0;
    const auto show = [](engine::Sprite* clover, bool shown) {
        if (clover != nullptr) clover->setVisible(shown);
    };
    // Without an interface the count is 0 and both clovers hide. Above 3 hearts the robot costume
    // shows one clover with its own picture; other costumes leave the visibility as it was. `a`
    // must not be null here, which Camera checks before steering.
    if (hearts < 2 || s.rewindActive) {
        show(a, false);
        show(b, false);
    } else if (hearts == 2 || hearts == 3) {
        a->setSpriteFrame("pickup_shamrock_01a.png");
        show(a, true);
        show(b, hearts == 3);
    } else if (s.costumeKind == costume::kRobot) {
        show(a, true);
        a->setSpriteFrame("pickup_shamrock_Vadur.png");
        show(b, false);
    }
}

/// Ghoul mode: the collected clovers fly after the hero, the others wait by it.
void steerClovers(gameEngine& s, const engine::Vec2& h) {
    engine::Sprite* a = s.shamrockSpriteA;
    engine::Sprite* b = s.shamrockSpriteB;
    const float side = s.heroSprite->getScaleX() > 0.0f ? -1.0f : 1.0f;
    const float placeAX = h.x + side * kCloverANear;
    const float placeBX = h.x + side * kCloverBNear;
    const float placeY = h.y + kCloverRise;
    const float d = placeAX - a->getPositionX();
    // Close by, a clover moves only if it follows; farther off both are moved, but one that
    // doesn't follow is put back to its resting place below. Moving a fraction of the gap makes
    // them trail softly: a gap of 70 closes by 10 a frame.
    if (std::fabs(d) <= kCloverCatchUp) {
        if (s.shamrockAFollows) moveBy(a, d * 0.25f, (placeY - a->getPositionY()) / 7.0f);
        if (s.shamrockBFollows && b != nullptr) {
            moveBy(b, (placeBX - b->getPositionX()) / 5.0f, (placeY - b->getPositionY()) / 8.5f);
        }
    } else {
        moveBy(a, d / 7.0f, (placeY - a->getPositionY()) / 7.0f);
        if (b != nullptr)
            moveBy(b, (placeBX - b->getPositionX()) * 0.125f, (placeY - b->getPositionY()) / 8.5f);
    }
    const float distance = std::fabs(placeAX - a->getPositionX());
    if (distance > kCloverFar) s.shamrockFar = true;
    // Measured after the move. The clover shrinks with distance, 0.4 / 4 + 0.55 = 0.65 at 4 units,
    // and is capped at shamrockScale; the test avoids dividing by 0.
    const float scale = distance > 0.0f
                            ? std::min(kCloverScaleReach / distance + kCloverScaleBase, s.shamrockScale)
                            : s.shamrockScale;
    const struct {
        engine::Sprite* clover;
        bool follows;
    } clovers[] = {{a, s.shamrockAFollows}, {b, s.shamrockBFollows}};
    for (const auto& c : clovers) {
        if (c.clover == nullptr) continue;
        if (!c.follows) {
            c.clover->setPosition(h.x - 1.0f, h.y + kCloverRestRise);
            continue;
        }
        c.clover->setScale(scale);
        // shamrockFar is set beyond 50 units but cleared only when clover A is close enough for
        // full size. With a shamrockScale of 0.75 that is within 2 units, and the wide gap between
        // the two limits prevents flicker.
        if (c.clover == a && scale >= s.shamrockScale) s.shamrockFar = false;
    }
    if (!s.shamrockFar) {
        for (const auto& c : clovers)
            if (c.clover != nullptr && c.follows) c.clover->setScale(s.shamrockScale);
    }
    showClovers(s);
}

}  // namespace

void gameEngine::Camera() {
    if (rewindActive || heroSprite == nullptr || tileMap == nullptr) return;
    // Both positions are read once, before anything moves, so that zone, step and v are decided
    // from the same state.
    const engine::Vec2 h = heroSprite->getPosition();
    const engine::Vec2 m = tileMap->getPosition();
    switchZone(*this, h.x - m.x, m.y);
    const float step = horizontalStep(*this, h.x, m.x);
    const float v = verticalStep(*this, h, m);
    if (step != 0.0f || v != 0.0f) moveWorld(*this, step, v);
    if (ghoulTownEnabled && shamrockSpriteA != nullptr) steerClovers(*this, heroSprite->getPosition());
}
