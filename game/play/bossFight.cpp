#include "level/gameEngine.h"

#include <engine/EventListenerTouchAllAtOnce.h>
#include <engine/Log.h>

// Least body until the boss fight comes: the arena is not set up, and the touches the fade
// switched off come back so that the level can still be played or left.
void gameEngine::StartBossFight() {
    engine::log(engine::LogLevel::Debug, "level", "StartBossFight");
    if (touchListener != nullptr) touchListener->setEnabled(true);
}
