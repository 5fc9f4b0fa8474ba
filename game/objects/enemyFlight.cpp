#include "level/gameEngine.h"

// Least body until the straight fliers are built: wasps, rockets and puffer fish hang still.
void gameEngine::flyEnemy(engine::Sprite* enemy) { (void)enemy; }
