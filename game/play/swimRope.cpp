/*
 * Runs the hero's swim frames and air bubbles, picks the ring he can hook on to, draws the flying
 * hook with its rope and swings him as a pendulum. checkRope leaves its choice in ropeIndex, and
 * calcSeil and calcSchwingen look the ring up there while onRope is set, until calcSchwingen
 * clears it at the end of a dying swing. Rings are placed in map coordinates and hero and rope in
 * screen coordinates, so the map origin is added or subtracted between them. Swimming and hanging
 * share runFrameCount, which both wrap at their own limit.
 */
#include "level/gameEngine.h"

#include "hud/gameGUI.h"
#include "level/heroStates.h"
#include "level/levelFacts.h"
#include "play/heroPhysics.h"

#include <engine/Actions.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/SpriteFrameCache.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using engine::Vec2;

// --- swimming --------------------------------------------------------------------------------

constexpr int kBubbleEveryInAir = 34;  // calls between bubbles while the hero swims in the air
constexpr int kBubbleEvery = 69;
constexpr float kBubbleRise = 75.0f;
constexpr float kBubbleRiseSeconds = 2.5f;
constexpr float kBubbleFadeAfter = 1.0f;
constexpr float kBubbleFadeSeconds = 1.5f;
constexpr float kBubbleAbove = 25.0f;
constexpr float kSwimCycle = 30.0f;  // counts of the six swim frames

// Rows are searched from the top for the first limit not below the run count, so they must stay in
// rising order: count 12 passes 5 and 10 and takes the third row.
struct SwimFrame {
    float upTo;  // run count at most
    const char* frame;
    int state;
};
constexpr std::array<SwimFrame, 6> kSwimFrames = {{{5.0f, "Pim_Swim_0001.png", 8},
                                                   {10.0f, "Pim_Swim_0002.png", 9},
                                                   {15.0f, "Pim_Swim_0003.png", 10},
                                                   {20.0f, "Pim_Swim_0004.png", 11},
                                                   {25.0f, "Pim_Swim_0005.png", 12},
                                                   {30.0f, "Pim_Swim_0006.png", 13}}};

// --- rings -----------------------------------------------------------------------------------

constexpr float kRingReach = 150.0f;
// The tag is the ring's whole state. dimRing and lightRing compare it so that they start their
// actions on a change only, although checkRope calls them repeatedly.
constexpr int kRingLit = 0;  // tag of the highlighted ring
constexpr int kRingDim = 1;
constexpr float kRingTurnSeconds = 3.0f;
constexpr float kRingTurn = 180.0f;
constexpr float kRingDimScale = 1.5f;
constexpr float kRingDimGhoulExtra = 0.25f;
constexpr float kRingLightSeconds = 0.25f;
constexpr float kRingLitScale = 1.0f;
constexpr float kRingLitScaleGhoul = 1.2f;

// --- hook and rope ---------------------------------------------------------------------------

constexpr float kHookStep = 10.0f;  // percent of the way per step
constexpr float kHookFull = 100.0f;
constexpr float kLinkSpacing = 7.0f;    // percent of the way between links
// Spacing and count belong together: one more link would sit at 105 percent, past the hook's full
// reach, and would never show.
constexpr std::size_t kLinkCount = 15;  // links up to 7 x 14 = 98 percent
constexpr float kHandGhoulX = 17.0f;
constexpr float kHandGhoulDrop = 3.0f;  // below one tile over the feet
constexpr float kHandX = 7.0f;
constexpr float kHandDrop = 5.0f;
constexpr float kDegrees = 57.29578f;
constexpr int kZRope = 2;
constexpr int kZImpactPuff = 5;
constexpr std::uint8_t kHookShot = 255;    // the hook flies
// The hook's opacity doubles as its state, one step apart so that the eye cannot tell. Fading the
// hook by other code would upset strikeRing.
constexpr std::uint8_t kHookStruck = 254;  // it has struck its ring

// --- hanging ---------------------------------------------------------------------------------

