#include "level/gameEngine.h"

void gameEngine::loadWithProgressBarD() { goLive(); }
void gameEngine::loadDailyMissionsValues() {}
void gameEngine::finishLoadingScreen() {}
