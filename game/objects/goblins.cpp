#include "level/gameEngine.h"

#include "app/gameSupport.h"

#include <engine/Sprite.h>

#include <cmath>

namespace {

enum class GoblinPart { Body, Head, Arm };

constexpr float kDegreesPerRadian = -57.2958f;  // the aim counts up as the hero stands higher
constexpr float kAimWindow = 50.0f;             // degrees off the horizontal, to the left
constexpr float kAimWindowRight = 130.0f;       // beyond this the hero stands to the right
constexpr float kBulletSpeed = 3.0f;            // design units per frame
constexpr float kBulletLead = 10.0f;            // frames the bullet starts ahead along its way
constexpr float kBulletScale = 0.8f;
constexpr int kZBullet = 1;
constexpr float kAimOfTheFixedThrow = -30.0f;
constexpr float kFixedThrowY = 0.489f;
constexpr float kFixedThrowX = 0.872f;

// The arm's throw clock, frames.
constexpr float kThrowAt = 180.0f;
constexpr float kGhoulRestart = 50.0f;
constexpr float kSkipFrom = 192.0f;  // outside ghoul mode the clock jumps over the last frames
constexpr float kSkipTo = 197.0f;
constexpr float kCycleEnd = 198.0f;

// Rotation of head and arm easing back when there is nothing to aim at, degrees per frame.
constexpr float kEaseStep = 1.5f;
constexpr float kDeadBand = 1.75f;
constexpr float kWoundPast = -270.0f;
constexpr float kFullTurn = -360.0f;

struct PartRow {
    float shoulder;   ///< tiles from the part's x to the aim's origin
    float turnShift;  ///< tiles the part moves when it turns to face left
};
constexpr PartRow kParts[] = {{0.55f, -0.1f}, {0.4f, 0.2f}, {0.2f, 0.6f}};

[[nodiscard]] GoblinPart partOf(const LevelObjectRecord& record) {
    if (record.param == 1.0f) return GoblinPart::Head;
    if (record.param == 2.0f) return GoblinPart::Arm;
    return GoblinPart::Body;
}

[[nodiscard]] bool facesLeft(const engine::Sprite& part) { return part.getScaleX() > 0.0f; }

/// Facing left (+1) or right (-1), keeping the size.
void face(engine::Sprite& part, float side) { part.setScaleX(side * std::fabs(part.getScaleX())); }

/// The arm's frame for a clock value, or null when it keeps the one it shows.
[[nodiscard]] const char* armFrame(float clock) {
    if (clock == 183.0f) return "Goblin_arm_0002.png";
    if (clock == 186.0f) return "Goblin_arm_0003.png";
    if (clock == 189.0f) return "Goblin_arm_0004.png";
    if (clock == 195.0f) return "Goblin_arm_0007.png";
    return nullptr;
}

void easeBack(engine::Sprite& part) {
    const float rotation = part.getRotation();
    if (!facesLeft(part) && rotation < kWoundPast) {
        // Wound far round: it turns on the same way to a whole turn.
        const float next = rotation - kEaseStep;
        part.setRotation(next < kFullTurn ? 0.0f : next);
        return;
    }
    if (rotation > kDeadBand) {
        part.setRotation(rotation - kEaseStep);
    } else if (rotation < -kDeadBand) {
        part.setRotation(rotation + kEaseStep);
    }
}

}  // namespace

void gameEngine::goblinPart(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    if (record.param == -1.0f) return;
    const GoblinPart part = partOf(record);
    const PartRow& row = kParts[static_cast<int>(part)];
    const float t = tileUnit;
    // Body and head of a turning goblin carry the turning mark 1; the arm carries the goblin's
    // height there instead, so any value but 0 marks a turning goblin.
    const bool turning = record.startY != 0.0f;

    const float shoulder = row.shoulder * t;
    const float offset = facesLeft(*enemy) ? 1.0f - shoulder : shoulder;
    const float x = enemy->getPositionX();
    const float y = enemy->getPositionY();
    const float heroX = heroSprite != nullptr ? heroSprite->getPositionX() : 0.0f;
    const float heroY = heroSprite != nullptr ? heroSprite->getPositionY() : 0.0f;
    const float dx = x + offset - heroX;
    const float dy = y - heroY - t;
    const float angle = std::atan2(dy, dx) * kDegreesPerRadian;
    float aim =
        (angle > -kAimWindow && angle < kAimWindow) || std::fabs(angle) > kAimWindowRight ? angle : 0.0f;
    const bool heroLeft = heroX < x - offset + enemy->getScaleX();

    if (!turning) {
        // A plain goblin only looks to its left.
        if (!heroLeft) aim = 0.0f;
    } else if (heroLeft != facesLeft(*enemy)) {
        face(*enemy, heroLeft ? 1.0f : -1.0f);
        enemy->setPositionX(x + (heroLeft ? row.turnShift : -row.turnShift) * t);
        if (part != GoblinPart::Body) enemy->setRotation(0.0f);
    }

    if (part == GoblinPart::Arm) {
        if (aim == 0.0f) {
            gameSupport::showPicture(enemy, "Goblin_arm_0005.png");
        } else {
            record.speed += 1.0f;
            if (record.speed == kThrowAt) {
                if (turning || heroLeft) {
                    gameSupport::showPicture(enemy, "Goblin_arm_0001.png");
                    throwGoblinBullet(enemy, dx, dy, aim, heroX > x);
                } else {
                    record.speed = ghoulTownEnabled ? kGhoulRestart : 0.0f;
                }
            } else if (record.speed == kSkipFrom) {
                if (ghoulTownEnabled) {
                    gameSupport::showPicture(enemy, "Goblin_arm_0006.png");
                } else {
                    record.speed = kSkipTo;
                }
            } else if (record.speed == kCycleEnd) {
                gameSupport::showPicture(enemy, "Goblin_arm_0005.png");
                record.speed = 0.0f;
            } else if (const char* frame = armFrame(record.speed)) {
                gameSupport::showPicture(enemy, frame);
            }
        }
    }

    if (part == GoblinPart::Body) return;
    if (aim != 0.0f) {
        enemy->setRotation(heroLeft ? aim : aim - 180.0f);
    } else {
        easeBack(*enemy);
    }
}

void gameEngine::throwGoblinBullet(engine::Sprite* arm, float dx, float dy, float aim, bool heroRight) {
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f)) return;
    if (aim == kAimOfTheFixedThrow) {
        dy = kFixedThrowY * length;
        dx = kFixedThrowX * length;
    }
    const engine::Vec2 velocity{-dx / length * kBulletSpeed, -dy / length * kBulletSpeed};
    engine::Sprite* bullet = gameSupport::pictureSprite("Goblin_bullet.png");
    if (bullet != nullptr) {
        const float lift = (heroRight ? 0.1f : -0.1f) * tileUnit;
        bullet->setPosition(arm->getPositionX() + kBulletLead * velocity.x,
                            arm->getPositionY() + lift + kBulletLead * velocity.y);
        bullet->setScale(kBulletScale);
        LevelObjectRecord& record = objectRecord(bullet);
        record.state = 1;
        record.param = 1.0f;
        record.startX = velocity.x;
        record.startY = velocity.y;
        projectiles.append(bullet);
        addChild(bullet, kZBullet);
    }
    gameSupport::playEffect("Goblins");
    gameSupport::playEffect(ghoulTownEnabled ? "Shoot1" : "GoblinShoot");
}