struct RopeFrame {
    const char* pushed;
    int pushedState;
    const char* resting;
    int restingState;
};
// Shown at run counts 5, 10, ... 40.
constexpr std::array<RopeFrame, 8> kRopeFrames = {{{"Pim_Rope_0001.png", 14, "Pim_Rope_0007.png", 19},
                                                   {"Pim_Rope_0002.png", 15, "Pim_Rope_0008.png", 20},
                                                   {"Pim_Rope_0003.png", 16, "Pim_Rope_0009.png", 21},
                                                   {"Pim_Rope_0004.png", 17, "Pim_Rope_0010.png", 22},
                                                   {"Pim_Rope_0005.png", 18, "Pim_Rope_0011.png", 23},
                                                   {"Pim_Rope_0004.png", 17, "Pim_Rope_0010.png", 22},
                                                   {"Pim_Rope_0003.png", 16, "Pim_Rope_0009.png", 21},
                                                   {"Pim_Rope_0002.png", 15, "Pim_Rope_0008.png", 20}}};
constexpr float kRopeFrameEvery = 5.0f;
constexpr float kRopeCycle = 40.0f;

// --- the pendulum ----------------------------------------------------------------------------

constexpr float kRopeShortest = 120.0f;
// Between the shortest and longest length the rope keeps whatever length it has.
constexpr float kRopeLongest = 140.0f;
constexpr float kRopeCreep = 0.7f;  // per frame towards the band
constexpr float kSwingDamping = 0.995f;
constexpr float kSwingAngleShare = 0.1f;
constexpr float kSwingPull = 1.0f;  // per frame towards the bottom
constexpr float kSwingPush = 0.5f;  // a push against the pull takes this off it
constexpr float kSwingBrakeOuter = 0.97f;
constexpr float kSwingBrakeEnd = 0.95f;
constexpr float kReleaseBelow = 1.7f;  // radians
constexpr float kLiftShare = 2.5f;
constexpr float kLiftMost = 7.5f;
constexpr double kPi = std::numbers::pi;

// Without an interface object nothing counts as paused.
[[nodiscard]] bool interfacePaused() {
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr && gui->busyFlag && !gui->cameraWhilePaused;
}

/// The hero's own frames run while play runs, or the camera runs through a pause, or a rewind plays.
[[nodiscard]] bool heroFramesRun(const gameEngine& s) { return !interfacePaused() || s.rewindActive; }

void showHeroFrame(gameEngine& s, const char* frame, int state) {
    hero::showFrame(s, frame);
    s.heroState = state;
}

void riseBubble(gameEngine& s) {
    engine::SpriteBatchNode* batch = s.bubbleBatch;
    if (batch == nullptr || batch->getTexture() == nullptr || s.heroSprite == nullptr) return;
    engine::Sprite* bubble = engine::Sprite::createWithTexture(batch->getTexture());
    if (bubble == nullptr) return;
    // The bubble starts 5 to 14 units to the side, scaled by the hero's scaleX, so a mirrored hero
    // gets it on the other side.
    const float side = static_cast<float>(engine::random() % 10 + 5) * s.heroSprite->getScaleX();
    bubble->setPosition(hero::position(s) - hero::mapOrigin(s) + Vec2{side, kBubbleAbove});
    batch->addChild(bubble);
    bubble->runAction(engine::Sequence::create(
        engine::MoveBy::create(kBubbleRiseSeconds, {0.0f, kBubbleRise}), engine::RemoveSelf::create()));
    // One second of waiting and 1.5 of fading equal the 2.5 seconds of the rise, so the bubble is
    // fully faded when the other sequence removes it.
    bubble->runAction(engine::Sequence::create(engine::DelayTime::create(kBubbleFadeAfter),
                                               engine::FadeOut::create(kBubbleFadeSeconds)));
}

[[nodiscard]] engine::Action* ringTurn() {
    return engine::RepeatForever::create(engine::RotateBy::create(kRingTurnSeconds, kRingTurn));
}

void dimRing(const gameEngine& s, engine::Sprite& ring) {
    if (ring.getTag() == kRingDim) return;
    ring.stopAllActions();
    ring.setTag(kRingDim);
    const float extra = s.ghoulTownEnabled ? kRingDimGhoulExtra : 0.0f;
    // The time shrinks with the growth still to do: from scale 1 it is 0.25 seconds, from 1.25 it
    // is 0.125. A ring caught halfway through lighting up thus dims at the same pace. Above the
    // target scale the result would be negative, so it is held at zero.
    const float seconds = std::max(0.0f, (0.5f - (ring.getScaleX() - 1.0f) + extra) * 0.5f);
    ring.runAction(engine::Spawn::create(engine::FadeTo::create(seconds, 0),
                                         engine::ScaleTo::create(seconds, kRingDimScale)));
    // stopAllActions has ended the turning too, so it is started again beside the fade.
    ring.runAction(ringTurn());
}

