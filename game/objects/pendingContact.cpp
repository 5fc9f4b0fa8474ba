#include "level/gameEngine.h"

// Least body until the shots against enemies come: a hero's shot meets no enemy, so it flies on
// to the tile test with `hitResult` 0.
void gameEngine::shotAgainstEnemies(engine::Sprite* shot, const engine::Rect& box) {
    (void)shot;
    (void)box;
}
