#include "level/gameEngine.h"

// Least body until pickups come: nothing is collected yet.
void gameEngine::checkCoins() {}
