/*
 * Drives the hero's movement frame by frame: speeding up, sliding to a stop, moving on the screen
 * or scrolling the level, and reacting to walls, water, hazards, springs and tutorial tiles. Each
 * direction has its own speed, positive while running, negative while sliding out and zero at
 * rest; Beschleunigen handles the positive speeds and Rutschen the negative ones. Both leave their
 * result in stepX, which Bewegen turns into a move and then clears, so they have to set it anew
 * before the next move. Bewegen first corrects the position at walls and then looks at the tiles
 * around the hero.
 */
#include "level/gameEngine.h"

#include "app/designSize.h"
#include "app/formatted.h"
#include "hud/gameGUI.h"
#include "hud/gameTutorial.h"
#include "level/heroStates.h"
#include "level/levelFacts.h"
#include "level/tileGids.h"
#include "objects/gameWater.h"
#include "play/heroPhysics.h"

#include <engine/ActionComposite.h>
#include <engine/ActionTransform.h>
#include <engine/Random.h>
#include <engine/SettingsStore.h>
#include <engine/Sprite.h>
#include <engine/TMXLayer.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// --- running -------------------------------------------------------------------------------------

constexpr float kFullSpeed = 22.0f;       // run speed; a step of speed / 3 x 32 points per second
constexpr float kFasterCap = 26.0f;       // while the run-faster pickup runs
constexpr float kWaterCap = 10.0f;        // run speed while swimming
constexpr float kWaterFasterCap = 15.0f;  // and with the run-faster pickup
constexpr float kStepPerSpeed = 32.0f / 3.0f;
// A slide covers less ground than a run: speed -25 gives 80 points per second, while running at 22
// gives about 235.
constexpr float kSlideStepPerSpeed = 32.0f / 10.0f;
constexpr float kSlideStepPerSpeedGhoul = 32.0f / 3.0f;  // ghoul mode, while turning
constexpr float kSlideFloor = -25.0f;
constexpr float kSlideFloorSuper = -10.0f;
constexpr int kAirSlideEvery = 3;  // frames
constexpr float kSteerResumeSpeed = 10.0f;
constexpr float kSprintAfter = 80.0f;  // ghoul mode: frames at the target before the sprint
constexpr int kLateSprint = 121;       // sprint frames before the sprint speeds up

// The short idle cycle: until which idle frame each picture shows, and its state.
struct IdleBand {
    float upTo;
    int picture;
    int state;
};
// The first band whose upTo is not below idleFrame is taken, so upTo must rise from row to row.
// Rows with the same picture share a state, because showIdle compares states to decide whether to
// change the picture.
constexpr std::array<IdleBand, 8> kShortIdle = {
    {{7, 1, 1}, {14, 2, 2}, {21, 3, 3}, {28, 4, 40}, {35, 5, 41}, {42, 4, 40}, {49, 3, 3}, {56, 2, 2}}};
constexpr float kLongIdleBand = 7.0f;
constexpr float kLongIdleEnd = 84.0f;
constexpr int kEdition1IdleEnd = 105;
// Edition 1's second idle picture, the row under the standing one on the hero's picture.
constexpr float kEdition1BlinkY = 55.0f;

// --- the move ------------------------------------------------------------------------------------

constexpr float kScrollLineRight = 190.0f;  // screen x the hero runs to before the level scrolls
constexpr float kScrollLineLeft = 290.0f;
using designSize::kDesignWidth;
constexpr float kFarLayerShare = 0.15f;
constexpr float kNearBandShare = 0.3f;
constexpr float kNearBandShareEdition1 = 0.25f;
constexpr float kCloudShare = 0.2f;
constexpr float kSideProbeInset = 3.0f;
constexpr float kSideProbeLow = 2.0f;
constexpr float kSideProbeLowOnPlatformGhoul = 12.0f;
constexpr float kSideProbeHigh = 38.0f;
constexpr float kSideProbeHighSwimmingGhoul = 25.0f;

constexpr int kWaterTop = 150;
constexpr int kWaterBody = 168;
constexpr int kDeadlyWater = 169;
using tileGids::kHazard;
constexpr int kHazardSide = 117;
using tileGids::kSpring;
constexpr float kSpringJump = 13.5f;
constexpr int kLevelTutorialTile = 31;
using levelFacts::kZBehindWater;
using levelFacts::kZHero;
using levelFacts::kZTutorial;
constexpr int kTutorialReach = 2;  // columns

struct TutorialTile {
    int gid;
    int picture;
};
// A row's place here is also its index in tutorialShown, so that array needs at least as many
// entries as this table.
constexpr std::array<TutorialTile, 6> kTutorialTiles = {
    {{243, 1}, {261, 2}, {279, 3}, {297, 4}, {315, 5}, {43, 8}}};
