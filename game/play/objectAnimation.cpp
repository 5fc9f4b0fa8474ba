#include "level/gameEngine.h"

// Least body until the object animation ticker comes.
void gameEngine::AnimationFkt(float dt) { (void)dt; }
