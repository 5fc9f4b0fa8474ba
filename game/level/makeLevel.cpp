#include "level/gameEngine.h"

// The tile walk comes with the level builder; until then a level is its map alone.
void gameEngine::makeLevel() {}
