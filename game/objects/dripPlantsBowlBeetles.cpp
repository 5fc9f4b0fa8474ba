#include "level/gameEngine.h"

#include "app/gameSupport.h"

#include <engine/ActionComposite.h>
#include <engine/ActionTransform.h>
#include <engine/OrbitCamera.h>
#include <engine/Sprite.h>

namespace {

// The dripping plant's clock, frames.
constexpr float kDropEvery = 250.0f;
constexpr int kGhoulDropPhase = 31;      // animation counter at which the ghoul plant drops
constexpr float kGhoulDropRest = 10.0f;  // frames after a drop before the next may come
constexpr float kDropFall = -2.0f;       // design units per frame
constexpr engine::Vec2 kGhoulDropOffset{-2.0f, 3.0f};
constexpr int kZDrop = 1;

// The bowl beetle's cycle: its clock runs down from the top, one a frame.
constexpr float kCycleTop = 160.0f;
constexpr float kCycleBottom = -160.0f;
constexpr float kComesOut = -40.0f;
constexpr float kGoesIn = 105.0f;
constexpr float kAwayAfter = 55.0f;  // travels away while the clock lies between these two
constexpr float kBackFrom = -80.0f;  // travels back while it lies between these two
constexpr float kBackUntil = -30.0f;
constexpr float kSpinSeconds = 0.7f;
constexpr float kSmall = 0.2f;

engine::FiniteTimeAction* spin() {
    return engine::OrbitCamera::create(kSpinSeconds, 1.0f, 100.0f, 0.0f, 360.0f, 0.0f, 0.0f);
}

}  // namespace

void gameEngine::dripPlant(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    record.speed += 1.0f;
    engine::Vec2 at = enemy->getPosition();
    const char* picture = nullptr;
    if (!ghoulTownEnabled) {
        if (record.speed == kDropEvery) picture = "DrippingPlant_Drop.png";
    } else if (record.aux == kGhoulDropPhase && record.speed >= kGhoulDropRest) {
        // The ghoul plant drops with its animation, never on the clock alone.
        picture = "DrippingPlant_Dropa.png";
        at = at + kGhoulDropOffset;
    }
    if (picture == nullptr) return;

    engine::Sprite* drop = gameSupport::pictureSprite(picture);
    if (drop != nullptr) {
        drop->setPosition(at);
        LevelObjectRecord& fall = objectRecord(drop);
        fall.kind = 2.0f;
        fall.param = 1.0f;
        fall.state = 1;
        fall.startX = 0.0f;
        fall.startY = kDropFall;
        projectiles.append(drop);
        addChild(drop, kZDrop);
    }
    gameSupport::playEffect("FlowerDropsBullet");
    record.speed = 0.0f;
}

void gameEngine::bowlBeetle(engine::Sprite* enemy) {
    // In ghoul mode the bowl beetle keeps still; only its touch counts.
    if (ghoulTownEnabled) return;
    LevelObjectRecord& record = objectRecord(enemy);
    record.param -= 1.0f;
    if (record.param <= kCycleBottom) record.param = kCycleTop;

    if (record.param == kComesOut) {
        enemy->setScale(kSmall);
        enemy->runAction(spin());
        enemy->runAction(engine::ScaleTo::create(kSpinSeconds, 1.0f));
        gameSupport::playEffect("BowlBeetleOut");
    } else if (record.param == kGoesIn) {
        enemy->runAction(spin());
        enemy->runAction(engine::ScaleTo::create(kSpinSeconds, kSmall));
        gameSupport::playEffect("BowlBeetleIn");
    }

    // The way out and the way back are equally long, so every cycle ends where it began.
    float share = 0.0f;
    if (record.param > kAwayAfter && record.param < kGoesIn) share = -record.speed;
    if (record.param > kBackFrom && record.param < kBackUntil) share = record.speed;
    if (share != 0.0f) {
        enemy->setPosition(enemy->getPositionX() + share * record.startX,
                           enemy->getPositionY() + share * record.startY);
    }
}
