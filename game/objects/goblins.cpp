#include "level/gameEngine.h"

// Least body until goblins are built: they neither aim nor throw.
void gameEngine::goblinPart(engine::Sprite* enemy) { (void)enemy; }
