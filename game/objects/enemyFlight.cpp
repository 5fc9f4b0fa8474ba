#include "level/gameEngine.h"

#include "level/objectKinds.h"
#include "play/heroPhysics.h"

#include <engine/Sprite.h>

namespace {

using enemyKinds::kGuideLineTag;
constexpr std::uint8_t kOpaque = 255;
constexpr float kUrchinFrame = 90.0f;      // frames between two urchins
constexpr float kLeftBehindShare = 0.25f;  // of the visible width behind the hero
constexpr float kUrchinFall = -1.0f;       // points per frame
constexpr float kUrchinScale = 0.8f;
constexpr float kUrchinScaleGhoul = 1.2f;
constexpr int kZUrchin = 1;

}  // namespace

void gameEngine::flyEnemy(engine::Sprite* enemy) {
    LevelObjectRecord& record = objectRecord(enemy);
    if (ghoulTownEnabled && record.switchA && enemy->getOpacity() != kOpaque) {
        // A swarm wasp holds its spawn point while it fades in.
        enemy->setPosition(record.startX, record.startY);
    } else {
        enemy->setPositionX(enemy->getPositionX() - record.speed);
        if (ghoulTownEnabled && record.switchA) {
            if (engine::Node* line = enemy->getChildByTag(kGuideLineTag)) line->setVisible(false);
        }
    }
    if (record.kind == enemyKinds::kPufferFish) pufferUrchin(enemy);
}

void gameEngine::pufferUrchin(engine::Sprite* puffer) {
    LevelObjectRecord& record = objectRecord(puffer);
    record.param += 1.0f;
    if (record.param != kUrchinFrame) return;
    // The clock starts again either way: a puffer fish left behind drops again once the hero
    // is back within reach at a later round.
    record.param = 0.0f;
    if (!(hero::position(*this).x - kLeftBehindShare * visibleWidth < puffer->getPositionX())) return;
    engine::Sprite* urchin = engine::Sprite::createWithSpriteFrameName("PufferFish_Urchin.png");
    if (urchin == nullptr) return;
    urchin->setPosition(puffer->getPosition());
    LevelObjectRecord& shot = objectRecord(urchin);
    shot.state = 1;
    shot.param = 1.0f;
    shot.startX = 0.0f;
    shot.startY = kUrchinFall;
    urchin->setScale(ghoulTownEnabled ? kUrchinScaleGhoul : kUrchinScale);
    projectiles.append(urchin);
    addChild(urchin, kZUrchin);
    hero::playEffect(*this, "FishDropsBullet");
}
