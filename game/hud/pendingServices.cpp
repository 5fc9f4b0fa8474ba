#include "level/gameEngine.h"

#include "hud/gameGUI.h"

#include <engine/Log.h>

namespace {

constexpr const char* kTag = "level";

}  // namespace

// Least bodies of the level-end and rewind services the game loop provides; until then they keep
// the one rule the interface relies on: a won level reaches the won hand-off.
void gameEngine::WonEnd() {
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->gewonnenFkt();
}

void gameEngine::buytimeBack() { engine::log(engine::LogLevel::Debug, kTag, "buytimeBack"); }

void gameEngine::calculatePlayOnForward() {
    engine::log(engine::LogLevel::Debug, kTag, "calculatePlayOnForward");
}

void gameEngine::saveDailyMissionsValues() {
    engine::log(engine::LogLevel::Debug, kTag, "saveDailyMissionsValues");
}