// Indexed by the tutorial page minus 2, for pages 2 to 5.
constexpr std::array<const char*, 4> kLevelTutorialKeys = {"tutLevelBShowed", "tutLevelCShowed",
                                                           "tutLevelDShowed", "tutLevelEShowed"};

constexpr std::array<hero::Puff, 4> kSpringPuffs = {{{{-9.0f, 2.0f}, {-10.0f, 4.0f}, -40.0f},
                                                     {{9.0f, 2.0f}, {10.0f, 4.0f}, 40.0f},
                                                     {{-4.0f, 0.0f}, {-6.0f, 8.0f}, -20.0f},
                                                     {{4.0f, 0.0f}, {6.0f, 8.0f}, 20.0f}}};

// Without a GUI the game counts as running.
[[nodiscard]] bool paused() {
    const gameGUI* gui = gameGUI::sharedInstance();
    return gui != nullptr && gui->busyFlag;
}

// Either costume cancels the slipping, on ice as well as in ghoul mode's water.
[[nodiscard]] bool slippery(const gameEngine& s, bool onIce) {
    return (onIce || (s.ghoulTownEnabled && s.swimming != 0)) && !s.superCostume && !s.kidCostume;
}

// Places all seven probes anew as a side effect, so the answer fits the hero's present position.
// One foot above ice is enough.
[[nodiscard]] bool onIce(gameEngine& s) {
    hero::placeProbes(s);
    return hero::infoGid(s, hero::below(s.probeFootLeft)) == tileGids::kIce ||
           hero::infoGid(s, hero::below(s.probeFootRight)) == tileGids::kIce;
}

void showIdle(gameEngine& s, const char* frame, int state) {
    // The state doubles as a note of which picture is showing, so the frame is set again only when
    // the state changes.
    if (s.heroState == state) return;
    hero::showFrame(s, frame);
    s.heroState = state;
}

void edition1Idle(gameEngine& s) {
    const int frame = static_cast<int>(s.idleFrame);
    // Frames 0 to 100 show the standing picture, 101 to 104 the second one, and 105 the standing
    // one again under its own state, so that the change of state brings the picture back.
    const int state = frame <= 100 ? 33 : frame <= 104 ? 34 : 35;
    if (s.heroState != state && s.heroSprite != nullptr) {
        const float u = hero::tile(s);
        s.heroSprite->setTextureRect({u - 5.0f, state == 34 ? kEdition1BlinkY : 0.0f, 37.0f, 53.0f});
    }
    s.heroState = state;
    s.idleFrame += 1.0f;
    if (s.idleFrame > static_cast<float>(kEdition1IdleEnd)) s.idleFrame = 0.0f;
}

// Variant 0 means undecided: the next idleAnimation call draws a new one.
void restartIdle(gameEngine& s) {
    s.idleVariant = 0;
    s.idleFrame = 0.0f;
}

void shortIdle(gameEngine& s) {
    s.idleFrame += 1.0f;
    if (s.edition == 2) s.idleFrame -= 0.25f;
    if (s.idleFrame > kShortIdle.back().upTo) {
        restartIdle(s);
        return;
    }
    // The search finds a band, since a frame beyond the last upTo has already returned above.
    auto band = std::find_if(kShortIdle.begin(), kShortIdle.end(),
                             [&s](const IdleBand& b) { return s.idleFrame <= b.upTo; });
    // Edition 2 cuts the cycle short from the third picture on.
    if (s.edition == 2 && band == kShortIdle.begin() + 2 && s.idleFrame >= 20.0f) {
        // Edition 2 advances by 0.75 a call, so the 27th call reaches 20.25 and jumps to 50.
        // Pictures 4 and 5 are passed over, the last band shows picture 2, and nine calls later
        // 56.75 ends the cycle.
        s.idleFrame = 50.0f;
        band = kShortIdle.end() - 1;
    }
    showIdle(s, formatted("Pim_Idle_%04d.png", band->picture).c_str(), band->state);
}

void longIdle(gameEngine& s) {
    s.idleFrame += 1.0f;
    if (s.idleFrame > kLongIdleEnd) {
        restartIdle(s);
        return;
    }
    // Twelve bands of 7 frames each. Frame 84 itself would give band 12, so it is held at 11. Band
    // 6 shows picture 7, band 7 picture 6 and band 11 picture 2.
    const int band = std::min(11, static_cast<int>(s.idleFrame / kLongIdleBand));
    const int picture = band < 7 ? band + 1 : 13 - band;  // 1 .. 7, then back to 2
    showIdle(s, formatted("Pim_Idle2_%04d.png", picture).c_str(), heroStates::kLongIdleFirst - 1 + picture);
}

