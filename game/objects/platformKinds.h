#pragma once

// How a platform moves: the movement kind in its record (`LevelObjectRecord::kind`), which the
// builder sets and the platform walk reads. A kind number is named here once.

namespace platformKinds {

inline constexpr int kRoute = 1;
inline constexpr int kCoinRoute = 2;
inline constexpr int kFalling = 3;
inline constexpr int kBreaking = 5;
inline constexpr int kFading = 6;
inline constexpr int kSwinging = 7;
inline constexpr int kSinkingGhoul = 8;
inline constexpr int kSinking = 9;
inline constexpr int kRollingRock = 10;

}  // namespace platformKinds
