#include "level/gameEngine.h"

#include <engine/Node.h>
#include <engine/Sprite.h>

// Least bodies of services other parts of the level provide. enemydead already keeps the one
// rule the object pass relies on: a death ends the enemy walk after the current enemy.
void gameEngine::enemydead(engine::Vec2 position, int direction, int kind, float param) {
    (void)position;
    (void)direction;
    (void)kind;
    (void)param;
    enemyDeathStop = true;
}

// Least bodies until the toads are built: they sit where they were placed.
void gameEngine::toadWallContact(engine::Sprite* enemy) { (void)enemy; }

void gameEngine::toadLeap(engine::Sprite* enemy, int headGid, int centreGid) {
    (void)enemy;
    (void)headGid;
    (void)centreGid;
}

void gameEngine::toadSettle(engine::Sprite* enemy, bool groundUnderFoot) {
    (void)enemy;
    (void)groundUnderFoot;
}

// Least body until the spike beetle's run is built: it stays where it was placed.
void gameEngine::runAlongSurfaces(engine::Sprite* enemy) { (void)enemy; }
