#include "level/gameEngine.h"

// Least bodies of the services of the level objects that play calls, until those come.
void gameEngine::calcStoneEffekt() {}
void gameEngine::destroyEnemiethroughWall(engine::Sprite* block) { (void)block; }
void gameEngine::startStoneeffekt(const engine::Vec2& position, int pieceStyle, int colour, int itemBlock) {
    (void)position;
    (void)pieceStyle;
    (void)colour;
    (void)itemBlock;
}
