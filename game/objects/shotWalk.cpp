/*
 * Moves a shot by one frame in the way its record's param selects. A flying shot is moved first,
 * then tested against the hero or the enemies, and last against the tiles, where a shot hidden by
 * the earlier tests is also cleaned up. A spinning shot is not tested here at all: it turns until
 * its tag matches lastProjectileTag, then hides and leaves its own remains on the map.
 */
#include "level/gameEngine.h"

#include "level/objectKinds.h"
#include "objects/effectSprites.h"
#include "play/heroPhysics.h"

#include <engine/ActionAppearance.h>
#include <engine/ActionComposite.h>
#include <engine/ActionTransform.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

namespace {

constexpr float kFlyingShot = 1.0f;
constexpr float kSpinningShot = 2.0f;
constexpr float kConeTurn = 10.0f;  // degrees per frame, edition 1
constexpr float kSpinTurn = 9.0f;
constexpr float kGhoulShotHeight = 1.5f;  // times the picture's height

// The enemy projectile's box and the hero's against it, in tiles and points.
constexpr float kProjectileInset = 2.0f;
constexpr float kProjectileRaise = 4.0f;
constexpr float kProjectileSide = 0.5f;  // tiles
constexpr float kHeroInset = 7.0f;
constexpr float kHeroWidth = 0.5f;  // tiles
constexpr float kHeroHeight = 2.0f;

// What is left of a spinning shot that disappears.
constexpr float kRemainsScale = 0.75f;
constexpr float kRemainsSeconds = 0.6f;
constexpr engine::Vec2 kRemainsJump{-25.0f, -140.0f};  // for a shot flying right
constexpr float kRemainsJumpHeight = 30.0f;
constexpr float kRemainsTurn = -200.0f;
constexpr float kEffectFirstFrame = 4.0f;
constexpr int kZRemains = 0;
constexpr int kZRemainsPuff = 10;

}  // namespace

// The exact float comparison works because param holds small whole numbers here. With another
// value the shot stays where it is.
void gameEngine::moveShot(engine::Sprite* shot) {
    const LevelObjectRecord& record = objectRecord(shot);
    if (record.param == kFlyingShot) {
        flyShot(shot);
    } else if (record.param == kSpinningShot) {
        spinShot(shot);
    }
}

void gameEngine::flyShot(engine::Sprite* shot) {
    LevelObjectRecord& record = objectRecord(shot);
    const engine::Vec2 heroAt = hero::position(*this);
    // Only shots within one visible width of the hero move.
    const float reach = visibleWidth + shot->getContentSize().width / 2.0f;
    const float x = shot->getPositionX();
    // A shot out of reach is neither moved nor tested, so it keeps its place and goes on if the
    // hero comes near again.
    if (!(x > heroAt.x - reach && x < heroAt.x + reach)) return;
    if (record.state != 0) {
        shot->setPosition(shot->getPosition() + engine::Vec2{record.startX, record.startY});
        const float t = hero::tile(*this);
        const engine::Vec2 at = shot->getPosition();
        // With a tile of 32 this box runs from x - 14 to x + 2 and from y + 4 to y + 20, and the
        // hero's from x - 7 to x + 9 and 64 up. It uses the position after the step.
        const engine::Rect box(at.x - kProjectileSide * t + kProjectileInset, at.y + kProjectileRaise,
                               kProjectileSide * t, kProjectileSide * t);
        const engine::Rect heroBox(heroAt.x - kHeroInset, heroAt.y, kHeroWidth * t, kHeroHeight * t);
        if (box.intersectsRect(heroBox)) {
            GetroffenFunc();
            shot->setVisible(false);
        }
    } else {
        // Reset before the enemy test so that a cone stopped by a tile does not take over the
        // speed that belongs to an earlier hit.
        hitResult = 0;
        shot->setPositionX(shot->getPositionX() + record.speed);
        if (edition == 1) shot->setRotation(shot->getRotation() + kConeTurn);
        shotAgainstEnemies(shot, shotBox(*shot));
    }
    // Has to come last and has to run for a hidden shot too, since shotRemains is reached through
    // it.
    shotAgainstTiles(shot);
}

engine::Rect gameEngine::shotBox(const engine::Sprite& shot) const {
    if (!ghoulTownEnabled) return shot.getBoundingBox();
    const engine::Size picture = shot.getContentSize();
    // Half as tall again as the picture and centred on the shot: a picture 20 high reaches 15 up
    // and 15 down. Scale and rotation do not enter into it.
    const float height = kGhoulShotHeight * picture.height;
    const engine::Vec2 at = shot.getPosition();
    return {at.x - picture.width / 2.0f, at.y - height / 2.0f, picture.width, height};
}

void gameEngine::spinShot(engine::Sprite* shot) {
    const LevelObjectRecord& record = objectRecord(shot);
    shot->setPositionX(shot->getPositionX() + record.speed);
    shot->setRotation(shot->getRotation() + kSpinTurn);
    if (shot->getTag() == lastProjectileTag) shot->setVisible(false);
    // Nothing here notes that the remains were made, so a further call on the hidden shot would
    // make them again.
    if (shot->isVisible() || tileMap == nullptr) return;

    // The remains lie on the map, where the shot was.
    const engine::Vec2 onMap = shot->getPosition() - tileMap->getPosition();
    // Mirrors the jump and the turn: after a shot flying right the remains go 25 left, after one
    // flying left 25 right.
    const float side = record.speed > 0.0f ? 1.0f : -1.0f;
    if (engine::Sprite* remains = objects::pineConeSprite(*this, objects::ConeCut::Spent)) {
        remains->setScale(kRemainsScale);
        remains->setPosition(onMap);
        tileMap->addChild(remains, kZRemains);
        // The three actions share one duration, so the cone is fully faded when the jump ends and
        // it is removed.
        objects::runThenRemove(
            *this, remains,
            {engine::Spawn::create(
                engine::JumpBy::create(kRemainsSeconds, {kRemainsJump.x * side, kRemainsJump.y},
                                       kRemainsJumpHeight, 1),
                engine::RotateBy::create(kRemainsSeconds, kRemainsTurn * side),
                engine::FadeOut::create(kRemainsSeconds))});
    }
    engine::Sprite* puff =
        engine::Sprite::createWithSpriteFrameName(edition == 1 ? "SmokePoof0001a.png" : "SmokePoof0001.png");
    if (puff == nullptr) return;
    LevelObjectRecord& effect = objectRecord(puff);
    effect.kind = enemyKinds::kEffect;
    effect.param = kEffectFirstFrame;
    puff->setPosition(onMap);
    tileMap->addChild(puff, kZRemainsPuff);
    objects::animateEffect(*this, puff);
}
