#pragma once

// Level objects made by hand for the pickup, effect, boost and level-end tests, and what those
// leave on the map.

#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Geometry.h>
#include <engine/Label.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <string>
#include <vector>

namespace play_testing {

/// Four rows of air over two rows of ground, `width` columns.
inline std::vector<std::string> groundRows(int width) {
    std::vector<std::string> rows(4, std::string(static_cast<std::size_t>(width), '.'));
    rows.insert(rows.end(), 2, std::string(static_cast<std::size_t>(width), '#'));
    return rows;
}

/// An object of the items list on the map at `at` (map coordinates), visible and opaque.
inline engine::Sprite* addItem(gameEngine& level, float kind, engine::Vec2 at,
                               const std::string& frame = "pickup_coin_01.png") {
    engine::Sprite* item = engine::Sprite::createWithSpriteFrameName(frame);
    if (item == nullptr) item = engine::Sprite::create();
    objectRecord(item).kind = kind;
    item->setPosition(at);
    level.tileMap->addChild(item, 1);
    level.items.append(item);
    return item;
}

/// The hero's anchor in map coordinates.
inline engine::Vec2 heroOnMap(const gameEngine& level) {
    return level.heroSprite->getPosition() - level.tileMap->getPosition();
}

/// Inside the hero's pickup box: a tile wide, from 4 to 44.5 above its anchor.
inline engine::Vec2 atHero(const gameEngine& level) { return heroOnMap(level) + engine::Vec2{0.0f, 20.0f}; }

/// Labels on the map, with their text.
inline std::vector<engine::Label*> mapLabels(const gameEngine& level) {
    std::vector<engine::Label*> labels;
    for (engine::Node* child : level.tileMap->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
    return labels;
}

/// Children of `parent` at local z `z`.
inline int childrenAtZ(const engine::Node& parent, int z) {
    int count = 0;
    for (const engine::Node* child : parent.getChildren())
        if (child->getLocalZOrder() == z) ++count;
    return count;
}

}  // namespace play_testing
