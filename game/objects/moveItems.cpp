#include "level/gameEngine.h"

#include "level/objectKinds.h"
#include "objects/ObjectWalk.h"

#include <engine/Node.h>
#include <engine/Sprite.h>

namespace {

/// The edition whose platforms keep moving out of view.
constexpr int kEditionMovingHiddenPlatforms = 3;
constexpr float kKnockOutFirst = 30.0f;
constexpr float kKnockOutLast = 400.0f;

using EnemyMotion = void (gameEngine::*)(engine::Sprite*);

/// A range of enemy kinds (whole numbers, both ends included) and their own motion.
struct EnemyMotionRow {
    float first;
    float last;
    EnemyMotion motion;
};

// Kinds not listed have no motion of their own: cannons, puddles, effects, markers.
constexpr EnemyMotionRow kEnemyMotions[] = {
    {2, 4, &gameEngine::walkEnemy},      // beetle, red snail, blue snail
    {5, 5, &gameEngine::goblinPart},     // body, head and arm of a goblin
    {6, 6, &gameEngine::bowlBeetle},     //
    {7, 7, &gameEngine::walkEnemy},      // sting beetle
    {8, 8, &gameEngine::flyEnemy},       // wasp or rocket
    {9, 9, &gameEngine::leapEnemy},      // shark or lava fireball
    {10, 13, &gameEngine::swingEnemy},   // bird, bumble bee, fish, jellyfish
    {14, 14, &gameEngine::walkEnemy},    // boss
    {18, 18, &gameEngine::walkEnemy},    // piranha
    {19, 19, &gameEngine::shaftEnemy},   // spider
    {20, 22, &gameEngine::walkEnemy},    // toad, spike toad, wall-running spike beetle
    {23, 23, &gameEngine::dripPlant},    //
    {24, 24, &gameEngine::flyEnemy},     // puffer fish
    {26, 26, &gameEngine::plungerPush},  // mini-game plunger
    {28, 28, &gameEngine::walkEnemy},    // chasing beetle
    {29, 29, &gameEngine::shaftEnemy},   // falling rock
    {401, 659, &gameEngine::walkEnemy},  // a former walker counting its walk
};

const EnemyMotionRow* findEnemyMotion(float kind) {
    for (const auto& row : kEnemyMotions) {
        if (kind >= row.first && kind <= row.last) return &row;
    }
    return nullptr;
}

}  // namespace

void gameEngine::moveItems() {
    waspSwarm();
    (void)walkPlatforms();
    if (!walkEnemies()) return;
    walkPortals();
    walkShots();
}

bool gameEngine::walkPlatforms() {
    beginPlatformWalk();
    const bool movesHidden = edition == kEditionMovingHiddenPlatforms;
    const WalkStep end = walkObjects(
        platforms,
        [movesHidden](const engine::Node& platform) { return movesHidden || platform.isVisible(); },
        [this](engine::Node* platform) {
            return movePlatform(platform) ? WalkStep::Next : WalkStep::EndWalk;
        });
    return end == WalkStep::Next;
}

bool gameEngine::walkEnemies() {
    enemyDeathStop = false;
    heroFiredFromCannon = false;
    // Hidden enemies stand still, but for the wasps, which the index walks wherever they are.
    std::vector<engine::Node*> shown = takeGathered();
    enemiesIndex.gatherShown(shown);
    WalkStep end = WalkStep::Next;
    walkGathered(enemies, enemiesIndex, shown, [&](engine::Sprite* enemy) {
        if (!enemy->isVisible()) {
            // In a speed level the wasps fly on out of view.
            const LevelObjectRecord* record = findObjectRecord(enemy);
            if (!speedLevelPlaced || record == nullptr || record->kind != enemyKinds::kWasp) return true;
        }
        moveEnemy(enemy);
        end = heroFiredFromCannon ? WalkStep::EndPass : enemyDeathStop ? WalkStep::EndWalk : WalkStep::Next;
        return end == WalkStep::Next;
    });
    giveBackGathered(std::move(shown));
    enemyDeathStop = false;
    return end != WalkStep::EndPass;
}

void gameEngine::moveEnemy(engine::Sprite* enemy) {
    const LevelObjectRecord& record = objectRecord(enemy);
    if (record.kind == enemyKinds::kMarker) passedMarker(enemy);
    if (record.kind >= kKnockOutFirst && record.kind <= kKnockOutLast) {
        // A knocked-out enemy neither moves by its kind nor meets the hero.
        knockOutTimeline(enemy);
        return;
    }
    if (record.kind > kKnockOutLast) shellTimeline(enemy);
    // The timelines may have given the enemy its kind back; it moves by the kind it has now.
    if (const EnemyMotionRow* row = findEnemyMotion(record.kind)) (this->*row->motion)(enemy);
    touchEnemy(enemy);
}

void gameEngine::walkPortals() {
    // A portal decides by its own rule whether it takes part; a transfer ends the walk.
    portalOverlap = false;
    const WalkStep end = walkObjects(
        portals, [](const engine::Sprite&) { return true; },
        [this](engine::Sprite* portal) { return movePortal(portal) ? WalkStep::EndWalk : WalkStep::Next; });
    // The lock holds as long as the hero stands in a mouth after his transfer.
    portalLock = end == WalkStep::EndWalk || portalOverlap;
}

void gameEngine::walkShots() {
    (void)walkObjects(
        projectiles, [](const engine::Sprite& shot) { return shot.isVisible(); },
        [this](engine::Sprite* shot) {
            moveShot(shot);
            return WalkStep::Next;
        });
}
