/*
 * Turns touch events into a new position and scale for the tile map. onTouchesBegan counts the
 * fingers and resets the gesture state, onTouchesMoved picks dragStep or pinchStep from that
 * count, and onTouchesEnded counts down, starts the glide and tests the lift as a tap. Drag, zoom
 * and locate all run through calculateBorders, which pulls the map back into its limits. The flags
 * dragged and pinchStarted last until the lift, where tapNodeAt uses them to tell a tap from a
 * gesture.
 */
#include "map/MapScene.h"

#include "app/gameSupport.h"

#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>
#include <engine/Touch.h>

#include <algorithm>
#include <cmath>

// Finger navigation of the world map: one finger drags (and the map glides on), two fingers
// zoom around their midpoint, a tap opens the node under it, and the locate button brings the
// hero's head back to the centre.

namespace {

constexpr float kDragThreshold = 3.0f;     ///< a finger that moves no further is still a tap
constexpr float kPinchJumpLimit = 35.0f;   ///< larger distance jumps are a slot change, not a zoom
// A change of 11 units in finger distance takes the scale from 1.0 to 1.1.
constexpr float kZoomPerUnit = 1.0f / 110.0f;
constexpr float kZoomMax = 2.2f;
constexpr float kZoomMin = 0.4f;
constexpr float kGhoulTownZoomMax = 1.5f;
constexpr float kGhoulTownZoomMin = 0.45f;
constexpr float kBorderMargin = 165.0f;
constexpr float kHitShare = 0.8f;
constexpr float kTapSize = 3.0f;
constexpr float kLocateTolerance = 10.0f;

/// Fixed scroll rectangle while the map tutorial runs: x from, x to, y from, y to (before the
/// wide-screen inset).
struct TutorialBounds {
    float xFrom, xTo, yFrom, yTo;
};
constexpr TutorialBounds kTutorialBounds{-255.0f, 135.0f, -65.0f, 45.0f};
constexpr TutorialBounds kGhoulTownTutorialBounds{-325.0f, 165.0f, -150.0f, 45.0f};

float distance(const engine::Vec2& a, const engine::Vec2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Zero marks an empty pinch slot, so a point exactly on x = 0 or y = 0 also counts as not set and
// gives no zoom.
bool bothNonZero(const engine::Vec2& p) { return p.x != 0.0f && p.y != 0.0f; }

}  // namespace

bool MapScene::navigationBlocked() const { return levelPopup != nullptr || busy; }

bool MapScene::walkRuns() const { return walkPending || autoScroll; }

bool MapScene::touchesIgnored() const {
    return startLock || fingerCount == 0 || navigationBlocked() || eventMenu != nullptr;
}

void MapScene::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (startLock) return;
    // The treasure's own taps: it opens or closes, nothing else happens.
    if (treasureTap()) return;
    // Fingers that land while the map is blocked are not counted, so with no other finger down
    // their moves and lifts are ignored as well.
    if (navigationBlocked()) return;
    // pinchStarted outlives the lift of one finger and is cleared at the first finger of a new
    // gesture. The finger left over from a pinch therefore neither drags nor opens a node.
    if (fingerCount == 0) pinchStarted = false;
    // The count is still the one from before this event. The slots are emptied with one finger
    // down too, or the new pair would be measured against points of an older pinch.
    if (fingerCount <= 1) {
        pinchPoints = {};
        pinchMidpoint = engine::Vec2{};
        previousPinchDistance = pinchDistance = 0.0f;
    }
    // touchBeganPoint stays put to measure the tap threshold, while dragAnchor moves on with
    // dragStep. With several touches in one event the last one sets both.
    for (const engine::Touch* touch : touches) touchBeganPoint = dragAnchor = touch->getLocation();
    fingerCount += static_cast<int>(touches.size());
    dragged = false;
    inertia = false;
    if (fingerCount == 0 || eventMenu != nullptr) return;
    for (const engine::Touch* touch : touches) {
        const engine::Vec2 at = touch->getLocation();
        if (fingerCount == 2) {
            pinchStarted = true;
            pinchStep(at);
            return;
        }
        if (pinchStarted) continue;
        if (distance(at, touchBeganPoint) > kDragThreshold) dragStep(at);
    }
}

void MapScene::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (touchesIgnored()) return;
    if (fingerCount == 1) {
        for (const engine::Touch* touch : touches) {
            const engine::Vec2 at = touch->getLocation();
            // Skipped moves leave dragAnchor where it was, so the first real step makes up for
            // them: a finger that goes 2 units and then 2 more shifts the map by 4.
            if (pinchStarted || distance(at, touchBeganPoint) <= kDragThreshold) continue;
            dragStep(at);
        }
    } else if (fingerCount == 2) {
        pinchStarted = true;
        for (const engine::Touch* touch : touches) pinchStep(touch->getLocation());
    }
}

