#include "level/gameEngine.h"

// Least bodies until the hero animation comes: the hero keeps the pose its moves set.
void gameEngine::walkAnimation() {}
void gameEngine::pimAnimation() {}
