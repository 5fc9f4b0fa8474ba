#pragma once

// The hero's pose codes (`gameEngine::heroState`): the pose now shown, which the hat placement,
// the rewind, the touch rules and the level's end read back. A state number is named here once;
// the run and idle cycles' own tables list the codes of their frames.

#include <cstdint>

namespace heroStates {

inline constexpr std::int32_t kStanding = 1;  ///< the first idle picture; 2, 3, 40 and 41 follow it
inline constexpr std::int32_t kJumping = 4;
inline constexpr std::int32_t kFalling = 5;
inline constexpr std::int32_t kWallCling = 6;
inline constexpr std::int32_t kDead = 7;
inline constexpr std::int32_t kSwimFirst = 8;  ///< the swimming poses, 8 to 13
inline constexpr std::int32_t kSwimLast = 13;
inline constexpr std::int32_t kOnRope = 14;
/// The run pose a landing, a level's win and the run cycle's start show; 24 to 31 are the run
/// cycle's pictures.
inline constexpr std::int32_t kRunning = 24;
inline constexpr std::int32_t kCannonball = 32;     ///< flying out of a hero cannon
inline constexpr std::int32_t kLongIdleFirst = 33;  ///< the long idle cycle, 33 to 39
inline constexpr std::int32_t kLongIdleLast = 39;

/// The hero's `jumpPhase` while a swim stroke lifts him.
inline constexpr std::int32_t kSwimStrokePhase = 10;

/// The interface's `heroPower` (hearts): three is full; a fourth is the helmet the hero wears.
inline constexpr int kFullPower = 3;
inline constexpr int kHelmetPower = 4;

}  // namespace heroStates
