/*
 * Turns the running world map into a plain account and prints that account. The reader walks the
 * scene's level nodes once, sorts them by tap kind into level nodes and pot counters, and finds
 * the text of each by its position, since the nodes are matched to labels by distance alone. The
 * result holds copied text and numbers, so printing needs no scene and can happen after the map is
 * gone.
 */
#include "runner/MapReport.h"

#include <engine/Director.h>
#include <engine/Label.h>
#include <engine/Sprite.h>
#include <engine/TMXTiledMap.h>

#include <cmath>
#include <limits>

#include "map/MapScene.h"

namespace runner {
namespace {

// A node's number stands just above it; a counter's just left of its middle.
constexpr float kLabelReach = 40.0f;

/// The text of the map layer's label nearest to `at`, within reach; "" when there is none.
std::string labelNear(const engine::Node* map, const engine::Vec2& at) {
    // Strict comparisons: a label exactly 40 units away is out of reach, and of two equally near
    // the earlier child wins. With labels at 30 and then 12 units, the second replaces the first.
    std::string text;
    float best = std::numeric_limits<float>::max();
    for (const engine::Node* child : map->getChildren()) {
        const auto* label = dynamic_cast<const engine::Label*>(child);
        if (label == nullptr || !label->isVisible() || label->getOpacity() == 0) continue;
        const float distance = std::hypot(label->getPositionX() - at.x, label->getPositionY() - at.y);
        if (distance < kLabelReach && distance < best) {
            best = distance;
            text = label->getString();
        }
    }
    return text;
}

}  // namespace

MapAccount mapAccount() {
    MapAccount account;
    auto* map = dynamic_cast<MapScene*>(engine::Director::getInstance().getRunningScene());
    if (map == nullptr) return account;
    // Being the running scene is not enough: it must also be the shared instance and have finished
    // loading.
    account.live = MapScene::sharedInstance() == map && map->ready;
    account.world = map->tileMap != nullptr;
    account.goldPots = map->totalGoldPots;
    // The walk below reads the tile map's children, scale and position, so it must not start
    // without one.
    if (!account.world) return account;
    for (const auto& sprite : map->levelNodes) {
        const float kind = MapScene::tapKindOf(sprite.get());
        const bool shown = sprite->isVisible() && sprite->getOpacity() > 0;
        // Nodes of any kind other than these two are left out of the account.
        if (kind == MapScene::kTapPotCounter) {
            account.counters.push_back(std::string(shown ? "shown" : "closed") + ", showing " +
                                       labelNear(map->tileMap, sprite->getPosition()));
        } else if (kind == 0.0f) {
            const float zoom = map->tileMap->getScale();
            // Node positions are in the map's own units, so they are scaled before the map's
            // offset is added: a node at (400, 300) on a map at (-100, 20) with zoom 0.5 lands at
            // (100, 170).
            const engine::Vec2 onScreen = map->tileMap->getPosition() + sprite->getPosition() * zoom;
            account.nodes.push_back({sprite->getTag(), shown ? labelNear(map->tileMap, sprite->getPosition()) : "",
                                     shown, onScreen});
        }
    }
    return account;
}

void printMap(const MapAccount& map, std::FILE* out) {
    std::fprintf(out, "world map: %s, %s, %d gold pots in all\n", map.live ? "live" : "not live",
                 map.world ? "its world built" : "no world map found", map.goldPots);
    int shown = 0;
    for (const MapNode& node : map.nodes) shown += node.shown ? 1 : 0;
    std::fprintf(out, "  level nodes: %zu built, %d shown\n", map.nodes.size(), shown);
    for (const MapNode& node : map.nodes) {
        const double x = static_cast<double>(node.onScreen.x);
        const double y = static_cast<double>(node.onScreen.y);
        if (node.shown && !node.label.empty())
            std::fprintf(out, "    level %d: shown, labelled \"%s\", at (%.0f, %.0f) on the screen\n", node.level,
                         node.label.c_str(), x, y);
        else if (node.shown)
            std::fprintf(out,
                         "    level %d: shown, its number waiting for the head to walk there, at (%.0f, %.0f) on "
                         "the screen\n",
                         node.level, x, y);
        else
            std::fprintf(out, "    level %d: hidden (not reached)\n", node.level);
    }
    // Numbered from 1 in list order, so the first entry prints as pot counter 1.
    for (std::size_t i = 0; i < map.counters.size(); ++i)
        std::fprintf(out, "  pot counter %zu: %s\n", i + 1, map.counters[i].c_str());
}

}  // namespace runner
