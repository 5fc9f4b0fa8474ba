/*
 * Runs the platforms' part of a frame: moves a platform, decides whether the hero stands on it,
 * and carries him along. beginPlatformWalk has to run before the frame's first movePlatform, since
 * it clears the carry and the onPlatform flag that the platforms share. movePlatform tests for a
 * landing and for ground below, hands both answers to the platform's own update, and takes the
 * returned vector as the hero's carry or as the signal to break. The hero's height is set here
 * directly, while his carry is only stored.
 */
#include "level/gameEngine.h"

#include "app/gameSupport.h"
#include "level/heroStates.h"
#include "objects/TileProbe.h"
#include "objects/contactBox.h"
#include "objects/gamePlatform.h"
#include "objects/platformKinds.h"

#include <engine/Actions.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <vector>

namespace {

constexpr float kOutOfPlay = 1000.0f;  // a platform's param that takes it out of play
using platformKinds::kCoinRoute;
using platformKinds::kFalling;
using platformKinds::kRoute;
using platformKinds::kSinkingGhoul;
// Compared exactly with the x that updatePlatform returns, so an ordinary carry must not take this
// value.
constexpr float kBreakSignal = -100.0f;
constexpr float kParkedY = 20000.0f;
constexpr float kArmedFall = 0.1f;
constexpr float kSlowedFallFrom = 0.25f;
constexpr float kSlowedFall = 0.01f;
constexpr float kHardLanding = -3.0f;  // fall speed below which a landing is heard and felt
using heroStates::kStanding;
constexpr int kZHeroBesidePlatform = 2;
constexpr int kZHeroOnPlatform = 3;
constexpr int kZHeroInWater = -2;
constexpr int kZHalves = 3;
constexpr float kEaseRate = 2.0f;

// A platform without a record counts as kind 0, which matches none of the platformKinds, so
// callers need no null check.
[[nodiscard]] int kindOf(const gamePlatform& platform) {
    const LevelObjectRecord* record = findObjectRecord(&platform);
    return record != nullptr ? static_cast<int>(record->kind) : 0;
}

/// The ghoul falling platform of one tile, which stands on its own tile row.
[[nodiscard]] bool isOneTileFaller(const gameEngine& level, const gamePlatform& platform) {
    // The kind test has to stay ahead of the param test: kFalling proves that a record exists, so
    // the second lookup can be dereferenced.
    return level.ghoulTownEnabled && kindOf(platform) == kFalling &&
           findObjectRecord(&platform)->param < 0.0f;
}

engine::FiniteTimeAction* eased(engine::ActionInterval* action) {
    return engine::EaseInOut::create(action, kEaseRate);
}

/// A half's tumble: each turn in turn, then whatever `after` adds.
engine::FiniteTimeAction* tumble(const std::vector<float>& turns, float seconds,
                                 engine::FiniteTimeAction* after) {
    // The turns are relative and run one after another: {120, -60} ends 60 degrees from the start
    // and takes twice `seconds`.
    std::vector<engine::FiniteTimeAction*> steps;
    for (const float degrees : turns) steps.push_back(eased(engine::RotateBy::create(seconds, degrees)));
    if (after != nullptr) steps.push_back(after);
    return engine::Sequence::create(steps);
}

}  // namespace

void gameEngine::beginPlatformWalk() {
    platformCarryX = 0.0f;
    platformCarryY = 0.0f;
    // Saved before the flag is cleared, because landOnPlatform uses it to tell a fresh landing
    // from standing on.
    onPlatformLastFrame = onPlatform;
    onPlatform = false;
}

bool gameEngine::heroSliding() const { return runSpeedRight < 0.0f || runSpeedLeft < 0.0f; }

