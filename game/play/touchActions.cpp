/*
 * Turns presses of the jump and shoot buttons into changes of the hero's state and into new
 * sprites. pushJump picks one of three moves, by wall, rope or ground; these set speeds, flags and
 * the jump phase in gameEngine and do not move the hero themselves. The phase ties them together,
 * since it decides whether a later press in the air counts. pushShoot checks the ammunition,
 * spends one and throws a projectile, which is registered in the scene's list and, in ghoul mode,
 * dressed up as gunfire.
 */
#include "level/gameEngine.h"

#include "app/formatted.h"
#include "hud/gameGUI.h"
#include "level/heroStates.h"
#include "level/objectKinds.h"
#include "play/controlSupport.h"
#include "play/heroPhysics.h"

#include <engine/ActionAppearance.h>
#include <engine/ActionComposite.h>
#include <engine/ActionInstant.h>
#include <engine/ActionInterval.h>
#include <engine/Random.h>
#include <engine/Sprite.h>
#include <engine/SpriteBatchNode.h>
#include <engine/TMXTiledMap.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// --- jumps -----------------------------------------------------------------------------------

constexpr int kWallJumpPhase = 2;
// The same value as kWallJumpPhase, so a hero who has leapt from a wall or let go of a rope may
// still jump once more in the air.
constexpr int kDoubleJumpPhase = 2;
constexpr int kGhoulLatePhase = 5;
using heroStates::kSwimStrokePhase;
constexpr int kSwimStrokeFrom = 5;  // frames in water before a stroke may start in the air
constexpr float kJumpSpeed = 8.0f;
constexpr float kGhoulSecondJumpSpeed = 8.5f;
constexpr float kGhoulJumpSpeed = 7.5f;
constexpr float kSwimStroke = 7.0f;
constexpr float kGhoulSwimStroke = 6.8f;
constexpr float kWallJumpFactor = 75.0f;
constexpr float kWallPush = 50.0f;
constexpr float kWallPushRunning = 20.0f;
constexpr float kGhoulWallPush = 60.0f;
constexpr float kGhoulSprintShare = 1.5f;
constexpr int kSprintFrames = 120;
constexpr int kGhoulWallLock = 29;
constexpr float kRopeReachShare = 0.12f;
constexpr float kRopeLetGoShare = 0.03125f * 8.0f;

/// Height factors by the faster run speed: from `speed` on, `factor`.
struct HeightRow {
    float speed;
    float factor;
};
// Rows must run from fastest to slowest, because heightFactor takes the first whose speed is
// reached: 12 skips the 20 row and gets 68.
constexpr std::array<HeightRow, 3> kHeights = {{{20.0f, 75.0f}, {10.0f, 68.0f}, {0.0f, 60.0f}}};
constexpr std::array<HeightRow, 3> kGhoulSecondHeights = {{{20.0f, 69.0f}, {10.0f, 64.0f}, {0.0f, 60.0f}}};
constexpr float kGhoulSprintSpeed = 23.0f;
constexpr float kGhoulSprintFactor = 89.0f;
constexpr float kGhoulCannonFactor = 99.0f;

constexpr std::array<hero::Puff, 4> kDoubleJumpPuffs = {{{{-10.0f, 5.0f}, {-6.0f, -16.0f}, 0.0f},
                                                         {{6.0f, 4.0f}, {6.0f, -16.0f}, 0.0f},
                                                         {{-6.0f, 0.0f}, {-2.0f, -20.0f}, 0.0f},
                                                         {{2.0f, 2.0f}, {2.0f, -20.0f}, 0.0f}}};

// --- shots -----------------------------------------------------------------------------------

