#include "level/gameEngine.h"

// Least bodies until swimming and ropes come: no swim frames, no rope, no swing.
void gameEngine::swimAnimation() {}
void gameEngine::schwingAnimation() {}
int gameEngine::checkRope() { return 0; }
void gameEngine::calcSeil() {}
engine::Vec2 gameEngine::calcSchwingen() { return {}; }
