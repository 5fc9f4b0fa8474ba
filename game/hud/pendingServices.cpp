#include "level/gameEngine.h"

#include <engine/Log.h>

namespace {

constexpr const char* kTag = "level";

}  // namespace

// Least bodies of the rewind services the game loop provides.
void gameEngine::buytimeBack() { engine::log(engine::LogLevel::Debug, kTag, "buytimeBack"); }

void gameEngine::calculatePlayOnForward() {
    engine::log(engine::LogLevel::Debug, kTag, "calculatePlayOnForward");
}