// Returns false only when the platform broke in this call. Nodes that are out of play or no
// platform return true untouched.
bool gameEngine::movePlatform(engine::Node* node) {
    const LevelObjectRecord* record = findObjectRecord(node);
    if (record != nullptr && record->param == kOutOfPlay) return true;
    auto* platform = dynamic_cast<gamePlatform*>(node);
    if (platform == nullptr) return true;

    bool landed = false;
    if (heroSprite != nullptr) {
        if (platform->isRollingRock) meetRollingRock(*platform);
        landed = landOnPlatform(*platform);
    }
    // Comes before the update, which needs the answer. The call may already have slowed or shifted
    // the platform.
    const bool blocked = platformBlocked(*platform);
    const engine::Vec2 result = platform->updatePlatform(landed, blocked);
    if (landed) {
        platformCarryX = result.x;
        platformCarryY = result.y;
    }

    if (heroSprite != nullptr) {
        // A wall at the hero's feet keeps him from being carried into it.
        const TileProbe tiles(*this);
        const float hx = heroSprite->getPositionX();
        const float hy = heroSprite->getPositionY();
        // A route platform that has begun to fall is probed below the hero, the others above his
        // position. With a tileUnit of 32 the rows are hy - 23 and hy + 28.
        const bool fallArmed = kindOf(*platform) == kRoute && platform->fallSpeed >= kArmedFall;
        const float row = fallArmed ? hy - tileUnit + 9.0f : hy + tileUnit - 4.0f;
        if (tiles.isSolid(tiles.gidAt(hx - 0.5f * tileUnit, row)) ||
            tiles.isSolid(tiles.gidAt(hx + 0.5f * tileUnit, row))) {
            platformCarryX = 0.0f;
            platformCarryY = 0.0f;
        }
    }

    // Leaves before the hero's height is set: the platform is now parked at kParkedY, and he would
    // be put up there with it.
    if (result.x == kBreakSignal) {
        breakPlatform(*platform);
        return false;
    }
    if (landed) {
        // The tests run in order, so a one-tile faller keeps 2 even in edition 1. With a tileUnit
        // of 32 the default puts the hero 12 above the platform's y. His feet box then spans 7 to
        // 17 and still meets the top band at 7 to 14, so he goes on standing in the next frame.
        float offset = -4.0f;
        if (isOneTileFaller(*this, *platform)) {
            offset = 2.0f;
        } else if (edition == 1) {
            offset = 0.0f;
        } else if (kindOf(*platform) == kCoinRoute || kindOf(*platform) == kFalling) {
            offset = -5.0f;
        }
        heroSprite->setPositionY(platform->getPositionY() + 0.5f * tileUnit + offset);
    }
    return true;
}

void gameEngine::meetRollingRock(gamePlatform& platform) {
    const float t = tileUnit;
    const contactBox feet{heroSprite->getPositionX() - 0.5f * t + 10.0f, heroSprite->getPositionY() - 5.0f,
                          7.0f, 25.0f};
    const contactBox rock{platform.getPositionX() - 0.75f * t, platform.getPositionY() - 0.2f * t, 1.5f * t,
                          1.5f * t};
    if (!contactBoxesMeet(feet, rock) || invincibleFrames != 0) return;
    // A jump is turned into a fall before the hit is dealt, a slower one when he swims.
    if (jumpAirborne) {
        jumpSpeed = 0.0f;
        jumpAirborne = false;
        fallAirborne = true;
        fallSpeed = swimming != 0 ? -0.5f : -2.0f;
    }
    GetroffenFunc();
}

bool gameEngine::landOnPlatform(gamePlatform& platform) {
    const float t = tileUnit;
    const float px = platform.getPositionX();
    const float py = platform.getPositionY();
    const contactBox feet{heroSprite->getPositionX() - 0.5f * t + 10.0f, heroSprite->getPositionY() - 5.0f,
                          7.0f, 10.0f};
    const contactBox top = isOneTileFaller(*this, platform)
                               ? contactBox{px - 0.5f * t, py + 0.5f * t, t, 7.0f}
                               : contactBox{px - 1.4f * t, py + 7.0f, 2.8f * t, 7.0f};
    // A hero still rising passes through from below, and a platform at opacity 0 no longer holds
    // him.
    const bool stands = contactBoxesMeet(feet, top) && !jumpAirborne && platform.getOpacity() != 0 &&
                        !platform.isRollingRock && !inBubble;
    if (!stands) {
        if (ghoulTownEnabled && swimming == 0) heroSprite->setLocalZOrder(kZHeroBesidePlatform);
        return false;
    }

    const int kind = kindOf(platform);
    const bool waterPlatform = kind == kSinkingGhoul && ghoulTownEnabled;
    if (runSpeedRight == 0.0f && runSpeedLeft == 0.0f && !heroSliding()) {
        if (edition == 1) {
            heroSprite->setTextureRect({t - 5.0f, 0.0f, 37.0f, 53.0f});
        } else {
            gameSupport::showPicture(heroSprite, "Pim_Idle_0001.png");
        }
        heroState = kStanding;
    }
    // The sounds and gelandet read the fall state, so they come before the resets below. On an
    // ordinary platform a fall speed of exactly -3 is silent and -3.5 is heard.
    if (fallAirborne) {
        if (waterPlatform) {
            gameSupport::playEffect("landWaterWoodPlatform");
        } else if (fallSpeed < kHardLanding) {
            gameSupport::playEffect("LandPlatform");
        }
    }
    if (!onPlatformLastFrame && fallSpeed < kHardLanding) platform.gelandet();
    fallAirborne = false;
    onPlatform = true;
    stepY = 0.0f;
    fallSpeed = 0.0f;
    jumpSpeed = 0.0f;
    jumpPhase = 1;
    swimming = 0;
    heroSprite->setLocalZOrder(waterPlatform ? kZHeroInWater : kZHeroOnPlatform);
    if (kind == kFalling) heroPlatformTag = platform.getTag();
    return true;
}

