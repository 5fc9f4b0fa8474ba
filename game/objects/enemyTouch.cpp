#include "level/gameEngine.h"

#include "objects/contactBox.h"

#include <engine/Sprite.h>

void gameEngine::touchEnemy(engine::Sprite* enemy) {
    if (!contactBoxesMeet(heroContactBox(), enemyContactBox(*enemy))) return;
    // Least body from here until the touch rules are built: a touch does nothing yet (no
    // stomps, hurts, plunger pushes or cannon shots).
}