constexpr float kShotSpeed = 7.0f;
constexpr float kShotInWater = 0.65f;
constexpr float kShotRise = 24.0f;
constexpr float kShotRiseGhoul = 23.0f;
constexpr float kShotScale = 0.75f;
constexpr float kShotFadeIn = 0.2f;
constexpr int kShotOpacityInWater = 200;
constexpr int kZShot = 2;
constexpr float kStreakScaleY = 0.55f;
constexpr float kStreakScaleYGhoul = 0.75f;
constexpr float kStreakDown = 10.0f;
constexpr float kStreakFade = 0.4f;
constexpr int kStreakOpacity = 150;
constexpr float kGunfireDrop = 9.0f;
constexpr int kZGunSmoke = 5;
constexpr float kEffectDelay = 0.02f;
constexpr float kCaseScale = 0.85f;
constexpr float kCaseOffset = 12.0f;
constexpr int kCaseTag = 100;
constexpr float kCaseLife = 5.0f;
constexpr float kCaseFade = 0.4f;
constexpr int kZCase = 5;

[[nodiscard]] float heightFactor(const std::array<HeightRow, 3>& rows, float speed) {
    for (const HeightRow& row : rows)
        if (speed >= row.speed) return row.factor;
    // Reached when the speed is negative, as after a braked run; the slowest row then applies.
    return rows.back().factor;
}

void wallJump(gameEngine& s) {
    hero::playEffect(s, "Jump");
    s.jumpProgress = 0;
    s.jumpPhase = kWallJumpPhase;
    s.jumpAirborne = true;
    s.fallAirborne = false;
    s.jumpSustain = true;
    s.jumpSpeed = kJumpSpeed;
    s.jumpHeightFactor = kWallJumpFactor;
    // On a speed level the run speeds are left as they are, and the wall gives height alone.
    if (!s.speedLevel) {
        const bool fromLeft = s.wallLeft;  // the wall is on the left: the hero leaps right
        // References to the scene's two run speeds, so that one piece of code serves both sides.
        float& towards = fromLeft ? s.runSpeedLeft : s.runSpeedRight;
        float& away = fromLeft ? s.runSpeedRight : s.runSpeedLeft;
        if (s.ghoulTownEnabled) {
            // After more than 120 run frames the push is -90 instead of -60.
            const float f = s.runFrames > kSprintFrames ? kGhoulSprintShare : 1.0f;
            towards = 0.0f;
            away = -kGhoulWallPush * f;
            hero::face(s, fromLeft);
            // Steering is locked for a while, so a direction still held does not cancel the leap.
            s.steerLockFrames = kGhoulWallLock;
        } else if (towards <= 0.0f) {
            towards = 0.0f;
            // Only a speed of exactly 0 is replaced; one that is already there carries on.
            if (away == 0.0f) away = -kWallPush;
        } else if (away == 0.0f) {
            // Here the hero still runs at the wall. That speed is kept, and the push away is the
            // weaker 20.
            away = -kWallPushRunning;
        }
    }
    hero::showPose(s, hero::Pose::Jump);
}

/// A jump press with a rope ring in reach shoots the hook or lets go of the rope.
void ropeToggle(gameEngine& s) {
    // Comes before the toggle and plays only while no hook is to be seen, so letting go of a
    // visible one is silent.
    if (s.hookSprite == nullptr || !s.hookSprite->isVisible()) hero::playEffect(s, "ShootHook");
    if (s.hookSprite != nullptr) s.hookSprite->setOpacity(255);
    s.onRope = !s.onRope;
    s.swingSpeed = kRopeReachShare * s.stepX;
    s.hookExtension = 0.0f;
    // Set on both grabbing and letting go, so a press after letting go can pass the air test in
    // groundJump.
    s.jumpPhase = kWallJumpPhase;
    // The slide is for a hero who has just let go with no run speed above 0 and no fall speed. In
    // the other cases his speeds stay as they are.
    if (s.onRope || s.runSpeedRight > 0.0f || s.runSpeedLeft > 0.0f || s.fallSpeed != 0.0f) return;
    // Let go while swinging: the swing carries on as a slide.
    const float slide = -std::floor(std::fabs(s.lastStepX * kRopeLetGoShare));
    (s.lastStepX >= 0.0f ? s.runSpeedLeft : s.runSpeedRight) = slide;
    // A last step of 10 gives a slide of -2, a quarter rounded down, and in ghoul mode -1. Steps
    // shorter than 4 leave no slide.
    if (s.ghoulTownEnabled) {
        s.runSpeedRight *= 0.5f;
        s.runSpeedLeft *= 0.5f;
    }
}

