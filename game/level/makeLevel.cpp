#include "level/gameEngine.h"

#include <engine/TMXTiledMap.h>

// The tile walk comes with the level builder; until then a level is its map alone.
void gameEngine::makeLevel() {
    if (tileMap == nullptr) tileMap = engine::TMXTiledMap::create("Level1.tmx");
    if (tileMap == nullptr) return;
    tileMap->setAnchorPoint(engine::Vec2{0.0f, 0.0f});
    tileMap->setPosition(-tileUnit, 0.0f);
    addChild(tileMap, 1);
}
