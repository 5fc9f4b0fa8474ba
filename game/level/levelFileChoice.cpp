#include "level/gameEngine.h"

void gameEngine::chooseLevelMap() {}
void gameEngine::joinDailyLayer(engine::TmxLayer& layer) { (void)layer; }
engine::TMXTiledMap* gameEngine::buildTileMap(const std::string& file) {
    (void)file;
    return nullptr;
}
