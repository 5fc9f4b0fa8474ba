#include "level/gameEngine.h"

// Least body until the swingers are built: birds, bees, fish and jellyfish hang still.
void gameEngine::swingEnemy(engine::Sprite* enemy) { (void)enemy; }
