#include "level/gameEngine.h"

#include "app/gameSupport.h"
#include "level/heroStates.h"
#include "level/objectKinds.h"
#include "objects/contactBox.h"
#include "play/heroPhysics.h"

#include <engine/Sprite.h>

#include <algorithm>

namespace {

using enemyKinds::kBeetle;
using enemyKinds::kBlueSnail;
using enemyKinds::kBowlBeetle;
using enemyKinds::kCannon;
using enemyKinds::kGoblin;
using enemyKinds::kGuardian;
using enemyKinds::kJellyfish;
using enemyKinds::kPiranha;
using enemyKinds::kPlunger;
using enemyKinds::kRedSnail;
using enemyKinds::kRock;
using enemyKinds::kShell;
using enemyKinds::kSpider;
using enemyKinds::kWallRunner;
using enemyKinds::kWasp;
constexpr float kGoblinHead = 1.0f;
using heroStates::kJumping;

constexpr int kPickupInvincible = 60;  // from here on the invincibility pickup runs
constexpr int kKillLeavesInvincible = 15;
constexpr int kGuardianBeaten = 10;
constexpr int kBowlHarmlessFirst = 5;  // ghoul mode: the bowl beetle's counts that do not hurt
constexpr int kBowlHarmlessLast = 24;
constexpr engine::Vec2 kDestroyedAway{100000000.0f, 100000000.0f};

// Direction codes of enemydead.
constexpr int kThrownRight = 1;
constexpr int kThrownLeft = 2;
constexpr int kSquashedFromAbove = 3;
constexpr int kThrownUp = 4;

// The bounce off a stomped enemy.
constexpr float kBounceSpeed = 8.0f;
constexpr int kBouncePhase = 1;
constexpr int kGhoulBouncePhase = 5;
constexpr float kFastRun = 20.0f;
constexpr float kSlowRun = 10.0f;
constexpr float kFastBounce = 75.0f;
constexpr float kMiddleBounce = 68.0f;
constexpr float kSlowBounce = 60.0f;

[[nodiscard]] bool isTouchable(int kind, const LevelObjectRecord& record) {
    if (!enemyKinds::traitsOf(kind).touchable) return false;
    return kind != kGoblin || record.param == kGoblinHead;  // only the head can be touched
}

/// Kinds that hurt a hero falling onto them rather than being stomped.
[[nodiscard]] bool hurtsFromAbove(int kind, const LevelObjectRecord& record) {
    if (kind == kSpider) return record.switchB;  // the spiked spider
    return enemyKinds::traitsOf(kind).hurtsFromAbove;
}

/// A rock never dies by a touch; its size 1 to 3 is never 0.
[[nodiscard]] bool isRock(int kind, const LevelObjectRecord& record) {
    return kind == kRock && record.variant != 0;
}

}  // namespace

void gameEngine::touchEnemy(engine::Sprite* enemy) {
    if (!contactBoxesMeet(heroContactBox(), enemyContactBox(*enemy))) return;
    LevelObjectRecord& record = objectRecord(enemy);
    // Right after a hit in ghoul mode the hero passes through enemies.
    if (ghoulTownEnabled && invincibleFrames != 0 && hitCooldownFrames != 0) return;
    const int kind = static_cast<int>(record.kind);
    if (kind == kPlunger) {
        // Pressed: the plunger's own frames push it in.
        if (record.param == 0.0f) record.param = 1.0f;
        return;
    }
    if (kind == kCannon) {
        if (!cannonShot && !inBubble) fireHeroCannon(enemy);
        return;
    }
    if (!isTouchable(kind, record)) return;
    if (kind == kSpider && fallAirborne) {
        if (engine::Node* thread = enemy->getChildByTag(enemyKinds::kSpiderThreadTag))
            thread->setVisible(false);
    }

    bool kill = fallAirborne && !hurtsFromAbove(kind, record);
    if (!kill) {
        if (heroState == heroStates::kCannonball) {
            kill = true;
        } else if (invincibleFrames >= kPickupInvincible) {
            kill = kind != kGuardian && !(ghoulTownEnabled && kind == kWallRunner);
        }
    }
    if (kill) {
        killByTouch(enemy, kind);
    } else {
        hurtByTouch(enemy, kind);
    }
}

