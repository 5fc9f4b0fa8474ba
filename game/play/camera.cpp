#include "level/gameEngine.h"

// Least body until the camera comes: the world stays where the hero's own moves leave it.
void gameEngine::Camera() {}
