#include "level/gameEngine.h"

// Least bodies until the knock-out and shell timelines are built: such enemies stay as they are.
void gameEngine::passedMarker(engine::Sprite* enemy) { (void)enemy; }

void gameEngine::knockOutTimeline(engine::Sprite* enemy) { (void)enemy; }

void gameEngine::shellTimeline(engine::Sprite* enemy) { (void)enemy; }