// Handles a first jump, a second one in the air, a swim stroke and a jump out of the bubble.
// Starting from phase 1, the first press leads to phase 2 and a press in the air to phase 3, after
// which another is refused. A hero who falls while still in phase 1 gets no jump.
void groundJump(gameEngine& s) {
    const bool airborne = s.jumpAirborne || s.fallAirborne;
    const bool mayRestart =
        s.swimming > kSwimStrokeFrom || (s.ghoulTownEnabled && s.jumpPhase == kGhoulLatePhase) || s.inBubble;
    if (airborne && s.jumpPhase != kDoubleJumpPhase && !mayRestart) return;
    // Must be asked before the phase is raised below. In water phase 2 earns no puffs, as the
    // press is a stroke there.
    if (s.jumpPhase == kDoubleJumpPhase && s.swimming == 0) {
        if (s.edition == 1 && s.mergedDailyLevel) s.cleanNoDJump = 0;
        hero::raisePuffs(s, hero::position(s) - hero::mapOrigin(s), kDoubleJumpPuffs);
    }
    s.jumpProgress = 0;
    s.jumpAirborne = true;
    s.fallAirborne = false;
    // From phase 5 on the phase is set to 6 instead of counted up. Phase 6 fails the air test
    // above, so this jump cannot be followed by another before the phase is reset.
    if (s.ghoulTownEnabled && s.jumpPhase >= kGhoulLatePhase) {
        s.jumpPhase = kGhoulLatePhase + 1;
        s.jumpSpeed = kGhoulJumpSpeed;
    } else {
        s.jumpPhase += 1;
        if (!s.ghoulTownEnabled) {
            s.jumpSpeed = kJumpSpeed;
        } else {
            // In ghoul mode the jump that leads from phase 1 to 2 is the quicker one at 8.5;
            // others start at 7.5.
            s.jumpSpeed = s.jumpPhase == 2 ? kGhoulSecondJumpSpeed : kGhoulJumpSpeed;
        }
    }
    s.jumpSustain = true;
    // Overrides the phase and speed chosen above, so it has to come after them.
    if (s.swimming != 0) {
        s.jumpPhase = kSwimStrokePhase;
        s.jumpSpeed = s.ghoulTownEnabled ? kGhoulSwimStroke : kSwimStroke;
    }
    const float fastest = std::max(s.runSpeedRight, s.runSpeedLeft);
    if (s.ghoulTownEnabled && fastest >= kGhoulSprintSpeed) {
        // The highest factor, 99, needs both the cannon shot and more than 120 run frames; speed
        // alone gives 89.
        s.jumpHeightFactor =
            s.runFrames > kSprintFrames && s.cannonShot ? kGhoulCannonFactor : kGhoulSprintFactor;
    } else {
        s.jumpHeightFactor = heightFactor(kHeights, fastest);
    }
    // Phase 5 can be met here only by counting up from 4, since the late branch writes 6. It is
    // turned into phase 2 with the second table of heights, which leaves one more jump in the air.
    if (s.ghoulTownEnabled && s.swimming == 0 && s.jumpPhase == kGhoulLatePhase) {
        s.jumpPhase = 2;
        s.jumpHeightFactor = heightFactor(kGhoulSecondHeights, fastest);
    }
    // After all other phase changes, so that a jump from the bubble counts as standing in phase 1
    // again.
    if (s.inBubble) {
        s.bubbleHold = false;
        s.fallAirborne = false;
        s.jumpPhase = 1;
    }
    // A stroke has its own sound and leaves the pose alone.
    if (s.jumpPhase == kSwimStrokePhase) {
        hero::playEffect(s, "Swim");
        return;
    }
    hero::playEffect(s, "Jump");
    hero::showPose(s, hero::Pose::Jump);
}

