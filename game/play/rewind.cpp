#include "level/gameEngine.h"

// Least bodies until the rewind and the play-on come: nothing is recorded and no bubble rides.
void gameEngine::calculateTimeBackArray() {}
void gameEngine::BubbleControl() {}
