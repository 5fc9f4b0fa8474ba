#pragma once

// What the pickup, collect-effect, boost and level-end files share: sprites that stand in when
// a frame or picture is missing, the hero's place on the map, random draws as the level makes
// them, and the show of sprites flying out of the hero.

#include "level/gameEngine.h"

#include <engine/Geometry.h>

#include <string>

namespace engine {
class FiniteTimeAction;
class Sprite;
class SpriteBatchNode;
class Texture2D;
}  // namespace engine

namespace shows {

/// A sprite of the square (0, 0, side, side) of the batch's picture; empty without one.
[[nodiscard]] engine::Sprite* batchCell(const engine::SpriteBatchNode* batch, float side);
/// The sparkle of a coin sheet: its ninth cell, one tile square (an empty sprite without the
/// texture).
[[nodiscard]] engine::Sprite* sparkleCell(engine::Texture2D* texture, float tile);
/// A sprite of the whole picture of the batch; empty without one.
[[nodiscard]] engine::Sprite* batchPicture(const engine::SpriteBatchNode* batch);

/// The hero's anchor in map coordinates; (0, 0) without a hero.
[[nodiscard]] engine::Vec2 heroOnMap(const gameEngine& scene);
/// A scene position in map coordinates.
[[nodiscard]] engine::Vec2 toMap(const gameEngine& scene, const engine::Vec2& scenePoint);
/// A map position in scene coordinates.
[[nodiscard]] engine::Vec2 toScene(const gameEngine& scene, const engine::Vec2& mapPoint);

/// rand() % n, as the level draws.
[[nodiscard]] int draw(int n);
/// A whole number from `low` to `high`, both included.
[[nodiscard]] int drawIn(int low, int high);

/// The closing action of a node's show: the node goes through gameEngine::Loeschen.
[[nodiscard]] engine::FiniteTimeAction* thenLoeschen(gameEngine& scene);

/// Adds `sprite` to the map over the hero, transparent at `scale`; after `delay` s it fades in
/// over 0.2 s from over the hero again, jumps (rand() % 150 - 75, -450) high 220 in 2.5 s and
/// is removed.
void flyFromHero(gameEngine& scene, engine::Sprite* sprite, float scale, float delay);

/// A random shade for a sparkle: each channel lowered by up to `strength` of its range.
[[nodiscard]] engine::Color3B sparkleTint(float strength);

}  // namespace shows