void lightRing(const gameEngine& s, engine::Sprite& ring) {
    if (ring.getTag() != kRingDim) return;
    ring.stopAllActions();
    ring.setTag(kRingLit);
    // Starts from the end state of dimming, large and transparent, even if that fade was cut
    // short, and shrinks on to the ring's place.
    ring.setScale(kRingDimScale);
    ring.setOpacity(0);
    ring.runAction(engine::Spawn::create(
        engine::FadeIn::create(kRingLightSeconds),
        engine::ScaleTo::create(kRingLightSeconds, s.ghoulTownEnabled ? kRingLitScaleGhoul : kRingLitScale)));
    ring.runAction(ringTurn());
}

/// The ring the hero is on, in the scene; null without one.
[[nodiscard]] engine::Sprite* ringInUse(const gameEngine& s) {
    // The index is a position in ropeRings, so the list must keep its order while a hero hangs on
    // one of them.
    if (s.ropeIndex < 0) return nullptr;
    return s.ropeRings.at(static_cast<std::size_t>(s.ropeIndex));
}

[[nodiscard]] Vec2 ringOnScreen(const gameEngine& s, const engine::Sprite& ring) {
    return ring.getPosition() + hero::mapOrigin(s);
}

/// A rope picture of the scene from the loaded sheets, hidden; without its frame an empty sprite
/// stands in, so the rope still works unseen.
engine::Sprite* ropePiece(gameEngine& s, const char* frame) {
    engine::Sprite* piece = engine::SpriteFrameCache::getInstance().hasSpriteFrame(frame)
                                ? engine::Sprite::createWithSpriteFrameName(frame)
                                : engine::Sprite::create();
    if (piece == nullptr) return nullptr;
    piece->setVisible(false);
    s.addChild(piece, kZRope);
    return piece;
}

void makeRope(gameEngine& s) {
    // The hook stands for the whole set: once it exists, later calls return here and hook and
    // links are reused for the next shots.
    if (s.hookSprite != nullptr) return;
    s.hookSprite = ropePiece(s, "Rope_Hook.png");
    for (std::size_t k = 0; k < kLinkCount; ++k) {
        if (engine::Sprite* link = ropePiece(s, "Rope_Link.png")) s.ropeLinks.push_back(link);
    }
}

void hideRope(gameEngine& s) {
    if (s.hookSprite != nullptr) s.hookSprite->setVisible(false);
    for (engine::Sprite* link : s.ropeLinks) link->setVisible(false);
}

// The point the rope starts from, on the side the hero faces and a little under one tile above his
// position.
[[nodiscard]] Vec2 heroHand(const gameEngine& s) {
    const float u = hero::tile(s);
    const float side = hero::facesRight(s) ? 1.0f : -1.0f;
    const Vec2 h = hero::position(s);
    if (s.ghoulTownEnabled) return h + Vec2{side * kHandGhoulX, u - kHandGhoulDrop};
    return h + Vec2{side * kHandX, u - kHandDrop};
}

/// The hook strikes its ring once per shot: a sound, the first hanging frame and a puff.
void strikeRing(gameEngine& s) {
    engine::Sprite& hook = *s.hookSprite;
    // The exact comparison holds because calcSeil caps the extension with this same constant.
    // After a strike the opacity is 254, so later calls return until it is 255 again.
    if (hook.getOpacity() != kHookShot || s.hookExtension != kHookFull) return;
    hook.setOpacity(kHookStruck);
    hero::playEffect(s, "ShootHookImpact");
    showHeroFrame(s, "Pim_Rope_0001.png", heroStates::kOnRope);
    (void)hero::scenePuff(s, hook.getPosition(), kZImpactPuff);
}

}  // namespace

// Bubbles are counted before the pause test and so keep coming while the swim frames stand still.
void gameEngine::swimAnimation() {
    if (edition == 1) return;
    const bool swimsInAir = swimming != 0 && (jumpAirborne || fallAirborne);
    swimBubbleCounter += 1;
    // The counter has to exceed the limit, so a bubble is due on every 35th call in the air and
    // every 70th otherwise. It restarts in dry levels too, where no bubble is made.
    if (swimBubbleCounter > (swimsInAir ? kBubbleEveryInAir : kBubbleEvery)) {
        swimBubbleCounter = 0;
        if (levelType == levelFacts::kUnderwaterLevel) riseBubble(*this);
    }
    if (!heroFramesRun(*this) || !swimsInAir) return;
    idleFrame = 1.0f;
    runFrameCount += 1.0f;
    // The count that passes 30 shows no new frame, so the sixth picture stays one call longer.
    // This also catches a higher count left over from hanging.
    if (runFrameCount > kSwimCycle) {
        runFrameCount = 0.0f;
        return;
    }
    for (const SwimFrame& row : kSwimFrames) {
        if (runFrameCount <= row.upTo) {
            showHeroFrame(*this, row.frame, row.state);
            return;
        }
    }
}

