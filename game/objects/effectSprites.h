#pragma once

#include <vector>

class gameEngine;

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine

// Small pieces the breaking blocks and the shots share: timed removal, cut pine cones, effects
// handed to the level's effect animator.
namespace objects {

/// Runs `steps` in order on `node`, then hands it to the level's removal callback.
void runThenRemove(gameEngine& scene, engine::Node* node,
                   const std::vector<engine::FiniteTimeAction*>& steps);

/// Which part of the hero's pine-cone picture a sprite is cut from.
enum class ConeCut { Whole = 0, Spent = 1 };
/// A sprite cut from the pine-cone batch's texture, one tile square; null without the batch.
[[nodiscard]] engine::Sprite* pineConeSprite(const gameEngine& scene, ConeCut cut);

/// Hands an effect sprite (smoke puff, explosion, splash) to the level's effect animator after
/// its first frame has been seen.
void animateEffect(gameEngine& scene, engine::Sprite* effect);

}  // namespace objects
