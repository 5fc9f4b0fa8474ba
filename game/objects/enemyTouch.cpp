#include "level/gameEngine.h"

// Least body until the contact boxes and the touch rules are built: touching an enemy does
// nothing yet (no stomps, hurts, plunger pushes or cannon shots).
void gameEngine::touchEnemy(engine::Sprite* enemy) { (void)enemy; }