// Chooses the nearest ring above the hero within 150 units, lights it and dims the others. On
// equal distances the earlier ring keeps its place.
int gameEngine::checkRope() {
    // Returns before ropeIndex is touched, so a hero already on the rope keeps his ring.
    if (!ropeEnabled || onRope || inBubble) return 0;
    if (ropeRings.empty()) {
        ropeIndex = -1;
        return 0;
    }
    const Vec2 h = hero::position(*this);
    float bestDistance = kRingReach;
    engine::Sprite* best = nullptr;
    int bestIndex = -1;
    for (std::size_t i = 0; i < ropeRings.size(); ++i) {
        engine::Sprite* ring = ropeRings[i];
        if (ring == nullptr) continue;
        const Vec2 d = h - ringOnScreen(*this, *ring);
        const float distance = std::hypot(d.x, d.y);
        if (d.y < 0.0f && distance < bestDistance) {
            // An earlier candidate may still be lit from the last call, so it is dimmed once a
            // nearer ring replaces it.
            if (best != nullptr) dimRing(*this, *best);
            best = ring;
            bestIndex = static_cast<int>(i);
            bestDistance = distance;
        } else {
            dimRing(*this, *ring);
        }
    }
    ropeIndex = bestIndex;
    // Lighting waits for the end of the loop, so only the final choice is lit; one that was lit
    // already goes on undisturbed.
    if (best != nullptr) lightRing(*this, *best);
    return ropeIndex;
}

// The pieces are made even while no ring is in use, and stay hidden until a shot. During one, the
// hook moves from the hand to the ring and then stays there as both move.
void gameEngine::calcSeil() {
    if (edition == 1) return;
    makeRope(*this);
    engine::Sprite* ring = ringInUse(*this);
    if (!onRope || ring == nullptr || hookSprite == nullptr) {
        hideRope(*this);
        return;
    }
    const Vec2 hand = heroHand(*this);
    const Vec2 way = hand - ringOnScreen(*this, *ring);
    const int steps = ghoulTownEnabled ? 1 : 2;
    // From zero the hook arrives after 10 calls in ghoul mode and after 5 otherwise; the cap keeps
    // it on the ring from then on.
    for (int i = 0; i < steps; ++i) hookExtension = std::min(hookExtension + kHookStep, kHookFull);

    const Vec2 flown = way * (hookExtension / kHookFull);
    // The hook lies on the line from hand to ring, so one angle serves it and the links. A ring
    // straight above the hand gives atan2 = -90 degrees and a turn of 270.
    const float turn = 180.0f - std::atan2(flown.y, flown.x) * kDegrees;
    hookSprite->setPosition(hand - flown);
    hookSprite->setRotation(turn);
    hookSprite->setVisible(true);
    for (std::size_t k = 0; k < ropeLinks.size(); ++k) {
        engine::Sprite* link = ropeLinks[k];
        const float share = kLinkSpacing * static_cast<float>(k);
        // Links appear as the hook passes them: at an extension of 20 those at 0, 7 and 14 percent
        // show, and the one at 21 waits.
        link->setVisible(share <= hookExtension);
        if (share > hookExtension) continue;
        link->setPosition(hand - way * (share / kHookFull));
        link->setRotation(turn);
    }
    // Comes after the hook is placed, because the impact puff uses its position.
    strikeRing(*this);
}

void gameEngine::schwingAnimation() {
    if (edition == 1 || !onRope || !heroFramesRun(*this)) return;
    idleFrame = 1.0f;
    runFrameCount += 1.0f;
    const bool pushed = runSpeedRight > 0.0f || runSpeedLeft > 0.0f;
    const auto show = [this, pushed](const RopeFrame& row) {
        if (pushed) {
            showHeroFrame(*this, row.pushed, row.pushedState);
        } else {
            showHeroFrame(*this, row.resting, row.restingState);
        }
    };
    // The last row belongs to count 40, which is also where the cycle restarts, so it is handled
    // before the general case.
    if (runFrameCount >= kRopeCycle) {
        show(kRopeFrames.back());
        runFrameCount = 0.0f;
        return;
    }
    const float slot = runFrameCount / kRopeFrameEvery;
    // Only whole multiples of five change the picture: count 15 gives slot 3 and the row at index
    // 2, while 16 leaves it as it is. The count must therefore stay a whole number.
    if (slot >= 1.0f && slot == std::floor(slot)) show(kRopeFrames[static_cast<std::size_t>(slot) - 1]);
}