void MapScene::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    (void)event;
    if (touchesIgnored()) return;
    // More lifts than the map counted downs (a finger a button took) must not leave it below
    // zero, where no drag would ever count as one finger again.
    fingerCount = std::max(0, fingerCount - static_cast<int>(touches.size()));
    // velocity comes from dragStep, so after a pinch it would still hold the step of some earlier
    // drag.
    if (!pinchStarted) inertia = true;
    for (const engine::Touch* touch : touches) {
        if (tapNodeAt(touch->getLocation())) return;
    }
}

void MapScene::onTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    if (startLock || fingerCount == 0 || navigationBlocked()) return;
    onTouchesEnded(touches, event);
}

// Sets the count to zero, not one lower, so the next touch starts a fresh gesture.
void MapScene::subAFinger() {
    if (navigationBlocked() || startLock) return;
    fingerCount = 0;
    inertia = false;
}

void MapScene::dragStep(const engine::Vec2& at) {
    if (tileMap == nullptr) return;
    const engine::Vec2 old = tileMap->getPosition();
    tileMap->setPosition(old.x + at.x - dragAnchor.x, old.y + at.y - dragAnchor.y);
    // Taken before calculateBorders, so velocity is the finger's own step and not the shorter one
    // that a map edge leaves.
    velocity = tileMap->getPosition() - old;
    calculateBorders();
    dragAnchor = at;
    dragged = true;
}

// The touches carry no identity here, so a point goes to the slot it lies nearer to: with slots at
// (100, 100) and (200, 100), a touch at (110, 100) updates the first.
void MapScene::pinchStep(const engine::Vec2& at) {
    engine::Vec2& first = pinchPoints[0];
    engine::Vec2& second = pinchPoints[1];
    if (first == engine::Vec2{}) {
        first = at;
    } else if (second == engine::Vec2{}) {
        second = at;
    } else if (distance(at, first) < distance(at, second)) {
        first = at;
    } else {
        second = at;
    }
    // While the second slot is empty this is the distance to the origin, and it is kept as the
    // previous one. If the next delta then reaches kPinchJumpLimit, it is dropped instead of
    // zooming in one leap.
    pinchDistance = distance(first, second);
    const float delta = pinchDistance - previousPinchDistance;
    const float zoom = tileMap != nullptr ? tileMap->getScale() : 0.0f;
    // Without a scale the point under the fingers cannot be found; such a map does not zoom.
    if (bothNonZero(first) && bothNonZero(second) && previousPinchDistance != 0.0f &&
        std::abs(delta) < kPinchJumpLimit && zoom > 0.0f) {
        pinchMidpoint = engine::Vec2{(first.x + second.x) / 2.0f, (first.y + second.y) / 2.0f};
        const engine::Vec2 layer = tileMap->getPosition();
        // The point under the fingers in map units, found with the old scale. It must be stored
        // before calculateZoom changes that scale.
        if (viewCentre != nullptr)
            viewCentre->setPosition((pinchMidpoint.x - layer.x) / zoom, (pinchMidpoint.y - layer.y) / zoom);
        calculateZoom(delta);
    }
    previousPinchDistance = pinchDistance;
}

// Scales the map and shifts it so that the point under the fingers stays there. With midpoint x
// 300, map x 100 and scale 1.0 the stored point is 200; at scale 1.1 the map goes to 300 - 220 =
// 80, and 80 + 220 is 300 again.
void MapScene::calculateZoom(float delta) {
    if (tutorialLevel != 0 || !ready || levelPopup != nullptr || tileMap == nullptr) return;
    if (tileMap->getScale() <= 0.0f) return;
    float zoom = std::clamp(tileMap->getScale() + delta * kZoomPerUnit, kZoomMin, kZoomMax);
    if (ghoulTown) zoom = std::clamp(zoom, kGhoulTownZoomMin, kGhoulTownZoomMax);
    tileMap->setScale(zoom);
    const engine::Vec2 centre = viewCentre != nullptr ? viewCentre->getPosition() : engine::Vec2{};
    tileMap->setPosition(pinchMidpoint.x - centre.x * zoom, pinchMidpoint.y - centre.y * zoom);
    calculateBorders();
}