void idleAnimation(gameEngine& s) {
    // A negative speed is a slide still running out, so the idle pictures wait until both speeds
    // are exactly zero.
    if (s.runSpeedRight != 0.0f || s.runSpeedLeft != 0.0f || hero::inAir(s) || s.inBubble) return;
    if (s.ghoulTownEnabled && s.slopeContact) return;
    // One draw in nine gives the long cycle. Edition 1 has its own cycle and edition 2 stays with
    // the short one, so there the draw has no effect on the picture.
    if (s.idleVariant == 0) s.idleVariant = engine::random() % 9 == 0 ? 2 : 1;
    if (s.edition == 1) {
        edition1Idle(s);
    } else if (s.edition == 2 || s.idleVariant == 1) {
        shortIdle(s);
    } else {
        longIdle(s);
    }
}

/// Ghoul mode: the run aims at a target; after a while at it the hero sprints beyond it.
void ghoulRunTarget(gameEngine& s, float& speed, float factor) {
    float target = factor * s.runTargetBase;
    // With a base of 22 and factor 1, the sprint starts once more than 80 frames have been counted
    // at speed 22. It then aims at 23.1, and from runFrames 121 on at 27.5, gaining at most 0.65 a
    // frame.
    if (s.fullSpeedFrames > kSprintAfter && speed >= target) {
        s.sprinting = true;
        const bool late = s.runFrames >= kLateSprint;
        s.runFrames += 1;
        target *= late ? 1.25f : 1.05f;
        speed = std::min(target, speed + 0.65f);
    } else if (speed >= target) {
        speed = target;
        s.fullSpeedFrames += 1.0f;
    } else if (!s.wallLeft && !s.wallRight) {
        s.fullSpeedFrames = 0.0f;
        s.runFrames = 0;
    }
}

// Works on one direction's speed by reference, then writes the step for this frame. The order of
// the limits matters: water caps the speed first, then the mode's own limit applies, and the
// bubble has the last word.
void accelerate(gameEngine& s, bool right) {
    float& speed = right ? s.runSpeedRight : s.runSpeedLeft;
    const float opposite = right ? s.runSpeedLeft : s.runSpeedRight;
    // While the other direction still has speed, running or sliding, this one gains nothing, but
    // its step is written all the same.
    if (opposite == 0.0f) {
        // On slippery ground the speed grows by 0.25 instead of 1, so reaching 22 takes four times
        // as many frames.
        if (slippery(s, onIce(s))) {
            speed += 0.25f;
        } else {
            speed += s.ghoulTownEnabled && speed > 10.0f ? 0.6f : 1.0f;
        }
    }
    const bool faster = s.runFasterFrames > 0;
    if (s.swimming != 0) speed = std::min(speed, faster ? kWaterFasterCap : kWaterCap);
    // Cleared on each call; ghoulRunTarget sets it again while the sprint lasts.
    s.sprinting = false;
    float factor = faster ? 1.2f : 1.0f;
    if (right && s.costumeKind == costume::kKid) factor *= 1.1f;
    // With a lowered target the count never gets past 1, so no sprint can begin.
    if (s.runTargetBase < kFullSpeed) s.fullSpeedFrames = 0.0f;
    if (s.ghoulTownEnabled) {
        ghoulRunTarget(s, speed, factor);
    } else {
        speed = std::min(speed, faster ? kFasterCap : kFullSpeed);
    }
    // The turn waits for some speed, so a short tap the other way does not flip the hero at once.
    if (speed > (s.ghoulTownEnabled ? 2.0f : 5.0f)) hero::face(s, right);
    // Even the run-faster pickup gives no more than 22 in the bubble.
    if (s.inBubble) speed = std::min(speed, kFullSpeed);
    s.stepX = speed * kStepPerSpeed * (right ? 1.0f : -1.0f);
    if (!hero::inAir(s) && opposite == 0.0f) s.walkAnimation();
}

// Counts the lock down and gives control back on its last frame. A lock of 3 goes to 2, then 1,
// and the third call starts the held direction at speed 10. With both held, right wins; with
// neither, the speeds stay as they are. In ghoul mode Beschleunigen does nothing but the idle
// pictures while the lock lasts.
void steerLock(gameEngine& s) {
    if (s.steerLockFrames == 1) {
        if (s.rightHeld) {
            s.runSpeedRight = kSteerResumeSpeed;
            s.runSpeedLeft = 0.0f;
        } else if (s.leftHeld) {
            s.runSpeedLeft = kSteerResumeSpeed;
            s.runSpeedRight = 0.0f;
        }
        s.steerLockFrames = 0;
    } else if (s.steerLockFrames > 0) {
        s.steerLockFrames -= 1;
    }
}

