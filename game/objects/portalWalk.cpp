#include "level/gameEngine.h"

// Least body until portals are built: the hero passes through them.
void gameEngine::movePortal(engine::Sprite* portal) { (void)portal; }
