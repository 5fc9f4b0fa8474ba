#pragma once

// Tile gids of the level's map that several of its files test. Each is named here once.

namespace tileGids {

/// A tile that holds what falls onto it from above, as solid ground does.
inline constexpr int kGroundFromAbove = 44;
/// A tile that hurts the hero standing on it or running into it.
inline constexpr int kHazard = 116;
/// Info layer: ice, on which slow feet slip.
inline constexpr int kIce = 172;
/// Items layer: a spring that throws the hero up.
inline constexpr int kSpring = 210;

}  // namespace tileGids
