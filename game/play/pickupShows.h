#pragma once

// The shows of what the pickup pass takes: coin rings and sparkles, the sparkles of a pot of
// gold, the flight of a taken pine cone, and the reward of the fifth medal.

#include "level/gameEngine.h"

namespace engine {
class Sprite;
}

namespace pickups {

/// A taken coin or medal bird: its ring and five sparkles, and the coin fades out. A ghoul-mode
/// five-coin or bird sparkles from the five-coin picture, a five-coin brighter.
void showCoinTaken(gameEngine& scene, engine::Sprite& coin, bool bird, bool fiveCoin);
/// A taken pot of gold: five sparkles, and the pot fades out.
void showPotTaken(gameEngine& scene, engine::Sprite& pot);
/// A taken pine cone spins, fades and drops away (moved off the map instead while the magnet
/// runs).
void showConeTaken(gameEngine& scene, engine::Sprite& cone);
/// During the boss fight a taken cone leaves a copy that flies off, and comes back after 8 s.
void showConeReturns(gameEngine& scene, engine::Sprite& cone);
/// The fifth medal: flying coins (or cones), the count-up on the level scene, rings and the
/// medal picture over the hero. `fiveConeBird`: a ghoul-mode bird that gives pine cones.
void rewardFifthMedal(gameEngine& scene, bool fiveConeBird);

}  // namespace pickups