// Brings a negative speed up towards zero. From -25 on plain ground this takes 25 frames outside
// ghoul mode, and on ice 100 at 0.25 a frame.
void slide(gameEngine& s, bool right) {
    float& speed = right ? s.runSpeedRight : s.runSpeedLeft;
    const float opposite = right ? s.runSpeedLeft : s.runSpeedRight;
    s.runFrames = 0;
    s.sprinting = false;
    const bool grounded = !s.jumpAirborne && !s.fallAirborne;
    if (grounded || s.swimming != 0 || s.onRope) {
        if (slippery(s, onIce(s))) {
            speed += 0.25f;
        } else {
            speed += s.ghoulTownEnabled ? 0.35f : 1.0f;
        }
        // A slide that starts lower is lifted to the floor, which bounds its length: -10 with the
        // super costume ends after 10 more frames at 1 a frame.
        speed = std::max(speed, s.superCostume ? kSlideFloorSuper : kSlideFloor);
    } else {
        // In the air the speed changes on one frame in three, so the hero keeps its drift about
        // three times as long as on plain ground.
        s.airSlideFrames = (s.airSlideFrames + 1) % kAirSlideEvery;
        if (s.airSlideFrames == 0) speed += 1.0f;
    }
    // Going past zero would turn the slide into a run, because a positive speed means running, so
    // it is cut off at exactly zero.
    if (speed >= 0.0f) {
        speed = 0.0f;
        s.stepX = 0.0f;
    } else {
        // In ghoul mode, with a run the other way already begun, the old direction carries on at
        // the rate of a run while the hero turns.
        const float perSpeed =
            s.ghoulTownEnabled && opposite > 0.0f ? kSlideStepPerSpeedGhoul : kSlideStepPerSpeed;
        s.stepX = std::fabs(speed) * perSpeed * (right ? 1.0f : -1.0f);
    }
    if (grounded) s.walkAnimation();
}

// --- the move ------------------------------------------------------------------------------------

[[nodiscard]] bool atScrollLimit(const gameEngine& s, bool right) {
    // The map moves left as the hero runs right, so the right end is reached when its x has become
    // small enough and the left end when it is large enough.
    const float mapX = hero::mapOrigin(s).x;
    return right ? mapX <= s.scrollEndX + s.visibleWidth - kDesignWidth : mapX >= s.scrollStartX;
}

/// Background pictures and clouds follow a scroll by a share of it.
void scrollBackgrounds(gameEngine& s, float dx) {
    if (s.farBackground != nullptr && s.levelType != 7) {
        engine::Sprite* far = s.farBackground;
        far->setPositionX(far->getPositionX() + dx * kFarLayerShare);
        // It wraps once it has moved half its width from the middle of the screen.
        const float half = far->getContentSize().width * std::fabs(far->getScaleX()) / 2;
        const float middle = s.visibleWidth / 2;
        // A jump of half the width goes unseen only if the picture repeats itself after half its
        // width.
        if (half > 0.0f && far->getPositionX() < middle - half) far->setPositionX(far->getPositionX() + half);
        if (half > 0.0f && far->getPositionX() > middle + half) far->setPositionX(far->getPositionX() - half);
    }
    const float nearShare = s.edition == 1 ? kNearBandShareEdition1 : kNearBandShare;
    for (engine::Sprite* half : {s.backgroundA, s.backgroundB})
        if (half != nullptr) half->setPositionX(half->getPositionX() + dx * nearShare);
    s.wrapNearBackground();
    const bool cloudsStay = !s.ghoulTownEnabled && (s.levelType == 4 || s.levelType == 6 || s.levelType == 8);
    if (cloudsStay) return;
    for (engine::Sprite* cloud : s.clouds)
        if (cloud != nullptr) cloud->setPositionX(cloud->getPositionX() + dx * kCloudShare);
}

/// The hero's horizontal move of this frame, by the hero or by the level under it.
struct HorizontalMove {
    float dx = 0.0f;
    bool byWorld = false;
};

// With sign 1 this makes the move, with -1 it takes the same move back. The world goes the
// opposite way to the hero: a move of 4 to the right shifts the level by -4.
void applyHorizontal(gameEngine& s, const HorizontalMove& move, float sign) {
    if (move.byWorld) {
        s.shiftWorld(-move.dx * sign, 0.0f);
        scrollBackgrounds(s, -move.dx * sign);
    } else if (s.heroSprite != nullptr) {
        s.heroSprite->setPositionX(s.heroSprite->getPositionX() + move.dx * sign);
    }
}