// Makes the puff and fills its record, but does not attach it; the caller adds it to the enemies
// list and to the scene. Null when the sprite cannot be made.
engine::Sprite* smokePuff(const gameEngine& s) {
    engine::Sprite* puff = engine::Sprite::createWithSpriteFrameName(s.edition == 1 ? "SmokePoof0001a.png"
                                                                                    : "SmokePoof0001.png");
    if (puff == nullptr) return nullptr;
    LevelObjectRecord& record = objectRecord(puff);
    record.kind = static_cast<float>(enemyKinds::kEffect);
    record.param = 4.0f;
    record.state = 1;
    return puff;
}

/// Ghoul mode's shots are gunfire: smoke at the muzzle and, for some costumes, a case.
void gunfire(gameEngine& s, engine::Sprite& shot, bool right) {
    // Lowered before the smoke and the case are placed, as both read the shot's position. A ghoul
    // shot starts 23 - 9 = 14 above the hero's position.
    shot.setPositionY(shot.getPositionY() - kGunfireDrop);
    if (engine::Sprite* smoke = smokePuff(s)) {
        // The shot's rotation is 90 or -90, so the smoke lands 20 ahead of it on the side it flies
        // to.
        smoke->setPosition(shot.getPositionX() + shot.getRotation() * 20.0f / 90.0f, shot.getPositionY());
        s.enemies.append(smoke);
        s.addChild(smoke, kZGunSmoke);
        // The callback keeps a reference to the scene, so the scene must outlive the action.
        smoke->runAction(engine::Sequence::create(
            engine::DelayTime::create(kEffectDelay),
            engine::CallFuncN::create([&s](engine::Node* node) { s.AnimationCoinFunc(node); })));
    }
    // Of the remainders 0 to 99, 50 to 99 pass, so about every second shot gets the flag.
    if (s.costumeKind == costume::kSuper && engine::random() % 100 > 49) objectRecord(&shot).switchB = true;
    if (!s.ejectsCases || s.tileMap == nullptr) return;
    engine::Sprite* bulletCase = engine::Sprite::create("bulletcase.png");
    if (bulletCase == nullptr) return;
    bulletCase->setScale(kCaseScale);
    LevelObjectRecord& record = objectRecord(bulletCase);
    record.kind = 1.0f;
    const float sideways = static_cast<float>(engine::random() % 5) / 12.0f + 0.8f;
    // Signed against the shot: between 0.8 and about 1.13 to the left for a shot to the right.
    // startY lies between 2.5 and 3.3.
    record.startX = right ? -sideways : sideways;
    record.startY = static_cast<float>(engine::random() % 5) / 5.0f + 2.5f;
    bulletCase->setTag(kCaseTag);
    // The shot is a child of the scene and the case a child of the map, so the map's origin is
    // taken off.
    const engine::Vec2 at = shot.getPosition() - hero::mapOrigin(s);
    bulletCase->setPosition(at.x + (right ? kCaseOffset : -kCaseOffset), at.y + kCaseOffset);
    s.effects.append(bulletCase);
    s.tileMap->addChild(bulletCase, kZCase);
    bulletCase->runAction(engine::Sequence::create(engine::DelayTime::create(kCaseLife),
                                                   engine::FadeOut::create(kCaseFade),
                                                   engine::CallFuncN::create([&s](engine::Node* node) {
                                                       // Taken out of the effects list before it leaves its
                                                       // parent, so the list does not keep a case that is
                                                       // gone from the map.
                                                       if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
                                                           s.effects.remove(sprite);
                                                       node->removeFromParentAndCleanup(true);
                                                   })));
}

// The streak is a child of the shot, drawn behind it, so it follows the shot's movement, rotation
// and scale without code of its own. It starts invisible and fades in to 150.
void addStreak(const gameEngine& s, engine::Sprite& shot) {
    engine::Sprite* streak = engine::Sprite::create("bulletStreif.png");
    if (streak == nullptr) return;
    streak->setOpacity(0);
    streak->setRotation(-90.0f);
    streak->setScaleY(s.ghoulTownEnabled ? kStreakScaleYGhoul : kStreakScaleY);
    streak->setPosition(streak->getPositionX() + 0.5f * s.tileUnit, streak->getPositionY() - kStreakDown);
    shot.addChild(streak, -1);
    streak->runAction(engine::FadeTo::create(kStreakFade, kStreakOpacity));
}

