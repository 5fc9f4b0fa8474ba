#include "level/gameEngine.h"

// Least body until sharks and lava fireballs are built: they never leap.
void gameEngine::leapEnemy(engine::Sprite* enemy) { (void)enemy; }
