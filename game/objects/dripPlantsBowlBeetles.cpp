#include "level/gameEngine.h"

// Least bodies until dripping plants and bowl beetles are built: no drops, no spinning.
void gameEngine::dripPlant(engine::Sprite* enemy) { (void)enemy; }

void gameEngine::bowlBeetle(engine::Sprite* enemy) { (void)enemy; }
