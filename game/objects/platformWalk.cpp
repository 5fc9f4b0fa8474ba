#include "level/gameEngine.h"

// Least body until the platforms are built: they stand still and never break.
bool gameEngine::movePlatform(engine::Node* platform) {
    (void)platform;
    return true;
}
