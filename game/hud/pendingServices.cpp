#include "level/gameEngine.h"

#include "hud/gameGUI.h"

#include <engine/Log.h>

namespace {

constexpr const char* kTag = "level";

}  // namespace

// Least bodies of the level-end services the game loop provides; until then they keep
// the one rule the interface relies on: a won level reaches the won hand-off.
void gameEngine::WonEnd() {
    if (gameGUI* gui = gameGUI::sharedInstance()) gui->gewonnenFkt();
}

void gameEngine::saveDailyMissionsValues() {
    engine::log(engine::LogLevel::Debug, kTag, "saveDailyMissionsValues");
}