// Looks for ground in one column under a one-tile faller and in three columns, a tile apart, under
// the others. It also changes the platform: ground cuts a fast fall, and a one-tile faller is set
// onto its row.
bool gameEngine::platformBlocked(gamePlatform& platform) {
    const TileProbe tiles(*this);
    const float t = tileUnit;
    const float px = platform.getPositionX();
    const float py = platform.getPositionY();
    const bool oneTile = isOneTileFaller(*this, platform);
    bool blocked = false;
    if (oneTile) {
        blocked = tiles.holdsGround(tiles.gidAt(px, py - 0.5f * t));
    } else {
        for (const float dx : {0.0f, t, -t})
            blocked = blocked || tiles.holdsGround(tiles.gidAt(px + dx, py - 5.0f));
    }
    if (!blocked) return false;
    if (platform.fallSpeed > kSlowedFallFrom) platform.fallSpeed = kSlowedFall;
    if (oneTile) {
        // It comes to rest on the tile row, a tenth of a tile above the line.
        const float f = tiles.rowFraction(py);
        // With a tileUnit of 32 and a row fraction of 0.6, y loses 32 * 0.5 and gains 10.5, so it
        // drops by 5.5.
        platform.setPosition(px - objectRecord(&platform).speed, py - t * (f - 0.1f) + 10.5f);
    }
    return true;
}

// Swaps the platform for two loose halves and parks it. The carry is cleared because movePlatform
// has just stored the break signal in it if the hero was standing here.
void gameEngine::breakPlatform(gamePlatform& platform) {
    gameSupport::playEffect("PlatformBreaks");
    heroPlatformTag = platform.getTag();
    platformCarryX = 0.0f;
    platformCarryY = 0.0f;
    const float t = tileUnit;
    if (tileMap != nullptr) {
        const bool large = platform.halfLook;
        const bool ghoulLook = ghoulTownEnabled || (!large && edition == 2);
        const char* leftName = large ? (ghoulLook ? "Platform7_1a.png" : "Platform7_1.png")
                                     : (ghoulLook ? "Platform2_1a.png" : "Platform2_1.png");
        const char* rightName = large ? (ghoulLook ? "Platform7_2a.png" : "Platform7_2.png")
                                      : (ghoulLook ? "Platform2_2a.png" : "Platform2_2.png");
        // The halves become children of the map, so its position is taken off and they scroll
        // along with it.
        const float x = platform.getPositionX() - tileMap->getPositionX();
        const float y = platform.getPositionY() - tileMap->getPositionY();
        for (const bool left : {true, false}) {
            engine::Sprite* half = gameSupport::pictureSprite(left ? leftName : rightName);
            if (half == nullptr) continue;
            half->setAnchorPoint({left ? 0.1f : 0.9f, 0.5f});
            half->setPosition(left ? x - 1.35f * t : x + 1.35f * t, y);
            tileMap->addChild(half, kZHalves);
            const float turn = left ? 1.0f : -1.0f;
            // Turns and fade end together: two turns of 0.5 s against a fade of 1 s, or five of
            // 0.35 s against 1.75 s.
            if (large) {
                // The large halves tumble down and are removed.
                half->runAction(engine::Spawn::create(
                    tumble({120.0f * turn, -60.0f * turn}, 0.5f,
                           engine::CallFuncN::create([this](engine::Node* n) { Loeschen(n); })),
                    eased(engine::FadeOut::create(1.0f)),
                    eased(engine::MoveBy::create(1.0f, {0.0f, -2.0f * t}))));
            } else {
                // The small halves wobble in place and stay, invisible.
                half->runAction(engine::Spawn::create(
                    tumble({120.0f * turn, -60.0f * turn, 45.0f * turn, -20.0f * turn, 15.0f * turn}, 0.35f,
                           nullptr),
                    eased(engine::FadeOut::create(1.75f))));
            }
        }
    }
    platform.setPositionY(kParkedY);
}
