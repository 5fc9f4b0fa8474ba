#pragma once

// Numbers of the running level that several of its files test: the level type played under
// water, the boss level of edition 2, the hero's place in the scene's drawing order and the idle
// time after which edition 1 lays its overlay over the level. Each is named here once.

namespace levelFacts {

/// The level type (`gameEngine::levelType`) played under water: the hero swims all through it.
inline constexpr int kUnderwaterLevel = 6;
/// Edition 2's boss level, the wizard's; the other editions end a world on `endLevel`.
inline constexpr int kWizardLevel = 64;
/// The hero's z-order in the level scene when out of the water.
inline constexpr int kZHero = 3;
/// The hero's z-order in the level scene while in the water, behind it.
inline constexpr int kZBehindWater = -2;
/// The z-order of a tutorial picture over the level.
inline constexpr int kZTutorial = 10;
/// The progress the level reports when it shows no progress bar (a tall level).
inline constexpr float kNoProgressBar = -2.0f;
/// The boss's health (its bar's fill, 0 to 1) below which it counts as beaten.
inline constexpr float kBossBeaten = 0.05f;
/// Design units per map tile, until a level's own is known.
inline constexpr float kTileUnit = 27.0f;
/// Frames (9 s) without a touch after which edition 1 shows its idle overlay.
inline constexpr int kIdleOverlayAfter = 540;

}  // namespace levelFacts
