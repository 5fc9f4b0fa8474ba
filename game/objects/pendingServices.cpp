#include "level/gameEngine.h"

// Least bodies of services other parts of the level provide. enemydead already keeps the one
// rule the object pass relies on: a death ends the enemy walk after the current enemy.
void gameEngine::enemydead(engine::Vec2 position, int direction, int kind, float param) {
    (void)position;
    (void)direction;
    (void)kind;
    (void)param;
    enemyDeathStop = true;
}

void gameEngine::startCollectEffekt(int kind, engine::Vec2 position) {
    (void)kind;
    (void)position;
}