// Turns the rope by one step, returns the shift that brings the hero on to it and sets his jump
// and fall state to match. Without a ring or hero it returns a zero shift and leaves the swing as
// it was.
Vec2 gameEngine::calcSchwingen() {
    const engine::Sprite* ring = ringInUse(*this);
    if (ring == nullptr || heroSprite == nullptr) return {};
    const Vec2 h = hero::position(*this);
    const Vec2 r = ringOnScreen(*this, *ring);
    // Points from one tile above the hero's position to the ring. Its angle is below 90 degrees
    // left of the ring and above it on the right, so a positive swingSpeed carries him to the
    // right.
    const Vec2 d{r.x - h.x, r.y - h.y - hero::tile(*this)};
    float length = std::hypot(d.x, d.y);
    // The length is measured afresh on each call, and the creep pulls a rope that is too short or
    // too long into the band gradually instead of with a jerk.
    if (length < kRopeShortest) {
        length += kRopeCreep;
    } else if (length > kRopeLongest) {
        length -= kRopeCreep;
    }

    swingSpeed *= kSwingDamping;
    // Kept from before the pull, so that the release test below can see the speed change its sign
    // within this call.
    const float before = swingSpeed;
    const auto halfPi = static_cast<float>(kPi / 2.0);
    const float a = std::fabs(std::atan2(d.y, d.x) + swingSpeed * frameTime * kSwingAngleShare);
    if (a <= halfPi) {
        // Left of the ring: pulled to the right, a push to the left takes some of the pull away.
        swingSpeed += kSwingPull - (runSpeedLeft > 0.0f ? kSwingPush : 0.0f);
        // The brakes act only on a hero still moving outwards. Close to the end both apply,
        // leaving 0.97 * 0.95, about 92 percent of the speed.
        if (a < static_cast<float>(kPi / 4.0) && swingSpeed < 0.0f) swingSpeed *= kSwingBrakeOuter;
        if (a < static_cast<float>(kPi / 10.0) && swingSpeed < 0.0f) swingSpeed *= kSwingBrakeEnd;
    } else {
        swingSpeed -= kSwingPull - (runSpeedRight > 0.0f ? kSwingPush : 0.0f);
        if (a > static_cast<float>(3.0 * kPi / 4.0) && swingSpeed > 0.0f) swingSpeed *= kSwingBrakeOuter;
        if (a > static_cast<float>(0.9 * kPi) && swingSpeed > 0.0f) swingSpeed *= kSwingBrakeEnd;
    }
    // The hero lets go where the swing turns back.
    if (a < kReleaseBelow && before > 0.0f && swingSpeed < 0.0f) onRope = false;

    // Both cases give the hero's place on the rope, x measured from the ring and y as the drop
    // below it. With d = (78, 104) the length is 130, and at zero turn hang is (-78, 104).
    const float b = a <= halfPi ? halfPi - a : a;
    const Vec2 hang = a <= halfPi ? Vec2{-std::fabs(length * std::sin(b)), std::fabs(length * std::cos(b))}
                                  : Vec2{std::fabs(length * std::cos(b)), std::fabs(length * std::sin(b))};
    // The height the hero has to gain to be on the rope; negative means he sinks.
    const float e = d.y - hang.y;
    if (e < 0.0f) {
        fallSpeed = kLiftShare * e;
        jumpSpeed = 0.0f;
        fallAirborne = true;
        jumpAirborne = false;
    } else {
        fallSpeed = 0.0f;
        // Exactly one airborne flag is set on either path. A climb of 2 units gives a jumpSpeed of
        // 5, and from 3 units on it stays at 7.5; the sinking speed has no such cap.
        jumpSpeed = std::min(kLiftShare * e, kLiftMost);
        jumpAirborne = true;
        fallAirborne = false;
    }
    // Both signs are opposite to the hero's own move, which would be d.x + hang.x and e: the step
    // is that of a scene shifting past him.
    return {-(d.x + hang.x), -e};
}