HorizontalMove moveHorizontally(gameEngine& s, float dx) {
    HorizontalMove move{dx, false};
    if (dx == 0.0f || s.heroSprite == nullptr) return move;
    const bool right = dx > 0.0f;
    const float x = s.heroSprite->getPositionX();
    // With no inset or margin the lines are 190 and 290. Running right, the hero moves up to 190
    // and then the level scrolls; turning back there, it is already left of 290, so the level
    // scrolls back at once instead of letting the hero cross the screen first.
    const float line = static_cast<float>(s.screenInsetX) + (right ? kScrollLineRight : kScrollLineLeft) +
                       2.0f * s.wideScreenMargin;
    // At the end of the level, or during a turn in ghoul mode, the hero moves itself even beyond
    // the line.
    const bool heroMoves = (right ? x <= line : x >= line) || (right ? s.wallRight : s.wallLeft) ||
                           (s.ghoulTownEnabled && s.turnStartX != 0.0f) || atScrollLimit(s, right);
    move.byWorld = !heroMoves;
    applyHorizontal(s, move, 1.0f);
    return move;
}

void moveVertically(gameEngine& s) {
    if (s.heroSprite == nullptr) return;
    const float dy = s.stepY * s.frameTime;
    const bool highWorld =
        (!s.ghoulTownEnabled && (s.levelType == 5 || s.levelType == 8)) || s.levelType == 9;
    const bool aboveView = s.heroSprite->getPositionY() > s.visibleHeight + hero::tile(s) / 2;
    // In these levels a rising hero is held about half a tile above the view, while a fall is
    // applied in full so that it can come back.
    if (!(highWorld && dy > 0.0f && aboveView)) s.heroSprite->setPositionY(s.heroSprite->getPositionY() + dy);
    if (s.onPlatform) {
        // The carry is added without frameTime, so it has to be a distance per frame and not a
        // speed.
        s.heroSprite->setPosition(s.heroSprite->getPosition() +
                                  engine::Vec2{s.platformCarryX, s.platformCarryY});
    }
}

// Outside ghoul mode the sign is kept with size 1: a run stays a run, so Beschleunigen can pick it
// up again, and a slide is on the point of ending. Ghoul mode drops the speed altogether.
void stopRunAtWall(gameEngine& s, bool right) {
    float& speed = right ? s.runSpeedRight : s.runSpeedLeft;
    if (s.ghoulTownEnabled) {
        speed = 0.0f;
    } else if (speed > 0.0f) {
        speed = 1.0f;
    } else if (speed < 0.0f) {
        speed = -1.0f;
    }
}

struct SideProbes {
    int gids[4] = {0, 0, 0, 0};  // left low, left high, right low, right high
    [[nodiscard]] bool leftSolid(const gameEngine& s) const {
        return s.gidCollision(gids[0]) == 1 || s.gidCollision(gids[1]) == 1;
    }
    [[nodiscard]] bool rightSolid(const gameEngine& s) const {
        return s.gidCollision(gids[2]) == 1 || s.gidCollision(gids[3]) == 1;
    }
    [[nodiscard]] bool any(int gid) const {
        return std::find(std::begin(gids), std::end(gids), gid) != std::end(gids);
    }
};

SideProbes readSides(const gameEngine& s) {
    SideProbes probes;
    // In the bubble the four gids stay 0, so no side tile is looked up, neither for walls nor for
    // hazards.
    if (s.inBubble) return probes;
    const engine::Vec2 h = hero::position(s);
    const float u = hero::tile(s);
    const float low =
        h.y + (s.ghoulTownEnabled && s.onPlatform ? kSideProbeLowOnPlatformGhoul : kSideProbeLow);
    const float high =
        h.y + (s.ghoulTownEnabled && s.swimming != 0 ? kSideProbeHighSwimmingGhoul : kSideProbeHigh);
    // With a tile of 27 the probes stand 10.5 to either side of the hero, 3 inside its half tile,
    // so merely touching a neighbouring column does not count.
    const float left = h.x - u / 2 + kSideProbeInset;
    const float right = h.x + u / 2 - kSideProbeInset;
    probes.gids[0] = hero::itemsGid(s, hero::cellAt(s, {left, low}));
    probes.gids[1] = hero::itemsGid(s, hero::cellAt(s, {left, high}));
    probes.gids[2] = hero::itemsGid(s, hero::cellAt(s, {right, low}));
    probes.gids[3] = hero::itemsGid(s, hero::cellAt(s, {right, high}));
    return probes;
}