void MapScene::calculateBorders() {
    if (tileMap == nullptr) return;
    const float wide = 2.0f * static_cast<float>(inset);
    float xFrom = 0.0f;
    float xTo = 0.0f;
    float yFrom = 0.0f;
    float yTo = 0.0f;
    if (tutorialLevel != 0) {
        const TutorialBounds& fixed = ghoulTown ? kGhoulTownTutorialBounds : kTutorialBounds;
        xFrom = fixed.xFrom - wide;
        xTo = fixed.xTo + wide;
        yFrom = fixed.yFrom;
        yTo = fixed.yTo;
    } else {
        // A map without its scale divisor has no size to keep inside.
        if (scaleDivisor <= 0.0f) return;
        const float zoom = tileMap->getScale();
        const float tile = 2.0f * tileMap->getTileSize().width / scaleDivisor;
        const engine::Size tiles = tileMap->getMapSize();
        // Example for x: tile width 64, divisor 2, zoom 1, inset 0, 50 columns and a screen 320
        // wide give 165 + 32 = 197 as the upper limit and 320 - 1632 - 165 = -1477 as the lower.
        xTo = kBorderMargin + wide + tile * zoom / 2.0f;
        xFrom = screenWidth - tile * zoom * (tiles.width + 1.0f) / 2.0f - kBorderMargin - wide;
        yTo = kBorderMargin;
        yFrom = screenHeight - tile * zoom * tiles.height / 2.0f - kBorderMargin;
    }
    engine::Vec2 at = tileMap->getPosition();
    if (at.x > xTo) {
        // Snapping one axis rounds the other too; inside the limits the position keeps its
        // fractions.
        at = engine::Vec2{std::round(xTo), std::round(at.y)};
    } else if (at.x < xFrom) {
        at = engine::Vec2{std::round(xFrom), std::round(at.y)};
    }
    if (at.y > yTo) {
        at = engine::Vec2{std::round(at.x), std::round(yTo)};
    } else if (at.y < yFrom) {
        at = engine::Vec2{std::round(at.x), std::round(yFrom)};
    }
    tileMap->setPosition(at);
}

// Returns true as soon as a node lies under the touch, even if nothing opens. The first hit in
// levelNodes wins, so the order of building decides between overlapping sprites.
bool MapScene::tapNodeAt(const engine::Vec2& at) {
    // The map is interactive before the head's walk has begun; its taps wait for the walk's end.
    if (tileMap == nullptr || walkRuns()) return false;
    const float zoom = tileMap->getScale();
    const engine::Vec2 layer = tileMap->getPosition();
    const engine::Rect touch{at, engine::Size{kTapSize, kTapSize}};
    for (const auto& node : levelNodes) {
        const engine::Vec2 place = node->getPosition();
        const engine::Size size = node->getContentSize();
        // A node 60 wide at zoom 0.5 gets a target of 24. The node's own scale is left out, so its
        // pulse does not change the target.
        const float w = kHitShare * size.width * zoom;
        const float h = kHitShare * size.height * zoom;
        const engine::Rect hit{layer.x + place.x * zoom - w / 2.0f, layer.y + place.y * zoom - h / 2.0f, w, h};
        if (!hit.intersectsRect(touch)) continue;
        if (dragged || pinchStarted || !node->isVisible()) return true;
        const float kind = tapKindOf(node.get());
        if (kind == kTapPotCounter) {
            pushBonusLevel(node->getTag(), place);
        } else if (kind != kTapFriendFrame) {
            // Holds for this one pushLevel call and is cleared right after, so it cannot leak into
            // the next request.
            alternativeRequest = isAlternativeNode(node.get());
            pushLevel(node->getTag(), std::trunc(popupVariantOf(node.get())));
            alternativeRequest = false;
        }
        return true;
    }
    return false;
}

void MapScene::pushLocate(engine::Ref* sender) {
    (void)sender;
    if (!ready || levelPopup != nullptr || tileMap == nullptr || walkRuns()) return;
    const float zoom = tileMap->getScale();
    const engine::Vec2 head = heroHead != nullptr ? heroHead->getPosition() : headPosition;
    const engine::Vec2 centred{screenWidth / 2.0f - head.x * zoom, screenHeight / 2.0f - head.y * zoom};
    const engine::Vec2 layer = tileMap->getPosition();
    // With the head already within the tolerance on both axes, the press opens its level instead
    // of moving the map.
    if (std::abs(layer.x - centred.x) <= kLocateTolerance && std::abs(layer.y - centred.y) <= kLocateTolerance) {
        const int level = replayedLevel != 0 ? replayedLevel : highestLevel;
        alternativeRequest = ghoulTown && alternativeWon;
        pushLevel(level, 0.0f);
        alternativeRequest = false;
    } else {
        gameSupport::playEffect("Button");
        tileMap->setPosition(centred);
    }
    velocity = engine::Vec2{};
    calculateBorders();
}
