// Least bodies of the interface's game-over board and tutorial pages, which the level already
// calls.
#include "hud/gameGUI.h"
#include "hud/gameTutorial.h"

#include <engine/Log.h>

void gameGUI::startTutorial(int page) {
    engine::log(engine::LogLevel::Debug, "gameGUI", "startTutorial %d", page);
}

void gameGUI::gameOver() { gameOverShown = true; }

gameTutorial* gameTutorial::createGameTutorial(int type) {
    gameTutorial* picture = engine::createAutoreleased<gameTutorial>();
    if (picture != nullptr) picture->tutorialType = type;
    return picture;
}
