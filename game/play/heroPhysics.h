#pragma once

// What the hero's physics files share: the map cells around the hero and their gids, the hero's
// poses and facing, effect sounds and the smoke puffs its moves raise.

#include "level/LevelObjectRecord.h"
#include "level/gameEngine.h"

#include <engine/Geometry.h>
#include <engine/Sprite.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class TMXLayer;
}

namespace hero {

/// The hero's position in the scene; (0, 0) without a hero sprite.
[[nodiscard]] engine::Vec2 position(const gameEngine& scene);
/// Design units per tile (the level's, or the usual 27 before it is known).
[[nodiscard]] float tile(const gameEngine& scene);
/// Rows of the map; 0 without a map.
[[nodiscard]] float mapRows(const gameEngine& scene);
/// Where the map node stands in the scene; (0, 0) without a map.
[[nodiscard]] engine::Vec2 mapOrigin(const gameEngine& scene);

/// The cell of a point in map coordinates.
[[nodiscard]] TileCell cellOfMapPoint(const gameEngine& scene, const engine::Vec2& point);
/// The cell of a point in scene coordinates.
[[nodiscard]] TileCell cellAt(const gameEngine& scene, const engine::Vec2& point);
/// Scene y of the top edge of a row.
[[nodiscard]] float rowTop(const gameEngine& scene, int row);
[[nodiscard]] constexpr TileCell below(const TileCell& cell) { return {cell.column, cell.row + 1}; }

/// The gid of a layer at a cell; 0 for a missing layer or a cell outside the map.
[[nodiscard]] std::uint32_t gidAt(const engine::TMXLayer* layer, const TileCell& cell);
[[nodiscard]] int itemsGid(const gameEngine& scene, const TileCell& cell);
[[nodiscard]] int infoGid(const gameEngine& scene, const TileCell& cell);
[[nodiscard]] int waterGid(const gameEngine& scene, const TileCell& cell);

/// Fills the seven probe cells from where the hero stands now.
void placeProbes(gameEngine& scene);

/// The hero faces right while its horizontal scale is not negative.
[[nodiscard]] bool facesRight(const gameEngine& scene);
void face(gameEngine& scene, bool right);
/// Rising, falling or hanging on the rope.
[[nodiscard]] bool inAir(const gameEngine& scene);

enum class Pose { Idle, Run, Jump, Fall };
/// Shows the pose (a sheet frame, in edition 1 a rectangle of the hero's picture) and sets
/// `heroState`; the run pose also restarts the run cycle.
void showPose(gameEngine& scene, Pose pose);
/// Shows a sheet frame on the hero; nothing in edition 1 or without a hero.
void showFrame(gameEngine& scene, const char* frame);

/// Plays an effect once under the level's own sound switch (`soundEnabled`).
void playEffect(const gameEngine& scene, std::string_view name);

/// One smoke puff: where it starts from the given point, how far it drifts and turns.
struct Puff {
    engine::Vec2 offset;
    engine::Vec2 drift;
    float turn = 0.0f;
};
/// Puffs on the map around `mapPoint`; each is an effect of the object pass (in `enemies`) and
/// plays its frames from 0.02 s on.
void raisePuffs(gameEngine& scene, const engine::Vec2& mapPoint, std::span<const Puff> puffs);

/// One smoke puff in the scene at `position`, at `z`: an effect of the object pass (in `enemies`)
/// that plays its frames from `delay` seconds on. Null when the sheet lacks the puff's frame.
engine::Sprite* scenePuff(gameEngine& scene, const engine::Vec2& position, int z, float delay = 0.02f);

/// Visits the visible items standing in `cell` (by their position on the map) until `visit`
/// returns true.
template <class Visit>
void forEachItemIn(gameEngine& scene, const TileCell& cell, Visit visit) {
    // Only a shown item counts: the index keeps those, and the few walked always, in list order.
    std::vector<engine::Node*> shown = scene.takeGathered();
    scene.itemsIndex.gatherShown(shown);
    walkGathered(scene.items, scene.itemsIndex, shown, [&](engine::Sprite* item) {
        if (!item->isVisible() || cellOfMapPoint(scene, item->getPosition()) != cell) return true;
        return !visit(*item, objectRecord(item));
    });
    scene.giveBackGathered(std::move(shown));
}

/// The stone or item block standing in `cell`; null when there is none.
[[nodiscard]] engine::Sprite* blockAt(gameEngine& scene, const TileCell& cell);

}  // namespace hero
