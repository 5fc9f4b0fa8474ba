#include "level/gameEngine.h"

// Least bodies until the clouds, wall fog and ghost effect come.
void gameEngine::Wolken() {}
void gameEngine::wallFog() {}
void gameEngine::calcGhostEffect() {}
