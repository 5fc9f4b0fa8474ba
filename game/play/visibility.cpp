#include "level/gameEngine.h"

// Least body until visibility culling comes: every object stays as the builder left it.
void gameEngine::checkVisibility() {}