/// The costume's projectile leaves the hero's hand in the direction it faces.
void throwProjectile(gameEngine& s) {
    const float t = hero::tile(s);
    engine::Sprite* shot = nullptr;
    // Takes the second tile of the texture's top row. Without a texture an empty sprite stands in,
    // so the shot still flies and counts.
    if (s.pineConeBatch != nullptr && s.pineConeBatch->getTexture() != nullptr) {
        shot = engine::Sprite::createWithTexture(s.pineConeBatch->getTexture(), {t, 0.0f, t, t});
    }
    if (shot == nullptr) shot = engine::Sprite::create();
    if (shot == nullptr) return;
    const bool right = hero::facesRight(s);
    shot->setPosition(hero::position(s) +
                      engine::Vec2{0.0f, s.ghoulTownEnabled ? kShotRiseGhoul : kShotRise});
    LevelObjectRecord& record = objectRecord(shot);
    record.kind = 1.0f;
    // The sign is the direction of flight, and the factor for water below keeps it: 7 becomes 4.55
    // and -7 becomes -4.55.
    record.speed = right ? kShotSpeed : -kShotSpeed;
    record.param = 1.0f;
    shot->setScale(kShotScale);
    shot->setRotation(right ? 90.0f : -90.0f);
    // Each shot gets the next number as its tag, and the latest is noted so that it can be found
    // again.
    shot->setTag(s.projectileTagCounter);
    s.lastProjectileTag = s.projectileTagCounter;
    s.projectileTagCounter += 1;
    s.projectiles.append(shot);
    shot->setOpacity(0);
    int opacity = 255;
    if (s.swimming != 0) {
        record.speed *= kShotInWater;
        opacity = kShotOpacityInWater;
    }
    shot->runAction(engine::FadeTo::create(kShotFadeIn, opacity));
    s.addChild(shot, kZShot);
    if (s.edition != 1) addStreak(s, *shot);
    // Must come last, since it reads the position and rotation set above.
    if (s.ghoulTownEnabled) gunfire(s, *shot, right);
}

}  // namespace

void gameEngine::pushJump(bool pressed) {
    gameGUI* gui = gameGUI::sharedInstance();
    // Stands before the release branch, so while input is blocked or the hero frozen a release is
    // dropped as well, and jumpHeld stays as it was.
    if (controls::inputBlocked(gui) || heroFrozen) return;
    if (!pressed) {
        jumpHeld = false;
        jumpSustain = false;
        if (gui != nullptr) gui->jumpButton(false);
        if (inBubble) jumpAirborne = false;  // every press in the bubble jumps again
        return;
    }
    if (gui != nullptr) gui->jumpButton(true);
    jumpHeld = true;
    // The order is a ranking: a wall beside the hero wins over a rope in reach, and the ground
    // jump takes what is left. Each press does one of the three.
    if (wallLeft || wallRight) {
        wallJump(*this);
    } else if (ropeIndex >= 0) {
        ropeToggle(*this);
    } else {
        groundJump(*this);
    }
}

void gameEngine::pushShoot(bool pressed) {
    gameGUI* gui = gameGUI::sharedInstance();
    // Unlike in pushJump, a frozen hero does not stop the release from reaching the button; that
    // test applies to presses alone.
    if (rewindActive || controls::inputBlocked(gui)) return;
    if (!pressed) {
        if (gui != nullptr) gui->shootButton(false);
        return;
    }
    // Without a gui there is no count to ask, so the shot goes ahead and nothing is subtracted.
    if ((gui != nullptr && gui->pineCones < 1) || wallLeft || wallRight || heroFrozen) return;
    if (gui != nullptr) gui->shootButton(true);
    // Ghoul mode picks one of three sounds, Shoot1 to Shoot3.
    hero::playEffect(
        *this, ghoulTownEnabled ? formatted("Shoot%d", engine::random() % 3 + 1) : std::string("Shoot"));
    if (edition == 1 && mergedDailyLevel) cleanNoShoot = 0;
    if (gui != nullptr) gui->subZapfen();
    throwProjectile(*this);
}
