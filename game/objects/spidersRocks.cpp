#include "level/gameEngine.h"

// Least body until spiders and falling rocks are built: they stay in their shafts.
void gameEngine::shaftEnemy(engine::Sprite* enemy) { (void)enemy; }