/// A solid tile beside the hero stops the run on that side and takes back this frame's move
/// towards it, so the hero never works its way into a wall; ghoul mode also pushes it clear.
void stopAtSides(gameEngine& s, const HorizontalMove& move) {
    const SideProbes probes = readSides(s);
    for (const bool right : {false, true}) {
        if (!(right ? probes.rightSolid(s) : probes.leftSolid(s))) continue;
        stopRunAtWall(s, right);
        // Only a move towards the solid side is taken back, so a hero already touching a wall can
        // still walk away from it. Whichever moved, hero or level, is moved back.
        if ((right && move.dx > 0.0f) || (!right && move.dx < 0.0f)) applyHorizontal(s, move, -1.0f);
        if (!s.ghoulTownEnabled || s.heroSprite == nullptr) continue;
        const float away = right ? -1.0f : 1.0f;
        // Pushes one point at a time, reading the sides anew after each. The limit of one tile's
        // width ends the loop where the hero cannot get clear, as between two close walls.
        for (int push = 0; push < static_cast<int>(hero::tile(s)); ++push) {
            const SideProbes now = readSides(s);
            if (!(right ? now.rightSolid(s) : now.leftSolid(s))) break;
            s.heroSprite->setPositionX(s.heroSprite->getPositionX() + away);
        }
    }
}

void splashWaters(gameEngine& s) {
    const float heroX = hero::position(s).x - hero::mapOrigin(s).x;
    s.waters.forEach([&](engine::Node* node) {
        auto* water = dynamic_cast<gameWater*>(node);
        if (water == nullptr) return;
        const float left = water->getPositionX();
        if (heroX >= left && heroX <= left + water->getBounds().size.width) {
            // The vertical step sets the strength of the splash, so this has to run before hazards
            // can clear stepY.
            water->makeSplashAt(heroX - left, 2.0f * s.stepY);
        }
    });
}

void setHeroZ(gameEngine& s, int z) {
    if (s.heroSprite != nullptr && s.heroSprite->getParent() != nullptr) {
        s.heroSprite->getParent()->reorderChild(s.heroSprite, z);
    }
}

/// The jump picture, or the cannon-ball picture while a long cannon flight still rises slowly.
void showJumpPicture(gameEngine& s) {
    // runFrames counts the flight here, while ghoulRunTarget uses the same field for the sprint.
    if (s.ghoulTownEnabled && s.cannonShot && s.runFrames > 120 && s.jumpSpeed < 3.0f) {
        hero::showFrame(s, "Pim_Cannon.png");
        s.heroState = heroStates::kCannonball;
        return;
    }
    hero::showPose(s, hero::Pose::Jump);
}

void enterWater(gameEngine& s) {
    s.swimming = 1;
    setHeroZ(s, kZBehindWater);
    s.jumpPhase = 3;
}

// The surface tile switches between swimming and not by the direction of travel: falling in starts
// it, jumping out ends it. In the underwater level the surface only splashes and leaves the
// swimming state alone.
void water(gameEngine& s, const TileCell& feet) {
    if (s.edition == 1) return;
    const int gid = hero::waterGid(s, feet);
    if (gid == kWaterTop) {
        const bool entering = s.fallAirborne && s.swimming == 0;
        const bool leaving = s.jumpAirborne && s.swimming != 0;
        if (entering || leaving) splashWaters(s);
        if (s.levelType != levelFacts::kUnderwaterLevel) {
            if (entering) {
                enterWater(s);
                hero::playEffect(s, "DiveInWater");
            } else if (leaving && !s.onRope) {
                showJumpPicture(s);
                s.swimming = 0;
                setHeroZ(s, kZHero);
            }
        }
    } else if (gid == kWaterBody && s.swimming == 0) {
        enterWater(s);
    }
}

void hazards(gameEngine& s, const SideProbes& sides, const TileCell& feet) {
    // In edition 1 a hazard beside the hero hurts only during a fall; in the others any contact
    // counts.
    if ((sides.any(kHazard) || sides.any(kHazardSide)) && (s.edition != 1 || s.fallAirborne))
        s.GetroffenFunc();
    // The check for the dead state keeps GameOver from being called again on later frames in the
    // same water.
    if (hero::waterGid(s, feet) == kDeadlyWater && s.heroState != heroStates::kDead && !s.inBubble) {
        s.GameOver();
        s.stepX = 0.0f;
        s.stepY = 0.0f;
    }
}

