#include "level/gameEngine.h"

bool gameEngine::init() {
    if (!Scene::init()) return false;
    setzeAllesAufNULL();
    setName("gameEngine");
    return true;
}

void gameEngine::loadWithProgressBarA() {}
void gameEngine::loadWithProgressBarB() {}
void gameEngine::loadWithProgressBarC() {}
