#include "level/gameEngine.h"

// Least body until the walk on the tile map is built: walkers stand where they were placed.
void gameEngine::walkEnemy(engine::Sprite* enemy) { (void)enemy; }
