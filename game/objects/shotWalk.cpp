#include "level/gameEngine.h"

// Least body until shots in flight are built: shots and projectiles hang where they were made.
void gameEngine::moveShot(engine::Sprite* shot) { (void)shot; }
