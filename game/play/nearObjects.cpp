#include "level/gameEngine.h"

#include "level/LevelObjectRecord.h"
#include "level/objectKinds.h"

#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

// The items and enemies by map column: the culling, the pickups, the object pass and the ticker
// visit what is near the view, shown, or walked wherever it is, and leave the rest of a long
// level alone.

namespace {

// Items walked wherever they are: a rider coin, a timed tile and a spinning ghoul item.
[[nodiscard]] bool itemWalkedAlways(const gameEngine& s, const engine::Node& item) {
    const LevelObjectRecord* r = findObjectRecord(&item);
    if (r == nullptr) return false;
    const bool timedTile = r->kind == itemKinds::kTile && (r->param == itemKinds::kFadingTileParam ||
                                                           r->param == itemKinds::kTimedBlockParam);
    return r->kind == itemKinds::kRiderCoin || timedTile ||
           (s.ghoulTownEnabled && r->switchA);  // a spinning ghoul item
}

// Enemies walked wherever they are: a wasp flies on out of view in a speed level (and a ghoul
// rocket goes once out of sight), the guardian's first sight closes the ghoul arena, and a
// marker is shown by its own switch, not by its place.
[[nodiscard]] bool enemyWalkedAlways(const gameEngine& s, const engine::Node& enemy) {
    // Enemies stand in the scene, which the index's columns follow; an effect on the map is
    // placed on the map's own columns instead, so it is walked wherever it is.
    if (enemy.getParent() == s.tileMap) return true;
    const LevelObjectRecord* r = findObjectRecord(&enemy);
    if (r == nullptr) return false;
    return r->kind == enemyKinds::kWasp || r->kind == enemyKinds::kGuardian || r->kind == enemyKinds::kMarker;
}

}  // namespace

void gameEngine::indexNearObjects() {
    itemsIndex.setAlways([this](const engine::Node& item) { return itemWalkedAlways(*this, item); });
    enemiesIndex.setAlways([this](const engine::Node& enemy) { return enemyWalkedAlways(*this, enemy); });
    // A hidden item's ticker clocks wait; they catch up the moment it shows.
    itemsIndex.setClock(&itemTicks);
    itemsIndex.setShowing([this](engine::Node& item) { catchUpItem(static_cast<engine::Sprite&>(item)); });
    items.setWatcher(&itemsIndex);
    enemies.setWatcher(&enemiesIndex);
}

std::vector<engine::Node*> gameEngine::takeGathered() {
    std::vector<engine::Node*> list;
    list.swap(m_gathered);
    return list;
}

void gameEngine::giveBackGathered(std::vector<engine::Node*>&& list) {
    // A pass run inside another took an empty list; the outer one's comes back last.
    if (list.capacity() >= m_gathered.capacity()) m_gathered.swap(list);
}