void squashSpring(gameEngine& s, const TileCell& cell) {
    if (s.itemsLayer == nullptr) return;
    engine::Sprite* tile =
        s.itemsLayer->getTileAt({static_cast<float>(cell.column), static_cast<float>(cell.row)});
    if (tile == nullptr) return;
    // The x scale is read first and kept through the whole sequence, which lasts 0.57 s and ends
    // with a y scale of 1.
    const float sx = tile->getScaleX();
    tile->runAction(engine::Sequence::create(engine::ScaleTo::create(0.07f, sx, 1.35f),
                                             engine::ScaleTo::create(0.25f, sx, 0.75f),
                                             engine::ScaleTo::create(0.25f, sx, 1.0f)));
}

void spring(gameEngine& s) {
    // A hero already rising is left alone, so one landing does not launch it again on the
    // following frames.
    if (s.jumpAirborne) return;
    const TileCell under[] = {hero::below(s.probeFootLeft), hero::below(s.probeFootRight)};
    const TileCell* springCell = nullptr;
    for (const TileCell& cell : under)
        if (hero::itemsGid(s, cell) == kSpring) springCell = &cell;
    if (springCell == nullptr) return;
    hero::playEffect(s, "Sprungfeder");
    s.jumpProgress = 0;
    s.jumpAirborne = true;
    s.fallAirborne = false;
    // Set before the picture is chosen: 13.5 is not below 3, so showJumpPicture takes the ordinary
    // jump pose even during a cannon flight.
    s.jumpSpeed = kSpringJump;
    s.jumpPhase = 1;
    showJumpPicture(s);
    s.heroState = heroStates::kJumping;
    squashSpring(s, *springCell);
    hero::raisePuffs(s, hero::position(s) - hero::mapOrigin(s), kSpringPuffs);
}

void openTileTutorial(gameEngine& s, int picture) {
    gameTutorial* tutorial = gameTutorial::createGameTutorial(picture);
    if (tutorial == nullptr) return;
    s.addChild(tutorial, kZTutorial);
    gameGUI::newGameTutorial = tutorial;
}

void tutorialTiles(gameEngine& s) {
    gameGUI* gui = gameGUI::sharedInstance();
    const TileCell feet[] = {s.probeFootLeft, s.probeFootRight};
    const int column = hero::cellAt(s, hero::position(s)).column;
    // The tiles become ready again once the hero is more than two columns from where the last
    // picture opened: after column 40, columns 38 to 42 stay quiet and 43 resets them.
    if (std::abs(column - s.tutorialColumn) > kTutorialReach) s.tutorialShown.fill(false);
    for (const TileCell& foot : feet) {
        const int gid = hero::itemsGid(s, foot);
        for (std::size_t k = 0; k < kTutorialTiles.size(); ++k) {
            const TutorialTile& tile = kTutorialTiles[k];
            // Marking the tile as shown also stops the second foot from opening the same picture
            // again in this frame.
            if (gid != tile.gid || s.tutorialShown[k]) continue;
            // The ghoul-mode picture opens only in its tutorial mode.
            if (tile.picture == 8 && !(s.ghoulTownEnabled && gui != nullptr && gui->tutorialMode == 1))
                continue;
            openTileTutorial(s, tile.picture);
            s.tutorialShown[k] = true;
            s.tutorialColumn = column;
        }
        const int page = s.pendingLevelTutorial;
        // The page range guards the key table's index: page 2 uses entry 0 and page 5 entry 3.
        if (gid == kLevelTutorialTile && page >= 2 && page <= 5 && gui != nullptr && gui->tutorialAllowed) {
            engine::SettingsStore::shared().setBool(kLevelTutorialKeys[static_cast<std::size_t>(page - 2)],
                                                    true);
            gui->startTutorial(page);
            s.tutorialPause = 1;
            s.stopMovement();
            // Cleared so that neither the other foot nor a later frame starts the page again.
            s.pendingLevelTutorial = 0;
        }
    }
}

}  // namespace

void gameEngine::Beschleunigen() {
    if (heroState == heroStates::kDead) return;
    // Comes before the pause test, so the idle pictures keep playing while the GUI is busy.
    idleAnimation(*this);
    if (paused() || (ghoulTownEnabled && steerLockFrames != 0)) return;
    // Keeps the speeds as they were before this frame's gain.
    prevRunSpeedLeft = runSpeedLeft;
    prevRunSpeedRight = runSpeedRight;
    // In ghoul mode a direction waits until the other has come to rest. Otherwise both may run,
    // and the left one, coming second, decides stepX.
    if (runSpeedRight > 0.0f && (!ghoulTownEnabled || runSpeedLeft == 0.0f)) accelerate(*this, true);
    if (runSpeedLeft > 0.0f && (!ghoulTownEnabled || runSpeedRight == 0.0f)) accelerate(*this, false);
}

