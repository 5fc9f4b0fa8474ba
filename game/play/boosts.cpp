#include "level/gameEngine.h"

// Least bodies until the boosts come.
int gameEngine::activateBoostA() { return 1; }
int gameEngine::activateBoostB() { return 1; }
int gameEngine::activateBoostC() { return 1; }
// The checkpoint boost never finds valid ground yet, so a request stays open.
int gameEngine::activateBoostD() { return 0; }
