#include "level/gameEngine.h"

// Least body of the boss fight's service that play calls, until it comes.
void gameEngine::calcEndGegner(engine::Sprite* boss, int phase) {
    (void)boss;
    (void)phase;
}