void gameEngine::killByTouch(engine::Sprite* enemy, int kind) {
    LevelObjectRecord& record = objectRecord(enemy);
    invincibleFrames = std::max(invincibleFrames, kKillLeavesInvincible);
    if (ghoulTownEnabled && kind != kRedSnail && kind != kBlueSnail && kind != kRock) {
        int direction = kSquashedFromAbove;
        if (invincibleFrames >= kPickupInvincible + 1) {
            if (jumpAirborne) {
                direction = kThrownUp;
            } else if (!fallAirborne) {
                direction = runSpeedRight == 0.0f ? kThrownLeft : kThrownRight;
            }
        }
        enemy->setOpacity(0);
        enemydead(enemy->getPosition(), direction, kind, record.param);
    }
    if (kind >= kShell) countMissionKill(kind, record.param);

    const char* sound = "ShootNormalEnemy";
    if (kind == kBeetle && fallAirborne) {
        scoreKill();
        countMissionKill(kind, record.param);
        squashBeetle(enemy);
        if (!ghoulTownEnabled) sound = "SquashBeetle";
    } else if (kind == kRedSnail || kind == kBlueSnail) {
        scoreKill();
        withdrawIntoShell(enemy);
        sound = "ShootSnail";
    } else if (kind == kGoblin) {
        goblinFallsOut(enemy->getTag());
        scoreKill();
        if (edition == 1 && mergedDailyLevel) cleanNoKill = 0;
    } else if (isRock(kind, record)) {
        return;  // no points, no sound, no bounce
    } else {
        scoreKill();
        record.kind = static_cast<float>(enemyKinds::kDead);
        bossBeetleGone(enemy);
        if (edition == 1 && mergedDailyLevel) cleanNoKill = 0;
    }
    gameSupport::playEffect(sound);

    if (heroState == heroStates::kCannonball || !enemyKinds::traitsOf(kind).bounces || !fallAirborne) return;
    bounceOffEnemy();
}

void gameEngine::bounceOffEnemy() {
    // A jump as from the ground, its height by the run speed.
    jumpProgress = 0;
    jumpSustain = false;
    jumpAirborne = true;
    fallAirborne = false;
    jumpSpeed = kBounceSpeed;
    jumpPhase = ghoulTownEnabled ? kGhoulBouncePhase : kBouncePhase;
    if (runSpeedRight >= kFastRun || runSpeedLeft >= kFastRun) {
        jumpHeightFactor = kFastBounce;
    } else if (runSpeedRight < kSlowRun && runSpeedLeft < kSlowRun) {
        jumpHeightFactor = kSlowBounce;
    } else {
        jumpHeightFactor = kMiddleBounce;
    }
    if (swimming != 0 || heroSliding()) return;
    hero::showPose(*this, hero::Pose::Jump);
    heroState = kJumping;
}

void gameEngine::hurtByTouch(engine::Sprite* enemy, int kind) {
    const LevelObjectRecord& record = objectRecord(enemy);
    // A shell pushed from the side, a beaten guardian and the bowl beetle while it hides do not hurt.
    if (kind >= kShell) return;
    if (kind == kGuardian && record.param >= kGuardianBeaten) return;
    if (ghoulTownEnabled && kind == kBowlBeetle && record.aux >= kBowlHarmlessFirst &&
        record.aux <= kBowlHarmlessLast) {
        return;
    }
    if (kind == kWasp && speedLevel) {
        GameOver();
    } else {
        GetroffenFunc();
    }
    // In ghoul mode a wasp, jellyfish or piranha that hurts the hero bursts.
    if (!ghoulTownEnabled || enemy->getOpacity() == 0) return;
    if (kind != kWasp && kind != kJellyfish && kind != kPiranha) return;
    enemy->setOpacity(0);
    enemydead(enemy->getPosition(), kSquashedFromAbove, kind, record.param);
    enemy->removeAllChildren();
    enemy->setPosition(kDestroyedAway);
}