void gameEngine::Rutschen() {
    if (paused()) return;
    steerLock(*this);
    // One slide is handled per call and the right one goes first, so a left slide waits for it.
    if (runSpeedRight < 0.0f) {
        slide(*this, true);
    } else if (runSpeedLeft < 0.0f) {
        slide(*this, false);
    }
    // Follows the slide on purpose: in a speed level the run to the right is set back to 22,
    // whatever the slide has just left of it.
    if (speedLevel && runSpeedRight >= kSlideFloor) {
        runTargetBase = kFullSpeed;
        runSpeedRight = kFullSpeed;
    }
}

// Makes one frame's move in a fixed order: horizontal, vertical, correction at the walls, then
// probes and tile effects. Water, springs and tutorials rely on cells taken after the correction;
// with older ones they would react to a place the hero has left.
void gameEngine::Bewegen() {
    if (rewindActive || paused() || heroSprite == nullptr) return;
    float dx = stepX * frameTime;
    if (onRope) {
        // The swing gives the level's offset; the hero moves the other way.
        const float offset = calcSchwingen().x;
        // Written so that lastStepX has a value on the rope too; it carries the level's sign,
        // opposite to the hero's move. A frame time of zero would otherwise divide by zero.
        stepX = frameTime != 0.0f ? offset / frameTime : 0.0f;
        dx = -offset;
    }
    if ((dx > 0.0f && wallRight) || (dx < 0.0f && wallLeft)) {
        float& speed = dx > 0.0f ? runSpeedRight : runSpeedLeft;
        // A run keeps the small speed 1, so it can pick up once the wall is gone, while a slide
        // ends at once.
        speed = speed > 0.0f ? 1.0f : 0.0f;
        dx = 0.0f;
    }
    const HorizontalMove move = moveHorizontally(*this, dx);
    if (dx > 0.0f && !hero::inAir(*this) && !ghoulTownEnabled && !onIce(*this)) hero::face(*this, true);
    moveVertically(*this);
    lastStepX = stepX;
    // The step is used up here. Without this a hero at rest would go on moving with the last
    // value.
    stepX = 0.0f;

    stopAtSides(*this, move);
    hero::placeProbes(*this);
    const TileCell feet = hero::cellAt(*this, hero::position(*this));
    water(*this, feet);
    // The sides are read again because stopAtSides may have moved the hero since.
    hazards(*this, readSides(*this), feet);
    spring(*this);
    tutorialTiles(*this);
}

// Moves the map and what is placed beside it in the scene. Children of the map are carried by
// their parent: shifting one as well would move it by -8 on the screen for a scroll of -4. The
// hero is not touched, so it shifts relative to the level.
void gameEngine::shiftWorld(float dx, float dy) {
    const engine::Vec2 by{dx, dy};
    // A listed node that rides on the map (a puff, a water layer at the surface) moves with it.
    const auto shift = [this, &by](engine::Node* node) {
        if (node != nullptr && node->getParent() != tileMap) node->setPosition(node->getPosition() + by);
    };
    if (tileMap != nullptr) tileMap->setPosition(tileMap->getPosition() + by);
    // The enemies' index hears of the whole shift at once; an effect on the map stays put.
    enemiesIndex.shiftAll(by.x);
    for (engine::Node* node : enemies) {
        if (node != nullptr && node->getParent() != tileMap) node->setPositionUntold(node->getPosition() + by);
    }
    for (engine::Node* node : platforms) shift(node);
    for (engine::Node* node : projectiles) shift(node);
    for (engine::Node* node : waterLayers) shift(node);
    for (engine::Node* node : portals) shift(node);
    shift(goal);
    shift(rainbowSprite);
}

void gameEngine::wrapNearBackground() {
    // The two halves leapfrog each other as the world scrolls, first A then B each way.
    for (const bool leftwards : {true, false}) {
        for (engine::Sprite* half : {backgroundA, backgroundB}) {
            if (half == nullptr) continue;
            const float w = half->getContentSize().width * backgroundScale;
            if (w <= 0.0f) continue;
            // With w = 480 the limits are 719.25 and -240.25 and the jump is 959. A half at 720
            // lands at -239, still inside the left limit, so the second pass does not throw it
            // straight back.
            if (leftwards && half->getPositionX() > 1.5f * w - 0.75f) {
                half->setPositionX(half->getPositionX() - (2.0f * w - 1.0f));
            } else if (!leftwards && half->getPositionX() < -0.5f * w - 0.25f) {
                half->setPositionX(half->getPositionX() + (2.0f * w - 1.0f));
            }
        }
    }
}
